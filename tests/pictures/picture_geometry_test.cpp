// The part of the segment inside the circle as the picture highlights it, the gap of a segment
// that misses the circle, and the line seen from a point near what is drawn: exact where the
// task's numbers allow it, whatever their scale.

#include "pictures/picture_geometry.h"

#include <gtest/gtest.h>

#include "pictures/extended_values.h"
#include "support/test_names.h"

namespace {

// Tests the geometry on tasks from 1e-9 to 1e300 in size. InsidePart gives the stretch of the
// segment within the circle as two places along the line, and GapOf takes that result to find the
// space between segment and circle, if there is any. SeeLineFrom restates the line relative to a
// chosen base point, and its helpers then measure along it. Value turns the extended results into
// long double before they are compared.
struct InsideCase {
  const char* name;
  TaskInput task;
  // False differs from a length of 0: a tangent is present with length 0, a miss is absent.
  bool present;
  long double length;     // of the part inside
  long double tolerance;  // relative; 0: exact
};

const InsideCase insideCases[] = {
    {"chord through the centre", {{-3, 0}, {3, 0}, {0, 0}, 1}, true, 2, 0},
    {"one end at the centre", {{0, 0}, {3, 0}, {0, 0}, 1}, true, 1, 0},
    {"whole segment inside", {{0.6, 0.8}, {-0.6, -0.8}, {0, 0}, 1}, true, 2, 1e-18L},
    {"end point on the circle", {{1, 0}, {5, 0}, {0, 0}, 1}, true, 0, 0},
    {"line touching the circle", {{-1, 1}, {1, 1}, {0, 0}, 1}, true, 0, 0},
    {"line missing the circle", {{-1, 2}, {1, 2}, {0, 0}, 1}, false, 0, 0},
    {"both ends outside on one side", {{2, 0}, {3, 0}, {0, 0}, 1}, false, 0, 0},
    {"a point inside", {{1, 1}, {1, 1}, {0, 0}, 5}, true, 0, 0},
    {"a point outside", {{9, 9}, {9, 9}, {0, 0}, 5}, false, 0, 0},
    {"negative radius", {{0, 0}, {3, 0}, {0, 0}, -1}, false, 0, 0},
    {"radius zero on the segment", {{-1, 0}, {1, 0}, {0, 0}, 0}, true, 0, 0},
    {"long segment across a small circle", {{-1e8, 0}, {1e8, 0}, {0, 0}, 1}, true, 2, 0},
    {"diagonal at 1e300 through a circle of 1e-9",
     {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}, 1e-9},
     true,
     2e-9L,
     1e-18L},
    {"everything at 1e-9", {{0, 0}, {3e-9, 0}, {0, 0}, 1e-9}, true, 1e-9L, 1e-18L},
    {"skew chord of a small circle far from the origin",
     {{333118225, 751912389}, {782372394, -172110017}, {725692114, -55530467}, 1},
     true,
     1.975817934170901330604559L,
     1e-9L},
};

void PrintTo(const InsideCase& c, std::ostream* out) {
  *out << c.name;
}

class InsidePartTest : public testing::TestWithParam<InsideCase> {};

