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
inline constexpr const char* kPartsFewFailureTimes =
    "Prea putine momente distincte de defectare pentru un model cu doua parti.";
inline constexpr const char* kPartsNoInteriorMaximum =
    "Verosimilitatea nu are maxim interior: o parte dispare sau creste fara limita spre o "
    "margine.";
inline constexpr const char* kPartsMerge =
    "Cele doua parti se contopesc intr-una: verosimilitatea nu are maxim interior.";
inline constexpr const char* kNoModeFitted =
    "Niciun mod de defectare nu are o estimare: fiabilitatea sistemului nu poate fi calculata.";

}  // namespace fiab::analysis
