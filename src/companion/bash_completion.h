#pragma once

#include <string>

#include "companion/option_table.h"

namespace fiab::companion {

// A bash completion function for fiabilitate-cli, made from the tables:
// the commands and the program's options first, then each command's
// options, the names of a choice's values after its option, and file names
// for operands and file values. Loaded by
// `source <(fiabilitate-cli --completion bash)` or installed as
// share/bash-completion/completions/fiabilitate-cli.
std::string BashCompletion(const Program& program);

}  // namespace fiab::companion
