// `--distribution weibull3` through the built companion: its outputs, its
// refusals and their exit codes, and its place among all the families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/refusals.h"
#include "analysis/weibull3_fit.h"
#include "cli_run.h"
#include "io/csv_sample.h"

namespace fiab {
namespace {

using testing::CliFolder;
using testing::CliRun;
using Json = nlohmann::ordered_json;

// Seventeen failures from a law with gamma near 50, three suspensions; two
// units entered late (at 100 and at 20, before gamma).
constexpr const char* kField =
    "time,state,entry\n78.3,F,\n89.0,F,\n89.6,F,\n103.0,F,\n116.6,F,\n131.6,F,\n133.0,F,\n"
    "137.1,F,\n137.6,F,\n142.4,F,\n145.2,F,\n149.8,F,\n156.9,F,\n169.9,F,\n172.4,F,\n196.1,F,\n"
    "212.1,F,\n180,S,\n230,S,100\n230,S,20\n";
// Ten bearings: the likelihood rises towards the first failure.
constexpr const char* kBearings =
    "time,state\n25,F\n43,F\n55,F\n61,F\n72,F\n88,F\n97,F\n110,F\n128,F\n150,F\n160,S\n160,S\n";
constexpr const char* kIntervals = "start,end,count\n0,50,2\n50,100,5\n100,150,3\n150,,4\n";

CliRun Analyze(const char* csv, const std::vector<std::string>& options) {
  CliFolder folder;
  folder.Write("data.csv", csv);
  std::vector<std::string> args{"analyze", "data.csv"};
  args.insert(args.end(), options.begin(), options.end());
  return folder.Run(args);
}

// The fit of the file read as the companion reads it, with its entries.
TEST(Weibull3Command, JsonHoldsTheFitOfTheDataAsRead) {
  const CliRun run = Analyze(
      kField, {"--distribution", "weibull3", "--json", "--at", "100", "--at", "60", "--b", "10"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Json fit = Json::parse(run.out);
  EXPECT_EQ(fit["distribution"], "weibull3");
  const Result<analysis::Weibull3Mle> mle =
      analysis::FitWeibull3Mle(io::ReadCsvSample(kField, "data.csv").value());
  ASSERT_TRUE(mle) << mle.reason();
  const Json& parameters = fit["parameters"];
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters.begin().key(), "beta");
  // The command puts the units in time order first: sums in another order.
  EXPECT_NEAR(parameters["beta"].get<double>(), mle->weibull3.beta, 1e-9 * mle->weibull3.beta);
  EXPECT_NEAR(parameters["eta"].get<double>(), mle->weibull3.eta, 1e-9 * mle->weibull3.eta);
  EXPECT_NEAR(parameters["gamma"].get<double>(), mle->weibull3.gamma, 1e-9 * mle->weibull3.gamma);
  EXPECT_NEAR(fit["loglik"].get<double>(), mle->loglik, 1e-9);
  // The 3 x 3 covariance, symmetric, its diagonal gamma's Fisher bounds.
  ASSERT_EQ(fit["covariance"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(fit["covariance"][i].size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(fit["covariance"][i][j], fit["covariance"][j][i]);
    }
  }
  const double gamma = parameters["gamma"], sd = std::sqrt(fit["covariance"][2][2].get<double>());
  const Json& fisher = fit["bounds"]["fisher"];
  EXPECT_NEAR(fisher["gamma"][1].get<double>() - gamma, 1.6448536269514722 * sd, 1e-9 * sd);
  EXPECT_NEAR(gamma - fisher["gamma"][0].get<double>(), 1.6448536269514722 * sd, 1e-9 * sd);
  // Likelihood-ratio bounds: the set with every pair null.
  for (const char* name : {"beta", "eta", "gamma"}) {
    EXPECT_TRUE(fit["bounds"]["lr"][name][0].is_null()) << name;
    EXPECT_TRUE(fit["bounds"]["lr"][name][1].is_null()) << name;
  }
  // R at 100, after gamma, below 1 with bounds about it; at 60, before
  // gamma, 1 for certain.
  const Json& after = fit["reliability"][0];
  EXPECT_LT(after["R"].get<double>(), 1);
  EXPECT_LE(after["bounds"][0].get<double>(), after["R"].get<double>());
  EXPECT_GE(after["bounds"][1].get<double>(), after["R"].get<double>());
  const Json& before = fit["reliability"][1];
  EXPECT_EQ(before["R"], 1.0);
  EXPECT_EQ(before["bounds"], Json::parse("[1.0, 1.0]"));
  EXPECT_GT(fit["b_lives"][0]["t"].get<double>(), gamma);
}

// The table names the reason there are no likelihood-ratio bounds.
TEST(Weibull3Command, TableSaysWhyThereAreNoLikelihoodRatioBounds) {
  const CliRun run = Analyze(kField, {"--distribution", "weibull3"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("gamma (locatia)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(analysis::kWeibull3NoLikelihoodRatio), std::string::npos) << run.out;
}

// Both directions of rank regression share gamma and give rho.
TEST(Weibull3Command, RankRegressionSharesGamma) {
  const CliRun rry = Analyze(kField, {"--distribution", "weibull3", "--json", "--method", "rry"});
  const CliRun rrx = Analyze(kField, {"--distribution", "weibull3", "--json", "--method", "rrx"});
  ASSERT_EQ(rry.exit_code, 0) << rry.err;
  ASSERT_EQ(rrx.exit_code, 0) << rrx.err;
  const Json y = Json::parse(rry.out), x = Json::parse(rrx.out);
  EXPECT_EQ(y["method"], "rry");
  EXPECT_EQ(y["parameters"]["gamma"], x["parameters"]["gamma"]);
  EXPECT_NE(y["parameters"]["beta"], x["parameters"]["beta"]);
  EXPECT_TRUE(y["rho"].is_number());
  EXPECT_TRUE(y["covariance"].is_null());
}

struct Refusal {
  const char* name;
  const char* csv;
  std::vector<std::string> options;
  const char* reason_start;
};
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class Weibull3Refuses : public ::testing::TestWithParam<Refusal> {};

// Exit 3, the reason on one line of stderr, nothing on stdout, no file.
TEST_P(Weibull3Refuses, WithExitThreeAndItsReason) {
  CliFolder folder;
  folder.Write("data.csv", GetParam().csv);
  std::vector<std::string> args{"data.csv", "--distribution", "weibull3"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  for (const bool plot : {false, true}) {
    std::vector<std::string> command = args;
    command.insert(command.begin(), plot ? "plot" : "analyze");
    if (plot) command.insert(command.end(), {"--out", "chart.png"});
    const CliRun run = folder.Run(command);
    EXPECT_EQ(run.exit_code, 3) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err.rfind(std::string("fiabilitate-cli: data.csv: ") + GetParam().reason_start, 0), 0u)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data.csv"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Data, Weibull3Refuses,
    ::testing::Values(
        Refusal{"rising_to_first_failure", kBearings, {}, analysis::kWeibull3RisesToFirstFailure},
        Refusal{"intervals", kIntervals, {}, analysis::kWeibull3Intervals},
        Refusal{"rank_regression_of_intervals",
                kIntervals,
                {"--method", "rry"},
                "Datele cu intervale se analizeaza numai prin verosimilitate maxima"}),
    [](const auto& info) { return std::string(info.param.name); });

// With every family, a weibull3 that cannot be fitted is only listed as
// refused; one that can takes its place by AICc.
TEST(Weibull3Command, AllListsItAsFittedOrRefused) {
  const CliRun refused = Analyze(kBearings, {"--distribution", "all", "--json"});
  ASSERT_EQ(refused.exit_code, 0) << refused.err;
  const Json without = Json::parse(refused.out);
  for (const Json& fit : without["fits"]) EXPECT_NE(fit["distribution"], "weibull3");
  const auto listed = std::find_if(without["refused"].begin(), without["refused"].end(),
                                   [](const Json& r) { return r["distribution"] == "weibull3"; });
  ASSERT_NE(listed, without["refused"].end());
  EXPECT_EQ((*listed)["reason"].get<std::string>().rfind(analysis::kWeibull3RisesToFirstFailure, 0),
            0u);

  const CliRun fitted = Analyze(kField, {"--distribution", "all", "--json"});
  ASSERT_EQ(fitted.exit_code, 0) << fitted.err;
  const Json with = Json::parse(fitted.out);
  int found = 0;
  double previous = -INFINITY;
  for (const Json& fit : with["fits"]) {
    if (fit["distribution"] == "weibull3") ++found;
    if (!fit["aicc"].is_number()) continue;
    EXPECT_GE(fit["aicc"].get<double>(), previous);
    previous = fit["aicc"].get<double>();
  }
  EXPECT_EQ(found, 1);
  for (const Json& r : with["refused"]) EXPECT_NE(r["distribution"], "weibull3");
}

}  // namespace
}  // namespace fiab
