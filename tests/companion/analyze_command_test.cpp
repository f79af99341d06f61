/*
 * Runs the analyze command in memory on hand-made samples and checks its exit code, its JSON, its
 * table and its refusals. Most tests build a sample with `Failures` or `LotLike`, a request with
 * `Request`, and pass both through `Analyze` or `AnalyzeJson`. Expected figures come from direct
 * calls to the analysis library, from published values or from formulas worked out by hand. The
 * JSON tests fix keys, nulls and exact numbers; the table tests look for labels and for the column
 * of the values. The last tests go to the edges of the double range and of the confidence level.
 */
#include "companion/analyze_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/fit_statistics.h"
#include "analysis/life_families.h"
#include "analysis/log_likelihood.h"
#include "analysis/plot_correlation.h"
#include "analysis/plot_points.h"
#include "analysis/rank_regression.h"
#include "analysis/sorted_failures.h"
#include "analysis/unit_counts.h"
#include "analysis/weibull_mle.h"
#include "companion/analyze_names.h"
#include "companion/historic_fit.h"
#include "text/number_format.h"

namespace fiab::companion {
namespace {

using analysis::Observation;
using analysis::Sample;
using Json = nlohmann::ordered_json;

// What one run of the command wrote.
struct CommandRun {
  int exit_code;
  std::string out;
  std::string err;
};

// The default input is called `probe.csv`, and the refusal test relies on that name as the prefix
// of the error line. Tests about lots pass their own `info`.
CommandRun Analyze(const Sample& sample, const analysis::AnalysisRequest& request, OutputForm form,
                   const AnalyzeInputInfo& info = {"probe.csv", InputFormat::kCsv,
                                                   TestEndSource::kNotApplicable, 0.0}) {
  std::ostringstream out, err;
  const int code = RunAnalyzeCommand(sample, request, info, form, out, err);
  return {code, out.str(), err.str()};
}

Json AnalyzeJson(const Sample& sample, const analysis::AnalysisRequest& request) {
  const CommandRun run = Analyze(sample, request, OutputForm::kJson);
  // A refusal is recorded with its message, but the function goes on, since ASSERT cannot be used
  // where a value is returned. Parsing the empty output then throws, which ends the test as
  // failed.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return Json::parse(run.out);
}

// Gives the expected value for the `historic` block. It takes the sorted failures and the count of
// all units, so suspended units enter only through that count.
std::optional<HistoricWeibull> HistoricOf(const Sample& sample) {
  return HistoricFit(analysis::SortedFailures(sample), analysis::CountUnits(sample).units);
}

// One entry of one unit per time, in the order given. Equal times stay separate entries, and
// nothing is sorted here.
Sample Failures(const std::vector<double>& times) {
  Sample sample;
  for (const double t : times) sample.timed.push_back({t, Observation::kFailure, 1});
  return sample;
}

// Ten distinct times in ascending order, used both as a complete sample and as the failed part of
// `LotLike`.
const std::vector<double> kTen = {25, 43, 53, 65, 76, 86, 95, 115, 132, 150};

// A lot of twelve units, ten failed, two suspended at the last failure.
Sample LotLike() {
  Sample sample = Failures(kTen);
  // The suspensions share the time 150 with the last failure, so tests on this sample also meet
  // the tie between a failure and a suspension. The count n is 10 + 2 = 12, the figure used in the
  // AICc and BIC checks.
  sample.timed.push_back({150, Observation::kSuspension, 2});
  return sample;
}

analysis::AnalysisRequest Request(analysis::Distribution distribution,
                                  analysis::FitMethod method = analysis::FitMethod::kMle) {
  analysis::AnalysisRequest request;
  request.distribution = distribution;
  request.method = method;
  // Tests index these lists by position: `b_lives[0]` is B10, `b_lives[1]` is B50 and
  // `reliability[0]` is R(50). A change here moves the expected figures and labels in several
  // tests.
  request.reliability_times = {50.0};
  request.b_life_percents = {10.0, 50.0};
  return request;
}

// Gives the keys in the order written, because `Json` is the ordered type. Comparing the result
// with a list therefore checks the order as well as the names.
std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The same list holds for every family and method: a fit that lacks a figure writes null and does
// not drop the key. A new key in the output has to be added here at the same position.
const std::vector<std::string> kFitKeys = {
    "input",        "units",       "failures", "suspensions", "interval_censored",
    "distribution", "method",      "ranks",    "confidence",  "beta",
    "eta",          "theta",       "mu",       "sigma",       "parameters",
    "covariance",   "bounds",      "b_lives",  "reliability", "rho",
    "loglik",       "aicc",        "bic",      "starts",   "ks",          "ad",
    "points",       "historic"};

// Every key of a fit, in the contract's order, and the keys inside them.
TEST(AnalyzeJson, WalksTheContractsKeys) {
  // Complete Weibull data with maximum likelihood fills every block: both kinds of bounds, the
  // goodness of fit and the historic fit are all present, so their inner keys can be checked too.
  const Json fit = AnalyzeJson(Failures(kTen), Request(analysis::Distribution::kWeibull));
  EXPECT_EQ(KeysOf(fit), kFitKeys);
  EXPECT_EQ(KeysOf(fit["input"]),
            (std::vector<std::string>{"file", "format", "test_end", "test_end_source"}));
  EXPECT_EQ(KeysOf(fit["bounds"]), (std::vector<std::string>{"fisher", "lr"}));
  for (const char* method : {"fisher", "lr"}) {
    EXPECT_EQ(KeysOf(fit["bounds"][method]), (std::vector<std::string>{"beta", "eta"}));
    for (const char* parameter : {"beta", "eta"}) {
      const Json& pair = fit["bounds"][method][parameter];
      // Has to stop the test on failure, because the next lines read both elements of the pair.
      ASSERT_EQ(pair.size(), 2u);
      // Both limits must lie strictly on either side of the estimate; equal values would mean an
      // interval of no width.
      EXPECT_LT(pair[0].get<double>(), fit[parameter].get<double>());
      EXPECT_GT(pair[1].get<double>(), fit[parameter].get<double>());
    }
  }
  ASSERT_EQ(fit["b_lives"].size(), 2u);
  EXPECT_EQ(KeysOf(fit["b_lives"][0]), (std::vector<std::string>{"p", "t", "bounds"}));
  EXPECT_EQ(fit["b_lives"][1]["p"], 50.0);
  ASSERT_EQ(fit["reliability"].size(), 1u);
  EXPECT_EQ(KeysOf(fit["reliability"][0]), (std::vector<std::string>{"t", "R", "bounds"}));
  EXPECT_EQ(KeysOf(fit["ks"]), (std::vector<std::string>{"d", "p"}));
  // One plot point per failure; with ten distinct failure times there are ten.
  ASSERT_EQ(fit["points"].size(), 10u);
  EXPECT_EQ(KeysOf(fit["points"][0]), (std::vector<std::string>{"t", "F"}));
  EXPECT_EQ(KeysOf(fit["historic"]), (std::vector<std::string>{"beta", "eta"}));
  EXPECT_EQ(fit["distribution"], "weibull");
  EXPECT_EQ(fit["method"], "mle");
  EXPECT_EQ(fit["ranks"], "benard");
  EXPECT_EQ(fit["confidence"], 0.9);
  EXPECT_EQ(fit["units"], 10);
  EXPECT_EQ(fit["failures"], 10);
  EXPECT_EQ(fit["suspensions"], 0);
  EXPECT_EQ(fit["interval_censored"], 0);
}

// Each row: the request, the parameter keys that hold numbers, the bounds'
// methods, and whether B-lives carry bounds. The others must be null.
struct FamilyRow {
  analysis::Distribution distribution;
  analysis::FitMethod method;
  std::vector<std::string> parameters;
  // Expected keys of `bounds`, in order. An empty list means that `bounds` and `covariance` are
  // both null.
  std::vector<std::string> bounds_methods;
  // Whether B-lives and reliabilities carry an array of bounds. Each rank regression row has false
  // here.
  bool life_bounds;
};

TEST(AnalyzeJson, ValuesThatDoNotApplyAreNull) {
  // The five parameter keys at the top level of a fit. A row names those that apply, and the loop
  // below demands null for the rest.
  const std::vector<std::string> all_parameters = {"beta", "eta", "theta", "mu", "sigma"};
  const FamilyRow rows[] = {
      {analysis::Distribution::kWeibull,
       analysis::FitMethod::kMle,
       {"beta", "eta"},
       {"fisher", "lr"},
       true},
      {analysis::Distribution::kWeibull, analysis::FitMethod::kRry, {"beta", "eta"}, {}, false},
      {analysis::Distribution::kWeibull, analysis::FitMethod::kRrx, {"beta", "eta"}, {}, false},
      {analysis::Distribution::kExponential,
       analysis::FitMethod::kMle,
       {"theta"},
       {"chi2", "fisher"},
       true},
      {analysis::Distribution::kLognormal,
       analysis::FitMethod::kMle,
       {"mu", "sigma"},
       {"fisher", "lr"},
       true},
      {analysis::Distribution::kExponential, analysis::FitMethod::kRry, {"theta"}, {}, false},
      {analysis::Distribution::kExponential, analysis::FitMethod::kRrx, {"theta"}, {}, false},
      {analysis::Distribution::kLognormal, analysis::FitMethod::kRry, {"mu", "sigma"}, {}, false},
      {analysis::Distribution::kLognormal, analysis::FitMethod::kRrx, {"mu", "sigma"}, {}, false},
      // The other families' parameters are only under `parameters`.
      {analysis::Distribution::kNormal, analysis::FitMethod::kRry, {}, {}, false},
      {analysis::Distribution::kLoglogistic, analysis::FitMethod::kRrx, {}, {}, false},
      {analysis::Distribution::kGumbel, analysis::FitMethod::kRry, {}, {}, false},
  };
  for (const FamilyRow& row : rows) {
    // The sample has suspensions but no intervals, so one set of expectations about counts,
    // goodness of fit and the historic fit serves all the rows.
    const Json fit = AnalyzeJson(LotLike(), Request(row.distribution, row.method));
    SCOPED_TRACE(fit["distribution"].get<std::string>() + " " + fit["method"].get<std::string>());
    EXPECT_EQ(KeysOf(fit), kFitKeys);
    for (const std::string& key : all_parameters) {
      const bool applies = std::count(row.parameters.begin(), row.parameters.end(), key) > 0;
      // Both checks are needed: a string or an array would be neither a number nor null, and one
      // check alone could let it pass.
      EXPECT_EQ(fit[key].is_number(), applies) << key;
      EXPECT_EQ(fit[key].is_null(), !applies) << key;
    }
    if (row.bounds_methods.empty()) {
      EXPECT_TRUE(fit["bounds"].is_null());
      EXPECT_TRUE(fit["covariance"].is_null());
    } else {
      EXPECT_EQ(KeysOf(fit["bounds"]), row.bounds_methods);
    }
    EXPECT_EQ(fit["b_lives"][0]["bounds"].is_array(), row.life_bounds);
    EXPECT_EQ(fit["reliability"][0]["bounds"].is_array(), row.life_bounds);
    // Suspended units: no goodness of fit; the counts say why.
    EXPECT_TRUE(fit["ks"].is_null());
    EXPECT_TRUE(fit["ad"].is_null());
    EXPECT_EQ(fit["units"], 12);
    EXPECT_EQ(fit["suspensions"], 2);
    // The plot correlation and the program's own fit do not depend on the method, so they are
    // there for maximum likelihood rows as well as for rank rows.
    EXPECT_TRUE(fit["rho"].is_number());
    EXPECT_TRUE(fit["aicc"].is_number());
    EXPECT_TRUE(fit["historic"].is_object());
  }
}

// The figures are the analysis library's and the program's own.
TEST(AnalyzeJson, FiguresAreTheFitsThemselves) {
  const Json fit = AnalyzeJson(LotLike(), Request(analysis::Distribution::kWeibull));
  const auto mle = analysis::FitWeibullMle(LotLike());
  ASSERT_TRUE(mle);
  // Compared without a tolerance: the output must carry enough digits for each double to be read
  // back to the same value.
  EXPECT_EQ(fit["beta"].get<double>(), mle->weibull.beta);
  EXPECT_EQ(fit["eta"].get<double>(), mle->weibull.eta);
  EXPECT_EQ(fit["loglik"].get<double>(), mle->loglik);
  const auto historic = HistoricOf(LotLike());
  ASSERT_TRUE(historic);
  EXPECT_EQ(fit["historic"]["beta"].get<double>(), historic->beta);
  EXPECT_EQ(fit["historic"]["eta"].get<double>(), historic->eta);
  // AICc = 2k - 2 lnL + 2k(k+1)/(n-k-1) with k = 2, n = 12.
  EXPECT_NEAR(fit["aicc"].get<double>(), 4.0 - 2.0 * mle->loglik + 12.0 / 9.0, 1e-12);
}

// Many points, more than the output writes in one piece: every point comes
// out once, in order, with its exact value.
TEST(AnalyzeJson, ManyPointsComeOutInOrderExactly) {
  Sample sample;
  for (int i = 1; i <= 150'001; ++i) {
    // Both terms grow with i, so the times are all distinct and no two points can be confused.
    const double t = 0.001 * i + std::sqrt(static_cast<double>(i));
    // Every fifth unit is suspended: 30,000 of the 150,001, which leaves the 120,001 failures
    // expected as points below.
    sample.timed.push_back({t, i % 5 == 0 ? Observation::kSuspension : Observation::kFailure, 1});
  }
  // Hands the times over in descending order, so the ascending points cannot come from simply
  // copying the input.
  std::reverse(sample.timed.begin(), sample.timed.end());
  const analysis::AnalysisRequest request = Request(analysis::Distribution::kWeibull);
  const Json fit = AnalyzeJson(sample, request);
  const analysis::PlotPointList points = analysis::PlotPoints(sample, request.ranks);
  ASSERT_EQ(points.size(), 120'001u);
  ASSERT_EQ(fit["points"].size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // ASSERT ends the loop at the first wrong point; otherwise one shifted point could print over
    // a hundred thousand failures.
    ASSERT_EQ(fit["points"][i]["t"].get<double>(), points[i].t) << i;
    ASSERT_EQ(fit["points"][i]["F"].get<double>(), points[i].F) << i;
  }
}

// Interval data: counted as such, no program fit, no goodness of fit.
TEST(AnalyzeJson, IntervalDataHasNoHistoricFit) {
  Sample grouped;
  // The failures are 2 + 5 + 6 = 13, all known only by interval, and the three suspended units
  // bring the total to 16. Interval failures therefore count under both `failures` and
  // `interval_censored`.
  grouped.intervals = {{0, 40, 2}, {40, 80, 5}, {80, 160, 6}};
  grouped.timed = {{160, Observation::kSuspension, 3}};
  for (const auto distribution :
       {analysis::Distribution::kWeibull, analysis::Distribution::kExponential,
        analysis::Distribution::kLognormal}) {
    const Json fit = AnalyzeJson(grouped, Request(distribution));
    EXPECT_EQ(fit["interval_censored"], 13);
    EXPECT_EQ(fit["failures"], 13);
    EXPECT_EQ(fit["units"], 16);
    EXPECT_TRUE(fit["historic"].is_null());
    EXPECT_TRUE(fit["ks"].is_null());
    EXPECT_TRUE(fit["bounds"].is_object());
  }
  // For this sample the exponential has likelihood-ratio bounds only, whereas with exact failure
  // times and suspensions it has `chi2` and `fisher`.
  EXPECT_EQ(KeysOf(AnalyzeJson(grouped, Request(analysis::Distribution::kExponential))["bounds"]),
            (std::vector<std::string>{"lr"}));
}

TEST(AnalyzeJson, AllFitsSortedByAicc) {
  const Json all = AnalyzeJson(Failures(kTen), Request(analysis::Distribution::kAll));
  EXPECT_EQ(KeysOf(all), (std::vector<std::string>{"input", "fits", "refused"}));
  // Eight fits and the three refusals below account for the eleven families, so none may vanish
  // without a word.
  ASSERT_EQ(all["fits"].size(), 8u);
  // One Weibull population: the two-part fits have no interior maximum.
  std::vector<std::string> refused;
  for (const Json& fit : all["refused"]) {
    refused.push_back(fit["distribution"]);
    EXPECT_FALSE(fit["reason"].get<std::string>().empty());
  }
  EXPECT_EQ(refused, (std::vector<std::string>{"weibull-mixture", "weibull-cr", "weibull-ds"}));
  std::vector<std::string> families;
  for (const Json& fit : all["fits"]) {
    EXPECT_EQ(KeysOf(fit), kFitKeys);
    families.push_back(fit["distribution"]);
  }
  // The fits come in AICc order, which depends on the data. Sorting the names makes this check
  // about which families are there and leaves the order to the lines below.
  std::sort(families.begin(), families.end());
  EXPECT_EQ(families, (std::vector<std::string>{"exponential", "gamma", "gumbel", "loglogistic",
                                                "lognormal", "normal", "weibull", "weibull3"}));
  // A smaller AICc is better, so the best fit comes first. Ties are allowed.
  EXPECT_LE(all["fits"][0]["aicc"].get<double>(), all["fits"][1]["aicc"].get<double>());
  EXPECT_LE(all["fits"][1]["aicc"].get<double>(), all["fits"][2]["aicc"].get<double>());
}

// With every family by ranks, each family with a paper is its line there
// and the others (gamma, the two-part populations) are fitted by maximum
// likelihood; each fit's method says which.
TEST(AnalyzeJson, AllByRanksFitsEveryFamilyWithAPaperByRanks) {
  for (const auto method : {analysis::FitMethod::kRry, analysis::FitMethod::kRrx}) {
    const std::string name = method == analysis::FitMethod::kRry ? "rry" : "rrx";
    // Eleven distinct failure times in all: the ten of `LotLike` and the time 20 shared by six
    // units.
    Sample sample = LotLike();
    sample.timed.push_back({20, Observation::kFailure, 6});  // a second population, early
    const Json all = AnalyzeJson(sample, Request(analysis::Distribution::kAll, method));
    std::vector<std::string> by_ranks, by_mle;
    for (const Json& fit : all["fits"]) {
      const std::string family = fit["distribution"];
      (fit["method"] == name ? by_ranks : by_mle).push_back(family);
      if (fit["method"] != name) {
        EXPECT_EQ(fit["method"], "mle") << family;
        continue;
      }
      // The same fit as that family asked for alone.
      analysis::AnalysisRequest alone = Request(analysis::Distribution::kWeibull, method);
      // Turns the family's name in the JSON back into its enum value, through the same table of
      // names that the command's own header provides.
      for (const auto& choice : kDistributions) {
        if (choice.name == family) alone.distribution = choice.value;
      }
      // Asking for all families must not change a single fit, so the parameters are compared
      // exactly with those of a separate run.
      EXPECT_EQ(AnalyzeJson(sample, alone)["parameters"], fit["parameters"]) << family;
      EXPECT_TRUE(fit["bounds"].is_null()) << family;
    }
    // Refused families are counted with the maximum likelihood ones, so the test does not depend
    // on whether a two-part fit succeeds on this sample. A family refused by ranks would land in
    // the wrong list and fail the comparison.
    for (const Json& refused : all["refused"]) by_mle.push_back(refused["distribution"]);
    std::sort(by_ranks.begin(), by_ranks.end());
    std::sort(by_mle.begin(), by_mle.end());
    EXPECT_EQ(by_ranks, (std::vector<std::string>{"exponential", "gumbel", "loglogistic",
                                                  "lognormal", "normal", "weibull", "weibull3"}));
    EXPECT_EQ(by_mle,
              (std::vector<std::string>{"gamma", "weibull-cr", "weibull-ds", "weibull-mixture"}));
  }
}

// A rank fit's figures: the analysis library's line, its points' plot
// correlation on the family's paper, and ln L, AICc and BIC at the line's
// estimate.
TEST(AnalyzeJson, RankFitsFiguresAreAtTheLinesEstimate) {
  const Sample sample = LotLike();
  const analysis::PlotPointList points =
      analysis::PlotPoints(sample, analysis::RankMethod::kBenard);
  const auto rry = analysis::FitMethod::kRry;
  struct Row {
    analysis::Distribution distribution;
    Result<analysis::ModelFit> line;
    // JSON key of the first parameter. The last one is read with `back()`, which for the
    // exponential is the same theta.
    const char* first;
  };
  const Row rows[] = {
      {analysis::Distribution::kWeibull, analysis::FitWeibullModelByRanks(points, rry), "beta"},
      {analysis::Distribution::kExponential, analysis::FitExponentialByRanks(points, rry), "theta"},
      {analysis::Distribution::kLognormal, analysis::FitLognormalByRanks(points, rry), "mu"},
      {analysis::Distribution::kNormal, analysis::kNormalRow.fit_by_ranks(points, rry), "mu"},
      {analysis::Distribution::kLoglogistic, analysis::kLoglogisticRow.fit_by_ranks(points, rry),
       "alpha"},
      {analysis::Distribution::kGumbel, analysis::kGumbelRow.fit_by_ranks(points, rry), "mu"},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(row.line);
    const Json fit = AnalyzeJson(sample, Request(row.distribution, rry));
    SCOPED_TRACE(fit["distribution"].get<std::string>());
    EXPECT_EQ(fit["method"], "rry");
    // Checks the first and the last parameter, which covers the whole vector for families with one
    // or two parameters and also ties the JSON order to the library's order.
    EXPECT_EQ(fit["parameters"][row.first].get<double>(), row.line->parameters[0]);
    EXPECT_EQ(fit["parameters"].back().get<double>(), row.line->parameters.back());
    EXPECT_EQ(fit["rho"].get<double>(), analysis::PlotCorrelation(points, row.distribution));
    // A regression line does not maximise the likelihood, so ln L has to be evaluated separately
    // at the line's parameters, on the whole sample and not only on the plotted points.
    const double loglik = analysis::LogLikelihood(sample, row.line->fitted);
    const int k = static_cast<int>(row.line->parameters.size());
    EXPECT_EQ(fit["loglik"].get<double>(), loglik);
    EXPECT_EQ(fit["aicc"].get<double>(), analysis::CorrectedAic(loglik, k, 12));
    // The penalty is ln 12 per parameter, with suspended units counted in n. The comparison leaves
    // room for a last-digit difference from another order of operations.
    EXPECT_DOUBLE_EQ(fit["bic"].get<double>(), k * std::log(12.0) - 2 * loglik);
    // Below the likelihood's maximum.
    const Json mle = AnalyzeJson(sample, Request(row.distribution));
    // Strictly below: equality would suggest that the maximum likelihood fit had been reported
    // under the rank method's name.
    EXPECT_LT(loglik, mle["loglik"].get<double>());
  }
}

TEST(AnalyzeJson, InputNamesTheTestEndConvention) {
  // A source and a time that differ from the defaults of `Analyze`, so the JSON can only have them
  // from this description.
  const AnalyzeInputInfo info{"LOTW1", InputFormat::kLot, TestEndSource::kLastFailure, 150.0};
  const CommandRun run =
      Analyze(LotLike(), Request(analysis::Distribution::kWeibull), OutputForm::kJson, info);
  const Json input = Json::parse(run.out)["input"];
  EXPECT_EQ(input["file"], "LOTW1");
  EXPECT_EQ(input["format"], "lot");
  EXPECT_EQ(input["test_end"], 150.0);
  EXPECT_EQ(input["test_end_source"], "last_failure");
  const Json csv = AnalyzeJson(LotLike(), Request(analysis::Distribution::kWeibull))["input"];
  // The default description holds a test end of 0.0, yet null is expected: for a CSV input that
  // number has no meaning and must not be printed as a time.
  EXPECT_TRUE(csv["test_end"].is_null());
  EXPECT_TRUE(csv["test_end_source"].is_null());
}

// The published rank-regression figures, through the whole command: the
// half unit of the last printed digit is the tolerance.
TEST(AnalyzeJson, ReproducesPublishedRankRegressions) {
  struct Row {
    std::vector<double> times;
    analysis::RankMethod ranks;
    analysis::FitMethod method;
    double beta, beta_tolerance, eta, eta_tolerance;
  };
  const std::vector<double> twelve = {315, 386, 487, 509, 512, 613, 660, 725, 753, 811, 848, 872};
  // Left out of order on purpose of the check: ranks belong to sorted times, so the command has to
  // sort before it ranks.
  const std::vector<double> unsorted = {9402.7, 6082.4,  13367.2, 10644.6, 8632.0,
                                        3043.4, 12860.2, 1034.5,  2550.9,  3637.1};
  // Each tolerance follows the digits given: 1.817692 has six decimals and gets 5e-7, 97.77268 has
  // five and gets 5e-6, 8138.105 has three and gets 5e-4.
  const Row rows[] = {
      {kTen, analysis::RankMethod::kMean, analysis::FitMethod::kRry, 1.817692, 5e-7, 97.77268,
       5e-6},
      {kTen, analysis::RankMethod::kBenard, analysis::FitMethod::kRry, 2.027391, 5e-7, 96.37349,
       5e-6},
      {twelve, analysis::RankMethod::kBenard, analysis::FitMethod::kRrx, 3.533522, 5e-7, 693.382089,
       5e-7},
      {unsorted, analysis::RankMethod::kBenard, analysis::FitMethod::kRrx, 1.349210, 5e-7, 8138.105,
       5e-4},
  };
  for (const Row& row : rows) {
    analysis::AnalysisRequest request = Request(analysis::Distribution::kWeibull, row.method);
    request.ranks = row.ranks;
    const Json fit = AnalyzeJson(Failures(row.times), request);
    EXPECT_NEAR(fit["beta"].get<double>(), row.beta, row.beta_tolerance) << row.times[0];
    EXPECT_NEAR(fit["eta"].get<double>(), row.eta, row.eta_tolerance) << row.times[0];
  }
  // The program's own fit of the first set is the mean-rank regression on Y.
  const Json fit = AnalyzeJson(Failures(kTen), Request(analysis::Distribution::kWeibull));
  EXPECT_NEAR(fit["historic"]["beta"].get<double>(), 1.817692, 5e-7);
  EXPECT_NEAR(fit["historic"]["eta"].get<double>(), 97.77268, 5e-6);
}

// The same data in a unit 1000 times smaller: every time-like figure
// scales, shapes and probabilities do not, and the log-likelihood of exact
// failures (densities per unit of time) drops by ln 1000 per failure.
TEST(AnalyzeJson, FiguresFollowTheTimeUnit) {
  // Five exact failures, three suspended units and two failures within an interval, so each kind
  // of term in the likelihood is scaled at once.
  Sample sample = Failures({25, 43, 53, 65, 76});
  sample.timed.push_back({80, Observation::kSuspension, 3});
  sample.intervals.push_back({80, 120, 2});
  Sample scaled = sample;
  for (auto& units : scaled.timed) units.time *= 1000.0;
  // Both ends of an interval are times and have to be scaled together, or its probability would
  // change.
  for (auto& units : scaled.intervals) {
    units.start *= 1000.0;
    units.end *= 1000.0;
  }
  const double log_unit = std::log(1000.0);
  for (const auto distribution :
       {analysis::Distribution::kWeibull, analysis::Distribution::kExponential,
        analysis::Distribution::kLognormal}) {
    analysis::AnalysisRequest request = Request(distribution);
    const Json a = AnalyzeJson(sample, request);
    // The scaled run must ask for R at 50 * 1000 = 50000, the same moment in the smaller unit; R
    // itself is then expected unchanged.
    request.reliability_times = {50000.0};
    const Json b = AnalyzeJson(scaled, request);
    SCOPED_TRACE(a["distribution"].get<std::string>());
    // Relative 1e-9: both fits converge to 1e-12 or better.
    auto same = [](const Json& x, const Json& y, double factor, double shift) {
      // A parameter that the family does not have is null in both runs, which counts as equal.
      // Null in only the second run would make `get<double>` throw.
      if (x.is_null()) return y.is_null();
      const double expected = x.get<double>() * factor + shift;
      // The added 1.0 keeps the tolerance useful when the expected value is near zero, where a
      // purely relative one would shrink to nothing.
      return std::fabs(y.get<double>() - expected) <= 1e-9 * (std::fabs(expected) + 1.0);
    };
    EXPECT_TRUE(same(a["beta"], b["beta"], 1.0, 0.0));
    EXPECT_TRUE(same(a["eta"], b["eta"], 1000.0, 0.0));
    EXPECT_TRUE(same(a["theta"], b["theta"], 1000.0, 0.0));
    // The lognormal mu is a mean of ln t, so it shifts by ln 1000, about 6.908, instead of being
    // multiplied.
    EXPECT_TRUE(same(a["mu"], b["mu"], 1.0, log_unit));
    EXPECT_TRUE(same(a["sigma"], b["sigma"], 1.0, 0.0));
    // Only the five exact failures contribute densities. Suspensions and intervals contribute
    // probabilities, which have no unit, so the shift is -5 ln 1000, about -34.5, and not -7 ln
    // 1000.
    EXPECT_TRUE(same(a["loglik"], b["loglik"], 1.0, -5.0 * log_unit));
    EXPECT_TRUE(same(a["b_lives"][0]["t"], b["b_lives"][0]["t"], 1000.0, 0.0));
    EXPECT_TRUE(same(a["b_lives"][0]["bounds"][0], b["b_lives"][0]["bounds"][0], 1000.0, 0.0));
    EXPECT_TRUE(same(a["reliability"][0]["R"], b["reliability"][0]["R"], 1.0, 0.0));
    EXPECT_TRUE(same(a["reliability"][0]["bounds"][1], b["reliability"][0]["bounds"][1], 1.0, 0.0));
    EXPECT_TRUE(same(a["rho"], b["rho"], 1.0, 0.0));
  }
}

// Data that cannot be analysed as asked: exit 3, one line on err naming the
// input, nothing on out, in either form.
TEST(AnalyzeCommand, RefusesWhatCannotBeAnalysed) {
  // Four kinds of unsuitable sample: no failure at all, a single distinct failure time before a
  // suspension, a single failure time after all suspensions, and interval data for methods that
  // need exact times.
  Sample all_suspended;
  all_suspended.timed = {{10, Observation::kSuspension, 4}};
  Sample one_time = Failures({40, 40, 40});
  one_time.timed.push_back({60, Observation::kSuspension, 1});
  Sample at_the_end = Failures({100, 100});
  at_the_end.timed.push_back({50, Observation::kSuspension, 3});
  Sample grouped;
  grouped.intervals = {{0, 40, 2}, {40, 80, 5}};
  struct Row {
    Sample sample;
    analysis::AnalysisRequest request;
  };
  // The other three faults lie in the request, on data that are otherwise good: a confidence of 1,
  // a B-life of 100 % and a reliability at time 0. Each is the closed end of a range that the
  // command treats as open.
  analysis::AnalysisRequest no_confidence = Request(analysis::Distribution::kWeibull);
  no_confidence.confidence = 1.0;
  analysis::AnalysisRequest whole_b_life = Request(analysis::Distribution::kLognormal);
  whole_b_life.b_life_percents = {100.0};
  analysis::AnalysisRequest time_zero = Request(analysis::Distribution::kExponential);
  time_zero.reliability_times = {0.0};
  // Asking for all families is refused as a whole when nothing has failed. The gamma and the
  // mixture rows have good data and are refused because these families have no fit by ranks.
  const Row rows[] = {
      {all_suspended, Request(analysis::Distribution::kWeibull)},
      {all_suspended, Request(analysis::Distribution::kExponential)},
      {all_suspended, Request(analysis::Distribution::kAll)},
      {one_time, Request(analysis::Distribution::kWeibull)},
      {one_time, Request(analysis::Distribution::kLognormal)},
      {one_time, Request(analysis::Distribution::kWeibull, analysis::FitMethod::kRry)},
      {at_the_end, Request(analysis::Distribution::kWeibull)},
      {grouped, Request(analysis::Distribution::kWeibull, analysis::FitMethod::kRrx)},
      {Failures(kTen), Request(analysis::Distribution::kGamma, analysis::FitMethod::kRry)},
      {Failures(kTen), Request(analysis::Distribution::kWeibullMixture, analysis::FitMethod::kRrx)},
      {grouped, Request(analysis::Distribution::kLognormal, analysis::FitMethod::kRry)},
      {grouped, Request(analysis::Distribution::kExponential, analysis::FitMethod::kRrx)},
      {grouped, Request(analysis::Distribution::kNormal, analysis::FitMethod::kRry)},
      {one_time, Request(analysis::Distribution::kLoglogistic, analysis::FitMethod::kRrx)},
      {Failures(kTen), no_confidence},
      {Failures(kTen), whole_b_life},
      {Failures(kTen), time_zero},
  };
  for (const Row& row : rows) {
    for (const OutputForm form : {OutputForm::kTable, OutputForm::kJson}) {
      const CommandRun run = Analyze(row.sample, row.request, form);
      EXPECT_EQ(run.exit_code, 3);
      // Output must stay empty even in JSON form, so a reader never receives a document that was
      // begun and then given up.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      // `rfind` with position 0 can match only at the start, so this demands the input's name as a
      // prefix and not just somewhere in the line.
      EXPECT_EQ(run.err.rfind("probe.csv: ", 0), 0u) << run.err;
      // Longer than the bare prefix and its newline, so some reason has to follow the name.
      EXPECT_GT(run.err.size(), std::string("probe.csv: \n").size());
    }
  }
}

// Accepts newline and the bytes 32 to 126. A tab, a carriage return or any byte of an accented
// UTF-8 letter fails, so the table's Romanian text has to stay without diacritics.
bool PrintableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == '\n' ||
           (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127);
  });
}

