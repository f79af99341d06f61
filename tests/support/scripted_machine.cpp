/*
 * Runs a Machine on a HeadlessHost fed by a key script and reports what came of it. Both
 * constructors build one Parts, which holds the host, the optional scratch folder and the machine.
 * Operations are driven through the machine, while events, screen rows, console text and unread
 * keys are read back from the host, so a query shows the state at the moment of the call.
 */
#include "support/scripted_machine.h"

#include "platform/headless/headless_host.h"
#include "platform/headless/picture_files.h"
#include "platform/headless/run_outputs.h"
#include "platform/headless/scratch_folder.h"
#include "support/headless_run.h"
#include "support/key_codes_of.h"

namespace fiab::testing {

struct ScriptedMachine::Parts {
  // `folder` is the machine's, or nothing for a scratch folder of its own.
  Parts(std::string_view key_script, ScreenOpening screen_opening, Folder* folder)
      : host(KeyCodesOf(key_script), HeadlessOptions{screen_opening, {}}),
        scratch(folder == nullptr ? std::make_unique<ScratchFolder>() : nullptr),
        machine(host, folder == nullptr ? scratch->folder() : *folder) {}

  // Members initialize in declaration order: the machine's initializer uses the host and the
  // scratch folder, so both must stay above it.
  HeadlessHost host;
  // Null when the caller passed a folder.
  std::unique_ptr<ScratchFolder> scratch;
  Machine machine;
};

ScriptedMachine::ScriptedMachine(std::string_view key_script, bool fail_open)
    : parts_(std::make_unique<Parts>(
          key_script, fail_open ? ScreenOpening::kFails : ScreenOpening::kWorks, nullptr)) {}

ScriptedMachine::ScriptedMachine(std::string_view key_script, Folder& folder)
    : parts_(std::make_unique<Parts>(key_script, ScreenOpening::kWorks, &folder)) {}

// Defaulted here because unique_ptr needs Parts complete to delete it.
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
