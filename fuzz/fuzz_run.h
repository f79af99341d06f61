#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fiab::fuzz {

// A private working directory holding the two documents and one valid lot
// file named LOT, made at the first call of a fuzzing process.
const std::filesystem::path& FuzzDirectory();

// Runs the whole program on the headless backend, in FuzzDirectory(), with
// these key codes until it ends or the keys run out, and stops the process (abort) when the
// console ever showed a number that is not one ("nan", "inf", or the "*"
// field of a non-finite value).
void RunProgramOnKeys(const std::vector<std::uint8_t>& keys);

// The codes of a key script (the headless runner's syntax) written by the
// fuzzer itself.
std::vector<std::uint8_t> ScriptCodes(std::string_view key_script);

}  // namespace fiab::fuzz
