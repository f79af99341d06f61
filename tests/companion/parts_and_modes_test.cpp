// The two-part Weibull fits and the fits by failure mode, through the
// built companion: their JSON against the analysis library's own fits, the
// choice `all`, the mixture's curves on the paper and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/by_mode_fit.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/lognormal_fit.h"
#include "analysis/weibull_mle.h"
#include "analysis/weibull_parts_bounds.h"
#include "analysis/weibull_parts_fit.h"
#include "companion/analyze_fits.h"
#include "companion/cli_run.h"
#include "companion/estimate_charts.h"
#include "companion/plot_charts.h"
#include "io/csv_sample.h"
#include "support/lot_builders.h"

namespace fiab {
namespace {

using testing::CliFolder;
using testing::CliRun;
using Json = nlohmann::ordered_json;

// Infant mortality beside wear-out: a third of the units fail early.
constexpr const char* kTwoPopulations =
    "time,state\n2.57,F\n3.72,F\n3.827,F\n4.925,F\n5.264,F\n6.391,F\n13.27,F\n14.17,F\n20.69,F\n"
    "23.9,F\n57.77,F\n72.52,F\n79.24,F\n80.57,F\n87.15,F\n92.83,F\n102.6,F\n103.7,F\n115.2,F\n"
    "117.7,F\n119.6,F\n120.2,F\n125.7,F\n126.6,F\n126.8,F\n140.7,F\n145.1,F\n152.7,F\n154.8,F\n"
    "158.8,F\n160,S\n160,S\n";
// A third of the units fail, the rest still work long after.
constexpr const char* kDefective =
    "time,state,count\n1.34,F,1\n13.6,F,2\n24.9,F,1\n26.1,F,1\n29.3,F,1\n33.2,F,1\n33.5,F,1\n"
    "39.9,F,1\n48.2,F,1\n50.1,F,1\n50.5,F,1\n74.8,F,1\n100,F,1\n300,S,26\n";

// The text goes through the CSV reader under the name data.csv, the name the tests give the same
// text in the command's folder, so the library and the command can be compared on equal data.
analysis::Sample SampleOf(const char* csv) { return io::ReadCsvSample(csv, "data.csv").value(); }

// The caller writes data.csv into the folder first. The options land after `--at 50 --b 5` and add
// to them: a further `--b 50` gives two B-lives, B5 at index 0 and B50 at index 1. A failed run is
// reported by EXPECT, since a function that returns a value cannot use ASSERT; output that is not
// JSON then makes the parse throw, which ends the test.
Json AnalyzeJson(const CliFolder& folder, const std::vector<std::string>& options) {
  std::vector<std::string> args{"analyze", "data.csv", "--json", "--at", "50", "--b", "5"};
  args.insert(args.end(), options.begin(), options.end());
  const CliRun run = folder.Run(args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return Json::parse(run.out);
}

// Finite only for p strictly between 0 and 1. It is 0 at p = 0.5, and p and 1 - p give opposite
// values.
double Logit(double p) { return std::log(p / (1 - p)); }

// The names follow the order of the JSON's parameters, which is also the order of the covariance's
// rows and columns, so one index serves all three.
struct PartsCase {
  const char* distribution;
  analysis::PartsModel model;
  const char* data;
  std::vector<std::string> names;  // of the parameters, in order
};

// The first two models share data in which nearly every unit fails, 30 of 32. The defective model
// gets data with survivors, 14 failures among 40 units, since it is the units that never fail that
// tell p from 1.
const PartsCase kPartsCases[] = {
    {"weibull-mixture",
     analysis::PartsModel::kMixture,
     kTwoPopulations,
     {"p", "beta1", "eta1", "beta2", "eta2"}},
    {"weibull-cr",
     analysis::PartsModel::kCompetingRisks,
     kTwoPopulations,
     {"beta1", "eta1", "beta2", "eta2"}},
    {"weibull-ds", analysis::PartsModel::kDefective, kDefective, {"p", "beta", "eta"}},
};

// Every figure of the JSON is the library's fit of the same data, the
// covariance that of the natural parameters.
TEST(PartsFitJson, EveryFigureIsTheLibrarysFit) {
  for (const PartsCase& row : kPartsCases) {
    SCOPED_TRACE(row.distribution);
    CliFolder folder;
    folder.Write("data.csv", row.data);
    const Json fit = AnalyzeJson(folder, {"--distribution", row.distribution});
    const analysis::PartsFit library =
        analysis::FitWeibullParts(SampleOf(row.data), row.model).value();
    EXPECT_EQ(fit["distribution"], row.distribution);
    // Rebuilds the parameter list in the JSON's order from the library's fit: p first where the
    // model has one, then beta and eta of each part. Competing risks has no p, so its list starts
    // at beta1.
    std::vector<double> natural;
    if (row.model != analysis::PartsModel::kCompetingRisks) natural.push_back(library.p);
    const std::size_t parts = row.model == analysis::PartsModel::kDefective ? 1 : 2;
    for (std::size_t i = 0; i < parts; ++i) {
      natural.insert(natural.end(), {library.parts[i].beta, library.parts[i].eta});
    }
    // A size mismatch has to stop the test here, because the loop below indexes both `row.names`
    // and `natural` by the JSON's own count.
    ASSERT_EQ(fit["parameters"].size(), row.names.size());
    std::size_t i = 0;
    // The order can be checked because ordered_json keeps the keys as they were written; the plain
    // json type would sort them and put beta2 before eta1. The values are compared exactly, so the
    // output must carry enough digits for a double to survive the round trip.
    for (const auto& [name, value] : fit["parameters"].items()) {
      EXPECT_EQ(name, row.names[i]);
      EXPECT_EQ(value.get<double>(), natural[i]);
      ++i;
    }
    // Parts in order of their scales.
    if (parts == 2) {
      // Swapping the two parts leaves the likelihood unchanged, so without a fixed order the same
      // fit could be written in two ways and the labels 1 and 2 would mean nothing.
      EXPECT_LE(fit["parameters"]["eta1"], fit["parameters"]["eta2"]);
    }
    // Var(p) = (p (1 - p))^2 Var(logit p), Cov(beta, eta) = beta eta Cov(ln beta, ln eta).
    const Json& covariance = fit["covariance"];
    ASSERT_EQ(covariance.size(), row.names.size());
    // Index of the first part's beta in the covariance. For the mixture and the defective model p
    // takes index 0 and beta follows at 1; for competing risks beta1 is itself at 0. Its eta is at
    // b + 1 in either case.
    const std::size_t b = parts == 2 && row.model == analysis::PartsModel::kCompetingRisks ? 0 : 1;
    // The library's covariance is that of the logarithms, so by the delta method each natural
    // parameter brings its own value as a factor. The tolerance is relative, as the size of the
    // entry depends on the data's time scale.
    EXPECT_NEAR(covariance[b][b + 1].get<double>(),
                natural[b] * natural[b + 1] * library.covariance[b][b + 1],
                1e-12 * std::fabs(covariance[b][b + 1].get<double>()));
    EXPECT_EQ(covariance[b][b + 1], covariance[b + 1][b]);
    // Only the models with a p have b at 1, so this also guards the reads of `covariance[0][0]` as
    // Var(p) and of the bounds of p.
    if (b == 1) {
      // The derivative of p by logit p. At p = 0.35 it is 0.35 x 0.65 = 0.2275, and the variance
      // takes its square, about 0.052.
      const double scale = library.p * (1 - library.p);
      EXPECT_NEAR(covariance[0][0].get<double>(), scale * scale * library.covariance[0][0],
                  1e-12 * covariance[0][0].get<double>());
      // p's bounds on the logit scale: symmetric there about logit p.
      const Json& p = fit["bounds"]["fisher"]["p"];
      // Bounds at logit p - w and logit p + w add up to twice logit p whatever w is, so the check
      // needs neither the confidence level nor the standard error. Bounds made this way also stay
      // inside 0 and 1.
      EXPECT_NEAR(Logit(p[0]) + Logit(p[1]), 2 * Logit(library.p), 1e-9);
    }
    EXPECT_EQ(fit["loglik"].get<double>(), library.loglik);
    const double k = static_cast<double>(row.names.size());
    // The n of both criteria counts units, suspensions included, and not failures alone. The
    // mixture has k = 5 on 32 units, so the small-sample term of AICc is 2 x 5 x 6 / 26, about
    // 2.31.
    const double n = fit["units"].get<double>();
    EXPECT_NEAR(fit["aicc"].get<double>(),
                2 * k - 2 * library.loglik + 2 * k * (k + 1) / (n - k - 1), 1e-9);
    EXPECT_NEAR(fit["bic"].get<double>(), k * std::log(n) - 2 * library.loglik, 1e-9);
    EXPECT_EQ(fit["starts"]["tried"], library.starts);
    EXPECT_EQ(fit["starts"]["at_best"], library.starts_at_best);
    // The best fit is itself reached from some start, so a count of zero would mean that the
    // counting has lost its own winner.
    EXPECT_GE(library.starts_at_best, 1);
    // The 50 is the `--at` of AnalyzeJson. No level is passed there, so the exact match of the
    // bounds below also pins 0.9 as the command's default confidence.
    const analysis::BoundedValue r = analysis::PartsReliability(library, 50, 0.9);
    EXPECT_NEAR(fit["reliability"][0]["R"].get<double>(), r.value, 1e-14);
    EXPECT_EQ(fit["reliability"][0]["bounds"][0].get<double>(), r.bounds.lower);
    EXPECT_EQ(fit["reliability"][0]["bounds"][1].get<double>(), r.bounds.upper);
    // A B-life takes the failed fraction, so `--b 5` is 0.05 here. The same time is put back into
    // the model's survival further down and must give 0.95.
    const analysis::BoundedValue b5 = analysis::PartsBLife(library, 0.05, 0.9);
    EXPECT_NEAR(fit["b_lives"][0]["t"].get<double>(), b5.value, 1e-9 * b5.value);
    EXPECT_EQ(fit["b_lives"][0]["bounds"][0].get<double>(), b5.bounds.lower);
    // The fitted F is the model's own at the B-life.
    EXPECT_NEAR(std::exp(analysis::LogSurvival(
                    analysis::WeibullPartsParameters{library.model, library.p, library.parts},
                    fit["b_lives"][0]["t"].get<double>())),
                0.95, 1e-9);
  }
}

// `all` exits with 0 although some families cannot be fitted: those move to `refused`, and the
// fits and refusals together must still account for the 11 families, here 9 and 2.
TEST(PartsFitJson, AllListsEachFitOrItsRefusal) {
  CliFolder folder;
  folder.Write("data.csv", kTwoPopulations);
  const Json all = AnalyzeJson(folder, {"--distribution", "all"});
  std::vector<std::string> fitted;
  for (const Json& fit : all["fits"]) fitted.push_back(fit["distribution"]);
  // Two populations: the mixture fits them best, and no parts fit is lost.
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.front(), "weibull-mixture");
  EXPECT_NE(std::find(fitted.begin(), fitted.end(), "weibull-cr"), fitted.end());
  // The early failures also leave the three-parameter Weibull without an
  // interior maximum: its likelihood rises towards the first failure.
  ASSERT_EQ(all["refused"].size(), 2u);
  // The refusals are checked by position, so their order is part of what is expected. The
  // defective model is refused on these data, where only 2 of 32 units survive, and not on
  // kDefective.
  EXPECT_EQ(all["refused"][0]["distribution"], "weibull3");
  EXPECT_EQ(all["refused"][1]["distribution"], "weibull-ds");
  EXPECT_EQ(fitted.size() + all["refused"].size(), 11u);
  // rfind from position 0 tests for a prefix. The hyphen matters: `weibull-cr` starts with
  // `weibull-`, while `weibull` and `weibull3` do not and must have null starts. The key has to be
  // written even then, because reading a missing key from a const Json is undefined.
  for (const Json& fit : all["fits"]) {
    EXPECT_EQ(fit["starts"].is_null(),
              std::string(fit["distribution"]).rfind("weibull-", 0) == std::string::npos);
  }
}

TEST(PartsFitTable, SaysHowManyStartsReachedTheBest) {
  CliFolder folder;
  folder.Write("data.csv", kTwoPopulations);
  const CliRun run = folder.Run({"analyze", "data.csv", "--distribution", "weibull-mixture"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const analysis::PartsFit library =
      analysis::FitWeibullParts(SampleOf(kTwoPopulations), analysis::PartsModel::kMixture).value();
  EXPECT_NE(run.out.find("starturi la ln L maxim / incercate"), std::string::npos) << run.out;
  // The count at the best comes before the count tried, the same pair that the JSON gives under
  // `starts`.
  EXPECT_NE(
      run.out.find(std::to_string(library.starts_at_best) + " / " + std::to_string(library.starts)),
      std::string::npos);
  EXPECT_NE(run.out.find("AICc (k = 5"), std::string::npos);
}

// Refused on the data's account, one line and nothing on stdout; by usage:
// exit 2.
TEST(PartsFitRefusals, OneLineAndNothingWritten) {
  CliFolder folder;
  // Ten times spread as by a single wear-out, with no early group. A second part finds nothing to
  // describe, so the mixture's likelihood has no interior maximum and the fit is refused with 3.
  folder.Write("data.csv", "time\n25\n43\n53\n65\n76\n86\n95\n115\n132\n150\n");
  const CliRun single = folder.Run({"analyze", "data.csv", "--distribution", "weibull-mixture"});
  EXPECT_EQ(single.exit_code, 3);
  EXPECT_EQ(single.out, "");
  EXPECT_NE(single.err.find("maxim interior"), std::string::npos) << single.err;
  EXPECT_EQ(std::count(single.err.begin(), single.err.end(), '\n'), 1);
  // The parts models are fitted by maximum likelihood, so a rank regression method is turned down
  // for them.
  const CliRun ranks =
      folder.Run({"analyze", "data.csv", "--distribution", "weibull-cr", "--method", "rry"});
  EXPECT_EQ(ranks.exit_code, 3);
  EXPECT_EQ(ranks.out, "");
  const CliRun plot =
      folder.Run({"plot", "data.csv", "--distribution", "weibull-ds", "--out", "chart.png"});
  EXPECT_EQ(plot.exit_code, 3);
  // The folder listing shows that the refused plot did not leave chart.png behind, not even an
  // empty one.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"data.csv"});
}

// The mixture on the paper: its F as a curve, and each part's F of its own.
TEST(PartsFitChart, TheMixtureAndBothPartsAreCurves) {
  analysis::AnalysisRequest request;
  request.distribution = analysis::Distribution::kWeibullMixture;
  const companion::AnalysisReport report =
      companion::Analyze(SampleOf(kTwoPopulations), request).value();
  const io::Chart chart =
      companion::PlotChart(companion::ChartKind::kWeibullPaper, report, std::nullopt, request, {})
          .value();
  // The curve of the whole fit comes first and the parts follow in the order of the fit's `parts`;
  // the indices below rely on it.
  ASSERT_EQ(chart.fitted.size(), 3u);
  EXPECT_EQ(chart.fitted[1].label, "partea 1: F1(t) Weibull");
  EXPECT_EQ(chart.fitted[2].label, "partea 2: F2(t) Weibull");
  const auto& mixture = std::get<analysis::WeibullPartsParameters>(report.fits.front().fitted);
  // expm1 keeps the digits of a small F. With t / eta = 0.001 and beta = 2 the exponent is -1e-6,
  // and 1 - exp(-1e-6) would lose about six digits to cancellation.
  const auto weibull_f = [](const analysis::WeibullPart& part, double t) {
    return -std::expm1(-std::pow(t / part.eta, part.beta));
  };
  // One index is used on all three curves and x is read from the first alone, so the curves must
  // share their time grid. Every twentieth point is enough to compare the shapes.
  for (std::size_t i = 0; i < chart.fitted[0].points.size(); i += 20) {
    const io::ChartPoint at = chart.fitted[0].points[i];
    const double f1 = weibull_f(mixture.parts[0], at.x);
    const double f2 = weibull_f(mixture.parts[1], at.x);
    // p weighs the first part, the one with the smaller eta, and 1 - p the second.
    EXPECT_NEAR(at.y, mixture.p * f1 + (1 - mixture.p) * f2, 1e-12);
    EXPECT_NEAR(chart.fitted[1].points[i].y, f1, 1e-12);
    EXPECT_NEAR(chart.fitted[2].points[i].y, f2, 1e-12);
  }
  // Beside every other fit, the parts are left out.
  request.distribution = analysis::Distribution::kAll;
  const companion::AnalysisReport all =
      companion::Analyze(SampleOf(kTwoPopulations), request).value();
  const io::Chart every =
      companion::PlotChart(companion::ChartKind::kWeibullPaper, all, std::nullopt, request, {})
          .value();
  EXPECT_EQ(every.fitted.size(), all.fits.size());
}

// On the paper of that fit alone, the competing modes each as 1 - R_i(t)
// and the defective subpopulation as its own F(t), beside the population's.
TEST(PartsFitChart, TheModesAndTheDefectiveSubpopulationAreCurvesOfTheirOwn) {
  struct Case {
    analysis::Distribution distribution;
    const char* data;
    std::vector<std::string> part_labels;
  };
  // With competing risks the unit survives only if both modes spare it, R = R1 R2, so each mode's
  // 1 - R_i is a full Weibull F. The defective model has one part, whose F climbs to 1 while the
  // population's stops at p.
  const Case cases[] = {
      {analysis::Distribution::kWeibullCr,
       kTwoPopulations,
       {"modul 1: 1 - R1(t) Weibull", "modul 2: 1 - R2(t) Weibull"}},
      {analysis::Distribution::kWeibullDs, kDefective, {"subpopulatia defecta: F(t) Weibull"}},
  };
  for (const Case& c : cases) {
    analysis::AnalysisRequest request;
    request.distribution = c.distribution;
    const companion::AnalysisReport report = companion::Analyze(SampleOf(c.data), request).value();
    const io::Chart chart =
        companion::PlotChart(companion::ChartKind::kWeibullPaper, report, std::nullopt, request, {})
            .value();
    // One curve for the population and one for each label, so the part with index i is found at
    // curve i + 1.
    ASSERT_EQ(chart.fitted.size(), 1 + c.part_labels.size());
    const auto& parts = std::get<analysis::WeibullPartsParameters>(report.fits.front().fitted);
    for (std::size_t i = 0; i < c.part_labels.size(); ++i) {
      const io::ChartCurve& curve = chart.fitted[i + 1];
      EXPECT_EQ(curve.label, c.part_labels[i]);
      // Without points the loop below would pass without having compared anything.
      ASSERT_FALSE(curve.points.empty());
      for (const io::ChartPoint& at : curve.points) {
        EXPECT_NEAR(at.y, -std::expm1(-std::pow(at.x / parts.parts[i].eta, parts.parts[i].beta)),
                    1e-12);
      }
    }
  }
}

// A defective subpopulation's F(t) stays below p: every chart against time
// of it is drawn, its time axis ending at the data rather than at a
// quantile the fit does not have: a step past the last plot point (100),
// so that its mark is whole, for the charts of the points; the last unit
// (300) for those of the estimates.
TEST(PartsFitChart, ChartsAgainstTimeOfADefectiveFitEndAtTheData) {
  analysis::AnalysisRequest request;
  request.distribution = analysis::Distribution::kWeibullDs;
  const analysis::Sample sample = SampleOf(kDefective);
  const companion::AnalysisReport report = companion::Analyze(sample, request).value();
  // The premise of the test: with p under 0.5 the fitted F never gets to one half, so the median
  // and any later quantile do not exist and cannot end an axis.
  ASSERT_LT(std::get<analysis::WeibullPartsParameters>(report.fits.front().fitted).p, 0.5);
  using companion::ChartKind;
  for (const ChartKind kind :
       {ChartKind::kFailedFraction, ChartKind::kReliability, ChartKind::kDensity,
        ChartKind::kHazard, ChartKind::kSurvival, ChartKind::kCumulativeHazard}) {
    // These three kinds are drawn by EstimateChart, which also takes the sample and the confidence
    // level; the other three come from PlotChart, which needs only the report and the request.
    const bool estimate = kind == ChartKind::kHazard || kind == ChartKind::kSurvival ||
                          kind == ChartKind::kCumulativeHazard;
    const Result<io::Chart> chart =
        estimate ? companion::EstimateChart(kind, report, sample, 0.9, std::nullopt, {})
                 : companion::PlotChart(kind, report, std::nullopt, request, {});
    ASSERT_TRUE(chart) << static_cast<int>(kind) << ": " << chart.reason();
    // The last failure is at 100 and one step further gives 120. The estimate charts reach the 26
    // units suspended at 300 instead.
    EXPECT_EQ(chart->x.high, estimate ? 300 : 120) << static_cast<int>(kind);
    ASSERT_FALSE(chart->fitted.empty());
    EXPECT_GT(chart->fitted.front().points.size(), 100u) << static_cast<int>(kind);
  }
  CliFolder folder;
  folder.Write("data.csv", kDefective);
  // The same output name is used in each run, so the later ones must also succeed with ds.svg
  // already in place.
  for (const char* kind : {"F", "R", "f", "z", "survival", "H"}) {
    const CliRun run = folder.Run(
        {"plot", "data.csv", "--distribution", "weibull-ds", "--kind", kind, "--out", "ds.svg"});
    EXPECT_EQ(run.exit_code, 0) << kind << ": " << run.err;
  }
}

// Two modes and a third named only by suspensions.
constexpr const char* kModes =
    "time,state,count,mode\n12,F,1,sudura\n30,F,1,rulment\n45,F,1,sudura\n60,F,1,rulment\n"
    "71,F,1,sudura\n88,F,1,rulment\n95,F,1,rulment\n110,F,1,sudura\n120,S,3,\n"
    "130,S,1,coroziune\n";

// The expected fit of a mode is built by hand: its own failures stay failures and every other unit
// becomes a suspension at its time. The system is then the product of the fitted modes' R, as it
// works only while no mode has struck.
TEST(ByMode, EachModeWithTheOthersAsSuspensionsAndTheSystem) {
  CliFolder folder;
  folder.Write("data.csv", kModes);
  const Json json = AnalyzeJson(folder, {"--by-mode"});
  // The modes come in order of first appearance in the file. A mode seen only on a suspension is
  // listed too.
  ASSERT_EQ(json["modes"].size(), 3u);
  // The whole population: every failure of any mode.
  EXPECT_EQ(json["failures"], 8);
  EXPECT_EQ(json["distribution"], "weibull");
  struct Mode {
    const char* name;
    std::vector<double> failures;
  };
  const Mode modes[] = {{"sudura", {12, 45, 71, 110}}, {"rulment", {30, 60, 88, 95}}};
  double system_r = 1;
  for (std::size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(modes[m].name);
    const Json& mode = json["modes"][m];
    EXPECT_EQ(mode["mode"], modes[m].name);
    EXPECT_TRUE(mode["refused"].is_null());
    EXPECT_EQ(mode["failures"], 4);
    // Four failures of the other mode, three units stopped at 120 and the one stopped at 130.
    EXPECT_EQ(mode["suspensions"], 8);
    analysis::Sample own;
    for (const double t : modes[m].failures) {
      own.timed.push_back({t, analysis::Observation::kFailure, 1});
    }
    // With two modes fitted, 1 - m is the other one. Its failures still tell that the unit had
    // survived mode m up to that time.
    for (const double t : modes[1 - m].failures) {
      own.timed.push_back({t, analysis::Observation::kSuspension, 1});
    }
    own.timed.push_back({120, analysis::Observation::kSuspension, 3});
    own.timed.push_back({130, analysis::Observation::kSuspension, 1});
    const analysis::WeibullMle mle = analysis::FitWeibullMle(own).value();
    EXPECT_NEAR(mode["beta"].get<double>(), mle.weibull.beta, 1e-12 * mle.weibull.beta);
    EXPECT_NEAR(mode["eta"].get<double>(), mle.weibull.eta, 1e-12 * mle.weibull.eta);
    system_r *= std::exp(-std::pow(50 / mle.weibull.eta, mle.weibull.beta));
  }
  EXPECT_EQ(json["modes"][2]["mode"], "coroziune");
  EXPECT_NE(json["modes"][2]["refused"].get<std::string>().find("\"coroziune\""),
            std::string::npos);
  // A refused mode has its name and its reason and no other key. It also takes no part in the
  // system below, whose R is the product of the first two modes alone.
  EXPECT_EQ(json["modes"][2].size(), 2u);
  EXPECT_NEAR(json["system"]["reliability"][0]["R"].get<double>(), system_r, 1e-12);
  const Json& bounds = json["system"]["reliability"][0]["bounds"];
  EXPECT_LT(bounds[0].get<double>(), system_r);
  EXPECT_GT(bounds[1].get<double>(), system_r);
  // The system's B5: where the product of the modes' R is 0.95, before
  // either mode's own B5.
  ASSERT_EQ(json["system"]["b_lives"].size(), 1u);
  // The product of two R is below either of them, so the system falls to 0.95 sooner than each
  // mode does. The bound is strict because both modes have some chance of failing by then.
  const double b5 = json["system"]["b_lives"][0]["t"].get<double>();
  EXPECT_LT(b5, json["modes"][0]["b_lives"][0]["t"].get<double>());
  EXPECT_LT(b5, json["modes"][1]["b_lives"][0]["t"].get<double>());
  // Puts the system's B5 back into the product, with the beta and eta that the JSON itself gives,
  // so the printed figures must agree with each other.
  double r_at_b5 = 1;
  for (std::size_t m = 0; m < 2; ++m) {
    r_at_b5 *= std::exp(-std::pow(b5 / json["modes"][m]["eta"].get<double>(),
                                  json["modes"][m]["beta"].get<double>()));
  }
  EXPECT_NEAR(r_at_b5, 0.95, 1e-9);
}

TEST(ByMode, TheTableNamesEachModeAndTheSystem) {
  CliFolder folder;
  folder.Write("data.csv", kModes);
  const CliRun run = folder.Run({"analyze", "data.csv", "--by-mode", "--at", "50"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("Modul \"sudura\""), std::string::npos);
  EXPECT_NE(run.out.find("Modul \"rulment\""), std::string::npos);
  EXPECT_NE(run.out.find("Modul \"coroziune\" nu are nicio defectare"), std::string::npos);
  EXPECT_NE(run.out.find("R(50) al sistemului"), std::string::npos);
}

// A mode's own units in kModes: its failures, the other mode's as
// suspensions, and the units still running.
analysis::Sample OwnSampleInModes(std::size_t mode) {
  // Index 0 is sudura and 1 is rulment, the order of the JSON's modes. Only these two are valid:
  // `1 - mode` is unsigned, and a 2 would wrap round to a huge index.
  const std::vector<double> failures[] = {{12, 45, 71, 110}, {30, 60, 88, 95}};
  analysis::Sample own;
  for (const double t : failures[mode])
    own.timed.push_back({t, analysis::Observation::kFailure, 1});
  for (const double t : failures[1 - mode]) {
    own.timed.push_back({t, analysis::Observation::kSuspension, 1});
  }
  own.timed.push_back({120, analysis::Observation::kSuspension, 3});
  own.timed.push_back({130, analysis::Observation::kSuspension, 1});
  return own;
}

TEST(ByMode, EachModeIsFittedByTheRequestedFamilyAndMethod) {
  CliFolder folder;
  folder.Write("data.csv", kModes);
  struct Case {
    std::vector<std::string> options;
    const char* distribution;
    const char* method;
  };
  // A case that leaves out an option expects the default in its place, weibull for the
  // distribution and mle for the method.
  const Case cases[] = {
      {{"--distribution", "lognormal"}, "lognormal", "mle"},
      {{"--distribution", "gamma"}, "gamma", "mle"},
      {{"--method", "rry"}, "weibull", "rry"},
      {{"--distribution", "lognormal", "--method", "rrx"}, "lognormal", "rrx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distribution + std::string(" ") + c.method);
    std::vector<std::string> options{"--by-mode"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const Json json = AnalyzeJson(folder, options);
    EXPECT_EQ(json["distribution"], c.distribution);
    for (std::size_t m = 0; m < 2; ++m) {
      EXPECT_EQ(json["modes"][m]["distribution"], c.distribution);
      EXPECT_EQ(json["modes"][m]["method"], c.method);
    }
    // Rank fits have no covariance: the system has its value, no bounds.
    const bool by_ranks = std::string(c.method) != "mle";
    const Json& at = json["system"]["reliability"][0];
    EXPECT_GT(at["R"].get<double>(), 0);
    // Compares two truths, so it fails both when a rank fit shows bounds and when a likelihood fit
    // lacks them.
    EXPECT_EQ(at["bounds"].is_null(), by_ranks);
    const Json& b5 = json["system"]["b_lives"][0];
    EXPECT_GT(b5["t"].get<double>(), 0);
    EXPECT_EQ(b5["bounds"].is_null(), by_ranks);
  }
}

TEST(ByMode, LognormalModesAreTheLibrarysFitsAndTheirProduct) {
  CliFolder folder;
  folder.Write("data.csv", kModes);
  const Json json = AnalyzeJson(folder, {"--by-mode", "--distribution", "lognormal"});
  double system_r = 1;
  for (std::size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    const analysis::LognormalFit fit = analysis::FitLognormal(OwnSampleInModes(m)).value();
    const Json& mode = json["modes"][m];
    // mu is a mean of logarithms and may be negative, hence the absolute value in its tolerance;
    // sigma is positive and needs none.
    EXPECT_NEAR(mode["mu"].get<double>(), fit.lognormal.mu, 1e-12 * std::fabs(fit.lognormal.mu));
    EXPECT_NEAR(mode["sigma"].get<double>(), fit.lognormal.sigma, 1e-12 * fit.lognormal.sigma);
    system_r *= std::exp(analysis::LogSurvival(fit.lognormal, 50));
  }
  const Json& at = json["system"]["reliability"][0];
  EXPECT_NEAR(at["R"].get<double>(), system_r, 1e-12);
  EXPECT_LT(at["bounds"][0].get<double>(), system_r);
  EXPECT_GT(at["bounds"][1].get<double>(), system_r);
}

// One mode of a defective subpopulation: a third of the units ever fail by it.
constexpr const char* kDefectiveMode =
    "time,state,count,mode\n1.34,F,1,fisura\n13.6,F,2,fisura\n24.9,F,1,fisura\n"
    "26.1,F,1,fisura\n29.3,F,1,fisura\n33.2,F,1,fisura\n33.5,F,1,fisura\n39.9,F,1,fisura\n"
    "48.2,F,1,fisura\n50.1,F,1,fisura\n50.5,F,1,fisura\n74.8,F,1,fisura\n100,F,1,fisura\n"
    "300,S,26,\n";

// The system has a single mode here, so its F is that of the defective model and levels off at p.
// With 14 of 40 units failed p is near 0.35: F passes 0.05 but never reaches 0.5, and B50 has no
// time.
TEST(ByMode, ASystemBLifeNeverReachedIsNullAndADash) {
  CliFolder folder;
  folder.Write("data.csv", kDefectiveMode);
  const Json json = AnalyzeJson(folder, {"--by-mode", "--distribution", "weibull-ds", "--b", "50"});
  const Json& b_lives = json["system"]["b_lives"];
  ASSERT_EQ(b_lives.size(), 2u);
  // B5 is within the defective fraction, B50 beyond it.
  EXPECT_GT(b_lives[0]["t"].get<double>(), 0);
  EXPECT_FALSE(b_lives[0]["bounds"].is_null());
  EXPECT_TRUE(b_lives[1]["t"].is_null());
  EXPECT_TRUE(b_lives[1]["bounds"].is_null());
  const CliRun run =
      folder.Run({"analyze", "data.csv", "--by-mode", "--distribution", "weibull-ds", "--b", "50"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("B50 al sistemului"), std::string::npos);
  const std::size_t row = run.out.find("B50 al sistemului");
  // Cuts the row from its label to the end of its line, so that the dashes are looked for in this
  // row and not elsewhere in the table. The first stands for the time and the second for its
  // bounds.
  const std::string line = run.out.substr(row, run.out.find('\n', row) - row);
  EXPECT_TRUE(line.ends_with("  -  -")) << line;
}

// A mode's name is the file's bytes; the JSON holds text, so a byte that
// is not UTF-8 is written as U+FFFD (the table keeps the bytes).
TEST(ByMode, AModeNameNotUtf8IsWrittenAsValidJson) {
  CliFolder folder;
  // A hex escape takes in every hex digit that follows it, so the byte must be followed by
  // something else; here the newline or comma escapes the danger by ending it. Mode c occurs only
  // on a suspension, which brings its name into a refusal as well.
  folder.Write("data.csv",
               "time,state,mode\n10,F,a\xff\n20,F,a\xff\n30,F,b\n45,F,b\n50,S,\n60,S,c\xff\n");
  const Json json = AnalyzeJson(folder, {"--by-mode"});
  ASSERT_EQ(json["modes"].size(), 3u);
  // EF BF BD is U+FFFD in UTF-8: the one bad byte becomes one replacement character and the letter
  // before it stays.
  EXPECT_EQ(json["modes"][0]["mode"], "a\xef\xbf\xbd");
  EXPECT_EQ(json["modes"][1]["mode"], "b");
  // Its refusal names it the same way.
  EXPECT_EQ(json["modes"][2]["refused"],
            "Modul \"c\xef\xbf\xbd\" nu are nicio defectare: nu poate fi estimat.");
}

// `says` is a part of the message and not the whole of it. `input` is left empty for the lot,
// which is written from a TestLot and not from text.
struct ByModeRefusal {
  const char* name;
  const char* input_name;
  std::string input;
  std::vector<std::string> options;
  int exit_code;
  const char* says;
};

TEST(ByMode, RefusalsAreOneLineAndWriteNothing) {
  const TestLot lot = testing::FailureTimeLot(6, {10, 20, 35, 50});
  const ByModeRefusal rows[] = {
      {"lot", "LOT1", "", {}, 2, "un fisier lot nu are coloane"},
      {"failure_without_mode",
       "data.csv",
       "time,state,mode\n10,F,a\n20,F,\n",
       {},
       2,
       "data.csv, linia 3, coloana 3: o defectare fara modul ei de defectare"},
      {"no_mode_column", "data.csv", "time,state\n10,F\n", {}, 2, "antetul trebuie sa fie"},
      {"every_distribution",
       "data.csv",
       kModes,
       {"--distribution", "all"},
       2,
       "--by-mode estimeaza aceeasi distributie pe fiecare mod: alegeti una, nu --distribution "
       "all"},
      {"no_mode_fitted",
       "data.csv",
       "time,state,mode\n10,F,a\n20,F,b\n30,S,\n",
       {},
       3,
       "data.csv: "},
  };
  for (const ByModeRefusal& row : rows) {
    SCOPED_TRACE(row.name);
    CliFolder folder;
    if (std::string(row.input_name) == "LOT1") {
      folder.WriteLot("LOT1", lot);
    } else {
      folder.Write(row.input_name, row.input);
    }
    // `--json` is given in every row to show that a refusal stays plain text on stderr and leaves
    // stdout empty, with no half-written object.
    std::vector<std::string> args{"analyze", row.input_name, "--by-mode", "--json"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const CliRun run = folder.Run(args);
    EXPECT_EQ(run.exit_code, row.exit_code);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace fiab
