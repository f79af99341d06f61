#pragma once

#include <string>
#include <vector>

namespace fiab::testing {

inline const std::string kQuantilePrompt = " Cuantila timpului de functionare cu probabilitatea R=";

// The prompt row after `typed` was answered: the answer from column 55 and
// " este " with the quantile from column 60.
inline std::string QuantileRow(const std::string& typed, const std::string& quantile) {
  std::string row = kQuantilePrompt + typed;
  row.resize(59, ' ');
  return row + " este " + quantile;
}

// The report of the lot N = 10, failure times 100, 200, 300, 400 from a fresh
// screen, answered R = 0.9 (rows 1 to 22). The numbers come from an
// independent Python evaluation of the same formulas in the same order.
inline std::vector<std::string> AcceptedReportRows() {
  return {
      "",
      " Distributia este de tip Weibull cu riscul 0.20",
      "",
      "F(t)=1-Exp[-((t-gamma)/ita)^beta]",
      "R(t)=1-F(t)",
      "f(t)=[beta*(t-gamma)^(beta-1)/(ita^beta)]*Exp[-((t-gamma)/ita)^beta]",
      "z(t)=beta*(t-gamma)^(beta-1)/ita^beta",
      "",
      " unde  ita =  8.2677213454E+02",
      "      beta =  1.1183201832E+00",
      "     gamma =  0",
      "",
      "",
      QuantileRow("0.9", "   111"),
      "",
      "",
      " Asteptati !   Calculez.",
      " Media timpului de functionare este : 7.9263553494E+02",
      " Dispersia timpului de functionare este : 5.0529954979E+05",
      " Abaterea medie patratica a timpului de functionare este: 7.1084425143E+02",
      "",
      " Apasati o tasta",
  };
}

}  // namespace fiab::testing
