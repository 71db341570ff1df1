// The views of a picture: the whole task always fits its panel, from coordinates of 1e-9 to
// 1e300, and whatever is too small to see there gets a close-up in which it can be seen.

#include "pictures/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "pictures/extended_values.h"
#include "support/test_names.h"

namespace {

// Lays out each task of a table with LayOutTask and checks the result in two steps. First the end
// points and the circle's extremes are mapped into the main panel and must clear its margin; then
// the close-ups must be the expected subjects in the expected order, each drawn at a visible size
// in its own panel. Places are taken relative to a view's base before ToPanel maps them.
// TooSmallToSee, the test of visible size, is checked by itself at the end.
const Panel kWhole = {10, 70, 440};
const Panel kCloseUps[2] = {{470, 186, 210}, {470, 426, 210}};

using Subjects = std::vector<CloseUpSubject>;
constexpr CloseUpSubject kCircle = CloseUpSubject::Circle;
constexpr CloseUpSubject kSegment = CloseUpSubject::Segment;
constexpr CloseUpSubject kInside = CloseUpSubject::InsidePart;
constexpr CloseUpSubject kGap = CloseUpSubject::Gap;

struct Case {
  const char* name;
  TaskInput task;
  Subjects closeUps;
};

// A subject already visible in another close-up gets none of its own. In the long segment across a
// small circle, the part inside is as tiny as the circle in the main panel, but it is the full
// diameter, so the circle's close-up shows it. At height 1 - 1e-9 the chord is only about 9e-5
// long against a diameter of 2, under 0.01 pixels there, and needs a second close-up.
const Case cases[] = {
    {"segment three times the radius", {{0, 0}, {3, 0}, {0, 0}, 1}, {}},
    {"everything at 1e-9", {{0, 0}, {3e-9, 0}, {1e-9, 1e-9}, 1e-9}, {}},
    {"everything at 1e300", {{-1e300, 0}, {3e300, 1e300}, {1e300, -1e300}, 1e300}, {}},
    {"everything near the largest double",
     {{-1.7e308, -1.7e308}, {1.7e308, 1.7e308}, {-1.7e308, 1.7e308}, 1.7e308},
     {}},
    {"a single point in a circle", {{1, 1}, {1, 1}, {0, 0}, 5}, {}},
    {"radius zero", {{0, 0}, {3, 0}, {1, 0}, 0}, {}},
    {"a point on a circle of radius zero", {{1, 1}, {1, 1}, {1, 1}, 0}, {}},
    {"long segment across a small circle", {{-1e8, 0}, {1e8, 0}, {0, 0}, 1}, {kCircle}},
    {"diagonal at 1e300 through a circle of 1e-9",
     {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}, 1e-9},
     {kCircle}},
    {"short segment on the edge of a huge circle",
     {{999999.5, 0}, {1000000.5, 0}, {0, 0}, 1e6},
     {kSegment}},
    {"small circle far from a short segment", {{0, 0}, {1, 0}, {1e7, 0}, 1}, {kCircle, kSegment}},
    {"a line that nearly touches", {{-1, 1 - 1e-12}, {1, 1 - 1e-12}, {0, 0}, 1}, {kInside}},
    {"long line nearly touching a small circle",
     {{-1e8, 1 - 1e-9}, {1e8, 1 - 1e-9}, {0, 0}, 1},
     {kCircle, kInside}},
    {"a line that nearly misses", {{-1, 1 + 1e-12}, {1, 1 + 1e-12}, {0, 0}, 1}, {kGap}},
    {"an end point just short of the circle", {{1 + 1e-12, 0}, {3, 0}, {0, 0}, 1}, {kGap}},
    {"a segment at 1e300 that nearly misses a circle of 1e-9",
     {{-1e300, 2e-9}, {1e300, 2e-9}, {0, 1e-9}, 1e-9 - 1e-24},
     {kCircle, kGap}},
    {"long line nearly missing a small circle",
     {{-1e8, 1 + 1e-9}, {1e8, 1 + 1e-9}, {0, 0}, 1},
     {kCircle, kGap}},
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class LayoutTest : public testing::TestWithParam<Case> {};

// Panel coordinates run from 0 to the panel's size, without its position on the page. A NaN fails
// each comparison, so a place that could not be computed counts as outside.
bool InsideWithMargin(const PanelView& view, PanelPoint p, long double margin) {
  const long double size = Value(view.panel.size);
  return Value(p.x) >= margin && Value(p.x) <= size - margin && Value(p.y) >= margin &&
         Value(p.y) <= size - margin;
}

TEST_P(LayoutTest, FitsTheWholeTaskAndClosesInOnWhatIsTooSmall) {
  const Case& c = GetParam();
  const PictureLayout layout = LayOutTask(c.task, kWhole, kCloseUps);

  // The end points and the circle's leftmost, rightmost, lowest and highest points lie in the
  // main panel, inside its margin (less a rounding error).
  const PanelView& whole = layout.whole;
  const long double margin = kWholeMargin - 1e-6L;
  EXPECT_TRUE(InsideWithMargin(whole, ToPanel(whole, Difference(c.task.P1, whole.base)), margin));
  EXPECT_TRUE(InsideWithMargin(whole, ToPanel(whole, Difference(c.task.P2, whole.base)), margin));
  const PlaneVector centre = Difference(c.task.Centre, whole.base);
  // Held as an extended real so that the extremes do not overflow: a circle of radius 1.7e308 is
  // 3.4e308 wide, past the largest double of about 1.8e308.
  const ExtendedReal r = c.task.Radius;
  for (const PlaneVector extreme :
       {PlaneVector{centre.x - r, centre.y}, PlaneVector{centre.x + r, centre.y},
        PlaneVector{centre.x, centre.y - r}, PlaneVector{centre.x, centre.y + r}}) {
    EXPECT_TRUE(InsideWithMargin(whole, ToPanel(whole, extreme), margin));
  }

  Subjects subjects;
  for (int i = 0; i < layout.closeUpCount; ++i) subjects.push_back(layout.closeUps[i].subject);
  // Fatal on purpose: the rows expect at most two close-ups, which keeps the index into kCloseUps
  // below within its two panels.
  ASSERT_EQ(subjects, c.closeUps);

  // Each close-up shows its subject large enough to see, in the panel set aside for it.
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const PanelView& view = layout.closeUps[i].view;
    // The two panels have the same size, so the top tells which of them the view was given.
    EXPECT_EQ(Value(view.panel.top), Value(kCloseUps[i].top));
    const ExtendedReal size = SubjectPixels(subjects[i], view, c.task, layout);
    EXPECT_GE(Value(size), 100) << "close-up " << i;
    EXPECT_LE(Value(size), 210) << "close-up " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, LayoutTest, testing::ValuesIn(cases), NameOfCase());

// Zero counts as nothing to enlarge, which is why a single point or a circle of radius zero gets
// no close-up in the table above. The bound is strict: 3 pixels are enough.
TEST(TooSmallToSee, OnlyWhatIsThereButBelowThreePixels) {
  EXPECT_FALSE(TooSmallToSee(0));
  EXPECT_TRUE(TooSmallToSee(1e-300));
  EXPECT_TRUE(TooSmallToSee(2.99));
  EXPECT_FALSE(TooSmallToSee(3));
}

}  // namespace
