#include "io/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace fiab::io {
namespace {

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// A new file under a name no one else uses, in `folder`; its name in `path`.
int CreateTemporary(const std::string& folder, std::string& path) {
  path = folder + "/.fiabilitate-cli.XXXXXX";
  std::vector<char> pattern(path.begin(), path.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  path = pattern.data();
  return fd;
}

}  // namespace

Status WriteOutputFile(const std::string& name, std::string_view bytes,
                                         Overwrite overwrite) {
  const Refusal not_written{name + ": fisierul nu poate fi scris"};
  std::string temporary;
  const int fd = CreateTemporary(FolderOf(name), temporary);
  if (fd < 0) return not_written;
  const bool synced = WriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    ::unlink(temporary.c_str());
    return not_written;
  }
  if (overwrite == Overwrite::kReplace) {
    if (::rename(temporary.c_str(), name.c_str()) == 0) return {};
    ::unlink(temporary.c_str());
    return not_written;
  }
  const int linked = ::link(temporary.c_str(), name.c_str());
  const int link_errno = errno;
  ::unlink(temporary.c_str());
  if (linked == 0) return {};
  if (link_errno == EEXIST)
    return Refusal{name + ": fisierul exista deja (--force il inlocuieste)"};
  return not_written;
}

}  // namespace fiab::io
