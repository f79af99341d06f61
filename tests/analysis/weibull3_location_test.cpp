// The search over the location gamma with a preview: the criterion is
// scanned in full only where the preview does not settle the stretch, and
// the maximum found is the one of the full scan.
#include "analysis/weibull3_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>

namespace fiab::analysis {
namespace {

// A criterion given as f(s), f'(s) and f''(s) over s = ln distance, as
// terms in gamma = first - distance: d/dgamma = -(1/d) d/ds.
using OfS = std::function<void(double s, double& f, double& f1, double& f2)>;
LocationTerms TermsOf(const OfS& of_s, double distance) {
  double f, f1, f2;
  of_s(std::log(distance), f, f1, f2);
  return {f, -f1 / distance, (f2 - f1) / (distance * distance)};
}

// -slope s, with a bump of height `height` and width 1 at s = 2.3:
// between the grid's every-eighth points at s = 0 and 4.6 (for scale 1).
OfS Bumped(double slope, double height) {
  return [=](double s, double& f, double& f1, double& f2) {
    const double x = s - 2.3, bump = height * std::exp(-0.5 * x * x);
    f = -slope * s + bump;
    f1 = -slope - x * bump;
    f2 = (x * x - 1) * bump;
  };
}

struct Counted {
  OfS of_s;
  int calls = 0;
  LocationTerms operator()(double distance) {
    ++calls;
    return TermsOf(of_s, distance);
  }
};

LocationMaximum Search(Counted& scan, const OfS& terms,
                       const std::optional<LocationPreview>& preview) {
  return MaximizeOverLocation(
      std::ref(scan), [&](double distance) { return TermsOf(terms, distance); }, 1, preview);
}

// The preview lacks the bump: near it the two disagree and every point is
// scanned, so the bump's maximum is found as without a preview; far from
// it they agree, and fewer points are scanned.
TEST(LocationPreview, ScansInFullWhereItDisagrees) {
  Counted plain{Bumped(0.2, 1)}, previewed{Bumped(0.2, 1)};
  Counted bare{Bumped(0.2, 0)};
  const LocationMaximum full = Search(plain, Bumped(0.2, 1), std::nullopt);
  const LocationMaximum top = Search(previewed, Bumped(0.2, 1), LocationPreview{std::ref(bare), 1});
  ASSERT_EQ(full.end, LocationEnd::kInterior);
  ASSERT_EQ(top.end, LocationEnd::kInterior);
  EXPECT_NEAR(std::log(top.distance), std::log(full.distance), 1e-9);
  EXPECT_NEAR(std::log(top.distance), 2.1, 0.1);
  EXPECT_EQ(plain.calls, 41);
  EXPECT_LT(previewed.calls, 30);
  EXPECT_GE(previewed.calls, 6 + 7);  // every eighth point, and the bump's stretch
}

// A preview that agrees everywhere, at a tenth of the criterion's slopes:
// the stretches it settles are every one without its peak.
TEST(LocationPreview, SettlesWhereItAgrees) {
  Counted plain{Bumped(2, 10)}, previewed{Bumped(2, 10)};
  Counted tenth{[](double s, double& f, double& f1, double& f2) {
    Bumped(2, 10)(s, f, f1, f2);
    f /= 10, f1 /= 10, f2 /= 10;
  }};
  const LocationMaximum full = Search(plain, Bumped(2, 10), std::nullopt);
  const LocationMaximum top =
      Search(previewed, Bumped(2, 10), LocationPreview{std::ref(tenth), 10});
  ASSERT_EQ(top.end, LocationEnd::kInterior);
  EXPECT_NEAR(std::log(top.distance), std::log(full.distance), 1e-9);
  EXPECT_EQ(previewed.calls, 6 + 7);
}

// -e^(1.3 s), falling ever faster: no cubic through two points eight
// apart follows it, and none may stand for it.
void SteepeningFall(double s, double& f, double& f1, double& f2) {
  f = -std::exp(1.3 * s);
  f1 = 1.3 * f;
  f2 = 1.3 * f1;
}

// Where the criterion rises towards an end with no peak, the refusal's end
// and the point it names are the full scan's.
TEST(LocationPreview, KeepsTheEndItRisesTowards) {
  const OfS criteria[] = {Bumped(0.2, 0), Bumped(-0.2, 0), SteepeningFall};
  for (std::size_t i = 0; i < std::size(criteria); ++i) {
    Counted plain{criteria[i]}, previewed{criteria[i]}, preview{criteria[i]};
    const LocationMaximum full = Search(plain, criteria[i], std::nullopt);
    const LocationMaximum top =
        Search(previewed, criteria[i], LocationPreview{std::ref(preview), 1});
    EXPECT_EQ(top.end, full.end) << i;
    EXPECT_NE(top.end, LocationEnd::kInterior) << i;
    EXPECT_EQ(top.distance, full.distance) << i;
    EXPECT_LT(previewed.calls, plain.calls) << i;
  }
}

}  // namespace
}  // namespace fiab::analysis
