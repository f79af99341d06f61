#pragma once

#include <cstddef>
#include <string>

namespace fiab {

// A plain-text document, held whole, read line by line. A line ends at a
// carriage return (with or without a line feed after it) or at a lone line
// feed; the document ends at the end of its text or at its first Ctrl-Z.
class DocumentLines {
 public:
  // A line keeps this many characters; the rest up to its end is skipped.
  static constexpr std::size_t kMaxLineLength = 255;
  // One line read consumes at most this many bytes, so no text without line
  // ends can make a single read long; what follows starts the next line.
  static constexpr std::size_t kMaxLineRead_bytes = 64 * 1024;

  explicit DocumentLines(std::string text) : text_(std::move(text)) {}

  bool AtEnd() const;
  // The next line without its line end, at most kMaxLineLength characters.
  std::string ReadLine();
  // Back to the first line, as if the document had been opened again.
  void Rewind() { position_ = 0; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

}  // namespace fiab
