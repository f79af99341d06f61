/*
 * Splits a text held in memory into lines by moving one position forward.
 */
#include "platform/document_lines.h"

#include "platform/key_codes.h"

namespace fiab {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;

}  // namespace

bool DocumentLines::AtEnd() const {
  return position_ >= text_.size() || text_[position_] == static_cast<char>(kKeyCtrlZ);
}

std::string DocumentLines::ReadLine() {
  std::string line;
  const std::size_t read_limit = position_ + kMaxLineRead_bytes;
  while (!AtEnd() && position_ < read_limit) {
    const char next = text_[position_++];
    if (next == kLineFeed) break;
    if (next == kCarriageReturn) {
      // Without this step a carriage return and line feed pair would yield an extra empty line.
      if (position_ < text_.size() && text_[position_] == kLineFeed) ++position_;
      break;
    }
    // Characters past the limit are still consumed: a 300-character line gives its first 255.
    if (line.size() < kMaxLineLength) line.push_back(next);
  }
  return line;
}

}  // namespace fiab
