// The picture the web page must show after a key script: the program run on
// the headless backend in the current directory, and what shows when the
// script has run out painted as the page paints it (the console with its
// cursor, the graphics screen in the readable shades), as a binary PPM.
//
//   fiabilitate-web-reference KEYS_FILE OUT.ppm
//
// Exit code 0 when the picture was written, 2 otherwise.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/directory_folder.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/run_to_end.h"
#include "platform/machine.h"
#include "platform/screen_picture.h"
#include "platform/screen_snapshot.h"
#include "shell/program.h"

namespace {

constexpr int kFailureExitCode = 2;

bool WritePpm(const char* path, const fiab::RgbPicture& picture) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << "P6\n" << picture.width_px << " " << picture.height_px << "\n255\n";
  file.write(reinterpret_cast<const char*>(picture.pixels.data()),
             static_cast<std::streamsize>(picture.pixels.size() * sizeof(fiab::Rgb)));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fiabilitate-web-reference KEYS_FILE OUT.ppm\n";
    return kFailureExitCode;
  }
  std::ifstream keys_file(argv[1], std::ios::binary);
  std::ostringstream text;
  text << keys_file.rdbuf();
  fiab::KeyScript script = fiab::ParseKeyScript(text.str());
  if (!keys_file || !script.ok()) {
    std::cerr << "fiabilitate-web-reference: bad key script " << argv[1] << " " << script.error
              << "\n";
    return kFailureExitCode;
  }
  fiab::HeadlessHost host(std::move(script.codes), {});
  std::error_code no_directory;
  fiab::DirectoryFolder folder(std::filesystem::current_path(no_directory));
  fiab::Machine machine(host, folder);
  fiab::RunToEnd(host, machine, fiab::RunProgram);

  const fiab::Showing showing =
      host.graphics_showing() ? fiab::Showing::kGraphics : fiab::Showing::kConsole;
  fiab::ScreenSnapshot snapshot;
  fiab::TakeSnapshot(machine.graphics, machine.console, showing, fiab::CursorCapture::kShown,
                     snapshot);
  fiab::RgbPicture picture;
  fiab::PaintPicture(snapshot, fiab::ShadeSet::kReadable, picture);
  if (!WritePpm(argv[2], picture)) {
    std::cerr << "fiabilitate-web-reference: cannot write " << argv[2] << "\n";
    return kFailureExitCode;
  }
  return 0;
}
