#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fiab {

// The program's file names are the Latin-1 codes its keys type; the
// browser's file system and storage name files in UTF-8. These convert
// between the two at the folder's edge, so a name typed "LOT" + e acute is
// the file a person uploaded under that name.
std::string Utf8OfLatin1(std::string_view latin1);
// Nothing when the name is not well-formed UTF-8 or holds a character past
// Latin-1: no key of the program can type it.
std::optional<std::string> Latin1OfUtf8(std::string_view utf8);

}  // namespace fiab
