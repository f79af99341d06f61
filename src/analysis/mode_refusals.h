#pragma once

namespace fiab::analysis {

// Why a test at several stresses, or a population of several failure
// modes, cannot be fitted; one line each in the program's language.
inline constexpr const char* kAltOneStress =
    "Datele au o singura treapta de stres: modelul accelerat cere cel putin doua.";
inline constexpr const char* kAltFewStressesWithFailures =
    "Mai putin de doua trepte de stres au defectari: modelul accelerat nu poate fi estimat.";
inline constexpr const char* kAltNoMaximum =
    "Verosimilitatea modelului accelerat nu are maxim pentru aceste date.";
inline constexpr const char* kNoCurvature =
    "Matricea de informatie nu este pozitiv definita la estimare: limitele Fisher nu exista.";

}  // namespace fiab::analysis
