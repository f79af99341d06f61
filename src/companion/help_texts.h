#pragma once

#include <string_view>

namespace fiab::companion {

// The texts of --help and COMMAND --help, for a person.
inline constexpr std::string_view kProgramHelp =
    "fiabilitate-cli: insotitorul programului Fiabilitate in linie de comanda\n"
    "\n"
    "  fiabilitate-cli report  LOT --R r [--estimation p|n]\n"
    "  fiabilitate-cli analyze INTRARE [optiuni] [--json]\n"
    "  fiabilitate-cli plot    INTRARE --out FISIER [optiuni]\n"
    "  fiabilitate-cli convert IN OUT [--estimation p|n] [--test-end T] [--force]\n"
    "  fiabilitate-cli --help | COMANDA --help | --version\n"
    "\n"
    "Comenzi:\n"
    "  report   raportul programului pentru un lot, rand cu rand\n"
    "  analyze  estimari Weibull, exponentiala, lognormala cu limite de incredere\n"
    "  plot     hartia de probabilitate Weibull sau F, R, f, z ca SVG, PDF sau PNG\n"
    "  convert  CSV in lot sau lot in CSV\n"
    "\n"
    "Intrarea este un fisier lot al programului sau un CSV (.csv, .txt, - pentru\n"
    "intrarea standard) cu antetul time,state[,count] sau start,end,count.\n"
    "Coduri de iesire: 0 gata; 2 linie de comanda sau intrare gresita; 3 date care\n"
    "nu pot fi analizate asa cum s-a cerut.\n";

inline constexpr std::string_view kReportHelp =
    "fiabilitate-cli report LOT --R r [--estimation p|n]\n"
    "\n"
    "Raportul pe care programul il tipareste pentru lotul LOT dupa revizuire, de la\n"
    "primul rand pana la ultimul rezultat, fara randurile de asteptare.\n"
    "\n"
    "  --R r             nivelul de fiabilitate pentru cuantila, asa cum s-ar tasta\n"
    "  --estimation p|n  raspunsul la intrebarea revizuirii (implicit cel din lot)\n";

inline constexpr std::string_view kAnalyzeOptionsHelp =
    "  --distribution weibull|exponential|lognormal|all   (implicit weibull)\n"
    "  --method mle|rry|rrx      metoda (implicit mle; intervale: numai mle)\n"
    "  --ranks mean|benard|median|km|na   rangurile punctelor (implicit benard)\n"
    "  --confidence C            nivelul de incredere bilateral (implicit 0.90)\n"
    "  --at T                    R(T) si limitele lui (se poate repeta)\n"
    "  --b P                     durata B la P procente (implicit 10; se poate repeta)\n"
    "  --test-end T              sfarsitul testului pentru un lot (implicit ultima defectare)\n"
    "  --format csv|lot          felul intrarii, peste regula numelui\n";

inline constexpr std::string_view kAnalyzeHelp =
    "fiabilitate-cli analyze INTRARE [optiuni] [--json]\n"
    "\n"
    "Estimari cu metodele de azi langa estimarea istorica a programului.\n"
    "\n";

inline constexpr std::string_view kAnalyzeJsonHelp =
    "  --json                    un obiect JSON in locul tabelului\n";

inline constexpr std::string_view kPlotHelp =
    "fiabilitate-cli plot INTRARE --out FISIER [optiuni]\n"
    "\n"
    "Un grafic SVG, PDF sau PNG, dupa terminatia lui FISIER.\n"
    "\n"
    "  --out FISIER              .svg, .pdf sau .png\n"
    "  --kind weibull|F|R|f|z    hartie Weibull (implicit) sau estimarile fata de timp\n"
    "  --width L, --height H     marimea: pixeli pentru PNG, puncte altfel\n";

inline constexpr std::string_view kConvertHelp =
    "fiabilitate-cli convert IN OUT [--estimation p|n] [--test-end T] [--force]\n"
    "\n"
    "CSV in fisier lot sau fisier lot in CSV, dupa nume. Un lot tine cel mult 200\n"
    "de timpi sau intervale intregi intre 1 si 32767.\n"
    "\n"
    "  --estimation p|n  estimarea lotului nou (implicit n)\n"
    "  --test-end T      unde sunt suspendate componentele nedefectate ale lotului\n"
    "  --force           inlocuieste OUT daca exista\n";

}  // namespace fiab::companion