// The table names every method and convention beside its figures.
TEST(AnalyzeTable, LabelsEveryFigureWithItsMethod) {
  const AnalyzeInputInfo info{"LOTW1", InputFormat::kLot, TestEndSource::kLastFailure, 150.0};
  const CommandRun run =
      Analyze(LotLike(), Request(analysis::Distribution::kWeibull), OutputForm::kTable, info);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The historic figures are computed here and looked up as text with 17 significant digits, so
  // the table must print them in that exact form and not rounded like a label.
  const auto historic = HistoricOf(LotLike());
  ASSERT_TRUE(historic);
  // The labels are searched for one by one, in no fixed order. Rewording a label in the table
  // means changing it here as well.
  for (const std::string& label :
       {std::string("Analiza datelor din LOTW1 (fisier lot)"),
        std::string("unitati (n)"),
        std::string("la sfarsitul testului: t = 150 la ultima defectare (implicit)"),
        std::string("la timpi egali defectarile inaintea"),
        std::string("Johnson"),
        std::string("ranguri Benard (j-0.3)/(n+0.4)"),
        std::string("bilaterala, C = 0.9"),
        std::string("Distributia Weibull"),
        std::string("verosimilitate maxima (mle)"),
        std::string("limite beta (forma)"),
        std::string("Fisher (informatia observata)"),
        std::string("raportul verosimilitatilor"),
        std::string("B10 (timpul pana la 10 %"),
        std::string("B50"),
        std::string("R(50)"),
        std::string("rho (punctele pe hartia Weibull)"),
        std::string("ln L maxim (densitati in unitatea de timp)"),
        std::string("AICc (k = 2, n = 12)"),
        std::string("numai pentru date complete"),
        std::string("Programul (metoda istorica)"),
        std::string("ranguri medii i/(N+1)"),
        FormatScientific(historic->beta, 17),
        FormatScientific(historic->eta, 17)}) {
    EXPECT_NE(run.out.find(label), std::string::npos) << label;
  }
  EXPECT_TRUE(PrintableAscii(run.out));
}

