#include "curves/trochoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The arch of the start values: 200 wide, 20 high (R about 31.831, r = 10).
const double kR = TrochoidR(200);
const double kr = Trochoidr(20);

const Scale kUnscaled;

// x of the curve at parameter t, in long double, independent of the code under test.
long double ExactX(long double R, long double r, long double t) { return R * t + r * std::sin(t); }

// The parameter at which the (monotonic, r < R) curve reaches x, by bisection.
long double ParameterAt(double R, double r, double x) {
  long double lo = -4, hi = 4;
  for (int i = 0; i < 100; ++i) {
    const long double mid = (lo + hi) / 2;
    (ExactX(R, r, mid) < x ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TEST(TrochoidTest, PointsAtTopAndFeet) {
  struct Case {
    const char* what;
    Scale scale;
  };
  const Case cases[] = {
      {"unscaled", {1.0, 1.0}},
      {"scaled x only: x doubles, y stays", {2.0, 1.0}},
      {"scaled both, by different factors", {0.5, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double sx = c.scale.width, sy = c.scale.height;
    double top[2], left[2], right[2];
    TrochoidPoint(kR, kr, 0, c.scale, top);
    TrochoidPoint(kR, kr, -kPi, c.scale, left);
    TrochoidPoint(kR, kr, kPi, c.scale, right);
    // The phase constant is about 2e-10 above pi/2, so the top is not at 0.
    EXPECT_GT(top[0], 0);
    EXPECT_LT(top[0], 1e-9 * kr * sx);
    EXPECT_DOUBLE_EQ(top[1], 2 * kr * sy);
    EXPECT_NEAR(left[0], -100 * sx, 1e-6);
    EXPECT_NEAR(right[0], 100 * sx, 1e-6);
    EXPECT_NEAR(left[1], 0, 1e-9);
    EXPECT_NEAR(right[1], 0, 1e-9);
    EXPECT_GE(left[1], 0);
  }
}

TEST(TrochoidTest, SymmetricAboutTheMiddleAndMatchesTheRollingCircle) {
  // The phase constant's 2e-10 offset moves points by up to about 2e-10·r.
  const double tolerance = 1e-9 * kr;
  for (double t : {0.3, 1.0, 2.5, 4.0}) {
    double plus[2], minus[2];
    TrochoidPoint(kR, kr, t, kUnscaled, plus);
    TrochoidPoint(kR, kr, -t, kUnscaled, minus);
    EXPECT_NEAR(plus[0], -minus[0], tolerance) << t;
    EXPECT_NEAR(plus[1], minus[1], tolerance) << t;
    EXPECT_NEAR(plus[0], static_cast<double>(ExactX(kR, kr, t)), tolerance) << t;
    EXPECT_NEAR(plus[1], kr * (1 + std::cos(t)), tolerance) << t;
  }
}

TEST(TrochoidTest, FPlayfairFindsEveryTargetAcrossTheArch) {
  testing::internal::CaptureStderr();
  for (const Scale s : {Scale{1, 1}, Scale{2, 0.5}}) {
    for (int i = -100; i <= 100; ++i) {
      const double k = kPi * i / 100;
      double out[2];
      ASSERT_EQ(FPlayfair(kR, kr, k, s, out), 0) << k;
      // The tolerance is on the unscaled x; only the written point is scaled.
      EXPECT_NEAR(out[0], k * kR * s.width, 1e-6 * s.width) << k;
      const long double t = ParameterAt(kR, kr, k * kR);
      EXPECT_NEAR(out[1], static_cast<double>(kr * (1 + std::cos(t)) * s.height), 1e-6) << k;
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TrochoidTest, FPlayfairAtZeroIsTheTopOfTheArch) {
  double out[2];
  ASSERT_EQ(FPlayfair(kR, kr, 0, kUnscaled, out), 0);
  EXPECT_NEAR(out[0], 0, 1e-9 * kr);
  EXPECT_DOUBLE_EQ(out[1], 2 * kr);
}

TEST(TrochoidTest, FPlayfairFailuresWriteOneLineAndLeaveTheOutputAlone) {
  const std::string noBracket = "FPlayfair: numerical error.\n";
  struct Case {
    const char* what;
    double R, r, k;
    const std::string& message;
  };
  const std::string tooSlow = "Convergence too slow.\n";
  const Case cases[] = {
      {"height 0: the middle trial point is the target", kR, 0, 1.0, noBracket},
      {"width 0: divisions by R give NaN", 0, kr, 1.0, noBracket},
      {"r > R/2 near k = 2.07", kR, Trochoidr(33), 2.07, noBracket},
      {"r > R/2 near k = -2.07", kR, Trochoidr(33), -2.07, noBracket},
      {"looped curve r > R near k = 2.07", kR, Trochoidr(80), 2.07, noBracket},
      {"NaN target", kR, kr, std::nan(""), noBracket},
      {"infinite radius", INFINITY, kr, 1.0, noBracket},
      // Doubles near 3e11 lie 6e-5 apart, so x never comes within 1e-6.
      {"tolerance finer than the doubles", 1e12, 0.5, 0.3, tooSlow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double out[2] = {123.0, 456.0};
    testing::internal::CaptureStderr();
    const int result = FPlayfair(c.R, c.r, c.k, kUnscaled, out);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out[0], 123.0);
    EXPECT_EQ(out[1], 456.0);
  }
}

// FPlayfair's results one by one up to the first failure (its line is not
// kept), the reference for FPlayfairEach.
struct Found {
  std::vector<double> x, y;
};
Found OneByOne(double R, double r, const std::vector<double>& k, const Scale& scale) {
  Found found;
  testing::internal::CaptureStderr();
  for (double each : k) {
    double out[2];
    if (FPlayfair(R, r, each, scale, out) != 0) break;
    found.x.push_back(out[0]);
    found.y.push_back(out[1]);
  }
  testing::internal::GetCapturedStderr();
  return found;
}

TEST(TrochoidTest, FPlayfairEachGivesFPlayfairsPointsBitForBit) {
  const Scale scale{1.7, 0.3};
  std::vector<double> k;
  for (int i = -100; i <= 100; ++i) k.push_back(kPi * i / 100);
  for (const int count : {201, 200, 1}) {  // odd and even counts, and one alone
    SCOPED_TRACE(count);
    const std::vector<double> some(k.begin(), k.begin() + count);
    const Found expected = OneByOne(kR, kr, some, scale);
    ASSERT_EQ(expected.x.size(), some.size());
    std::vector<double> x(some.size(), -1), y(some.size(), -1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FPlayfairEach(kR, kr, count, some.data(), scale, x.data(), y.data()), count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(x, expected.x);
    EXPECT_EQ(y, expected.y);
    // The parameters may be overwritten by their own x.
    std::vector<double> inPlace = some;
    FPlayfairEach(kR, kr, count, inPlace.data(), scale, inPlace.data(), y.data());
    EXPECT_EQ(inPlace, expected.x);
  }
}

TEST(TrochoidTest, FPlayfairEachStopsAtTheFirstFailureWithItsLineOnly) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    double R, r;
    std::vector<double> k;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"the second of a pair fails", kR, kr, {0.1, 0.2, 0.3, nan, 0.5}, 3,
       "FPlayfair: numerical error.\n"},
      {"the first of a pair fails", kR, kr, {0.1, 0.2, nan, 0.4, 0.5}, 2,
       "FPlayfair: numerical error.\n"},
      {"the odd last one fails", kR, kr, {0.1, 0.2, nan}, 2, "FPlayfair: numerical error.\n"},
      // Doubles near 3e11 lie 6e-5 apart: the first search never meets the
      // tolerance, and the second's own failure is not reported.
      {"both of a pair fail", 1e12, 0.5, {0.3, nan}, 0, "Convergence too slow.\n"},
      {"nothing to find", kR, kr, {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Found expected = OneByOne(c.R, c.r, c.k, kUnscaled);
    const int count = static_cast<int>(c.k.size());
    std::vector<double> x(c.k.size(), -1), y(c.k.size(), -1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FPlayfairEach(c.R, c.r, count, c.k.data(), kUnscaled, x.data(), y.data()), c.result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    for (int i = 0; i < count; ++i) {
      if (i < c.result) {
        EXPECT_EQ(x[i], expected.x[i]) << i;
        EXPECT_EQ(y[i], expected.y[i]) << i;
      } else {
        EXPECT_EQ(x[i], -1) << i << ": nothing written from the failure on";
        EXPECT_EQ(y[i], -1) << i;
      }
    }
  }
}

}  // namespace
