#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace fiab {

// A plain-text document read line by line. A line ends at a carriage return
// (with or without a line feed after it) or at a lone line feed; the document
// ends at the end of the file or at its first Ctrl-Z.
class DocumentReader {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  explicit DocumentReader(const std::filesystem::path& path);

  bool IsOpen() const { return file_.is_open(); }
  bool AtEnd();
  // The next line without its line end, at most 255 characters; the rest of
  // a longer line is skipped.
  std::string ReadLine();
  // Back to the first line, as if the document had been opened again.
  void Rewind();

 private:
  std::ifstream file_;
};

}  // namespace fiab