// Rank regression gives no bounds, and says so; its ln L is at its own
// estimates; interval failures are placed at their interval's end.
// Rows with a short label put their values in one column.
TEST(AnalyzeTable, ValuesStandInOneColumn) {
  const CommandRun run =
      Analyze(LotLike(), Request(analysis::Distribution::kWeibull), OutputForm::kTable);
  ASSERT_EQ(run.exit_code, 0);
  std::istringstream lines(run.out);
  std::vector<std::size_t> columns;
  for (std::string line; std::getline(lines, line);) {
    // Each label ends with a blank, so it matches only the row with exactly this label and not a
    // longer one that starts the same way.
    for (const char* label : {"  unitati (n) ", "  beta (forma) ", "  eta (scara) ",
                              "  AICc (k = 2, n = 12) ", "  R(50) "}) {
      if (line.rfind(label, 0) == 0)
        columns.push_back(line.find_first_not_of(' ', std::string(label).size()));
    }
  }
  // Exactly one row per label: a missing or repeated row would change the count. It also makes the
  // call to `front` valid.
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_EQ(std::count(columns.begin(), columns.end(), columns.front()), 5);
  EXPECT_GT(columns.front(), 20u);
}

// Every labelled row of every fit has its value in the same column, two
// spaces or more after its label: the lognormal's sigma, the two-part
// populations' rho, a rank fit's ln L among them.
TEST(AnalyzeTable, EveryFamilysValuesStandInOneColumn) {
  // A second sample with more units still working: 4 of 10, against 2 of 12 in `LotLike`.
  // Different data can change which families are fitted and so which rows appear.
  Sample six_of_ten = Failures({16, 34, 53, 75, 93, 120});
  six_of_ten.timed.push_back({150, Observation::kSuspension, 4});
  for (const Sample& sample : {LotLike(), six_of_ten}) {
    for (const analysis::FitMethod method : {analysis::FitMethod::kMle, analysis::FitMethod::kRry}) {
      const CommandRun run =
          Analyze(sample, Request(analysis::Distribution::kAll, method), OutputForm::kTable);
      ASSERT_EQ(run.exit_code, 0);
      std::istringstream lines(run.out);
      // Zero-based index of the first character of a value. Indices 50 and 51 must be blank, so a
      // label may take up at most 50 characters, its indentation included.
      const std::size_t column = 52;
      int rows = 0;
      bool in_fit = false;
      for (std::string line; std::getline(lines, line);) {
        // A heading that starts with this word opens a fit and an empty line closes it. The title
        // `Distributiile in ordinea AICc` does not match, because its letters differ before the
        // blank.
        if (line.empty() || line.starts_with("Distributia ")) {
          in_fit = !line.empty();
          continue;
        }
        // Labelled rows are indented by exactly two blanks. Deeper lines are skipped here, as
        // their text does not have to follow the column.
        if (!in_fit || !line.starts_with("  ") || line[2] == ' ') continue;
        ++rows;
        // Has to stop the test on failure: the next two lines index into the line up to this
        // column.
        ASSERT_GT(line.size(), column) << line;
        EXPECT_EQ(line.substr(column - 2, 2), "  ") << line;
        EXPECT_NE(line[column], ' ') << line;
      }
      // Guards against an empty pass: if headings or indentation changed, no row would be
      // recognised and the checks in the loop would never run.
      EXPECT_GT(rows, 60);
    }
  }
}

