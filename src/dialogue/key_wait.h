#pragma once

#include <string_view>

namespace fiab {

class TextConsole;

inline constexpr std::string_view kPressAnyKey = " Apasati o tasta";

// " Apasati o tasta" on a line of its own, then a wait for any key.
void WaitForKeyWithNotice(TextConsole& console);

}  // namespace fiab
