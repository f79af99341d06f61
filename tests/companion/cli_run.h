#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/lot_record.h"

namespace fiab::testing {

// What one run of the built companion gave.
struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A scratch folder for runs of the companion: the runs work inside `files`,
// their standard streams are kept apart, so the folder holds only what a
// command wrote.
class CliFolder {
 public:
  CliFolder() {
    const std::string test =
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
        std::string("_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string name;
    for (const char c : test) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // In the build tree, so runs of the suite in two build trees never share one.
    root_ = std::filesystem::path(FIAB_BINARY_DIR) / "scratch" / ("cli_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "files");
    std::filesystem::create_directories(root_ / "streams");
  }
  ~CliFolder() { std::filesystem::remove_all(root_); }
  CliFolder(const CliFolder&) = delete;
  CliFolder& operator=(const CliFolder&) = delete;

  std::filesystem::path Path(const std::string& name) const { return root_ / "files" / name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  void WriteLot(const std::string& name, const TestLot& lot) const {
    const LotRecord record = EncodeLotRecord(lot);
    Write(name, std::string(reinterpret_cast<const char*>(record.data()), record.size()));
  }
  std::string Read(const std::string& name) const { return ReadFile(Path(name)); }

  // The names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "files")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs the companion with `args` in the folder, `input` on its standard
  // input, and its standard output into `out_to` when one is given (its
  // `out` is then empty).
  CliRun Run(const std::vector<std::string>& args, const std::string& input = "",
             const std::string& out_to = "") const {
    const std::string program = FIAB_BINARY_DIR "/fiabilitate-cli";
    std::ofstream(root_ / "streams" / "in", std::ios::binary) << input;
    // Appended piece by piece: gcc 12 warns wrongly on some chains of +.
    std::string command = "cd ";
    command.append(Quoted((root_ / "files").string())).append(" && ").append(Quoted(program));
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" <").append(Quoted((root_ / "streams" / "in").string()));
    const std::filesystem::path out =
        out_to.empty() ? root_ / "streams" / "out" : std::filesystem::path(out_to);
    command.append(" >").append(Quoted(out.string()));
    command.append(" 2>").append(Quoted((root_ / "streams" / "err").string()));
    const int status = std::system(command.c_str());
    CliRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (out_to.empty()) run.out = ReadFile(out);
    run.err = ReadFile(root_ / "streams" / "err");
    return run;
  }

 private:
  static std::string Quoted(const std::string& text) {
    std::string quoted(1, '\'');
    for (const char c : text) {
      if (c == '\'') {
        quoted.append("'\\''");
      } else {
        quoted.push_back(c);
      }
    }
    quoted.push_back('\'');
    return quoted;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path root_;
};

}  // namespace fiab::testing