// One family that cannot be fitted leaves the others' fits standing.
TEST(AnalyzeJson, AllListsAFamilyItCannotFitAndGoesOn) {
  // Three failures at one time and two later suspensions: some families refuse this and others can
  // still be fitted, so both lists must have entries.
  Sample sample = Failures({40, 40, 40});
  sample.timed.push_back({90, analysis::Observation::kSuspension, 2});
  const Json all = AnalyzeJson(sample, Request(analysis::Distribution::kAll));
  ASSERT_FALSE(all["fits"].empty());
  ASSERT_FALSE(all["refused"].empty());
  for (const Json& refused : all["refused"]) {
    EXPECT_TRUE(refused["distribution"].is_string());
    EXPECT_FALSE(refused["reason"].get<std::string>().empty());
  }
  for (const Json& fit : all["fits"]) EXPECT_TRUE(fit["parameters"].is_object());
}

TEST(AnalyzeTable, NamesWhatAMethodDoesNotGive) {
  const CommandRun rank =
      Analyze(Failures(kTen), Request(analysis::Distribution::kWeibull, analysis::FitMethod::kRrx),
              OutputForm::kTable);
  ASSERT_EQ(rank.exit_code, 0);
  // The table says `ln L la estimari` for a rank fit, where the maximum likelihood table says `ln
  // L maxim`, because the value is not a maximum here.
  for (const char* label : {"regresie pe ranguri x pe y (rrx)", "regresia pe ranguri nu da limite",
                            "ln L la estimari"}) {
    EXPECT_NE(rank.out.find(label), std::string::npos) << label;
  }
  Sample grouped;
  grouped.intervals = {{0, 40, 2}, {40, 80, 5}};
  grouped.timed = {{80, Observation::kSuspension, 3}};
  // The description matches the sample: 80 is the end of the last interval and also the time at
  // which the three remaining units were suspended.
  const CommandRun interval =
      Analyze(grouped, Request(analysis::Distribution::kExponential), OutputForm::kTable,
              {"LOTI", InputFormat::kLot, TestEndSource::kLastIntervalEnd, 80.0});
  ASSERT_EQ(interval.exit_code, 0);
  for (const char* label : {"in grafic la capatul intervalului", "la capatul ultimului interval",
                            "raportul verosimilitatilor", "- (numai pentru timpi de defectare"}) {
    EXPECT_NE(interval.out.find(label), std::string::npos) << label;
  }
}

