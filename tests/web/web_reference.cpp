// The picture the web page must show after a key script: the program run on
// the headless backend in the current directory, and what shows when the
// script has run out painted as the page paints it (the console with its
// cursor, the graphics screen in the readable shades), as a binary PPM. The
// folder is the current directory, shown as the page shows its own.
//
//   fiabilitate-web-reference KEYS_FILE OUT.ppm
//
// Exit code 0 when the picture was written, 2 otherwise.

#include <algorithm>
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

// The current directory as the page shows its folder: under the page's path,
// listed by name.
class FolderAsInThePage : public fiab::Folder {
 public:
  explicit FolderAsInThePage(const std::filesystem::path& path) : directory_(path) {}

  std::string Path() const override { return "/fiabilitate"; }
  std::vector<fiab::FolderEntry> List() const override {
    std::vector<fiab::FolderEntry> listed = directory_.List();
    std::sort(
        listed.begin(), listed.end(),
        [](const fiab::FolderEntry& a, const fiab::FolderEntry& b) { return a.name < b.name; });
    return listed;
  }
  fiab::RecordRead ReadRecord(const std::string& name,
                              std::span<std::uint8_t> record) const override {
    return directory_.ReadRecord(name, record);
  }
  fiab::RecordWrite WriteNewRecord(const std::string& name,
                                   std::span<const std::uint8_t> record) override {
    return directory_.WriteNewRecord(name, record);
  }
  std::optional<fiab::DocumentLines> OpenDocument(const std::string& name) const override {
    return directory_.OpenDocument(name);
  }

 private:
  fiab::DirectoryFolder directory_;
};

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
  FolderAsInThePage folder(std::filesystem::current_path(no_directory));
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
