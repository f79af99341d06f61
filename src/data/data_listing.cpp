#include <algorithm>
#include <string>

#include "data/data_files.h"
#include "platform/folder.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// Widths of the listing line's fields, numbers right-aligned in them.
struct ListingWidths {
  int name, size, day, month, year, hour;
};
constexpr ListingWidths kWidths{15, 8, 6, 2, 4, 4};
constexpr char kSeparator = '/';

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

void WriteListingLine(TextConsole& console, const FolderEntry& entry) {
  console.Write(ShownName(entry.name), kWidths.name);
  console.WriteInteger(static_cast<long>(entry.size_bytes), kWidths.size);
  console.Write(" bytes");
  console.WriteInteger(entry.changed.tm_mday, kWidths.day);
  console.Write("-");
  console.WriteInteger(entry.changed.tm_mon + 1, kWidths.month);
  console.Write("-");
  console.WriteInteger(static_cast<long>(entry.changed.tm_year) + 1900, kWidths.year);
  console.Write("  ");
  console.WriteInteger(entry.changed.tm_hour, kWidths.hour);
  console.Write(":");
  console.WriteInteger(entry.changed.tm_min);
  console.EndLine();
}

// "Directorul " and the folder's path, then ">" behind the separator that
// ends it: the root already ends with one, any other path gets one.
void WriteDirectoryHeading(TextConsole& console, const Folder& folder) {
  std::string path = folder.Path();
  if (path.empty() || path.back() != kSeparator) path += kSeparator;
  console.Write("Directorul " + ShownName(path) + ">");
  console.EndLine();
}

}  // namespace

void ListDataFiles(TextConsole& console, const Folder& folder) {
  WriteDirectoryHeading(console, folder);
  console.Write("Contine urmatoarele fisiere (de forma *.)");
  console.EndLines(2);
  for (const FolderEntry& entry : folder.List()) {
    if (CheckListedName(entry.name)) WriteListingLine(console, entry);
  }
}

}  // namespace fiab