// A rank fit of a family other than the Weibull names its own paper and
// how its parameters come from the line.
TEST(AnalyzeTable, NamesEachFamilysPaperAndLine) {
  struct Row {
    analysis::Distribution distribution;
    analysis::FitMethod method;
    std::vector<const char*> labels;
  };
  // The same relation gives different formulas by direction. For y on x the normal has sigma =
  // 1/panta, while for x on y the lognormal and the Gumbel have sigma = panta, since the line then
  // gives x from y.
  const Row rows[] = {
      {analysis::Distribution::kExponential,
       analysis::FitMethod::kRry,
       {"(rry), x = t, y = -ln(1 - F), dreapta prin origine: theta = 1/panta",
        "rho (punctele pe hartia exponentiala)"}},
      {analysis::Distribution::kLognormal,
       analysis::FitMethod::kRrx,
       {"(rrx), x = ln t, y = Phi^-1(F): sigma = panta, mu = intercept",
        "sigma (abaterea lui ln t)  ", "regresia pe ranguri nu da limite"}},
      {analysis::Distribution::kNormal,
       analysis::FitMethod::kRry,
       {"(rry), x = t, y = Phi^-1(F): sigma = 1/panta, mu = -intercept/panta"}},
      {analysis::Distribution::kLoglogistic,
       analysis::FitMethod::kRrx,
       {"(rrx), x = ln t, y = ln(F/(1 - F)): beta = 1/panta, alpha = exp(intercept)"}},
      {analysis::Distribution::kWeibull3,
       analysis::FitMethod::kRry,
       {"(rry), x = ln(t - gamma), y = ln(-ln(1 - F)), gamma cu cel mai mare rho: beta = panta"}},
      {analysis::Distribution::kGumbel,
       analysis::FitMethod::kRrx,
       {"(rrx), x = t, y = ln(-ln(1 - F)): sigma = panta, mu = intercept",
        "ln L la estimari"}},
  };
  for (const Row& row : rows) {
    const CommandRun run =
        Analyze(LotLike(), Request(row.distribution, row.method), OutputForm::kTable);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* label : row.labels) {
      EXPECT_NE(run.out.find(label), std::string::npos) << label << "\n" << run.out;
    }
    // The `/n` beside sigma describes the maximum likelihood estimate, so it must not appear when
    // sigma comes from the slope of a line.
    EXPECT_EQ(run.out.find("/n)"), std::string::npos);
  }
}

