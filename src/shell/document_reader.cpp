/*
 * Splits a file into lines by working directly on its stream buffer, with AtEnd deciding for
 * ReadLine where the text stops.
 */
#include "shell/document_reader.h"

#include "platform/key_codes.h"

namespace fiab {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

}  // namespace

DocumentReader::DocumentReader(const std::filesystem::path& path) : file_(path, std::ios::binary) {}

bool DocumentReader::AtEnd() {
  // sgetc peeks without consuming, so AtEnd can be called repeatedly; a file that did not open
  // also reads as ended.
  const int next = file_.rdbuf()->sgetc();
  return next == std::char_traits<char>::eof() || next == kKeyCtrlZ;
}

std::string DocumentReader::ReadLine() {
  std::string line;
  std::streambuf& buffer = *file_.rdbuf();
  while (!AtEnd()) {
    const int next = buffer.sbumpc();
    if (next == kLineFeed) break;
    if (next == kCarriageReturn) {
      // Takes the line feed of a CR LF pair too, or it would come back as an extra empty line.
      if (buffer.sgetc() == kLineFeed) buffer.sbumpc();
      break;
    }
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(next));
  }
  return line;
}

void DocumentReader::Rewind() {
  // seekg does nothing while the stream is in a failed state, so the flags are cleared first.
  file_.clear();
  file_.seekg(0);
}

}  // namespace fiab
