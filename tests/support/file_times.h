#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace fiab::testing {

// Sets the last change of a file or directory to a local date and time, in
// seconds, so any year the file system keeps can be set (a clock of
// nanoseconds ends in 2262).
inline void SetLocalChangeTime(const std::filesystem::path& path, int year, int month, int day,
                               int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

}  // namespace fiab::testing
