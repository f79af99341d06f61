#pragma once

namespace fiab {

class TextConsole;

// Reads keys, not echoed, until one of two answer letters comes, in either
// case, and returns it in lower case. Every other key is ignored without a
// tone; an extended key is dropped with its second code, so that an arrow
// (0, 80 = 'P') cannot pass for a letter.
char ReadAnswerKey(TextConsole& console, char first, char second);

}  // namespace fiab
