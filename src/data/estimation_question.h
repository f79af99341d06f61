#pragma once

#include <string_view>

namespace fiab {

class TextConsole;

// Writes `question`, reads p or n and writes the answer behind the question,
// ending the line. True for parametric estimation.
bool AskParametricEstimation(TextConsole& console, std::string_view question);

}  // namespace fiab
