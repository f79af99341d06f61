/*
 * Puts the commands into one list, which bash completion follows in the same order and in which
 * RunCommand looks up the name typed.
 */
#include "companion/command_lines.h"

namespace fiab::companion {

std::vector<Command> CompanionCommands() {
  std::vector<Command> commands;
  commands.push_back(ReportCommandLine());
  commands.push_back(AnalyzeCommandLine());
  commands.push_back(PlotCommandLine());
  commands.push_back(SurvivalCommandLine());
  commands.push_back(ConvertCommandLine());
  commands.push_back(RepairableCommandLine());
  commands.push_back(PlanCommandLine());
  commands.push_back(AltCommandLine());
  return commands;
}

}  // namespace fiab::companion
