/*
 * Runs the program's plot command in a temporary folder and judges it by exit code, output and the
 * bytes of the files it leaves. One parameterised suite covers charts that must be written in the
 * asked format and size, another covers data that must be refused without a file. Separate tests
 * cover replacing an old chart, very crowded data and lot input. ExpectChartFile does the format
 * checks for the tests that draw.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "companion/cli_run.h"
#include "support/lot_builders.h"

namespace fiab::testing {
namespace {

// Ten failures and two units suspended at 160, after the last failure, so every fit asked for
// below has enough distinct failure times.
const std::string kCensoredCsv =
    "time,state\n25,F\n43,F\n53,F\n65,F\n76,F\n86,F\n95,F\n115,F\n132,F\n150,F\n160,S\n160,S\n";

// PNG stores its integers with the highest byte first: 00 00 03 20 reads as 3 * 256 + 32 = 800.
// The cast stops a byte above 0x7f from being sign-extended into the upper bits. The caller must
// make sure that four bytes exist from the given position.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The file is of the asked kind and size, as a reader of that kind sees it.
void ExpectChartFile(const std::string& name, const std::string& bytes, int width, int height) {
  // A PNG opens with 8 bytes of signature, then the first chunk's 4-byte length and its type at
  // 12, with the width at 16 and the height at 20. The size check asks for 24 bytes so that both
  // numbers can be read.
  if (name.ends_with(".png")) {
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(bytes, 16), static_cast<std::uint32_t>(width));
    EXPECT_EQ(BigEndian32(bytes, 20), static_cast<std::uint32_t>(height));
  } else if (name.ends_with(".svg")) {
    // The size is matched as written text, so it has to be in whole points: 640 x 480 must read
    // width="640pt" height="480pt".
    EXPECT_EQ(bytes.substr(0, 5), "<?xml");
    EXPECT_NE(bytes.find("width=\"" + std::to_string(width) + "pt\" height=\"" +
                         std::to_string(height) + "pt\""),
              std::string::npos);
    EXPECT_NE(bytes.find("</svg>"), std::string::npos);
  } else {
    // Any name that ends in neither .png nor .svg is taken for a PDF. The page size is matched in
    // its exact spelling, spaces included, and the end marker shows that the file was finished.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 " + std::to_string(width) + " " + std::to_string(height) +
                         " ]"),
              std::string::npos);
    EXPECT_NE(bytes.rfind("%%EOF"), std::string::npos);
  }
}

// The width and height are what the file should have and are not passed to the program: a case
// that expects anything but 800 x 600 must also ask for it in its options. The name becomes part
// of the test's name, so it must be unique and made of letters, digits and underscores.
struct PlotCase {
  const char* name;
  std::vector<std::string> options;
  std::string out;
  int width;
  int height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlotCase. It makes a failure show the case's name instead of a dump of the struct.
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class PlotWrites : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PlotWrites, AFileOfTheAskedFormatAndSize) {
  const PlotCase& c = GetParam();
  CliFolder folder;
  folder.Write("d.csv", kCensoredCsv);
  std::vector<std::string> args{"plot", "d.csv", "--out", c.out};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliRun run = folder.Run(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, c.out + ": grafic " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + "\n");
  ExpectChartFile(c.out, folder.Read(c.out), c.width, c.height);
  // The list shows that no temporary file stays behind. The comparison depends on order, which is
  // why each output name begins with "c", ahead of d.csv.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{c.out, "d.csv"}));
}

// The extension of the output name picks the format. Kind names differ by case alone: F is the
// failed fraction and f the density.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlotWrites,
    ::testing::Values(
        PlotCase{"png_default", {}, "c.png", 800, 600},
        PlotCase{"svg_sized", {"--width", "640", "--height", "480"}, "c.svg", 640, 480},
        PlotCase{"pdf_sized", {"--width", "500", "--height", "350"}, "c.pdf", 500, 350},
        PlotCase{
            "png_rank_regression", {"--method", "rrx", "--ranks", "median"}, "c.png", 800, 600},
        PlotCase{"png_exponential_by_ranks",
                 {"--distribution", "exponential", "--method", "rry"},
                 "c.png",
                 800,
                 600},
        PlotCase{"svg_lognormal_paper_by_ranks",
                 {"--distribution", "lognormal", "--method", "rrx", "--kind", "paper"},
                 "c.svg",
                 800,
                 600},
        PlotCase{
            "pdf_all_by_ranks", {"--distribution", "all", "--method", "rry"}, "c.pdf", 800, 600},
        PlotCase{"png_F", {"--kind", "F"}, "c.png", 800, 600},
        PlotCase{"svg_R", {"--kind", "R", "--ranks", "km"}, "c.svg", 800, 600},
        PlotCase{"pdf_f", {"--kind", "f"}, "c.pdf", 800, 600},
        PlotCase{"svg_all_distributions", {"--distribution", "all"}, "c.svg", 800, 600},
        PlotCase{
            "png_lognormal_f", {"--distribution", "lognormal", "--kind", "f"}, "c.png", 800, 600},
        PlotCase{"pdf_exponential_R",
                 {"--distribution", "exponential", "--kind", "R"},
                 "c.pdf",
                 800,
                 600},
        PlotCase{"png_z",
                 {"--kind", "z", "--ranks", "na", "--width", "300", "--height", "200"},
                 "c.png",
                 300,
                 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Plot, ReplacesAnEarlierChartWhole) {
  CliFolder folder;
  folder.Write("d.csv", kCensoredCsv);
  // Filler that no chart contains: if the old file were written over in place, or added to, the
  // remains would show up as "xxxx".
  folder.Write("c.svg", std::string(100000, 'x'));
  ASSERT_EQ(folder.Run({"plot", "d.csv", "--out", "c.svg"}).exit_code, 0);
  ExpectChartFile("c.svg", folder.Read("c.svg"), 800, 600);
  EXPECT_EQ(folder.Read("c.svg").find("xxxx"), std::string::npos);
}

// Marks that fall on one another are drawn once: a chart of 200000 units,
// whose marks crowd along one line, holds a few thousand marks, not one for
// each unit (cairo would take minutes over them, and the SVG would be
// hundreds of megabytes).
TEST(Plot, DrawsCrowdedMarksOnce) {
  CliFolder folder;
  std::string csv = "time,state\n";
  for (int i = 1; i <= 200000; ++i) {
    // Times run from 1.01 to 2001 in steps of 0.01, and every fifth unit is suspended, which
    // leaves 160000 failures to mark.
    csv.append(std::to_string(i / 100.0 + 1)).append(i % 5 == 0 ? ",S\n" : ",F\n");
  }
  folder.Write("d.csv", csv);
  ASSERT_EQ(folder.Run({"plot", "d.csv", "--out", "c.svg"}).exit_code, 0);
  const std::string svg = folder.Read("c.svg");
  ExpectChartFile("c.svg", svg, 800, 600);
  // This allows 12.5 bytes for each failure, too few for one drawn mark apiece, so the limit holds
  // only if overlapping marks are merged.
  EXPECT_LT(svg.size(), 2000000u);
}

TEST(Plot, ReadsLotFilesAndGroupedLots) {
  CliFolder folder;
  // The input is given here by lot name instead of a CSV path, once for single failure times and
  // once for counts grouped by interval.
  folder.WriteLot("LOTP", FailureTimeLot(12, {25, 43, 53, 65, 76, 86, 95, 115, 132, 150}));
  folder.WriteLot("LOTI", GroupedLot(20, {{2, 100}, {5, 100}, {6, 100}, {3, 100}}));
  EXPECT_EQ(folder.Run({"plot", "LOTP", "--out", "p.png"}).exit_code, 0);
  EXPECT_EQ(folder.Run({"plot", "LOTI", "--out", "i.png"}).exit_code, 0);
  ExpectChartFile("i.png", folder.Read("i.png"), 800, 600);
}

// Data that can be read but gives no chart, with the options that make it so. Some of it would be
// drawn under other options, such as the two failures at 10 without rank regression.
struct Unanalysable {
  const char* name;
  std::string csv;
  std::vector<std::string> options;
};

void PrintTo(const Unanalysable& c, std::ostream* os) { *os << c.name; }

class PlotCannotFit : public ::testing::TestWithParam<Unanalysable> {};

// Exit 3 with one line saying why; no file, nothing on stdout.
TEST_P(PlotCannotFit, ExitsThreeAndWritesNothing) {
  CliFolder folder;
  folder.Write("d.csv", GetParam().csv);
  std::vector<std::string> args{"plot", "d.csv", "--out", "c.png"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const CliRun run = folder.Run(args);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("fiabilitate-cli: d.csv: ")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  // The folder must hold the input alone, so neither c.png nor a half-written file may remain.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"d.csv"});
}

// A regression line needs two distinct failure times, and two failures at 10 give one. With all
// failures at the largest time, the Weibull likelihood keeps rising as beta grows, so there is no
// finite maximum; a unit suspended later would bound it.
INSTANTIATE_TEST_SUITE_P(
    Data, PlotCannotFit,
    ::testing::Values(
        Unanalysable{"all_suspended", "time,state\n10,S\n20,S\n", {}},
        Unanalysable{
            "one_failure_time_by_ranks", "time,state\n10,F\n10,F\n20,S\n", {"--method", "rry"}},
        Unanalysable{"failures_at_the_largest_time", "time,state\n5,S\n10,F\n10,F\n", {}},
        Unanalysable{
            "gamma_by_ranks", "time\n10\n20\n30\n", {"--distribution", "gamma", "--method", "rry"}},
        Unanalysable{
            "intervals_by_ranks", "start,end,count\n0,10,2\n10,20,3\n", {"--method", "rrx"}},
        // Once a crash: an infinite axis end cast to int.
        Unanalysable{"times_beyond_an_axis", "time\n1\n2\n1.7e308\n", {}},
        // Once 700 MB of ticks from INT_MIN: the decade of a subnormal time.
        Unanalysable{"a_subnormal_time", "time\n5e-324\n1\n2\n", {}},
        // Once exit 0 with "-nan" on the density axis.
        Unanalysable{"subnormal_times_f", "time\n5e-324\n1e-323\n2e-323\n", {"--kind", "f"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
