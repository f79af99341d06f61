/*
 * Runs the program on key scripts and searches its console text for table heads to learn which
 * computation ran. One test types lots into the entry dialogue; the other writes a binary lot file
 * and has the program load it from its working directory. Neither test checks the computed
 * figures.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/headless_run.h"

namespace fiab {
namespace {

using testing::RunScript;
using testing::ScratchDir;

// The heads that tell the three computations apart.
constexpr std::string_view kWeibullHead = " Distributia este de tip Weibull cu riscul";
constexpr std::string_view kFailureTimeHead = "   Momentul       F(t)";
constexpr std::string_view kGroupedHead = " Intervalul     F(t)";

struct BranchCase {
  std::string_view entry_keys;  // typed into the entry dialogue after "Executa"
  std::string_view expected_head;
};

// N = 10 with four failure times, or with three grouping intervals.
const BranchCase kBranchCases[] = {
    {"10<enter>p4<enter>100<enter>200<enter>300<enter>400<enter>0.9<enter>", kWeibullHead},
    {"10<enter>np4<enter>100<enter>200<enter>300<enter>400<enter>0.5<enter>", kFailureTimeHead},
    {"10<enter>ni3<enter>2<enter>100<enter>3<enter>100<enter>5<enter>200<enter>0.6<enter>",
     kGroupedHead},
};

bool Shows(const testing::ScriptRun& run, std::string_view text) {
  return run.ConsoleText().find(text) != std::string::npos;
}

// Checks all three heads for each case, so a run fails both when its own table is absent and when
// a second table is printed as well.
TEST(RunComputation, RunsTheOneBranchTheFlagsAsk) {
  for (const BranchCase& c : kBranchCases) {
    const testing::ScriptRun run =
        RunScript(std::string(testing::kToEnter) + std::string(c.entry_keys), ScratchDir("work"));
    for (std::string_view head : {kWeibullHead, kFailureTimeHead, kGroupedHead}) {
      EXPECT_EQ(Shows(run, head), head == c.expected_head) << c.entry_keys << " / " << head;
    }
  }
}

// Stores the low byte first whatever the byte order of the host: 200 becomes C8 00.
void WriteWhole(std::ofstream& file, std::int16_t value) {
  const std::array<char, 2> bytes = {static_cast<char>(value & 0xFF),
                                     static_cast<char>((value >> 8) & 0xFF)};
  file.write(bytes.data(), 2);
}

// A data file of N = 10 with failures 2, 3, 5 in intervals 100, 100, 200 wide.
void WriteIntervalLot(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  WriteWhole(file, 10);
  file.put(0).put(0);
  const std::array<std::int16_t, 3> widths = {100, 100, 200};
  const std::array<std::int16_t, 3> failures = {2, 3, 5};
  for (int i = 0; i < 200; ++i) WriteWhole(file, 0);
  // Only the first three slots carry data; the zeros pad the table to its full 200 entries, which
  // keeps what follows at its offset.
  for (int i = 0; i < 200; ++i) WriteWhole(file, i < 3 ? widths[static_cast<std::size_t>(i)] : 0);
  for (int i = 0; i < 200; ++i) WriteWhole(file, i < 3 ? failures[static_cast<std::size_t>(i)] : 0);
  WriteWhole(file, 0);
  // Equals the number of slots filled above, so it must change together with the two arrays.
  WriteWhole(file, 3);
}

// The lot holds the same numbers as the third branch case, 2, 3 and 5 failures in 100, 100 and
// 200, so the loaded file must lead to the grouped table too.
TEST(RunComputation, LoadReviewsTheLotAndComputesIt) {
  const std::filesystem::path dir = ScratchDir("work");
  WriteIntervalLot(dir / "LOTINT");
  const testing::ScriptRun run =
      RunScript(std::string(testing::kToLoad) + "LOTINT<enter> 0.6<enter>", dir);
  EXPECT_TRUE(Shows(run, "Lotul de test are 10 componente"));
  EXPECT_TRUE(Shows(run, kGroupedHead));
  EXPECT_FALSE(Shows(run, kFailureTimeHead));
}

}  // namespace
}  // namespace fiab
