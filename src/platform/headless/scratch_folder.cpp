/*
 * Makes a uniquely named directory, opens a folder on it and deletes both at the end of the
 * object's life.
 */
#include "platform/headless/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace fiab {
namespace {

std::filesystem::path MakeFreshDirectory(const std::filesystem::path& parent) {
  const std::filesystem::path base =
      parent.empty() ? std::filesystem::temp_directory_path() : parent;
  std::filesystem::create_directories(base);
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string; it then
  // holds the real name.
  std::string pattern = (base / "fiab-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory under " + base.string());
  }
  return pattern;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, FileCalls& calls)
    : path_(MakeFreshDirectory(parent)), folder_(std::make_unique<DirectoryFolder>(path_, calls)) {}

ScratchFolder::~ScratchFolder() {
  // The folder goes first, while its directory still exists.
  folder_.reset();
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace fiab