TEST_P(InsidePartTest, HasTheLengthOfThePartInside) {
  const InsideCase& c = GetParam();
  const SegmentPart part = InsidePart(c.task);
  ASSERT_EQ(part.present, c.present);
  if (!c.present) return;
  const long double length = Value(part.to - part.from);
  if (c.tolerance == 0) {
    EXPECT_EQ(length, c.length);
  } else {
    // EXPECT_NEAR takes doubles, so both lengths are rounded to double here, and a tolerance of
    // 1e-18, finer than the spacing of doubles, asks for the same double. The exact branch
    // compares the long doubles in full.
    EXPECT_NEAR(length, c.length, c.length * c.tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, InsidePartTest, testing::ValuesIn(insideCases), NameOfCase());

struct GapCase {
  const char* name;
  TaskInput task;
  bool present;
  long double width;  // relative tolerance 1e-9
  PlaneVector circlePoint;
};

// Widths such as (1 + 1e-12) - 1.0L are taken from the same rounded sum as the task. Doubles just
// above 1 lie 2.2e-16 apart, so a plain 1e-12 could be off by about 1e-4 of itself, far beyond the
// tolerance of 1e-9. For the segment ending at (-3, -4), the distance is 5 and the radius 4: width
// 1, circle point 4/5 of the end point.
const GapCase gapCases[] = {
    {"line passing just outside",
     {{-1, 1 + 1e-10}, {1, 1 + 1e-10}, {0, 0}, 1},
     true,
     (1 + 1e-10) - 1.0L,
     {0, 1}},
    {"line far outside", {{-1, 3}, {1, 3}, {0, 0}, 1}, true, 2, {0, 1}},
    {"end point just short of the circle",
     {{1 + 1e-12, 0}, {3, 0}, {0, 0}, 1},
     true,
     (1 + 1e-12) - 1.0L,
     {1, 0}},
    {"segment towards the centre ending short",
     {{-6, -8}, {-3, -4}, {0, 0}, 4},
     true,
     1,
     {-2.4, -3.2}},
    {"a point outside", {{0, 5}, {0, 5}, {0, 0}, 2}, true, 3, {0, 2}},
    {"radius zero", {{1, -1}, {1, 1}, {0, 0}, 0}, true, 1, {0, 0}},
    {"crossing", {{-3, 0}, {3, 0}, {0, 0}, 1}, false, 0, {0, 0}},
    {"touching", {{-1, 1}, {1, 1}, {0, 0}, 1}, false, 0, {0, 0}},
    {"negative radius", {{-1, 3}, {1, 3}, {0, 0}, -1}, false, 0, {0, 0}},
};

void PrintTo(const GapCase& c, std::ostream* out) {
  *out << c.name;
}

class GapTest : public testing::TestWithParam<GapCase> {};

TEST_P(GapTest, IsBetweenTheNearestPointsOfSegmentAndCircle) {
  const GapCase& c = GetParam();
  // A negative radius has neither a part nor a gap, so a missing part does not by itself mean a
  // gap.
  const GapToCircle gap = GapOf(c.task, InsidePart(c.task));
  ASSERT_EQ(gap.present, c.present);
  if (!c.present) return;
  EXPECT_NEAR(Value(gap.width), c.width, c.width * 1e-9L);
  EXPECT_NEAR(Value(gap.circlePoint.x), Value(c.circlePoint.x), 1e-15L);
  EXPECT_NEAR(Value(gap.circlePoint.y), Value(c.circlePoint.y), 1e-15L);
  // The segment's point lies the gap's width beyond the circle's, seen from the centre.
  const PlaneVector across = {gap.segmentPoint.x - gap.circlePoint.x,
                              gap.segmentPoint.y - gap.circlePoint.y};
  // Looser than the check of the width, because subtracting two nearby points loses digits:
  // extended reals near 1 lie about 1e-19 apart, which is 1e-7 of a gap of 1e-12.
  EXPECT_NEAR(Value(LengthOf(across)), c.width, c.width * 1e-6L);
}

INSTANTIATE_TEST_SUITE_P(Tasks, GapTest, testing::ValuesIn(gapCases), NameOfCase());

TEST(LineFromBase, FootOfAFarDiagonalLineIsExact) {
  // Each end point lies 1.4e300 away; the line passes exactly through the base.
  const TaskInput task = {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}, 1e-9};
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  EXPECT_EQ(Value(line.foot.x), 0);
  EXPECT_EQ(Value(line.foot.y), 0);
  EXPECT_EQ(Value(line.footParameter), 0.5L);
  // A place 1e-9 along the line from the foot keeps its size.
  const PlaneVector nearFoot = PointAtDistance(line, 1e-9);
  EXPECT_NEAR(Value(nearFoot.x), 1e-9L / 1.4142135623730950488L, 1e-27L);
  EXPECT_NEAR(Value(nearFoot.y), Value(nearFoot.x), 1e-27L);
}

TEST(LineFromBase, FootIsTheNearestPointOfTheLine) {
  const TaskInput task = {{0, 2}, {4, 2}, {1, 0}, 1};
  // The foot is given relative to the base: (1, 2) in the plane becomes (0, 2). The parameter runs
  // from 0 at P1 to 1 at P2, so x = 1 on a segment from 0 to 4 is 0.25, and P2 lies 3 beyond the
  // foot.
  const LineFromBase line = SeeLineFrom(task, {1, 0});
  EXPECT_EQ(Value(line.foot.x), 0);
  EXPECT_EQ(Value(line.foot.y), 2);
  EXPECT_EQ(Value(line.footParameter), 0.25L);
  EXPECT_EQ(Value(DistanceAtParameter(line, 1)), 3);
  // Measured from P1's foot (P1 itself), the same place lies one unit further.
  const LineFromBase fromP1 = SeeLineFrom(task, task.P1);
  EXPECT_EQ(Value(MeasureFrom(fromP1, line, 3)), 4);
}

TEST(LineFromBase, SegmentOfASinglePointHasNoDirection) {
  const TaskInput task = {{2, 3}, {2, 3}, {0, 0}, 1};
  // With no direction to follow, the foot is the point itself less the base, (2, 3) - (1, 1) = (1,
  // 2), and a distance of 5 does not move it.
  const LineFromBase line = SeeLineFrom(task, {1, 1});
  EXPECT_TRUE(line.isPoint);
  EXPECT_EQ(Value(line.foot.x), 1);
  EXPECT_EQ(Value(line.foot.y), 2);
  EXPECT_EQ(Value(PointAtDistance(line, 5).x), 1);
}

}  // namespace
