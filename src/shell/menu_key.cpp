#include "shell/menu_key.h"

#include <cstdint>
#include <optional>
#include <span>

#include "platform/key_codes.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// A key code and the command it gives.
struct KeyCommand {
  std::uint8_t code;
  MenuCommand command;
};

// The scan codes of the extended keys that give a command, and the plain keys.
constexpr KeyCommand kScanCommands[] = {{kScanUp, MenuCommand::kUp},
                                        {kScanDown, MenuCommand::kDown},
                                        {kScanLeft, MenuCommand::kLeft},
                                        {kScanRight, MenuCommand::kRight}};
constexpr KeyCommand kPlainCommands[] = {{kKeyEsc, MenuCommand::kEscape},
                                         {kKeyEnter, MenuCommand::kEnter}};

std::optional<MenuCommand> CommandIn(std::span<const KeyCommand> table, std::uint8_t code) {
  for (const KeyCommand& entry : table) {
    if (entry.code == code) return entry.command;
  }
  return std::nullopt;
}

std::optional<MenuCommand> CommandOfKey(TextConsole& console) {
  const std::uint8_t code = console.ReadKey();
  if (code == kExtendedKey) return CommandIn(kScanCommands, console.ReadKey());
  return CommandIn(kPlainCommands, code);
}

}  // namespace

MenuCommand ReadMenuKey(TextConsole& console) {
  std::optional<MenuCommand> command;
  while (!command) command = CommandOfKey(console);
  return *command;
}

}  // namespace fiab
