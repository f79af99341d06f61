#include "shell/menu_key.h"

#include <cstdint>
#include <optional>

#include "platform/key_codes.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

std::optional<MenuCommand> CommandOfScanCode(std::uint8_t scan_code) {
  switch (scan_code) {
    case kScanUp:
      return MenuCommand::kUp;
    case kScanDown:
      return MenuCommand::kDown;
    case kScanLeft:
      return MenuCommand::kLeft;
    case kScanRight:
      return MenuCommand::kRight;
    default:
      return std::nullopt;
  }
}

std::optional<MenuCommand> CommandOfKey(TextConsole& console) {
  const std::uint8_t code = console.ReadKey();
  switch (code) {
    case kExtendedKey:
      return CommandOfScanCode(console.ReadKey());
    case kKeyEsc:
      return MenuCommand::kEscape;
    case kKeyEnter:
      return MenuCommand::kEnter;
    default:
      return std::nullopt;
  }
}

}  // namespace

MenuCommand ReadMenuKey(TextConsole& console) {
  std::optional<MenuCommand> command;
  while (!command) command = CommandOfKey(console);
  return *command;
}

}  // namespace fiab
