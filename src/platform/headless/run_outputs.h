#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

namespace fiab {

// The console's whole history as console.txt holds it: every row that left
// the screen (a "\f" line after each clear), then the rows of the screen.
std::vector<std::string> ConsoleLines(const HeadlessHost& host);

// Writes screen.txt, console.txt and events.log into `dir` and, while a
// graphics screen shows, graphics.pgm and graphics.png (removing ones an
// earlier run left when none shows). False when a file cannot be written.
bool WriteRunOutputs(const HeadlessHost& host, const std::filesystem::path& dir);

}  // namespace fiab
