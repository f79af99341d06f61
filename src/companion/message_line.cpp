#include "companion/message_line.h"

#include <array>
#include <cstdint>
#include <ostream>

namespace fiab::companion {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`
// (not overlong, no surrogate, at most U+10FFFF) and its code point; 0 when
// there is none.
std::size_t Utf8Sequence(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < smallest || surrogate || code > 0x10FFFF ? 0 : length;
}

// Characters that are well-formed but show nothing, break the line or turn
// the text's direction around, so a message could hide what it says
// (ranges of code points, first and last).
constexpr std::array<std::array<char32_t, 2>, 7> kHidingCharacters{{
    {0x80, 0x9F},      // the C1 controls
    {0xAD, 0xAD},      // soft hyphen
    {0x200B, 0x200F},  // zero widths, direction marks
    {0x2028, 0x202E},  // line and paragraph separators, direction embeddings
    {0x2060, 0x206F},  // word joiner, invisible operators, direction isolates
    {0xFEFF, 0xFEFF},  // byte-order mark
    {0xFFF9, 0xFFFB},  // interlinear annotations
}};

bool Hides(char32_t code) {
  for (const auto& [first, last] : kHidingCharacters) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

void AppendEscape(std::string& out, std::uint8_t byte) {
  switch (byte) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\0':
      out += "\\0";
      return;
    default:
      break;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[at];
      ++at;
    } else if (char32_t code = 0; const std::size_t length = Utf8Sequence(text.substr(at), code)) {
      if (Hides(code)) {
        for (std::size_t i = 0; i < length; ++i) {
          AppendEscape(out, static_cast<std::uint8_t>(text[at + i]));
        }
      } else {
        out.append(text.substr(at, length));
      }
      at += length;
    } else {
      AppendEscape(out, byte);
      ++at;
    }
  }
  return out;
}

void WriteMessageLine(std::ostream& err, std::string_view message) {
  if (message.ends_with('\n')) message.remove_suffix(1);
  const std::string named = std::string(kProgramName) + ": ";
  if (message.starts_with(named)) message.remove_prefix(named.size());
  err << named << PrintableText(message) << '\n' << std::flush;
}

}  // namespace fiab::companion
