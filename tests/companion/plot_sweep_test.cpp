// Every kind of chart of every distribution over hostile samples: a chart
// is drawn with finite, rising axes and nothing that reads "nan" or "inf",
// or the run is refused with one line saying why and no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "companion/analyze_fits.h"
#include "companion/cli_run.h"
#include "companion/plot_charts.h"
#include "companion/plotted_fit.h"
#include "cairo_charts/chart_file.h"
#include "io/csv_sample.h"

namespace fiab::testing {
namespace {

using companion::ChartKind;

// One input for both sweeps: the first parses the text directly, the second writes it to d.csv for
// the program. The name only serves to tell the failing sample in a trace.
struct HostileSample {
  const char* name;
  const char* csv;
};

// Extremes of double, ties, one failure, huge counts, intervals.
const HostileSample kSamples[] = {
    {"up_to_1_7e308", "time\n1\n2\n1.7e308\n"},
    {"subnormal_and_ordinary", "time\n5e-324\n1\n2\n"},
    {"all_subnormal", "time\n5e-324\n1e-323\n2e-323\n"},
    {"near_the_largest_double", "time\n1e308\n1.5e308\n1.7e308\n"},
    {"six_hundred_decades", "time\n1e-300\n1\n1e300\n"},
    {"a_hair_apart", "time\n1\n1.000000000000001\n1.000000000000002\n"},
    {"ties", "time,state,count\n5,F,1000\n5,S,3\n7,F,2\n9,S,1\n"},
    {"one_failure", "time,state\n10,F\n20,S\n20,S\n30,S\n"},
    {"one_failure_time", "time,state,count\n10,F,4\n20,S,1\n"},
    {"huge_counts", "time,state,count\n100,F,4000000\n200,F,3\n300,S,5\n"},
    {"intervals_near_the_ends", "start,end,count\n0,1e-300,2\n1e-300,1,3\n1,1e300,2\n1e300,,1\n"},
};

// Runs parallel to kKindNames: the first sweep uses one index for both, so a kind added or moved
// here must be added or moved there too.
const ChartKind kKinds[] = {ChartKind::kWeibullPaper, ChartKind::kFailedFraction,
                            ChartKind::kReliability, ChartKind::kDensity, ChartKind::kHazard};
const char* const kKindNames[] = {"weibull", "F", "R", "f", "z"};

// Looks for the letters anywhere, in either case, so a word such as "infinit" in a label or a
// refusal counts as a failure too. The cast to unsigned char is needed because tolower is
// undefined for negative char values, which accented text can hold.
bool Unprintable(const std::string& text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// A failed ASSERT here leaves only this helper, and the caller goes on with its other checks.
void ExpectSaneAxis(const io::ChartAxis& axis) {
  ASSERT_TRUE(std::isfinite(axis.low) && std::isfinite(axis.high));
  EXPECT_LT(axis.low, axis.high);
  // A scale that is not linear takes logarithms of the value, so its low end must lie above 0.
  if (axis.scale != io::AxisScale::kLinear) {
    EXPECT_GT(axis.low, 0);
  }
  EXPECT_FALSE(Unprintable(axis.title));
  ASSERT_FALSE(axis.ticks.empty());
  // Bounds the work as well as the look: ticks placed per decade over an extreme range could
  // otherwise run to enormous numbers.
  EXPECT_LE(axis.ticks.size(), 500u);
  std::size_t labels = 0;
  for (const io::AxisTick& tick : axis.ticks) {
    EXPECT_TRUE(std::isfinite(tick.value));
    EXPECT_FALSE(Unprintable(tick.label)) << tick.label;
    if (!tick.label.empty()) ++labels;
  }
  // Fewer than two labelled ticks would not let a reader tell the scale, and too many would
  // overprint one another. Ticks with an empty label are allowed and are not counted.
  EXPECT_GE(labels, 2u);
  EXPECT_LE(labels, 24u);
}

void ExpectFinitePoints(const std::vector<io::ChartPoint>& points) {
  for (const io::ChartPoint& point : points) {
    ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << point.x << ", " << point.y;
  }
}

// Everything the drawing is given, and the SVG it makes.
void ExpectDrawable(const io::Chart& chart) {
  ExpectSaneAxis(chart.x);
  ExpectSaneAxis(chart.y);
  ExpectFinitePoints(chart.points);
  ExpectFinitePoints(chart.band_lower);
  ExpectFinitePoints(chart.band_upper);
  // The two sides are drawn as a pair; both are empty when the chart has no band.
  EXPECT_EQ(chart.band_lower.size(), chart.band_upper.size());
  for (const io::ChartCurve& curve : chart.fitted) {
    ExpectFinitePoints(curve.points);
    EXPECT_FALSE(Unprintable(curve.label));
  }
  for (const std::string& text : {chart.title, chart.points_label, chart.band_label}) {
    EXPECT_FALSE(Unprintable(text)) << text;
  }
  for (const std::string& note : chart.notes) EXPECT_FALSE(Unprintable(note)) << note;
  // Rendered in memory, without a file. Searching the whole SVG also catches a bad number in a
  // path's coordinates, which the checks of the model above could miss.
  const std::string svg = io::RenderChart(chart, io::ChartFormat::kSvg, 400, 300);
  ASSERT_FALSE(svg.empty());
  EXPECT_FALSE(Unprintable(svg));
}

// In the companion's own functions: every kind, distribution and method.
TEST(PlotSweep, EveryChartModelIsDrawableOrRefused) {
  using analysis::Distribution;
  using analysis::FitMethod;
  using analysis::RankMethod;
  struct Fit {
    Distribution distribution;
    FitMethod method;
    RankMethod ranks;
  };
  // The rank method is varied for the maximum likelihood rows too, since the plotted points depend
  // on it even where the fit does not. The last row asks for all distributions, so that a report
  // can hold several curves.
  const Fit fits[] = {
      {Distribution::kWeibull, FitMethod::kMle, RankMethod::kBenard},
      {Distribution::kWeibull, FitMethod::kRry, RankMethod::kMedian},
      {Distribution::kWeibull, FitMethod::kRrx, RankMethod::kKaplanMeier},
      {Distribution::kExponential, FitMethod::kMle, RankMethod::kNelsonAalen},
      {Distribution::kLognormal, FitMethod::kMle, RankMethod::kMean},
      {Distribution::kAll, FitMethod::kMle, RankMethod::kBenard},
  };
  // At most 11 samples x 6 fits x 5 kinds = 330 charts are counted. Samples that cannot be
  // analysed are in neither count.
  std::size_t drawn = 0, refused = 0;
  for (const HostileSample& sample : kSamples) {
    // Every sample has to be readable: a refusal is expected from the analysis or the chart, not
    // from the CSV reader.
    const Result<analysis::Sample> read = io::ReadCsvSample(sample.csv, "d.csv");
    ASSERT_TRUE(read.has_value()) << sample.name << ": " << read.reason();
    for (const Fit& fit : fits) {
      analysis::AnalysisRequest request;
      request.distribution = fit.distribution;
      request.method = fit.method;
      request.ranks = fit.ranks;
      const Result<companion::AnalysisReport> report = companion::Analyze(*read, request);
      if (!report) continue;
      // A band belongs to a single curve, so a report with several fits is drawn without one.
      const std::optional<companion::ConfidenceBand> band =
          report->fits.size() == 1
              ? companion::BandOf(report->fits.front(), *read, request.confidence)
              : std::nullopt;
      for (std::size_t k = 0; k < std::size(kKinds); ++k) {
        SCOPED_TRACE(::testing::Message() << sample.name << " --kind " << kKindNames[k]
                                          << " distribution " << static_cast<int>(fit.distribution)
                                          << " method " << static_cast<int>(fit.method));
        const Result<io::Chart> chart = companion::PlotChart(kKinds[k], *report, band, request,
                                                             companion::FitNotes(*report, request));
        if (chart) {
          ++drawn;
          ExpectDrawable(*chart);
        } else {
          // A refusal becomes one line on stderr, so its reason may hold neither a line break nor
          // an unprintable number.
          ++refused;
          EXPECT_FALSE(Unprintable(chart.reason())) << chart.reason();
          EXPECT_EQ(chart.reason().find('\n'), std::string::npos);
        }
      }
    }
  }
  // The sweep reaches both ends: most charts are drawn, some refused.
  EXPECT_GT(drawn, 100u);
  // Without these two floors the test would still pass if every analysis failed and the loop body
  // were skipped.
  EXPECT_GT(refused, 10u);
}

// For a PNG only the signature is looked at. For an SVG the closing tag is wanted as well, which a
// file cut short would lack.
bool IsChartFile(const std::string& bytes) {
  return bytes.starts_with("\x89PNG\r\n\x1a\n") ||
         (bytes.starts_with("<?xml") && bytes.find("</svg>") != std::string::npos);
}

// The built program, every kind with every distribution: exit 0 with a
// chart, or exit 3 with one line and no file; never a crash.
TEST(PlotSweep, TheProgramDrawsOrRefusesEveryKind) {
  // One folder serves all the runs, and d.csv is overwritten for each sample. The other branch
  // below expects to find d.csv alone, so nothing may be left over from an earlier run.
  CliFolder folder;
  for (const HostileSample& sample : kSamples) {
    folder.Write("d.csv", sample.csv);
    for (const char* kind : kKindNames) {
      for (const char* out : {"c.svg", "c.png"}) {
        SCOPED_TRACE(::testing::Message() << sample.name << " --kind " << kind << " " << out);
        const CliRun run =
            folder.Run({"plot", "d.csv", "--out", out, "--kind", kind, "--distribution", "all"});
        if (run.exit_code == 0) {
          const std::string bytes = folder.Read(out);
          EXPECT_TRUE(IsChartFile(bytes));
          // Only the SVG is searched as text. The compressed bytes of a PNG could spell "nan" or
          // "inf" by chance.
          if (std::string(out).ends_with(".svg")) {
            EXPECT_FALSE(Unprintable(bytes));
          }
          // Must go before the next run: a chart left here would make a later refusal look as if
          // it had written a file.
          std::filesystem::remove(folder.Path(out));
        } else {
          EXPECT_EQ(run.exit_code, 3) << run.err;
          EXPECT_EQ(run.out, "");
          EXPECT_TRUE(run.err.starts_with("fiabilitate-cli: d.csv: ")) << run.err;
          EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
          EXPECT_FALSE(Unprintable(run.err)) << run.err;
          EXPECT_EQ(folder.Files(), std::vector<std::string>{"d.csv"});
        }
      }
    }
  }
}

}  // namespace
}  // namespace fiab::testing
