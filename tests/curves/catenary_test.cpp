#include "curves/catenary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The depth at half-span w, computed the way the search computes it.
double DepthAt(double a, double w) { return std::cosh(w / a) * a - a; }

TEST(CatenaryTest, ParameterSolvesTheDepthAndReturnsTheFlatterEnd) {
  struct Case {
    const char* what;
    double w, d;
    double expected, tolerance;
    double bracketLow, bracketHigh;  // the powers of two the search stops between
  };
  const Case cases[] = {
      {"L 200 / D 20: eight doublings", 100, 20, 253.265, 0.001, 128, 256},
      {"L 2000 / D 1000: ten doublings", 1000, 1000, 618.759, 0.001, 512, 1024},
      {"L 2 / D 1000: four halvings", 1, 1000, 0.10108, 0.00001, 0.0625, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double a = CatenaryParameter(c.w, c.d);
    EXPECT_NEAR(a, c.expected, c.tolerance);
    EXPECT_GT(a, c.bracketLow);
    EXPECT_LE(a, c.bracketHigh);
    // The upper end of the bracket: its depth does not exceed d.
    EXPECT_LE(DepthAt(a, c.w), c.d);
    EXPECT_NEAR(DepthAt(a, c.w), c.d, 1e-9 * c.d);
  }
}

TEST(CatenaryTest, DepthOfTheStartParameterReturnsExactlyOne) {
  const double w = 1.5;
  EXPECT_EQ(CatenaryParameter(w, DepthAt(1.0, w)), 1.0);
  EXPECT_EQ(LastCatenaryEvaluations(), 1);
}

TEST(CatenaryTest, SizesWithoutACatenaryEndWithTheirKnownResults) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double w, d;
    double expected;
  };
  const Case cases[] = {
      {"depth 0: doubles until the depth rounds to 0", 100, 0, std::ldexp(1.0, 33)},
      {"negative depth: doubles until the parameter overflows", 100, -1, inf},
      {"half-span 0: halves until the parameter underflows", 0, 1,
       std::numeric_limits<double>::denorm_min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CatenaryParameter(c.w, c.d), c.expected);
    // Ended by its own rules, not by the evaluation cap.
    EXPECT_LT(LastCatenaryEvaluations(), kMaxDepthEvaluations);
  }
}

TEST(CatenaryTest, NonFiniteInputsEndAtOnce) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inputs[][2] = {{100, nan}, {nan, 20}, {100, inf}, {inf, 20}, {100, -inf}};
  for (const auto& in : inputs) {
    EXPECT_TRUE(std::isnan(CatenaryParameter(in[0], in[1]))) << in[0] << " " << in[1];
    EXPECT_EQ(LastCatenaryEvaluations(), 0);
  }
}

// Where 1e-12 cannot be met in doubles, the bisection runs until its ends are
// neighbouring doubles: the end below is still too deep, the one returned not.
TEST(CatenaryTest, UnreachableToleranceEndsAtNeighbouringDoubles) {
  struct Case {
    const char* what;
    double w, d;
  };
  const Case cases[] = {
      {"depth 8192: neighbouring depths lie 1.8e-12 apart", 100, 8192},
      {"very flat: L 500 / D 0.03, rounding noise above 1e-12", 250, 0.03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double a = CatenaryParameter(c.w, c.d);
    // Bracketing plus one bisection of a factor two down to one double.
    EXPECT_LT(LastCatenaryEvaluations(), 100);
    EXPECT_LE(DepthAt(a, c.w), c.d);
    EXPECT_GT(DepthAt(std::nextafter(a, 0.0), c.w), c.d);
    EXPECT_NEAR(DepthAt(a, c.w), c.d, 1e-6 * c.d);
  }
}

TEST(CatenaryTest, ExtremeInputsEndBeforeTheEvaluationCap) {
  const double inputs[][2] = {{100, 1e-300}, {100, 1e300},   {1e-300, 1e300},
                              {1e300, 1},    {1e300, 1e300}, {1e-300, 1e-300}};
  for (const auto& in : inputs) {
    const double a = CatenaryParameter(in[0], in[1]);
    EXPECT_FALSE(std::isnan(a)) << in[0] << " " << in[1];
    EXPECT_LT(LastCatenaryEvaluations(), kMaxDepthEvaluations) << in[0] << " " << in[1];
  }
}

TEST(CatenaryTest, ScaleFactorsApplyToThePointOnly) {
  // The parameter depends on the span and depth only: it takes no scale.
  const double a = CatenaryParameter(100, 20);
  for (const Scale s : {Scale{1, 1}, Scale{2, 0.5}}) {
    double middle[2], left[2], right[2];
    CatenaryPoint(a, 0, s, middle);
    CatenaryPoint(a, -100, s, left);
    CatenaryPoint(a, 100, s, right);
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[1], 0);
    EXPECT_EQ(left[0], -100 * s.width);
    EXPECT_EQ(right[0], 100 * s.width);
    EXPECT_NEAR(left[1], 20 * s.height, 1e-9);
    EXPECT_EQ(left[1], right[1]);
  }
}

}  // namespace
