/*
 * Checks the circle geometry against exact doubles, first as a whole and then function by
 * function. The table's cases go through the globals: the test stores Task, calls
 * ComputeExpectedLength and reads ExpectedLength. IntersectLineWithCircle and InsideCircle also
 * work on Task, so it must be set before they are called, while SolveQuadratic gets everything as
 * arguments.
 */
#include "checker/geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "checker/checker_state.h"
#include "support/test_names.h"

namespace {

struct Case {
  const char* name;
  // The segment's two ends, the circle's centre, then the radius.
  TaskInput task;
  double expectedLength;
};

// Lengths are compared bit for bit: each one depends on where the computation rounds to double.
const Case cases[] = {
    {"one end inside, the other moved to the circle", {{0, 0}, {3, 0}, {0, 0}, 1}, 1.0},
    {"chord whose second root rounds below its exact value",
     {{-3, 0}, {3, 0}, {0, 0}, 1},
     std::bit_cast<double>(std::uint64_t{0x3FFFFFFFFFFFFFFF})},  // 2 - 2^-52, not 2
    {"chord with exact roots", {{-2, 0}, {2, 0}, {0, 0}, 1}, 2.0},
    {"both ends outside on the same side", {{2, 0}, {3, 0}, {0, 0}, 1}, 0.0},
    {"line touching the circle", {{-1, 1}, {1, 1}, {0, 0}, 1}, 0.0},
    {"a point inside gives no segment", {{1, 1}, {1, 1}, {0, 0}, 5}, 0.0},
    {"a segment too short for its squared length", {{0, 0}, {1e-200, 0}, {0, 0}, 1}, 0.0},
    {"both ends on the circle count as inside", {{-5, 0}, {5, 0}, {0, 0}, 5}, 10.0},
    {"a negative radius contains no point", {{0, 0}, {3, 0}, {0, 0}, -1}, 0.0},
    {"whole segment inside",
     {{0.5, 0.25}, {-0.5, -0.25}, {0, 0}, 1},
     std::bit_cast<double>(std::uint64_t{0x3FF1E3779B97F4A8})},  // sqrt(1.25)
    {"segment three times the radius", {{0, 0}, {300, 0}, {0, 0}, 100}, 100.0},
};

class ExpectedLengthTest : public testing::TestWithParam<Case> {};

TEST_P(ExpectedLengthTest, IsRoundedAtTheStoredPlaces) {
  const Case& c = GetParam();
  Task = c.task;
  // No case expects -1, so a computation that stores nothing fails instead of passing on the 0 of
  // an earlier case.
  ExpectedLength = -1;
  ComputeExpectedLength();
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ExpectedLength),
            std::bit_cast<std::uint64_t>(c.expectedLength))
      << c.name << ": got " << ExpectedLength;
}

INSTANTIATE_TEST_SUITE_P(Geometry, ExpectedLengthTest, testing::ValuesIn(cases), NameOfCase());

TEST(SolveQuadratic, GivesOrderedRootsOrNone) {
  double t1 = 7, t2 = 7;
  EXPECT_FALSE(SolveQuadratic(0, 1, 1, t1, t2));
  EXPECT_FALSE(SolveQuadratic(-0.0, 1, 1, t1, t2));
  EXPECT_FALSE(SolveQuadratic(1, 0, 1, t1, t2));  // D below zero
  EXPECT_EQ(t1, 7);                               // roots untouched without roots
  // D is 0 + 4 * 9 = 36, so the roots are -6/18 and 6/18, the lesser first.
  ASSERT_TRUE(SolveQuadratic(9, 0, -1, t1, t2));
  EXPECT_EQ(t1, -1.0 / 3);
  EXPECT_EQ(t2, 1.0 / 3);
  ASSERT_TRUE(SolveQuadratic(1, -2, 1, t1, t2));  // D equal to zero: one double root
  EXPECT_EQ(t1, 1);
  EXPECT_EQ(t2, 1);
}

TEST(IntersectLineWithCircle, FindsTheRoundedIntersectionPoints) {
  Task = {{-3, 0}, {3, 0}, {0, 0}, 1};
  Point Q1{}, Q2{};
  ASSERT_TRUE(IntersectLineWithCircle(Q1, Q2));
  EXPECT_EQ(Q1.x, -1);
  // On the line x = -3 + 6t this point has t = 2/3, whose nearest double is too small by a third
  // of 2^-53; six times that is the 2^-52 missing here.
  EXPECT_EQ(Q2.x, std::bit_cast<double>(std::uint64_t{0x3FEFFFFFFFFFFFFE}));  // 1 - 2^-52
  EXPECT_EQ(Q1.y, 0);
  EXPECT_EQ(Q2.y, 0);
}

TEST(InsideCircle, CountsTheBoundaryAsInside) {
  Task = {{0, 0}, {0, 0}, {1, 1}, 5};
  // On the boundary exactly: 3 and 4 away from the centre, and 9 + 16 = 25 is the radius squared.
  EXPECT_TRUE(InsideCircle({4, 5}));
  EXPECT_TRUE(InsideCircle({1, 1}));
  // This x is the next double above 4, so the test leaves no room for a tolerance.
  EXPECT_FALSE(InsideCircle({4.000000000000001, 5}));
}

}  // namespace
