#include "support/scripted_machine.h"

#include "platform/headless/headless_host.h"
#include "platform/headless/picture_files.h"
#include "platform/headless/run_outputs.h"
#include "support/headless_run.h"
#include "support/key_codes_of.h"

namespace fiab::testing {

struct ScriptedMachine::Parts {
  Parts(std::string_view key_script, ScreenOpening screen_opening)
      : host(KeyCodesOf(key_script), HeadlessOptions{screen_opening, {}}), machine(host) {}

  HeadlessHost host;
  Machine machine;
};

ScriptedMachine::ScriptedMachine(std::string_view key_script, bool fail_open)
    : parts_(std::make_unique<Parts>(key_script,
                                     fail_open ? ScreenOpening::kFails : ScreenOpening::kWorks)) {}

ScriptedMachine::~ScriptedMachine() = default;

Machine& ScriptedMachine::machine() { return parts_->machine; }

std::vector<std::string> ScriptedMachine::Events() const { return parts_->host.events(); }

std::vector<std::string> ScriptedMachine::EventsNamed(std::string_view word) const {
  return EventsWithFirstWord(parts_->host.events(), word);
}

std::vector<std::string> ScriptedMachine::Screen() const { return parts_->host.ScreenRows(); }

std::string ScriptedMachine::ConsoleText() const { return TextLines(ConsoleLines(parts_->host)); }

std::size_t ScriptedMachine::KeysLeft() const { return parts_->host.KeysLeft(); }

}  // namespace fiab::testing