TEST(AnalyzeTable, CompleteDataShowsGoodnessOfFitWithItsCaveat) {
  for (const auto distribution : {analysis::Distribution::kAll}) {
    // Ten failures and no suspension, the case in which Kolmogorov-Smirnov and Anderson-Darling
    // are reported. All families are asked for at once, so one table has to hold the labels of
    // three of them.
    const CommandRun run = Analyze(Failures(kTen), Request(distribution), OutputForm::kTable);
    ASSERT_EQ(run.exit_code, 0);
    for (const char* label :
         {"Distributiile in ordinea AICc", "Distributia Weibull", "Distributia exponentiala",
          "Distributia lognormala", "theta (durata medie)", "chi-patrat pe timpul total de test",
          "mu (media lui ln t)", "sigma (abaterea lui ln t, /n)",
          "Kolmogorov-Smirnov D", "p exact (Marsaglia-Tsang-Wang)", "supraestimeaza",
          "Anderson-Darling A2"}) {
      EXPECT_NE(run.out.find(label), std::string::npos) << label;
    }
    EXPECT_TRUE(PrintableAscii(run.out));
  }
}

// Nothing non-finite is ever written: a B-life far in the tail and an
// Anderson-Darling that diverges come out as numbers or as null/dash.
TEST(AnalyzeCommand, NeverPrintsNanOrInf) {
  // One failure 300 orders of magnitude before the others pulls the fits to extreme shapes; the
  // times and percentages asked for below lie just as far out.
  Sample sample = Failures({1e-300, 50, 60, 61, 62});
  analysis::AnalysisRequest request = Request(analysis::Distribution::kAll);
  request.reliability_times = {1e-300, 1e300};
  request.b_life_percents = {1e-12, 99.999999};
  for (const OutputForm form : {OutputForm::kTable, OutputForm::kJson}) {
    const CommandRun run = Analyze(sample, request, form);
    // The run has to succeed first: a refusal leaves the output empty, and the search for
    // non-finite words would then pass without having checked anything.
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // As printf or a JSON writer would spell them; "informatia" is a word.
    const std::regex non_finite("\\b(nan|inf|infinity)\\b", std::regex::icase);
    EXPECT_FALSE(std::regex_search(run.out, non_finite)) << run.out;
  }
}

