#include "companion/manual_page.h"

#include <gtest/gtest.h>

#include "companion/command_lines.h"
#include "companion/help_texts.h"

namespace fiab::companion {
namespace {

// One line of text as roff prints it: "\-\-method", "\&.svg".
std::string RoffLine(const std::string& text) {
  std::string escaped = text.starts_with('.') ? "\\&" : "";
  for (const char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

// The manual page holds every command with its usage and every option of
// its table with its value and help, in the order of --help.
TEST(ManualPage, ListsEveryCommandAndOptionOfTheTables) {
  Program program;
  program.commands = CompanionCommands();
  const std::string page = ManualPage(program);
  EXPECT_TRUE(page.starts_with(".TH FIABILITATE\\-CLI 1 "));
  std::size_t at = 0;
  for (const Command& command : program.commands) {
    at = page.find(".SS " + command.name + "\n", at);
    ASSERT_NE(at, std::string::npos) << command.name;
    for (const Option& option : command.options) {
      const std::string entry = ".TP\n.B " + RoffLine(OptionWithValue(option)) + "\n";
      at = page.find(entry, at);
      ASSERT_NE(at, std::string::npos) << command.name << " " << option.name;
      const std::string help = RoffLine(HelpOf(option)) + "\n";
      EXPECT_EQ(page.compare(at + entry.size(), help.size(), help), 0) << option.name;
    }
  }
  // No line begins with a roff request the texts did not mean.
  for (std::size_t line = page.find("\n."); line != std::string::npos;
       line = page.find("\n.", line + 1)) {
    const std::string request =
        page.substr(line + 1, page.find_first_of(" \n", line + 1) - line - 1);
    EXPECT_TRUE(request == ".TP" || request == ".B" || request == ".SH" || request == ".SS" ||
                request == ".nf" || request == ".fi" || request == ".PP")
        << request;
  }
}

}  // namespace
}  // namespace fiab::companion
