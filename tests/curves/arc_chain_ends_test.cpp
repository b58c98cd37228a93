// An arc chain's end directions and its cut at the line y = 0, where an
// arch's ring lines meet their springing line.
#include "curves/arc_chain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPiTest = std::acos(-1.0);

void ExpectPoint(const Arc& arc, double t, double x, double y) {
  double p[2];
  ArcPoint(arc, t, p);
  EXPECT_NEAR(p[0], x, 1e-9);
  EXPECT_NEAR(p[1], y, 1e-9);
}

TEST(ArcChainEnds, DirectionsOfTravelAtBothEnds) {
  // A semicircle run clockwise from its left end leaves straight up and
  // comes down straight; one run counter-clockwise from its right end
  // leaves up too and comes in downward on the left.
  const ArcChain clockwise{{{0, 0, 10, kPiTest, -kPiTest}}};
  const ArcChain counter{{{0, 0, 10, 0, kPiTest}}};
  double start[2], end[2];
  ASSERT_TRUE(ArcChainEndDirections(clockwise, start, end));
  EXPECT_NEAR(start[0], 0, 1e-12);
  EXPECT_NEAR(start[1], 1, 1e-12);
  EXPECT_NEAR(end[0], 0, 1e-12);
  EXPECT_NEAR(end[1], -1, 1e-12);
  ASSERT_TRUE(ArcChainEndDirections(counter, start, end));
  EXPECT_NEAR(start[1], 1, 1e-12);
  EXPECT_NEAR(end[1], -1, 1e-12);
  EXPECT_FALSE(ArcChainEndDirections(ArcChain{}, start, end));
}

// The inner line, 40 deep, of a segmental arch 1000 wide and 250 high
// (radius 625 about (0, -375)) starts and ends 24 below its springing line:
// cut from both ends it runs between x = -+sqrt(585^2 - 375^2) on y = 0.
TEST(ArcChainEnds, AnArcIsCutWhereItFirstReachesZero) {
  const double springing = std::atan2(375.0, -500.0);
  // Clockwise from the left springing's angle to the right one's.
  ArcChain chain{{{0, -375, 585, springing, (kPiTest - springing) - springing}}};
  ExpectPoint(chain.arcs[0], 0, -585 * 0.8, -375 + 585 * 0.6);
  ASSERT_TRUE(CutArcChainAtZero(false, &chain));
  ASSERT_TRUE(CutArcChainAtZero(true, &chain));
  ASSERT_EQ(chain.arcs.size(), 1u);
  const double foot = std::sqrt(585.0 * 585 - 375.0 * 375);
  ExpectPoint(chain.arcs[0], 0, -foot, 0);
  ExpectPoint(chain.arcs[0], 1, foot, 0);
  EXPECT_EQ(chain.arcs[0].radius, 585);
}

// An arc wholly below the line goes before the arc that reaches it; a chain
// that never reaches it stays as it was.
TEST(ArcChainEnds, ArcsBeforeTheCrossingAreDropped) {
  ArcChain chain{{{0, -10, 5, -kPiTest / 2, kPiTest / 2}, {-15, -10, 20, 0, kPiTest / 2}}};
  ExpectPoint(chain.arcs[0], 1, 5, -10);
  ASSERT_TRUE(CutArcChainAtZero(false, &chain));
  ASSERT_EQ(chain.arcs.size(), 1u);
  EXPECT_EQ(chain.arcs[0].cx, -15);
  ExpectPoint(chain.arcs[0], 0, -15 + 20 * std::cos(kPiTest / 6), 0);
  EXPECT_NEAR(chain.arcs[0].sweep, kPiTest / 3, 1e-12);
  ArcChain below{{{0, -10, 5, 0, kPiTest}}};
  EXPECT_FALSE(CutArcChainAtZero(true, &below));
  EXPECT_EQ(below.arcs[0].sweep, kPiTest);
}

}  // namespace
