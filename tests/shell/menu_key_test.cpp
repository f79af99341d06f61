#include "shell/menu_key.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab {
namespace {

using testing::ScriptedMachine;

struct KeyCase {
  std::string_view script;
  MenuCommand command;
  std::size_t keys_left;
};

// Each script's first menu command, and how many key codes are still unread.
const KeyCase kKeyCases[] = {
    {"<esc>", MenuCommand::kEscape, 0},
    {"<enter>", MenuCommand::kEnter, 0},
    {"<up>", MenuCommand::kUp, 0},
    {"<down>", MenuCommand::kDown, 0},
    {"<left>", MenuCommand::kLeft, 0},
    {"<right>", MenuCommand::kRight, 0},
    // Letters, digits, blanks, Tab, Backspace and other extended keys are dropped.
    {"aq1 <tab><bs><f1><home><pgdn><del><code 72><down><esc>", MenuCommand::kDown, 1},
    // The second code of an extended key is not read as a key of its own.
    {"<f10><enter>", MenuCommand::kEnter, 0},
};

TEST(ReadMenuKey, TurnsKeysIntoCommands) {
  for (const KeyCase& c : kKeyCases) {
    ScriptedMachine scripted(c.script);
    EXPECT_EQ(ReadMenuKey(scripted.console()), c.command) << c.script;
    EXPECT_EQ(scripted.KeysLeft(), c.keys_left) << c.script;
  }
}

TEST(ReadMenuKey, KeepsWaitingWhileNoCommandKeyComes) {
  ScriptedMachine scripted("xyz<f5>");
  EXPECT_THROW(ReadMenuKey(scripted.console()), ScriptEnded);
  EXPECT_TRUE(scripted.EventsNamed("sound").empty());
}

}  // namespace
}  // namespace fiab
