// `alt` and `analyze --by-mode` through the built program, on files of
// either form with intervals, left censoring and entries, and their
// refusals of bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "companion/cli_run.h"

namespace fiab::testing {
namespace {

// Failures found at inspections and exact ones, at three temperatures;
// the coolest oven's units all still work at 3000 h.
constexpr const char* kInspectedOvens =
    "start,end,count,stress\n"
    ",600,1,350\n1000,2000,2,350\n900,900,1,350\n1500,1500,1,350\n2500,,3,350\n"
    "200,400,1,400\n150,150,1,400\n260,260,1,400\n410,410,1,400\n500,,2,400\n"
    ",30,1,450\n50,100,2,450\n40,40,1,450\n70,70,1,450\n130,130,1,450\n"
    "3000,,4,320\n";

// Covers rows with no start, with an end after the start, with equal start and end, and with no
// end. The first three count as failures, the last as units still working.
TEST(AltForms, IntervalsAndLeftCensoringCountAtTheirStress) {
  CliFolder folder;
  folder.Write("ovens.csv", kInspectedOvens);
  const CliRun run = folder.Run(
      {"alt", "ovens.csv", "--model", "arrhenius", "--life", "weibull", "--use", "330", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["stresses"].size(), 4u);
  // Stresses are expected in rising order, so 320 comes first although the file lists it last. At
  // 350 the counts 1 + 2 + 1 + 1 + 3 make 8 units, of which the 3 without an end have not failed,
  // leaving 5 failures. At 400 there are 6 units and 4 failures; at 450 all 6 failed.
  const int units[] = {4, 8, 6, 6}, failures[] = {0, 5, 4, 6};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(json["stresses"][k]["units"], units[k]);
    EXPECT_EQ(json["stresses"][k]["failures"], failures[k]);
  }
  // With no failure at 320 there is nothing to fit at that stress alone, yet its units are still
  // reported.
  EXPECT_TRUE(json["stresses"][0]["fit"].is_null());
  EXPECT_FALSE(json["stresses"][1]["fit"].is_null());
}

// Fits the same units twice, the second time with one of them entered late, and expects the slope
// b to move.
TEST(AltForms, EntriesMakeTheFitConditionalOnSurvivalToThem) {
  const std::string from_start =
      "time,state,entry,stress\n"
      "900,F,,350\n1500,F,,350\n2500,S,,350\n2500,S,,350\n"
      "150,F,,400\n260,F,,400\n410,F,,400\n500,S,,400\n"
      "40,F,,450\n70,F,,450\n95,F,,450\n130,F,,450\n";
  std::string delayed = from_start;
  // Only the first of the two equal rows changes, and 11 is the length of the text replaced. That
  // unit then contributes its survival to 2500 given survival to 2000, instead of survival to 2500
  // from the start. If the row were edited away, find would return npos and replace would throw.
  delayed.replace(delayed.find("2500,S,,350"), 11, "2500,S,2000,350");
  CliFolder folder;
  folder.Write("start.csv", from_start);
  folder.Write("late.csv", delayed);
  std::vector<double> b;
  for (const char* name : {"start.csv", "late.csv"}) {
    const CliRun run =
        folder.Run({"alt", name, "--model", "arrhenius", "--life", "weibull", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    b.push_back(nlohmann::json::parse(run.out)["b"].get<double>());
  }
  // The margin is relative to b, far above rounding, so a fit that ignored the entry column would
  // give equal slopes and fail here.
  EXPECT_GT(std::fabs(b[1] - b[0]), 1e-6 * std::fabs(b[0]));
}

// Welds failed at exact times, bearings found failed at inspections.
constexpr const char* kInspectedModes =
    "start,end,count,mode\n"
    "12,12,1,sudura\n30,30,1,sudura\n41,41,2,sudura\n55,55,1,sudura\n80,80,1,sudura\n"
    "100,200,2,rulment\n200,300,3,rulment\n300,400,1,rulment\n,50,1,rulment\n"
    "400,,4,\n";

// Checks the data each mode is fitted on, first by its counts and then by comparing the weld's fit
// with one on data written out by hand.
TEST(ByModeForms, AnotherModesIntervalFailureIsASuspensionAtItsStart) {
  CliFolder folder;
  folder.Write("modes.csv", kInspectedModes);
  const CliRun run = folder.Run({"analyze", "modes.csv", "--by-mode", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  // Six welds (1 + 1 + 2 + 1 + 1) and seven bearings (2 + 3 + 1 + 1); the 4 units still working at
  // 400 carry no mode.
  EXPECT_EQ(json["failures"], 13);
  ASSERT_EQ(json["modes"].size(), 2u);
  // The modes are expected as the file first names them, not in alphabetical order, which would
  // put "rulment" first.
  const auto& weld = json["modes"][0];
  const auto& bearing = json["modes"][1];
  EXPECT_EQ(weld["mode"], "sudura");
  EXPECT_EQ(bearing["mode"], "rulment");
  EXPECT_EQ(weld["failures"], 6);
  EXPECT_EQ(bearing["failures"], 7);
  // The weld keeps the bearings failed from 100 on as suspensions at the
  // starts; the one failed by 50 tells it nothing. The bearing takes
  // every weld failure as a suspension at its time.
  EXPECT_EQ(weld["suspensions"], 4 + 6);
  // Both sums are 10 for different reasons: the 4 working units are joined by 2 + 3 + 1 bearings
  // for the weld and by 6 welds for the bearing. Of the 17 units the weld thus uses 16, and the
  // bearing all 17.
  EXPECT_EQ(bearing["suspensions"], 4 + 6);

  // The same weld data written out as suspensions: the same fit.
  folder.Write("weld.csv",
               "time,state,count\n12,F,1\n30,F,1\n41,F,2\n55,F,1\n80,F,1\n"
               "100,S,2\n200,S,3\n300,S,1\n400,S,4\n");
  // Run without --by-mode, so a plain single-sample fit is the yardstick for the weld's.
  const CliRun own = folder.Run({"analyze", "weld.csv", "--json"});
  ASSERT_EQ(own.exit_code, 0) << own.err;
  const auto weld_alone = nlohmann::json::parse(own.out);
  // The tolerance is relative, so it allows for rounding only, whatever the size of the parameter.
  EXPECT_NEAR(weld["beta"].get<double>(), weld_alone["beta"].get<double>(),
              1e-12 * weld_alone["beta"].get<double>());
  EXPECT_NEAR(weld["eta"].get<double>(), weld_alone["eta"].get<double>(),
              1e-12 * weld_alone["eta"].get<double>());
}

// The changed row is the one without a mode. Its 3 units are suspensions for both a and b, so a
// late entry there has to move both fits.
TEST(ByModeForms, EntriesHoldForEveryMode) {
  const std::string from_start =
      "time,state,count,entry,mode\n"
      "12,F,1,,a\n30,F,1,,b\n45,F,1,,a\n60,F,1,,b\n71,F,1,,a\n88,F,1,,b\n"
      "95,F,1,,a\n110,F,1,,b\n120,S,3,,\n";
  std::string delayed = from_start;
  // Puts 50 in the entry field and leaves the mode empty; 9 is the length of the text replaced.
  delayed.replace(delayed.find("120,S,3,,"), 9, "120,S,3,50,");
  CliFolder folder;
  folder.Write("start.csv", from_start);
  folder.Write("late.csv", delayed);
  std::vector<nlohmann::json> runs;
  for (const char* name : {"start.csv", "late.csv"}) {
    const CliRun run = folder.Run({"analyze", name, "--by-mode", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    runs.push_back(nlohmann::json::parse(run.out));
  }
  for (std::size_t mode = 0; mode < 2; ++mode) {
    const double eta_start = runs[0]["modes"][mode]["eta"].get<double>();
    const double eta_late = runs[1]["modes"][mode]["eta"].get<double>();
    // Each mode is checked by itself, so an entry that reached only one of the two fits would be
    // noticed.
    EXPECT_GT(std::fabs(eta_late / eta_start - 1), 1e-6) << mode;
  }
}

// One refused command: the file to write, the arguments to run on it, and the exact outcome.
struct BadTaggedInput {
  const char* name;
  const char* file;  // a CSV name, or a name read as a lot file
  std::string data;
  std::vector<std::string> args;  // after the file's name
  // In the cases below, 2 goes with input or options that cannot be accepted, and 3 with data that
  // reads well but cannot support the model.
  int exit_code;
  std::string message;  // the one line on stderr, after the program's name
};

void PrintTo(const BadTaggedInput& c, std::ostream* os) { *os << c.name; }

class TaggedFormsRefuse : public ::testing::TestWithParam<BadTaggedInput> {};

TEST_P(TaggedFormsRefuse, WithOneLineAndNoOutputFile) {
  const BadTaggedInput& c = GetParam();
  CliFolder folder;
  folder.Write(c.file, c.data);
  std::vector<std::string> args = c.args;
  // The first argument is the subcommand and has to stay first, so args must not be empty: "alt
  // --model arrhenius" becomes "alt a.csv --model arrhenius".
  args.insert(args.begin() + 1, c.file);
  const CliRun run = folder.Run(args);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.out, "");
  // The whole of stderr is compared, so a second line or a usage text would fail the test.
  EXPECT_EQ(run.err, "fiabilitate-cli: " + c.message + "\n");
  // The input has to be the only file left. This matters most for the chart cases, whose arguments
  // name ls.png as output.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{c.file});
}

const std::vector<std::string> kAlt{"alt", "--model", "arrhenius", "--life", "weibull"};
const std::vector<std::string> kAltChart{"plot",        "--model", "arrhenius", "--kind",
                                         "life-stress", "--out",   "ls.png"};
const std::vector<std::string> kByMode{"analyze", "--by-mode", "--json"};
// Valid data with failures at two stresses, so that in the cases using it only the --use value is
// at fault.
constexpr const char* kTwoOvens = "time,state,stress\n5,F,350\n6,F,350\n3,F,400\n4,F,400\n";

// Takes args by value, so the shared lists stay as they are for the other cases.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, TaggedFormsRefuse,
    ::testing::Values(
        BadTaggedInput{"alt_stress_zero_in_intervals", "a.csv", "start,end,count,stress\n0,5,1,0\n",
                       kAlt, 2,
                       "a.csv, linia 2, coloana 4: stresul \"0\" nu este un numar finit mai mare "
                       "decat 0"},
        BadTaggedInput{"alt_stress_negative", "a.csv", "time,state,stress\n5,F,-1\n", kAltChart, 2,
                       "a.csv, linia 2, coloana 3: stresul \"-1\" nu este un numar finit mai mare "
                       "decat 0"},
        BadTaggedInput{"alt_stress_not_a_number", "a.csv", "time,state,entry,stress\n5,F,1,cald\n",
                       kAlt, 2,
                       "a.csv, linia 2, coloana 4: stresul \"cald\" nu este un numar finit mai "
                       "mare decat 0"},
        BadTaggedInput{"alt_without_stress_column", "a.csv", "start,end,count\n0,5,1\n", kAlt, 2,
                       "a.csv, linia 1, coloana 4: antetul trebuie sa fie time,state[,count] sau "
                       "start,end,count, cu o coloana stress"},
        BadTaggedInput{"alt_lot_file", "LOT1", std::string(1208, '\0'), kAlt, 2,
                       "LOT1: un fisier lot nu are coloane: alt cere un CSV cu coloana stress"},
        BadTaggedInput{
            "alt_one_stress_of_intervals", "a.csv",
            "start,end,count,stress\n0,5,1,350\n5,9,2,350\n", kAlt, 3,
            "a.csv: Datele au o singura treapta de stres: modelul accelerat cere cel putin "
            "doua."},
        BadTaggedInput{
            "alt_two_stresses_one_failing", "a.csv",
            "start,end,count,stress\n,5,1,350\n5,9,2,350\n9,,3,300\n", kAltChart, 3,
            "a.csv: Mai putin de doua trepte de stres au defectari: modelul accelerat nu "
            "poate fi estimat."},
        BadTaggedInput{"alt_entry_at_the_time", "a.csv", "time,state,entry,stress\n5,F,5,350\n",
                       kAlt, 2,
                       "a.csv, linia 2, coloana 3: intrarea 5 nu este inainte de timpul "
                       "unitatii 5"},
        BadTaggedInput{"alt_entry_after_the_time", "a.csv",
                       "time,state,count,entry,stress\n5,S,2,7.5,350\n", kAltChart, 2,
                       "a.csv, linia 2, coloana 4: intrarea 7.5 nu este inainte de timpul "
                       "unitatii 5"},
        BadTaggedInput{"alt_start_after_end", "a.csv", "start,end,count,stress\n9,5,1,350\n", kAlt,
                       2,
                       "a.csv, linia 2, coloana 2: sfarsitul intervalului nu este dupa "
                       "inceputul lui"},
        BadTaggedInput{"alt_use_zero", "a.csv", kTwoOvens, With(kAlt, {"--use", "0"}), 2,
                       "--use: \"0\" nu este un stres mai mare decat 0"},
        BadTaggedInput{"alt_use_infinite", "a.csv", kTwoOvens, With(kAltChart, {"--use", "inf"}), 2,
                       "--use: \"inf\" nu este un numar finit"},
        BadTaggedInput{"by_mode_lot_file", "LOT1", std::string(1208, '\0'), kByMode, 2,
                       "LOT1: un fisier lot nu are coloane: --by-mode cere un CSV cu coloana "
                       "mode"},
        BadTaggedInput{"by_mode_entry_at_the_time", "m.csv", "time,state,entry,mode\n5,F,5,a\n",
                       kByMode, 2,
                       "m.csv, linia 2, coloana 3: intrarea 5 nu este inainte de timpul "
                       "unitatii 5"},
        BadTaggedInput{"by_mode_start_after_end", "m.csv", "start,end,count,mode\n9,5,1,a\n",
                       kByMode, 2,
                       "m.csv, linia 2, coloana 2: sfarsitul intervalului nu este dupa "
                       "inceputul lui"},
        BadTaggedInput{"by_mode_interval_without_mode", "m.csv",
                       "start,end,count,mode\n1,5,1,a\n5,9,1,\n", kByMode, 2,
                       "m.csv, linia 3, coloana 4: o defectare fara modul ei de defectare"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
