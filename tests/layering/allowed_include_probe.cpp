// Built against the companion alone: what its headers declare is reachable.
#include "companion/exit_codes.h"
#include "io/input_file.h"

int main() { return fiab::companion::kExitDone; }
