#pragma once

namespace fiab {

class TextConsole;

// The commands of the menus, the about box and the document viewer, one
// letter each.
enum class MenuCommand : char {
  kEscape = 'e',
  kEnter = 'c',
  kUp = 'q',
  kDown = 'a',
  kLeft = 'o',
  kRight = 'p',
};

// Reads keys until one of Esc, Enter or the four arrows comes and returns its
// command. Every other key is read and dropped without a sound.
MenuCommand ReadMenuKey(TextConsole& console);

}  // namespace fiab