// Times near the largest double: the total time on test (4.2e308) is beyond
// it, but theta = 1.4e308 is not, nor are R(1e308) and the B10 bounds; only
// theta's upper bound (5.1e308) truly is, and it is null with its reason.
TEST(AnalyzeJson, ExponentialOfHugeTimesWorksInTheirOwnUnit) {
  analysis::AnalysisRequest request = Request(analysis::Distribution::kExponential);
  request.reliability_times = {1e308};
  request.b_life_percents = {10.0};
  const Json fit = AnalyzeJson(Failures({1e308, 1.5e308, 1.7e308}), request);
  // (1 + 1.5 + 1.7) / 3 = 1.4, in units of 1e308. Adding the times first would overflow, since the
  // largest double is about 1.8e308.
  EXPECT_NEAR(fit["theta"].get<double>(), 1.4e308, 1e-14 * 1.4e308);
  // ln L = -3 ln theta - 3.
  EXPECT_NEAR(fit["loglik"].get<double>(), -3 * std::log(1.4e308) - 3, 1e-10);
  const Json& r = fit["reliability"][0];
  EXPECT_NEAR(r["R"].get<double>(), std::exp(-1e308 / 1.4e308), 1e-15);
  // 2T / chi2(0.95; 6) and 2T / chi2(0.05; 6) = 12.5916 and 1.63538.
  const double lower = 2 * 4.2 / 12.591587243743977 * 1e308;
  EXPECT_NEAR(fit["bounds"]["chi2"]["theta"][0].get<double>(), lower, 1e-12 * lower);
  EXPECT_TRUE(fit["bounds"]["chi2"]["theta"][1].is_null());
  const double upper_per_1e308 = 2 * 4.2 / 1.6353828943279067;
  // R(1e308) = exp(-1e308 / theta) grows with theta, so the lower limit of theta gives the lower
  // limit of R: exp(-1 / 0.667), about 0.223.
  EXPECT_NEAR(r["bounds"][0].get<double>(), std::exp(-1 / (lower / 1e308)), 1e-12);
  // Uses the upper limit in units of 1e308, about 5.14, which is finite although theta's own upper
  // limit is not. The result is about 0.823.
  EXPECT_NEAR(r["bounds"][1].get<double>(), std::exp(-1 / upper_per_1e308), 1e-12);
  // B10 is -ln(0.9) * theta, so its upper limit is 5.14 * 0.105 = 0.541 in units of 1e308.
  // Multiplying by 1e308 last keeps it finite.
  const double b10_upper = upper_per_1e308 * -std::log(0.9) * 1e308;
  EXPECT_NEAR(fit["b_lives"][0]["bounds"][1].get<double>(), b10_upper, 1e-12 * b10_upper);
  const CommandRun table =
      Analyze(Failures({1e308, 1.5e308, 1.7e308}), request, OutputForm::kTable);
  EXPECT_NE(table.out.find("(- : limita nu se poate reprezenta ca numar real)"), std::string::npos)
      << table.out;
}

