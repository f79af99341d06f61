/*
 * Turns UTF-8 text into a flat list of key codes in one pass from left to right. At each offset a
 * line end is skipped, a '<' sends the text up to the next '>' to the name lookup, and any other
 * character is decoded and kept if it fits in one byte. The first error ends the parse and drops
 * the codes gathered so far, so a caller never gets part of a script.
 */
#include "platform/headless/key_script.h"

#include <charconv>
#include <optional>

#include "platform/key_names.h"

namespace fiab {
namespace {

// The one name of a script that is a character, not a special key.
constexpr std::string_view kLessThanName = "lt";

constexpr std::string_view kCodePrefix = "code ";
constexpr int kLargestCode = 255;

// The codes of the name between < and >, or nothing when it is not a key name.
std::optional<std::vector<std::uint8_t>> CodesOfName(std::string_view name) {
  if (const std::optional<SpecialKey> key = SpecialKeyNamed(name)) return CodesOf(*key);
  if (name == kLessThanName) return std::vector<std::uint8_t>{'<'};
  if (!name.starts_with(kCodePrefix)) return std::nullopt;
  const std::string_view digits = name.substr(kCodePrefix.size());
  int code = -1;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // from_chars would accept "-0" and stops quietly at the first non-digit, hence the sign test and
  // the check that it reached the end. "13" gives 13, while "13x", "256" and an empty number are
  // refused. The empty test comes first because front() needs a character.
  if (digits.empty() || digits.front() == '-' || digits.front() == '+' || status != std::errc{} ||
      end != digits.data() + digits.size() || code < 0 || code > kLargestCode) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>{static_cast<std::uint8_t>(code)};
}

struct Decoded {
  char32_t code_point = 0;
  std::size_t length = 0;  // 0 when the bytes are not valid UTF-8
};

// The character whose UTF-8 sequence starts at text[at].
Decoded DecodeUtf8(std::string_view text, std::size_t at) {
  // Where char is signed, bytes from 0x80 up would be negative and break the comparisons and
  // shifts below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below it the sequence is an overlong form
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte, or one from 0xF8 up, cannot start a sequence.
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9,
    // code 233.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF) return {};
  return {value, length};
}

std::string ErrorAt(std::size_t offset, std::string_view what) {
  return "key script, byte " + std::to_string(offset + 1) + ": " + std::string(what);
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\n') {
      ++at;
    } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      // A carriage return without a line feed is no line end; it falls to the last branch and
      // becomes code 13.
      at += 2;
    } else if (c == '<') {
      const std::size_t close = text.find('>', at);
      if (close == std::string_view::npos) {
        return {{}, ErrorAt(at, "'<' without '>' (write <lt> for the character '<')")};
      }
      const std::string_view name = text.substr(at + 1, close - at - 1);
      const auto codes = CodesOfName(name);
      if (!codes) return {{}, ErrorAt(at, "unknown key <" + std::string(name) + ">")};
      // One name can add two codes: <up> adds 0, then 72.
      script.codes.insert(script.codes.end(), codes->begin(), codes->end());
      at = close + 1;
    } else {
      const Decoded decoded = DecodeUtf8(text, at);
      if (decoded.length == 0) return {{}, ErrorAt(at, "not valid UTF-8")};
      if (decoded.code_point > 0xFF) {
        return {{}, ErrorAt(at, "character outside Latin-1 has no key code (use <code N>)")};
      }
      script.codes.push_back(static_cast<std::uint8_t>(decoded.code_point));
      at += decoded.length;
    }
  }
  return script;
}

}  // namespace fiab
