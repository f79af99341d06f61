#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace fiab::testing {

// A fresh machine on the headless backend fed by a key script, for driving a
// single operation (a dialogue, a report, a chart screen) without the menus.
// When the operation asks for a key the script does not have, the backend
// throws fiab::ScriptEnded (platform/headless/headless_host.h).
class ScriptedMachine {
 public:
  // On a scratch folder of its own, removed with the machine.
  explicit ScriptedMachine(std::string_view key_script, bool fail_open = false);
  // On the given folder.
  ScriptedMachine(std::string_view key_script, Folder& folder);
  ~ScriptedMachine();

  Machine& machine();
  TextConsole& console() { return machine().console; }
  GraphicsDevice& graphics() { return machine().graphics; }
  Folder& folder() { return machine().folder; }

  // events.log lines so far, and those with a given first word.
  std::vector<std::string> Events() const;
  std::vector<std::string> EventsNamed(std::string_view word) const;
  // The 25 console rows, trailing blanks removed.
  std::vector<std::string> Screen() const;
  // Console history followed by the screen, one row a line.
  std::string ConsoleText() const;
  // Keys of the script not read yet.
  std::size_t KeysLeft() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace fiab::testing
