#pragma once

namespace fiab::analysis {

// Why data cannot be fitted, shared by the fits that refuse for the same
// reason (one line each, in the program's language).
inline constexpr const char* kAllSuspended =
    "Toate unitatile sunt suspendate: nu exista nicio defectare.";
inline constexpr const char* kFewerThanTwoFailureTimes =
    "Mai putin de doua momente distincte de defectare: parametrii nu pot fi estimati.";

}  // namespace fiab::analysis
