#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/test_lot.h"
#include "support/lot_builders.h"

namespace fiab::testing {

// A table row as the column rules place it: the first text from column 1,
// F at 16, R at 29, f at 39 and z at 53 (the last two with their sign blank).
inline std::string TableRow(const std::string& first, const std::string& F, const std::string& R,
                            const std::string& f, const std::string& z) {
  std::string row = first;
  const std::pair<std::size_t, const std::string*> fields[] = {
      {16, &F}, {29, &R}, {39, &f}, {53, &z}};
  for (const auto& [column, text] : fields) {
    row.resize(column - 1, ' ');
    row += *text;
  }
  return row;
}

inline const std::string kRule(63, '-');
inline const std::string kPrompt = " Cuantila timpului de functionare cu probabilitatea R=";

// The prompt row: what was typed from column 55, " este:" at column 60 and
// the answer after it.
inline std::string QuantileRow(const std::string& typed, const std::string& answer) {
  std::string row = kPrompt + typed;
  row.resize(59, ' ');
  return row + " este:" + answer;
}

inline const std::string kFailureTimeHead =
    "   Momentul       F(t)         R(t)        f(t)           z(t)";
inline const std::string kGroupedHead =
    " Intervalul     F(t)         R(t)        f(t)           z(t)";
inline const std::string kGroupedClose = " Pentru continuare apasati ENTER";

// N = 4 failing at 10, 20, 30, 40.
inline TestLot FourFailureTimes() { return FailureTimeLot(4, {10, 20, 30, 40}); }

// The report of FourFailureTimes answered with R=0.5, from the heading to the
// closing prompt.
inline std::vector<std::string> FourFailureTimesReport() {
  return {
      kFailureTimeHead,
      kRule,
      TableRow("   10", "0.2000", "0.8000", " 2.500E-02", " 3.125E-02"),
      TableRow("   20", "0.4000", "0.6000", " 2.500E-02", " 4.167E-02"),
      TableRow("   30", "0.6000", "0.4000", " 2.500E-02", " 6.250E-02"),
      TableRow("   40", "0.8000", "0.2000", " 2.500E-02", " 1.250E-01"),
      "",
      "",
      QuantileRow("0.5", "   20"),
      "",
      " Media timpului de functionare este :  2.5000000000E+01",
      "",
      " Dispersia timpului de functionare este :  1.6666666667E+02",
      "",
      " Abaterea medie patratica a timpului de functionare este :  1.2909944487E+01",
      "",
      "",
      " Apasati o tasta",
  };
}

// N = 10: failures 2, 3, 5 in intervals of width 100, 100, 200.
inline TestLot TenComponents() { return GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}}); }

// The report of TenComponents answered with R=0.6, from the heading to the
// closing line.
inline std::vector<std::string> TenComponentsReport() {
  return {
      kGroupedHead,
      kRule,
      TableRow("     1", "0.2000", "0.8000", " 2.000E-03", " 2.500E-03"),
      TableRow("     2", "0.5000", "0.5000", " 3.000E-03", " 6.000E-03"),
      // Every component has failed: R = 0 and the hazard is written as 0.
      TableRow("     3", "1.0000", "0.0000", " 2.500E-03", " 0.000E+00"),
      "",
      "",
      QuantileRow("0.6", "100"),
      "",
      " Media timpului de functionare este : 2.0500000000E+02",
      "",
      " Dispersia timpului de functionare este :  1.1361111111E+04",
      "",
      " Abaterea medie patratica a timpului de functionare este :  1.0658851304E+02",
      "",
      kGroupedClose,
  };
}

}  // namespace fiab::testing
