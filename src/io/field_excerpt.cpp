/*
 * Builds the quoted form byte by byte; the cut comes before escaping, so 40 unprintable bytes give
 * 160 characters plus the dots.
 */
#include "io/field_excerpt.h"

namespace fiab::io {

std::string FieldExcerpt(std::string_view field) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string excerpt;
  for (const char c : field.substr(0, kExcerptBytes)) {
    // Where char is signed, 0xEF would be negative; as unsigned it is 239, and its two halves
    // index the digits E and F.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n':
        excerpt += "\\n";
        break;
      case '\r':
        excerpt += "\\r";
        break;
      case '\t':
        excerpt += "\\t";
        break;
      case '"':
      case '\\':
        excerpt += '\\';
        excerpt += c;
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          excerpt += c;
        } else {
          excerpt += "\\x";
          excerpt += kHexDigits[byte >> 4];
          excerpt += kHexDigits[byte & 0xF];
        }
    }
  }
  if (field.size() > kExcerptBytes) excerpt += "...";
  return excerpt;
}

}  // namespace fiab::io
