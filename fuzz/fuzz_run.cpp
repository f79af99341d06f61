#include "fuzz_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "data/lot_record.h"
#include "data/test_lot.h"
#include "platform/directory_folder.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/run_to_end.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace fiab::fuzz {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A short document of three pages, so the viewer can page both ways.
std::string SmallDocument() {
  std::string text;
  for (int line = 1; line <= 50; ++line) text += "Randul " + std::to_string(line) + "\r\n";
  return text;
}

TestLot PointwiseLot() {
  TestLot lot;
  lot.ComponentCount = 10;
  lot.IsPointwise = true;
  lot.FailureCount = 4;
  const std::int16_t times[] = {100, 200, 300, 400};
  for (int i = 1; i <= 4; ++i) lot.FailureTimes[i] = times[i - 1];
  lot.IntervalCount = 3;
  const std::int16_t failures[] = {2, 3, 5};
  const std::int16_t widths[] = {100, 100, 200};
  for (int i = 1; i <= 3; ++i) {
    lot.IntervalFailures[i] = failures[i - 1];
    lot.IntervalWidths[i] = widths[i - 1];
  }
  return lot;
}

// What the console may never show: the words of a non-finite number, and
// the field of stars the number formats write for one (every real on the
// console has a field of at least 3; the texts' own stars stand alone).
bool ShowsNonNumber(const std::string& text) {
  static const std::regex kNonNumber(R"((^|[^A-Za-z])(nan|inf)([^A-Za-z]|$))", std::regex::icase);
  return text.find("***") != std::string::npos || std::regex_search(text, kNonNumber);
}

std::filesystem::path MakeFuzzDirectory() {
  char pattern[] = "/tmp/fiab-fuzz-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) std::abort();
  const std::filesystem::path dir = made;
  WriteFile(dir / "teod.txt", SmallDocument());
  WriteFile(dir / "helpd.txt", SmallDocument());
  const LotRecord record = EncodeLotRecord(PointwiseLot());
  WriteFile(dir / "LOT", std::string(record.begin(), record.end()));
  return dir;
}

}  // namespace

const std::filesystem::path& FuzzDirectory() {
  static const std::filesystem::path dir = MakeFuzzDirectory();
  return dir;
}

void RunProgramOnKeys(const std::vector<std::uint8_t>& keys) {
  HeadlessHost host(keys, HeadlessOptions{});
  DirectoryFolder folder(FuzzDirectory());
  Machine machine(host, folder);
  RunToEnd(host, machine, RunProgram);

  std::string text;
  for (const std::string& row : host.console_history()) text += row + "\n";
  for (const std::string& row : host.ScreenRows()) text += row + "\n";
  if (ShowsNonNumber(text)) {
    std::fprintf(stderr, "fuzz: the console shows a non-number:\n%s\n", text.c_str());
    std::abort();
  }
}

std::vector<std::uint8_t> ScriptCodes(std::string_view key_script) {
  KeyScript script = ParseKeyScript(key_script);
  if (!script.ok()) std::abort();
  return script.codes;
}

}  // namespace fiab::fuzz
