// Whole-program runs, from the title screen, of the inputs the program has to
// decide something about: text where a number is read, counts the lists
// cannot hold, arithmetic without a value (a time or width of 0, N of 0 or
// 1, an R no failure answers), lots a line cannot be fitted to, data files
// that are short, long or out of range, saves that cannot be written, a
// missing document and charts without a single point.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "data/lot_fixtures.h"
#include "data/lot_record.h"
#include "nonparam/nonparam_fixtures.h"
#include "picture_probe.h"
#include "support/headless_run.h"

namespace fiab {
namespace {

namespace fs = std::filesystem;
using testing::FailureTimeLot;
using testing::GroupedLot;
using testing::PixelBox;
using testing::QuantileRow;
using testing::TableRow;

constexpr int kProgramEnded = 0;
constexpr int kScriptEnded = 3;

// One rejected value: the 1000 Hz tone.
const std::string kRefusalTone = "sound 1000";

// The report's own tones after the Weibull quantile: before the moments and
// before the closing key wait.
const std::vector<std::string> kWeibullReportTones = {"sound 800", "sound 500"};

// A file the run must leave behind with this size, or none (-1).
struct FileSize {
  const char* name;
  long bytes;
};

// At least one pixel of `colour` inside `box` on the graphics screen the run
// ends on.
struct LitPixels {
  PixelBox box;
  int colour;
};

struct OpenPointCase {
  const char* name;
  void (*fixture)(const fs::path& dir);  // fills the scratch dir; nullptr leaves it empty
  std::string keys;                      // from the title screen
  std::vector<std::string> rows;         // whole console rows, in this order
  std::vector<std::string> absent;       // never on the console
  std::vector<std::string> sounds;       // every tone of the run, in order
  std::vector<std::string> events;       // events that happen in this order
  int exit_code;
  std::vector<FileSize> files = {};
  std::vector<LitPixels> lit = {};
};

std::string Keys(std::string_view walk, std::string_view rest) {
  return std::string(walk) + std::string(rest);
}

std::vector<std::string> Tones(int refusals, const std::vector<std::string>& after = {}) {
  std::vector<std::string> tones(static_cast<std::size_t>(refusals), kRefusalTone);
  tones.insert(tones.end(), after.begin(), after.end());
  return tones;
}

// The keys that end a computation's chart screens and then the program, from
// the last key wait of its report: four pictures after failure times, one
// after intervals or a Weibull fit; then Esc and Enter in the main menu.
constexpr std::string_view kLeaveFailureTimeCharts = "    <esc><enter>";
constexpr std::string_view kLeaveOneChart = " <esc><enter>";
constexpr std::string_view kLeaveMenu = "<esc><enter>";

// The chart screens of each kind, opened and closed, then the menu again.
const std::vector<std::string> kFailureTimeChartScreens = {
    "open 640x200", "close", "open 320x200", "close", "open 320x200", "exit 0"};
const std::vector<std::string> kIntervalChartScreen = {"delay 1000", "key 13",       "open 320x200",
                                                       "close",      "open 320x200", "exit 0"};

// --- Fixtures -----------------------------------------------------------------

void WriteLot(const fs::path& path, const TestLot& lot) {
  testing::WriteBytes(path, testing::BytesOf(EncodeLotRecord(lot)));
}

// Five failures among three components: no entry makes such a lot.
void MoreFailuresThanComponents(const fs::path& dir) {
  WriteLot(dir / "MULTE",
           FailureTimeLot(3, {10, 20, 30, 40, 50}, testing::TimesEstimation::kParametric));
}

// A failure count of 201, with every list entry filled.
void CountAboveTheLists(const fs::path& dir) {
  TestLot lot = FailureTimeLot(300, {});
  for (int i = 1; i <= 200; ++i) lot.FailureTimes[i] = static_cast<std::int16_t>(i);
  lot.FailureCount = 201;
  WriteLot(dir / "MARE", lot);
}

void ShortFile(const fs::path& dir) {
  std::vector<std::uint8_t> bytes = testing::BytesOf(EncodeLotRecord(FailureTimeLot(4, {1, 2})));
  bytes.resize(1000);
  testing::WriteBytes(dir / "SCURT", bytes);
}

// A whole record followed by bytes that belong to no lot.
void LongerFile(const fs::path& dir) {
  std::vector<std::uint8_t> bytes =
      testing::BytesOf(EncodeLotRecord(FailureTimeLot(10, {100, 200, 300, 400})));
  bytes.insert(bytes.end(), 30, 0x7f);
  testing::WriteBytes(dir / "LUNG", bytes);
}

void NoIntervals(const fs::path& dir) { WriteLot(dir / "GOL", GroupedLot(10, {})); }

// A subdirectory and an existing file, as save targets. The file is shorter
// than a record, so a save over it would show in its size.
void SaveTargets(const fs::path& dir) {
  fs::create_directory(dir / "SUBDIR");
  testing::WriteBytes(dir / "VECHI", {'v', 'e', 'c', 'h', 'i'});
}

void HelpDocumentOnly(const fs::path& dir) {
  fs::copy_file(fs::path(FIAB_SOURCE_DIR) / "workspace" / "helpd.txt", dir / "helpd.txt");
}

// --- The cases ----------------------------------------------------------------

using testing::kToEnter;
using testing::kToLoad;
using testing::kToSave;

const std::vector<OpenPointCase>& Cases() {
  static const std::vector<OpenPointCase> cases = {
      // N: text, then a number past 16 bits. The count: text with digits,
      // 201 (within N, but the lists hold 200), past 16 bits. Times: below 0,
      // text, past 16 bits, below the previous one. Each sounds the tone and
      // is typed again in place.
      {"WholeNumbersAtFailureTimeEntry",
       nullptr,
       Keys(kToEnter,
            "abc<enter>40000<enter>300<enter>np1x<enter>201<enter>40000<enter>2<enter>"
            "-1<enter>zz<enter>99999<enter>5<enter>3<enter>7<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {" Numarul de componente testate N=300", " Numarul de defecte =2",
        "    1                  5", "    2                  7",
        " Valori calculate doar din defectele inregistrate: 2 din N=300."},
       {"abc", "40000", "1x", "201", "zz", "99999"},
       Tones(9),
       kFailureTimeChartScreens,
       kProgramEnded},

      // A refused text that ran on past column 80 is wiped from every row it
      // took, and the value is typed again behind the prompt.
      {"RefusedTextLongerThanTheRow",
       nullptr,
       Keys(kToEnter, std::string(60, 'x') + "<enter>4<enter>np1<enter>10<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {" Numarul de componente testate N=4", "",
        TableRow("   10", "0.2000", "0.8000", " 2.500E-02", " 3.125E-02"),
        QuantileRow("0.5", " peste 10")},
       {},
       Tones(1),
       kFailureTimeChartScreens,
       kProgramEnded},

      // Empty lines first, then text at N and at R: the text went on a row
      // below the prompt, from its first column, and goes whole.
      {"RefusedTextTypedAfterAnEmptyLine",
       nullptr,
       Keys(kToEnter, "<enter>abc<enter>4<enter>np1<enter>10<enter><enter>qqq<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {TableRow("   10", "0.2000", "0.8000", " 2.500E-02", " 3.125E-02")},
       {"abc", "qqq"},
       Tones(2),
       kFailureTimeChartScreens,
       kProgramEnded},

      // The interval count: 201, past 16 bits, text. Failures: text, past 16
      // bits. Widths: a real, past 16 bits.
      {"WholeNumbersAtIntervalEntry",
       nullptr,
       Keys(kToEnter,
            "10<enter>ni201<enter>40000<enter>x<enter>2<enter>abc<enter>99999<enter>2<enter>"
            "1e3<enter>40000<enter>100<enter>3<enter>100<enter>0.6<enter><enter>") +
           std::string(kLeaveOneChart),
       {" Numarul de intervale de grupare n=2", "    1               2                      100",
        "    2               3                      100", QuantileRow("0.6", "100")},
       {"201", "40000", "abc", "99999", "1e3"},
       Tones(7),
       kIntervalChartScreen,
       kProgramEnded},

      // An accepted R longer than its rows: what was typed past column 59
      // and the rows it ran on to are wiped, so every number on the screen
      // is the one computed (the quantile 460, the mean 415).
      {"LongAcceptedRAtTheFailureTimeQuantile",
       nullptr,
       Keys(kToEnter, "4<enter>np4<enter>100<enter>460<enter>500<enter>600<enter>0.5" +
                          std::string(250, '0') + "<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {QuantileRow("0.500", "  460"), "",
        " Media timpului de functionare este :  4.1500000000E+02", "",
        " Dispersia timpului de functionare este :  4.7566666667E+04", "",
        " Abaterea medie patratica a timpului de functionare este :  2.1809783737E+02"},
       {std::string(11, '0')},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      {"LongAcceptedRAtTheGroupedQuantile",
       nullptr,
       Keys(kToEnter,
            "10<enter>ni3<enter>2<enter>100<enter>3<enter>100<enter>5<enter>200<enter>0.6" +
                std::string(250, '0') + "<enter><enter>") +
           std::string(kLeaveOneChart),
       {QuantileRow("0.600", "100"), "", " Media timpului de functionare este : 2.0500000000E+02",
        "", " Dispersia timpului de functionare este :  1.1361111111E+04"},
       {std::string(11, '0')},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      {"LongAcceptedRAtTheWeibullQuantile",
       nullptr,
       Keys(kToEnter, "10<enter>p4<enter>100<enter>200<enter>300<enter>400<enter>0.9" +
                          std::string(250, '0') + "<enter> ") +
           std::string(kLeaveOneChart),
       {" Cuantila timpului de functionare cu probabilitatea R=0.900 este    111", "", "",
        " Asteptati !   Calculez.", " Media timpului de functionare este : 7.9263553494E+02",
        " Dispersia timpului de functionare este : 5.0529954979E+05"},
       {std::string(11, '0')},
       kWeibullReportTones,
       {"sound 500", "open 320x200", "close", "open 320x200", "exit 0"},
       kProgramEnded},

      {"FailureTimeOfZero",
       nullptr,
       Keys(kToEnter, "2<enter>np2<enter>0<enter>10<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {TableRow("   0", "0.3333", "0.6667", " nedefinit", " nedefinit"),
        TableRow("   10", "0.6667", "0.3333", " 1.000E-01", " 3.000E-01"),
        QuantileRow("0.5", "    0"), " Media timpului de functionare este :  5.0000000000E+00"},
       {},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      {"IntervalOfWidthZero",
       nullptr,
       Keys(kToEnter, "3<enter>ni2<enter>1<enter>0<enter>1<enter>10<enter>0.5<enter><enter>") +
           std::string(kLeaveOneChart),
       {TableRow("     1", "0.3333", "0.6667", " nedefinit", " nedefinit"),
        TableRow("     2", "0.6667", "0.3333", " 3.333E-02", " 1.000E-01"), QuantileRow("0.5", "0"),
        " Media timpului de functionare este : 1.6666666667E+00"},
       {},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      // No component and so no failure: the charts have no point to draw.
      {"NoComponentsFailureTimes",
       nullptr,
       Keys(kToEnter, "0<enter>np0<enter>0.5<enter> ") + std::string(kLeaveFailureTimeCharts),
       {QuantileRow("0.5", " nedefinita"),
        " Media timpului de functionare este :  nu se poate calcula",
        " Dispersia timpului de functionare este :  nu se poate calcula",
        " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula"},
       {},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      {"OneComponentFailureTimes",
       nullptr,
       Keys(kToEnter, "1<enter>np1<enter>7<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {TableRow("   7", "0.5000", "0.5000", " 1.429E-01", " 2.857E-01"),
        QuantileRow("0.5", "    7"), " Media timpului de functionare este :  7.0000000000E+00",
        " Dispersia timpului de functionare este :  nu se poate calcula",
        " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula"},
       {},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      // With no component there is nothing to divide by: no table, no R.
      {"NoComponentsIntervals",
       nullptr,
       Keys(kToEnter, "0<enter>ni1<enter>0<enter>10<enter><enter>") + std::string(kLeaveOneChart),
       {" Lotul are N=0 componente.", " Nu se poate calcula.", " Pentru continuare apasati ENTER"},
       {"Cuantila"},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      {"OneComponentIntervals",
       nullptr,
       Keys(kToEnter, "1<enter>ni1<enter>1<enter>10<enter>0.5<enter><enter>") +
           std::string(kLeaveOneChart),
       {TableRow("     1", "1.0000", "0.0000", " 1.000E-01", " 0.000E+00"), QuantileRow("0.5", "0"),
        " Media timpului de functionare este : 5.0000000000E+00",
        " Dispersia timpului de functionare este :  nu se poate calcula",
        " Abaterea medie patratica a timpului de functionare este :  nu se poate calcula"},
       {},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      // Six components outlived the test: the rank R = 0.5 asks for is past
      // the last failure, and the mean rests on the four recorded ones.
      {"FewerFailuresThanComponents",
       nullptr,
       Keys(kToEnter, "10<enter>np4<enter>100<enter>200<enter>300<enter>400<enter>0.5<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {QuantileRow("0.5", " peste 400"), " Media timpului de functionare este :  2.5000000000E+02",
        " Valori calculate doar din defectele inregistrate: 4 din N=10."},
       {},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      // Text at the R prompt is typed again; R = 0.9 > 1 - 1/8 has no rank.
      {"FailureTimeRWithoutRank",
       nullptr,
       Keys(kToEnter,
            "4<enter>np4<enter>10<enter>20<enter>30<enter>40<enter>x1<enter>0.9<enter> ") +
           std::string(kLeaveFailureTimeCharts),
       {QuantileRow("0.9", " nedefinita")},
       {"R=x1"},
       Tones(1),
       kFailureTimeChartScreens,
       kProgramEnded},

      // Text at the R prompt; then R = 0.1 asks for 9 of 10 failed, while
      // the intervals hold only 5.
      {"IntervalRPastTheLastInterval",
       nullptr,
       Keys(kToEnter,
            "10<enter>ni2<enter>2<enter>100<enter>3<enter>100<enter>r<enter>0.1<enter><enter>") +
           std::string(kLeaveOneChart),
       {QuantileRow("0.1", " peste 200")},
       {"R=r"},
       Tones(1),
       kIntervalChartScreen,
       kProgramEnded},

      {"IntervalRofZero",
       nullptr,
       Keys(kToEnter, "10<enter>ni2<enter>2<enter>100<enter>3<enter>100<enter>0<enter><enter>") +
           std::string(kLeaveOneChart),
       {QuantileRow("0", " nedefinita")},
       {},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      // The intervals end at 60000, past 16 bits: the report's sums and the
      // chart abscissae are wide.
      {"IntervalEndsPast16Bits",
       nullptr,
       Keys(kToEnter,
            "3<enter>ni2<enter>1<enter>30000<enter>1<enter>30000<enter>0.1<enter><enter>") +
           std::string(kLeaveOneChart),
       {QuantileRow("0.1", " peste 60000"),
        " Media timpului de functionare este : 2.0000000000E+04",
        " Dispersia timpului de functionare este :  3.2500000000E+08"},
       {},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      // R of 0, 1, below 0, above 1 and text are each typed again.
      {"WeibullROutsideZeroToOne",
       nullptr,
       Keys(kToEnter,
            "10<enter>p4<enter>100<enter>200<enter>300<enter>400<enter>"
            "0<enter>1<enter>-0.5<enter>1.5<enter>abc<enter>0.9<enter> ") +
           std::string(kLeaveOneChart),
       {" Distributia este de tip Weibull cu riscul 0.20",
        " Cuantila timpului de functionare cu probabilitatea R=0.9   este    111"},
       {"-0.5", "1.5", "abc"},
       Tones(5, kWeibullReportTones),
       {"sound 500", "open 320x200", "close", "open 320x200", "exit 0"},
       kProgramEnded},

      {"WeibullOneFailure",
       nullptr,
       Keys(kToEnter, "10<enter>p1<enter>100<enter> ") + std::string(kLeaveMenu),
       {" Nu se poate estima distributia Weibull:", " sunt necesare cel putin doua defecte.",
        " Apasati o tasta"},
       {"Distributia este"},
       {},
       {"close", "key 32", "open 320x200", "exit 0"},
       kProgramEnded},

      {"WeibullAllTimesEqual",
       nullptr,
       Keys(kToEnter, "10<enter>p3<enter>50<enter>50<enter>50<enter> ") + std::string(kLeaveMenu),
       {" Nu se poate estima distributia Weibull:", " toate momentele de defectare sunt egale.",
        " Apasati o tasta"},
       {"Distributia este"},
       {},
       {"close", "key 32", "open 320x200", "exit 0"},
       kProgramEnded},

      {"WeibullTimeOfZero",
       nullptr,
       Keys(kToEnter, "10<enter>p3<enter>0<enter>50<enter>60<enter> ") + std::string(kLeaveMenu),
       {" Nu se poate estima distributia Weibull:", " un moment de defectare este 0.",
        " Apasati o tasta"},
       {"Distributia este"},
       {},
       {"close", "key 32", "open 320x200", "exit 0"},
       kProgramEnded},

      // Times 1000 and 1001 give beta near 5000: A = ita^beta is beyond
      // any real, so no parameter can be printed.
      {"WeibullParametersBeyondRange",
       nullptr,
       Keys(kToEnter, "2<enter>p2<enter>1000<enter>1001<enter> ") + std::string(kLeaveMenu),
       {" Nu se poate estima distributia Weibull:", " valorile parametrilor sunt prea mari.",
        " Apasati o tasta"},
       {"Distributia este"},
       {},
       {"close", "key 32", "open 320x200", "exit 0"},
       kProgramEnded},

      {"WeibullMoreFailuresThanComponents",
       MoreFailuresThanComponents,
       Keys(kToLoad, "MULTE<enter>p  ") + std::string(kLeaveMenu),
       {"Dintr-un lot de 3 componente s-au defectat 5", " Nu se poate estima distributia Weibull:",
        " lotul are mai multe defecte decat componente."},
       {"Distributia este"},
       {},
       {"close", "key 32", "open 320x200", "exit 0"},
       kProgramEnded},

      // The same file computed non-parametrically: every failure has its
      // row, "nedefinit" where a value has no meaning; the summary takes
      // one failure per component.
      {"FailureTimesMoreFailuresThanComponents",
       MoreFailuresThanComponents,
       Keys(kToLoad, "MULTE<enter>n 0.5<enter> ") + std::string(kLeaveFailureTimeCharts),
       {TableRow("   30", "0.7500", "0.2500", " 3.333E-02", " 1.333E-01"),
        TableRow("   40", "1.0000", "0.0000", " 3.333E-02", " nedefinit"),
        TableRow("   50", "nedefinit", "nedefinit", " nedefinit", " nedefinit"),
        QuantileRow("0.5", "   20"), " Media timpului de functionare este :  2.0000000000E+01",
        " Valori calculate doar din primele 3 defecte inregistrate (N=3).", " Apasati o tasta"},
       {"Nu se poate calcula"},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      {"SaveRefusedThenWritten",
       SaveTargets,
       Keys(kToSave, "SUBDIR<enter>lipsa/LOT<enter>VECHI<enter>NOU<enter>") +
           std::string(kLeaveMenu),
       {"Nume fisier de salvat :SUBDIR",
        "Fisierul SUBDIR nu poate fi scris pe disc. Dati alt nume !",
        "Nume fisier de salvat :lipsa/LOT",
        "Fisierul lipsa/LOT nu poate fi scris pe disc. Dati alt nume !",
        "Nume fisier de salvat :VECHI", "Fisierul VECHI deja exista pe disc. Dati alt nume !",
        "Nume fisier de salvat :NOU"},
       {},
       {},
       {"close", "open 320x200", "exit 0"},
       kProgramEnded,
       {{"NOU", 1208}, {"VECHI", 5}, {"lipsa", -1}}},

      {"LoadDirectoryOrMissingName",
       SaveTargets,
       Keys(kToLoad, "SUBDIR<enter>lipsa<enter>"),
       {"Nume fisier de incarcat :SUBDIR",
        "Fisierul SUBDIR nu exista pe disc ! Introduceti alt nune !",
        "Nume fisier de incarcat :lipsa",
        "Fisierul lipsa nu exista pe disc ! Introduceti alt nune !", "Nume fisier de incarcat :"},
       {"Dintr-un lot"},
       {},
       {},
       kScriptEnded},

      {"LoadCountAbove200",
       CountAboveTheLists,
       Keys(kToLoad, "MARE<enter>"),
       {"Nume fisier de incarcat :MARE",
        "Fisierul MARE nu contine un lot valid ! Introduceti alt nume !",
        "(numarul de defecte sau de intervale este mai mare de 200)", "Nume fisier de incarcat :"},
       {"Dintr-un lot"},
       {},
       {},
       kScriptEnded},

      // Shorter than a record: the screen is cleared and the files listed
      // again, without a word.
      {"LoadShortFile",
       ShortFile,
       Keys(kToLoad, "SCURT<enter>"),
       {"Nume fisier de incarcat :SCURT", "\f", "Contine urmatoarele fisiere (de forma *.)",
        "Nume fisier de incarcat :"},
       {"Fisierul", "Dintr-un lot"},
       {},
       {},
       kScriptEnded},

      {"LoadLongerFile",
       LongerFile,
       Keys(kToLoad, "LUNG<enter>n 0.5<enter> ") + std::string(kLeaveFailureTimeCharts),
       {"Dintr-un lot de 10 componente s-au defectat 4",
        TableRow("   400", "0.3636", "0.6364", " 1.000E-03", " 1.571E-03"),
        QuantileRow("0.5", " peste 400")},
       {},
       {},
       kFailureTimeChartScreens,
       kProgramEnded},

      {"IntervalChartsWithoutIntervals",
       NoIntervals,
       Keys(kToLoad, "GOL<enter> 0.5<enter><enter>") + std::string(kLeaveOneChart),
       {"Lotul de test are 10 componente", QuantileRow("0.5", " nedefinita"),
        " Media timpului de functionare este : 0.0000000000E+00"},
       {},
       {},
       kIntervalChartScreen,
       kProgramEnded},

      // The help document shows; the theory document is missing: its name and
      // "Apasati ESC" stand in the middle of the frame until Esc.
      {"MissingDocumentMessage",
       HelpDocumentOnly,
       " <enter><esc><up><enter>",
       {},
       {},
       {},
       {},
       kScriptEnded,
       {},
       {{{20, 86, 300, 98}, 3}, {{110, 102, 210, 114}, 2}}},

      {"MissingDocumentLeftWithEsc",
       HelpDocumentOnly,
       " <enter><esc><up><enter><esc>" + std::string(kLeaveMenu),
       {},
       {},
       {},
       {"exit 0"},
       kProgramEnded},
  };
  return cases;
}

// --- The checks ---------------------------------------------------------------

// Finds each expected row after the one before it.
void ExpectRowsInOrder(const std::vector<std::string>& console,
                       const std::vector<std::string>& rows) {
  auto from = console.begin();
  for (const std::string& row : rows) {
    const auto found = std::find(from, console.end(), row);
    if (found == console.end()) {
      ADD_FAILURE() << "missing row, or out of order: \"" << row << "\"";
      return;
    }
    from = found + 1;
  }
}

void ExpectEventsInOrder(const std::vector<std::string>& events,
                         const std::vector<std::string>& expected) {
  auto from = events.begin();
  for (const std::string& event : expected) {
    const auto found = std::find(from, events.end(), event);
    if (found == events.end()) {
      ADD_FAILURE() << "missing event, or out of order: " << event;
      return;
    }
    from = found + 1;
  }
}

// No number format may ever show a value that has none.
void ExpectOnlyFiniteNumbers(const std::string& text) {
  static const std::regex kNonFinite(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
  EXPECT_FALSE(std::regex_search(text, kNonFinite)) << "nan or inf on the console";
  EXPECT_EQ(text.find("***"), std::string::npos) << "a number field of stars on the console";
}

// Failures name the case, not its bytes.
void PrintTo(const OpenPointCase& c, std::ostream* os) { *os << c.name; }

class OpenPoints : public ::testing::TestWithParam<OpenPointCase> {};

TEST_P(OpenPoints, ThroughTheWholeProgram) {
  const OpenPointCase& c = GetParam();
  const fs::path dir = testing::ScratchDir("work");
  if (c.fixture != nullptr) c.fixture(dir);

  const testing::ScriptRun run = testing::RunScript(c.keys, dir);
  const std::string text = run.ConsoleText();
  SCOPED_TRACE("console:\n" + text);

  EXPECT_EQ(run.exit_code, c.exit_code);
  ExpectRowsInOrder(run.console, c.rows);
  for (const std::string& absent : c.absent) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  EXPECT_EQ(run.EventsNamed("sound"), c.sounds);
  ExpectEventsInOrder(run.events, c.events);
  ExpectOnlyFiniteNumbers(text);

  for (const FileSize& file : c.files) {
    const fs::path path = dir / file.name;
    if (file.bytes < 0) {
      EXPECT_FALSE(fs::exists(path)) << file.name;
    } else {
      ASSERT_TRUE(fs::is_regular_file(path)) << file.name;
      EXPECT_EQ(static_cast<long>(fs::file_size(path)), file.bytes) << file.name;
    }
  }
  if (!c.lit.empty()) {
    ASSERT_TRUE(run.graphics.has_value());
    for (const LitPixels& probe : c.lit) {
      EXPECT_GT(testing::CountColour(*run.graphics, probe.box, probe.colour), 0)
          << "colour " << probe.colour << " at " << probe.box.x1 << "," << probe.box.y1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OpenPoints, OpenPoints, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<OpenPointCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fiab
