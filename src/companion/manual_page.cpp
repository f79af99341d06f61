/*
 * Builds the page as one string, section by section, from the command tables and the texts that
 * --help uses. The roff requests are written as they are, while names and texts pass through Roff
 * so that their characters are not taken for markup.
 */
#include "companion/manual_page.h"

#include "companion/help_texts.h"
#include "companion/message_line.h"

namespace fiab::companion {
namespace {

// Text as roff prints it: backslashes and hyphens escaped, and no line
// beginning with a control character. Line ends stay; roff fills the lines.
std::string Roff(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (const char c : text) {
    // "\&" prints nothing but keeps the dot or quote from starting a request: ".csv" at a line's
    // start becomes "\&.csv".
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
  }
  return out;
}

void AppendOption(std::string& page, const std::string& left, const std::string& help) {
  // .TP takes the next line as the tag and what follows as its indented text, so `left` has to
  // stay on one line.
  page += ".TP\n.B " + Roff(left) + "\n" + Roff(help) + "\n";
}

}  // namespace

std::string ManualPage(const Program& program) {
  const std::string name(kProgramName);
  std::string page = ".TH FIABILITATE\\-CLI 1 \"\" \"" + Roff(kVersion) + "\" \"Fiabilitate\"\n";
  page += ".SH NUME\n" + Roff(name) + " \\- " + Roff(kProgramTitle) + "\n";
  page += ".SH SINOPSIS\n.nf\n";
  // Between .nf and .fi roff does not fill lines, which keeps each command's usage on its own
  // line.
  for (const Command& command : program.commands) {
    page += Roff(name + " " + UsageOf(command)) + "\n";
  }
  page += Roff(name + " --help | COMANDA --help");
  for (const Option& option : program.options) page += Roff(" | " + OptionWithValue(option));
  page += "\n.fi\n.SH DESCRIERE\n" + Roff(kInputNote) + "\n";
  page += ".SH OPTIUNI\n";
  AppendOption(page, "--help, -h", std::string(kHelpOptionHelp));
  for (const Option& option : program.options) {
    AppendOption(page, OptionWithValue(option), HelpOf(option));
  }
  page += ".SH COMENZI\n";
  for (const Command& command : program.commands) {
    page += ".SS " + Roff(command.name) + "\n.nf\n" + Roff(name + " " + UsageOf(command)) +
            "\n.fi\n.PP\n" + Roff(command.summary) + ".\n" + Roff(command.description) + "\n";
    for (const Option& option : command.options) {
      AppendOption(page, OptionWithValue(option), HelpOf(option));
    }
  }
  page += ".SH \"CODURI DE IESIRE\"\n" + Roff(kExitCodesNote) + "\n";
  return page;
}

}  // namespace fiab::companion
