#pragma once

#include <vector>

#include "companion/option_table.h"

namespace fiab::companion {

// Each command's table: its texts, operands and option rows, and how it
// runs on what they took. A new option of a command is a row in its file.
Command ReportCommandLine();
Command AnalyzeCommandLine();
Command PlotCommandLine();
Command SurvivalCommandLine();
Command ConvertCommandLine();
Command RepairableCommandLine();
Command PlanCommandLine();
Command AltCommandLine();

// Every command, in the order the help lists them.
std::vector<Command> CompanionCommands();

}  // namespace fiab::companion
