// The catenary arch's parameter search and its exact ends, over the whole
// range of sizes (the shared arch tests take it at a few sizes): a against
// its definition, the springing points and the crown exact, every point on
// y = H − a·(cosh(x/a) − 1) with a found independently.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "curves/catenary_arch.h"
#include "tests/curves/arch_truth.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Sizes {
  const char* what;
  double W, H;
};

// The ends of the ranges in mm and inches, and a kiln between them.
const Sizes kSizes[] = {
    {"a kiln 1200 wide and 1500 high", 1200, 1500},
    {"widest and lowest: nearly a parabola", 10000, 1},
    {"narrowest and tallest: nearly two straight legs", 1, 10000},
    {"smallest square", 1, 1},
    {"largest square", 10000, 10000},
    {"inches, narrowest and tallest", 0.04, 393.7},
    {"inches, widest and lowest", 393.7, 0.04},
};

TEST(CatenaryArchTest, ParameterMeetsItsDefinitionWithinItsBudget) {
  for (const Sizes& s : kSizes) {
    SCOPED_TRACE(s.what);
    const double a = CatenaryArchParameter(s.W, s.H);
    EXPECT_NEAR(a * CoshLessOne(s.W / 2 / a), s.H, 1e-12 * s.H);
    EXPECT_NEAR(a, TrueCatenaryParameter(s.W, s.H), 1e-12 * a);
    EXPECT_GT(LastCatenaryArchSteps(), 0);
    EXPECT_LE(LastCatenaryArchSteps(), 80) << "a bracket as narrow as it promises";
  }
}

TEST(CatenaryArchTest, SizesWithoutAnArchGiveNaN) {
  const Sizes cases[] = {
      {"no rise", 100, 0},      {"a negative rise", 100, -1}, {"no span", 0, 100},
      {"a NaN rise", 100, kNan}, {"an infinite span", kInf, 100},
      {"a ratio that overflows", 1e-300, 1e300},
  };
  for (const Sizes& c : cases) {
    EXPECT_TRUE(std::isnan(CatenaryArchParameter(c.W, c.H))) << c.what;
    EXPECT_LE(LastCatenaryArchSteps(), kMaxCatenaryArchSteps) << c.what;
    double p[2];
    CatenaryArchPoint(c.W, c.H, 0.5, Scale{}, p);
    EXPECT_FALSE(std::isfinite(p[0]) && std::isfinite(p[1])) << c.what;
  }
}

// The springing points and the crown are the sizes as typed, to the bit;
// every point between lies on the true catenary.
TEST(CatenaryArchTest, EndsAndCrownExactAndEveryPointOnTheCatenary) {
  for (const Sizes& s : kSizes) {
    SCOPED_TRACE(s.what);
    const double expected[3][2] = {{-s.W / 2, 0}, {0, s.H}, {s.W / 2, 0}};
    for (int i = 0; i < 3; ++i) {
      double p[2];
      CatenaryArchPoint(s.W, s.H, i - 1.0, Scale{}, p);
      EXPECT_EQ(p[0], expected[i][0]) << "u = " << i - 1;
      EXPECT_EQ(p[1], expected[i][1]) << "u = " << i - 1;
    }
    const double a = TrueCatenaryParameter(s.W, s.H);
    for (int k = -64; k <= 64; ++k) {
      double p[2];
      CatenaryArchPoint(s.W, s.H, k / 64.0, Scale{}, p);
      // Along the steep legs a rounding of x moves y by the slope.
      const double slope = std::fabs(std::sinh(p[0] / a));
      EXPECT_NEAR(p[1], s.H - a * CoshLessOne(p[0] / a), 1e-12 * (s.W + s.H) * (1 + slope))
          << "u = " << k / 64.0;
    }
  }
}

}  // namespace
