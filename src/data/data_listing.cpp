#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/data_files.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;

// Widths of the listing line's fields, numbers right-aligned in them.
constexpr int kNameWidth = 15;
constexpr int kSizeWidth = 8;
constexpr int kDayWidth = 6;
constexpr int kMonthWidth = 2;
constexpr int kYearWidth = 4;
constexpr int kHourWidth = 4;

struct ListedEntry {
  std::string name;
  std::uintmax_t size_bytes = 0;
  std::tm changed{};
};

// Data files are named without an extension; a leading point marks a
// hidden entry, so one test leaves out both.
bool CheckListedName(const std::string& name) { return name.find('.') == std::string::npos; }

// A name as it can be shown: control characters would break the screen's
// rows, so they show as '?'.
std::string ShownName(std::string name) {
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }, '?');
  return name;
}

bool LocalTimeOf(fs::file_time_type changed, std::tm& local) {
  const auto system_time = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(changed));
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system_time);
  return ::localtime_r(&seconds, &local) != nullptr;
}

// The entry to list, or nothing for one that is not listed or whose status
// cannot be read. Symbolic links are followed: a link to a data file loads
// like the file.
std::optional<ListedEntry> ListedEntryOf(const fs::directory_entry& entry) {
  ListedEntry listed;
  listed.name = entry.path().filename().string();
  if (!CheckListedName(listed.name)) return std::nullopt;
  std::error_code error;
  const fs::file_status status = entry.status(error);
  if (error) return std::nullopt;
  if (fs::is_regular_file(status)) {
    listed.size_bytes = entry.file_size(error);
    if (error) return std::nullopt;
  } else if (!fs::is_directory(status)) {
    return std::nullopt;
  }
  const fs::file_time_type changed = entry.last_write_time(error);
  if (error || !LocalTimeOf(changed, listed.changed)) return std::nullopt;
  return listed;
}

// The current directory's data files and subdirectories, in the order the
// directory yields them.
std::vector<ListedEntry> CollectListedEntries() {
  std::vector<ListedEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    if (auto listed = ListedEntryOf(*it)) entries.push_back(std::move(*listed));
  }
  return entries;
}

void WriteListingLine(TextConsole& console, const ListedEntry& entry) {
  console.Write(ShownName(entry.name), kNameWidth);
  console.WriteInteger(static_cast<long>(entry.size_bytes), kSizeWidth);
  console.Write(" bytes");
  console.WriteInteger(entry.changed.tm_mday, kDayWidth);
  console.Write("-");
  console.WriteInteger(entry.changed.tm_mon + 1, kMonthWidth);
  console.Write("-");
  console.WriteInteger(entry.changed.tm_year + 1900, kYearWidth);
  console.Write("  ");
  console.WriteInteger(entry.changed.tm_hour, kHourWidth);
  console.Write(":");
  console.WriteInteger(entry.changed.tm_min);
  console.EndLine();
}

// "Directorul " and the current directory, then ">" behind the separator
// that ends it: the root already ends with one, any other path gets one.
void WriteDirectoryHeading(TextConsole& console) {
  std::error_code error;
  std::string path = fs::current_path(error).string();
  if (path.empty() || path.back() != fs::path::preferred_separator) {
    path += fs::path::preferred_separator;
  }
  console.Write("Directorul " + ShownName(path) + ">");
  console.EndLine();
}

}  // namespace

void ListDataFiles(TextConsole& console) {
  WriteDirectoryHeading(console);
  console.Write("Contine urmatoarele fisiere (de forma *.)");
  console.EndLines(2);
  for (const ListedEntry& entry : CollectListedEntries()) WriteListingLine(console, entry);
}

}  // namespace fiab
