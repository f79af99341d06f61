#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "companion/cli_run.h"

namespace fiab::testing {
namespace {

// One row of a file as the likelihood sees it: an exact failure, a
// suspension, a failure at or before `end` (left-censored), a failure in
// (start, end], each of `count` units, observed from `entry` on.
struct Observed {
  enum Kind { kExact, kSuspended, kLeft, kInterval } kind;
  double start, end;
  double count = 1;
  double entry = 0;
};

// A two-parameter life law by its survival R and density f at t.
struct Law {
  const char* first;  // the parameters' JSON names
  const char* second;
  std::function<double(double, double, double)> log_survival, log_density;
};

const Law kWeibull{
    "beta", "eta", [](double t, double beta, double eta) { return -std::pow(t / eta, beta); },
    [](double t, double beta, double eta) {
      return std::log(beta / eta) + (beta - 1) * std::log(t / eta) - std::pow(t / eta, beta);
    }};
const Law kLognormal{
    "mu", "sigma",
    [](double t, double mu, double sigma) {
      return std::log(0.5 * std::erfc((std::log(t) - mu) / sigma / std::sqrt(2.0)));
    },
    [](double t, double mu, double sigma) {
      const double z = (std::log(t) - mu) / sigma;
      return -0.5 * z * z - std::log(t * sigma * std::sqrt(2 * M_PI));
    }};

// The log-likelihood written out from its definition: ln f for an exact
// failure, ln R for a suspension, ln F(end) for a left-censored unit,
// ln(F(end) - F(start)) for an interval, each conditional on survival to
// the unit's entry (minus ln R(entry)).
double LogLikelihood(const Law& law, const std::vector<Observed>& rows, double p, double q) {
  const auto F = [&](double t) { return -std::expm1(law.log_survival(t, p, q)); };
  double sum = 0;
  for (const Observed& row : rows) {
    double term = 0;
    switch (row.kind) {
      case Observed::kExact:
        term = law.log_density(row.end, p, q);
        break;
      case Observed::kSuspended:
        term = law.log_survival(row.end, p, q);
        break;
      case Observed::kLeft:
        term = std::log(F(row.end));
        break;
      case Observed::kInterval:
        term = std::log(F(row.end) - F(row.start));
        break;
    }
    sum += row.count * (term - (row.entry > 0 ? law.log_survival(row.entry, p, q) : 0));
  }
  return sum;
}

nlohmann::json AnalyzeJson(const std::string& csv, const std::vector<std::string>& options = {}) {
  CliFolder folder;
  folder.Write("data.csv", csv);
  std::vector<std::string> args{"analyze", "data.csv", "--json"};
  args.insert(args.end(), options.begin(), options.end());
  const CliRun run = folder.Run(args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.exit_code == 0 ? nlohmann::json::parse(run.out) : nlohmann::json{};
}

// The fit's lnL is the hand-written one at its parameters, and no point a
// little away from them in any direction has a larger one.
void ExpectMaximumOfTheReference(const Law& law, const nlohmann::json& fit,
                                 const std::vector<Observed>& rows) {
  const double p = fit[law.first], q = fit[law.second];
  const double at_fit = LogLikelihood(law, rows, p, q);
  EXPECT_NEAR(fit["loglik"].get<double>(), at_fit, 1e-9 * std::fabs(at_fit));
  for (const double step : {1e-3, 1e-5}) {
    for (const auto& [dp, dq] : std::vector<std::pair<double, double>>{
             {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
      SCOPED_TRACE(::testing::Message() << step << " " << dp << " " << dq);
      EXPECT_LE(LogLikelihood(law, rows, p * (1 + dp * step), q * (1 + dq * step)),
                at_fit + 1e-12 * std::fabs(at_fit));
    }
  }
}

TEST(AnalyzeMixedObservations, FitsExactRightLeftAndIntervalUnitsOfOneFile) {
  const std::string csv =
      "start,end,count\n"
      ",100,2\n"     // failed by 100
      "0,80,1\n"     // failed in (0, 80]
      "100,200,3\n"  // failed in (100, 200]
      "150,150,1\n"  // failed at 150
      "220,220,2\n"
      "250,400,2\n"
      "500,500,1\n"
      "300,,4\n";  // still working at 300
  const std::vector<Observed> rows{
      {Observed::kLeft, 0, 100, 2},       {Observed::kInterval, 0, 80, 1},
      {Observed::kInterval, 100, 200, 3}, {Observed::kExact, 0, 150, 1},
      {Observed::kExact, 0, 220, 2},      {Observed::kInterval, 250, 400, 2},
      {Observed::kExact, 0, 500, 1},      {Observed::kSuspended, 0, 300, 4},
  };
  const nlohmann::json fit = AnalyzeJson(csv);
  ASSERT_FALSE(fit.is_null());
  EXPECT_EQ(fit["units"], 16);
  EXPECT_EQ(fit["failures"], 12);
  EXPECT_EQ(fit["suspensions"], 4);
  EXPECT_EQ(fit["interval_censored"], 8);
  ExpectMaximumOfTheReference(kWeibull, fit, rows);
  ExpectMaximumOfTheReference(kLognormal, AnalyzeJson(csv, {"--distribution", "lognormal"}), rows);
}

TEST(AnalyzeDelayedEntry, MaximisesTheLikelihoodConditionalOnSurvivalToEntry) {
  const std::string csv =
      "time,state,count,entry\n"
      "120,F,1,50\n"
      "180,F,2,\n"
      "200,S,1,100\n"
      "250,F,1,150\n"
      "300,F,1,0\n"
      "320,S,2,200\n"
      "400,F,1,100\n"
      "450,F,1,300\n"
      "500,S,1,\n"
      "610,F,1,400\n"
      "700,F,1,0\n";
  const std::vector<Observed> rows{
      {Observed::kExact, 0, 120, 1, 50},      {Observed::kExact, 0, 180, 2, 0},
      {Observed::kSuspended, 0, 200, 1, 100}, {Observed::kExact, 0, 250, 1, 150},
      {Observed::kExact, 0, 300, 1, 0},       {Observed::kSuspended, 0, 320, 2, 200},
      {Observed::kExact, 0, 400, 1, 100},     {Observed::kExact, 0, 450, 1, 300},
      {Observed::kSuspended, 0, 500, 1, 0},   {Observed::kExact, 0, 610, 1, 400},
      {Observed::kExact, 0, 700, 1, 0},
  };
  const nlohmann::json fit = AnalyzeJson(csv);
  ASSERT_FALSE(fit.is_null());
  EXPECT_EQ(fit["units"], 13);
  EXPECT_EQ(fit["failures"], 9);
  ExpectMaximumOfTheReference(kWeibull, fit, rows);
  ExpectMaximumOfTheReference(kLognormal, AnalyzeJson(csv, {"--distribution", "lognormal"}), rows);
  // The mode and stress columns change nothing in the fit.
  std::string labelled = "time,state,count,entry,mode,stress\n";
  for (std::size_t at = csv.find('\n') + 1; at < csv.size();) {
    const std::size_t end = csv.find('\n', at);
    labelled += csv.substr(at, end - at) + ",uzura,350\n";
    at = end + 1;
  }
  EXPECT_EQ(AnalyzeJson(labelled), fit);
  // The exponential's theta: the time each unit was seen working, from its
  // entry on, over the failures.
  double seen = 0, failures = 0;
  for (const Observed& row : rows) {
    seen += row.count * (row.end - row.entry);
    if (row.kind == Observed::kExact) failures += row.count;
  }
  const nlohmann::json exponential = AnalyzeJson(csv, {"--distribution", "exponential"});
  EXPECT_NEAR(exponential["theta"].get<double>(), seen / failures, 1e-12 * seen / failures);
}

TEST(SurvivalDelayedEntry, CountsEachUnitAtRiskFromItsEntry) {
  CliFolder folder;
  folder.Write("data.csv", "time,state,entry\n2,F,\n5,F,3\n8,F,5\n6,S,0\n9,S,3\n");
  const CliRun run = folder.Run({"survival", "data.csv", "--json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json survival = nlohmann::json::parse(run.out);
  std::vector<int> at_risk;
  for (const nlohmann::json& row : survival["rows"]) {
    at_risk.push_back(row["at_risk"]);
  }
  EXPECT_EQ(at_risk, (std::vector<int>{2, 3, 2}));
}

TEST(AnalyzePoints, NoneLeavesThePlotPointsOutAndAllKeepsThem) {
  const std::string csv = "time\n10\n20\n35\n50\n";
  const nlohmann::json all = AnalyzeJson(csv, {"--points", "all"});
  ASSERT_TRUE(all["points"].is_array());
  EXPECT_EQ(all["points"].size(), 4u);
  EXPECT_EQ(AnalyzeJson(csv), all);
  nlohmann::json none = AnalyzeJson(csv, {"--points", "none"});
  EXPECT_TRUE(none.contains("points"));
  EXPECT_TRUE(none["points"].is_null());
  none["points"] = all["points"];
  EXPECT_EQ(none, all);
  const nlohmann::json every = AnalyzeJson(csv, {"--distribution", "all", "--points", "none"});
  for (const nlohmann::json& fit : every["fits"]) EXPECT_TRUE(fit["points"].is_null());
}

// A unit that cannot have been observed so: one line naming the line and
// column, exit 2, nothing on stdout and no file written.
struct RefusedData {
  const char* name;
  std::string csv;
  std::string line;
};

void PrintTo(const RefusedData& c, std::ostream* os) { *os << c.name; }

class AnalyzeRefusesData : public ::testing::TestWithParam<RefusedData> {};

TEST_P(AnalyzeRefusesData, WithOneLineAndExitTwo) {
  const RefusedData& c = GetParam();
  CliFolder folder;
  folder.Write("data.csv", c.csv);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"analyze", "data.csv", "--json"},
        std::vector<std::string>{"plot", "data.csv", "--out", "chart.svg"}}) {
    const CliRun run = folder.Run(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, "fiabilitate-cli: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data.csv"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Observations, AnalyzeRefusesData,
    ::testing::Values(
        RefusedData{"entry_at_the_time", "time,state,entry\n10,F,2\n20,F,20\n",
                    "data.csv, linia 3, coloana 3: intrarea 20 nu este inainte de timpul "
                    "unitatii 20"},
        RefusedData{"interval_start_after_end", "start,end,count\n0,10,1\n30,20,1\n",
                    "data.csv, linia 3, coloana 2: sfarsitul intervalului nu este dupa "
                    "inceputul lui"},
        RefusedData{"left_censored_at_zero", "start,end,count\n,10,1\n,0,2\n",
                    "data.csv, linia 3, coloana 2: o unitate defectata pana la sfarsit "
                    "(inceputul gol) are sfarsitul 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::testing