// Bounds that cannot be found keep their keys as null and their table line,
// which says why: here the level C = 1 - 2^-53 lies beyond the profile.
TEST(AnalyzeJson, BoundsWithoutValuesStayAsNullWithTheirReason) {
  analysis::AnalysisRequest request = Request(analysis::Distribution::kWeibull);
  request.confidence = 0.9999999999999999;
  const Sample sample = Failures({10, 20, 30, 45});
  const Json fit = AnalyzeJson(sample, request);
  ASSERT_TRUE(fit["bounds"].contains("lr")) << fit["bounds"];
  // Compares the whole block, so each parameter must keep a pair of two nulls; a single null in
  // place of the pair would not match.
  EXPECT_EQ(fit["bounds"]["lr"], Json::parse(R"({"beta":[null,null],"eta":[null,null]})"));
  const CommandRun table = Analyze(sample, request, OutputForm::kTable);
  // The label and the reason are searched as one string, so the reason must follow directly on the
  // line of the bounds it explains.
  EXPECT_NE(table.out.find("raportul verosimilitatilor (profil, chi-patrat(1)) (- : Limitele de "
                           "verosimilitate nu exista"),
            std::string::npos)
      << table.out;
}

// A level so close to 1 that (1 + C) / 2 rounds to 1 still has finite Fisher
// bounds (z = 8.3, from the tail 2^-54 itself), and no text of a library
// reaches the user.
TEST(AnalyzeCommand, ConfidenceNextToOneHasFiniteFisherBounds) {
  analysis::AnalysisRequest request = Request(analysis::Distribution::kAll);
  request.confidence = 0.9999999999999999;
  const CommandRun run = Analyze(Failures({10, 20, 30, 45}), request, OutputForm::kJson);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The run must not pass on an error text of the Boost library in its output, whichever family is
  // being fitted.
  EXPECT_EQ(run.out.find("boost"), std::string::npos);
  const Json all = Json::parse(run.out);
  for (const Json& fit : all["fits"]) {
    for (const auto& [method, parameters] : fit["bounds"].items()) {
      // Likelihood-ratio bounds are left out because at this level they may be null, as the
      // previous test shows; the other methods must give numbers.
      if (method == "lr") continue;
      for (const auto& [name, pair] : parameters.items()) {
        EXPECT_TRUE(pair[0].is_number() && pair[1].is_number()) << method << " " << name;
      }
    }
  }
}

// Wide data: R(1e-300) with t / eta below the smallest double keeps both
// Fisher bounds (u from the difference of the logarithms).
TEST(AnalyzeJson, ReliabilityBoundsOfWideDataAreBothThere) {
  analysis::AnalysisRequest request = Request(analysis::Distribution::kWeibull);
  request.reliability_times = {1e-300};
  // With these two times the likelihood is largest at beta about 0.00174 and eta near 1e148. Then
  // t / eta is near 1e-448, which a double rounds to 0, but its logarithm is only about -1032.
  // Times beta that is -1.79, so R is about 0.85 and has room for a limit on each side.
  const Json fit = AnalyzeJson(Failures({1e-300, 1e300}), request);
  const Json& bounds = fit["reliability"][0]["bounds"];
  // Checked before the comparisons, since `get<double>` on a null would throw and hide the bounds
  // that the message prints.
  ASSERT_TRUE(bounds[0].is_number() && bounds[1].is_number()) << bounds;
  EXPECT_LT(bounds[0].get<double>(), fit["reliability"][0]["R"].get<double>());
  EXPECT_GT(bounds[1].get<double>(), fit["reliability"][0]["R"].get<double>());
}

}  // namespace
}  // namespace fiab::companion
