// Where the plane falls in a panel: the segment and the disc cut to the panel, a disc too large
// for a circle element drawn as the panel's part on its side of a straight boundary.

#include "pictures/picture_views.h"

#include <gtest/gtest.h>

#include "pictures/extended_values.h"

namespace {

// A panel of 200 pixels at the picture's origin, one unit of the plane 10 pixels, its centre at
// the base.
PanelView ViewAt(Point base, long double scale = 10) {
  return {{0, 0, 200}, base, {0, 0}, static_cast<double>(scale)};
}

TEST(PanelView, FitsABoxIntoThePanelLessItsMargin) {
  const PanelView view = FitView({0, 0, 200}, {5, 5}, {-1, -2}, {3, 6}, 20);
  EXPECT_EQ(Value(view.scale), 20);  // 160 pixels for the box's 8 units of height
  const PanelPoint low = ToPanel(view, {-1, -2});
  const PanelPoint high = ToPanel(view, {3, 6});
  EXPECT_EQ(Value(low.x), 60);
  EXPECT_EQ(Value(low.y), 180);  // y runs downwards in the panel
  EXPECT_EQ(Value(high.x), 140);
  EXPECT_EQ(Value(high.y), 20);
}

TEST(PanelView, ABoxOfOnePointGetsOnePixelPerUnit) {
  const PanelView view = FitView({0, 0, 200}, {1e300, 1e300}, {0, 0}, {0, 0}, 20);
  EXPECT_EQ(Value(view.scale), 1);
  EXPECT_EQ(Value(ToPanel(view, {0, 0}).x), 100);
}

TEST(LineInPanel, EndsAtTheEndPointsInsideAndAtTheEdgesOutside) {
  const TaskInput task = {{-3, 0}, {30, 0}, {0, 0}, 1};
  const PanelView view = ViewAt({0, 0});
  const LineFromBase line = SeeLineFrom(task, view.base);
  const PanelStroke stroke =
      LineInPanel(view, line, DistanceAtParameter(line, 0), DistanceAtParameter(line, 1));
  ASSERT_TRUE(stroke.visible);
  EXPECT_EQ(Value(stroke.start.x), 70);  // P1, 3 units left of the centre
  EXPECT_EQ(Value(stroke.end.x), 202);   // cut just beyond the panel's right edge
  EXPECT_EQ(Value(stroke.start.y), 100);
  EXPECT_EQ(Value(stroke.end.y), 100);
}

TEST(LineInPanel, ALineThatPassesTheSquareByIsNotDrawn) {
  const TaskInput task = {{-100, 50}, {100, -150}, {0, 0}, 1};  // x + y = -50: beyond the corner
  const PanelView view = ViewAt({0, 0});
  const LineFromBase line = SeeLineFrom(task, view.base);
  EXPECT_FALSE(
      LineInPanel(view, line, DistanceAtParameter(line, 0), DistanceAtParameter(line, 1)).visible);
}

TEST(DiscInPanel, ACircleOfModerateSizeIsACircle) {
  const PanelDisc disc = DiscInPanel(ViewAt({0, 0}), {2, 1}, -3);
  ASSERT_EQ(disc.shape, PanelDisc::Shape::Circle);
  EXPECT_EQ(Value(disc.centre.x), 120);
  EXPECT_EQ(Value(disc.centre.y), 90);
  EXPECT_EQ(Value(disc.radius), 30);  // a negative radius is drawn with its magnitude
}

TEST(DiscInPanel, ACircleFarOutsideThePanelIsHidden) {
  EXPECT_EQ(DiscInPanel(ViewAt({0, 0}), {100, 0}, 1).shape, PanelDisc::Shape::Hidden);
}

TEST(DiscInPanel, AHugeCircleThroughThePanelsCentreFillsItsHalf) {
  // Centre 1e6 units to the right: 1e7 pixels of radius, boundary through the panel's centre.
  const PanelDisc disc = DiscInPanel(ViewAt({0, 0}), {1e6, 0}, 1e6);
  ASSERT_EQ(disc.shape, PanelDisc::Shape::Polygon);
  ASSERT_EQ(disc.cornerCount, 4);
  long double leftmost = 1000, rightmost = -1000;
  for (int i = 0; i < disc.cornerCount; ++i) {
    leftmost = std::min(leftmost, Value(disc.corners[i].x));
    rightmost = std::max(rightmost, Value(disc.corners[i].x));
  }
  EXPECT_EQ(leftmost, 100);  // the right half, towards the centre
  EXPECT_EQ(rightmost, 202);
  ASSERT_TRUE(disc.boundary.visible);
  EXPECT_EQ(Value(disc.boundary.start.x), 100);
  EXPECT_EQ(Value(disc.boundary.end.x), 100);
}

TEST(DiscInPanel, AHugeCircleCutsACornerOnASlant) {
  // The boundary x + y = 150 pixels from the centre's side, seen from a panel near it: a
  // triangle cut off the corner away from the circle's centre stays outside.
  const long double half = 1e7L * 0.70710678118654752440L;
  const PanelDisc disc = DiscInPanel(ViewAt({0, 0}),
                                     {static_cast<double>(-half + 7.0710678118654752440L),
                                      static_cast<double>(-half + 7.0710678118654752440L)},
                                     1e7);
  ASSERT_EQ(disc.shape, PanelDisc::Shape::Polygon);
  EXPECT_EQ(disc.cornerCount, 5);
}

TEST(DiscInPanel, AHugeCircleAroundThePanelCoversIt) {
  const PanelDisc disc = DiscInPanel(ViewAt({0, 0}), {0, 0}, 1e9);
  ASSERT_EQ(disc.shape, PanelDisc::Shape::Polygon);
  EXPECT_EQ(disc.cornerCount, 4);
  EXPECT_FALSE(disc.boundary.visible);
}

TEST(DiscInPanel, AHugeCircleBesideThePanelLeavesItEmpty) {
  EXPECT_EQ(DiscInPanel(ViewAt({0, 0}), {2e6, 0}, 1e6).shape, PanelDisc::Shape::Hidden);
}

}  // namespace
