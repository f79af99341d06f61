#pragma once

#include <string>
#include <string_view>

#include "companion/option_table.h"

namespace fiab::companion {

// The texts of --help, COMMAND --help and the manual page, made from the
// tables of the commands and their options.

inline constexpr std::string_view kVersion = "fiabilitate-cli 1.0.0";
inline constexpr std::string_view kProgramTitle =
    "insotitorul programului Fiabilitate in linie de comanda";
// What the program's help says after its commands and options.
inline constexpr std::string_view kInputNote =
    "Intrarea este un fisier lot al programului sau un CSV (.csv, .txt, - pentru\n"
    "intrarea standard) cu antetul time,state[,count] sau start,end,count.";
inline constexpr std::string_view kExitCodesNote =
    "Coduri de iesire: 0 gata; 2 linie de comanda sau intrare gresita; 3 date care\n"
    "nu pot fi analizate asa cum s-a cerut.";
inline constexpr std::string_view kHelpOptionHelp = "ajutorul; COMANDA --help: optiunile comenzii";

// "report LOT --R r [--estimation p|n]": the operands, the required
// options, "[optiuni]" for the optional ones not named, then the named ones.
std::string UsageOf(const Command& command);

// "--method mle|rry|rrx", "--json".
std::string OptionWithValue(const Option& option);

// The option's help as a person reads it, with "(se poate repeta)" for one
// that repeats.
std::string HelpOf(const Option& option);

std::string ProgramHelp(const Program& program);
std::string CommandHelp(const Command& command);

}  // namespace fiab::companion
