// The picture as a jury member reads it: its scale in the task's own units, the numbers as the
// file writes them, each length once, the kind of test, where a malformed file stopped; every
// text clear of every other and readable against whatever lies under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "extended/floating_point_unit.h"
#include "pictures/findings_by_hand.h"
#include "pictures/svg_layout.h"
#include "pictures/svg_reading.h"
#include "pictures/task_picture.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"
#include "textio/text_file.h"

namespace {

// A task read whole.
TaskValidation Read(TaskFinding finding, TaskInput task, double checkerLength, double trueLength) {
  return Finding(finding, task, 7, 0, checkerLength, trueLength);
}

class PictureReadingTest : public testing::Test {
 protected:
  void SetUp() override { ResetFpu(0x1332); }
  void TearDown() override { ResetFpu(0x037F); }

  std::string Draw(const TaskValidation& validation, std::string_view findingLine = "the finding") {
    const std::string path = files_.PathOf("task.svg");
    TextFile file;
    AssignText(file, path);
    OpenWithMode(file, ModeOutput);
    DrawTask(file, validation, findingLine);
    CloseText(file);
    EXPECT_EQ(IoStatus, 0);
    IoStatus = 0;
    std::string complaint;
    EXPECT_TRUE(WellFormed(path, complaint)) << complaint;
    return ReadFile(path);
  }

  static int ElementsHolding(const std::string& svg, const std::string& text) {
    const std::vector<std::string> texts = TextsOf(svg, "text");
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }

  ScratchDirectory files_;
};

constexpr TaskFinding kValid = TaskFinding::Valid;

// The same picture at four scales: the grid's values and the scale bars' lengths are round
// numbers of the task's units, and no two scales share a bar's label.
TEST_F(PictureReadingTest, ScaleBarsAndTicksAreRoundNumbersOfTheTasksUnits) {
  struct Scale {
    const char* name;
    double unit;
    std::vector<std::string> bars;   // the whole task's bar first
    std::vector<std::string> ticks;  // along x, then along y
  };
  const Scale scales[] = {
      {"1e-9",
       1e-9,
       {"1E-9"},
       {"-1E-9", "0", "1E-9", "2E-9", "3E-9", "-2E-9", "-1E-9", "0", "1E-9", "2E-9"}},
      {"1", 1, {"1"}, {"-1", "0", "1", "2", "3", "-2", "-1", "0", "1", "2"}},
      {"1e8",
       1e8,
       {"1E+8"},
       {"-1E+8", "0", "1E+8", "2E+8", "3E+8", "-2E+8", "-1E+8", "0", "1E+8", "2E+8"}},
      {"1e300",
       1e300,
       {"1E+300"},
       {"-1E+300", "0", "1E+300", "2E+300", "3E+300", "-2E+300", "-1E+300", "0", "1E+300",
        "2E+300"}},
  };
  std::set<std::string> barLabels;
  for (const Scale& scale : scales) {
    SCOPED_TRACE(scale.name);
    const double u = scale.unit;
    const std::string svg = Draw(Read(kValid, {{0, 0}, {3 * u, 0}, {0, 0}, u}, u, u));
    EXPECT_EQ(TextsOfClass(svg, "scale"), scale.bars);
    EXPECT_EQ(TextsOfClass(svg, "tick"), scale.ticks);
    barLabels.insert(scale.bars[0]);
    // The axes through the origin, which is in view.
    EXPECT_EQ(Count(files_.PathOf("task.svg"), "//*[@class='axis']"), 2);
  }
  EXPECT_EQ(barLabels.size(), 4u);
}

TEST_F(PictureReadingTest, CloseUpsHaveScaleBarsOfTheirOwnAndFarViewsNoTickValues) {
  // A circle of 1 at 1e7 from a short segment: each close-up measures its own scale, and the
  // whole view's grid values would take nine digits, so the bar alone measures it.
  const std::string svg = Draw(Read(kValid, {{1e8, 0}, {1e8 + 1, 0}, {1e8 + 1e7, 0}, 1}, 0, 0));
  EXPECT_EQ(TextsOfClass(svg, "scale"), (std::vector<std::string>{"2E+6", "2", "0.5"}));
  EXPECT_EQ(TextsOfClass(svg, "tick"),
            (std::vector<std::string>{"1E+8", "1.02E+8", "1.04E+8", "1.06E+8", "1.08E+8", "1.1E+8",
                                      "-4E+6", "-2E+6", "0", "2E+6", "4E+6"}));
  const std::string far =
      Draw(Read(kValid, {{1e8, 1e8}, {1e8 + 1e-6, 1e8}, {1e8, 1e8}, 1e-6}, 1e-6, 1e-6));
  EXPECT_TRUE(TextsOfClass(far, "tick").empty());
  EXPECT_EQ(TextsOfClass(far, "scale"), (std::vector<std::string>{"5E-7"}));
}

TEST_F(PictureReadingTest, ShowsTheNumbersAsTheFileWritesThemAndEachLengthOnce) {
  TaskValidation validation =
      Read(TaskFinding::Misjudged, {{-1, 0}, {88.49, 0}, {0, 0}, 1e-5}, 2.5e-5, 2e-5);
  WriteNumbers(validation, {"-1", "0", "88.490", "0.0", "0", "0", "1e-5"});
  const std::string svg = Draw(validation);
  for (const char* text : {"-1", "88.490", "0.0", "1e-5"}) {
    EXPECT_EQ(ElementsHolding(svg, text), 1) << text;
  }
  EXPECT_EQ(ElementsHolding(svg, " 2.500000000000000E-005"), 1);
  EXPECT_EQ(ElementsHolding(svg, " 2.000000000000000E-005"), 1);
  EXPECT_FALSE(HoldsText(svg, "8.849000000000001E+001"));
  // The checker accepts answers within 1% of its own length.
  EXPECT_EQ(ElementsHolding(svg, "from 2.475000000000000E-005"), 1);
  EXPECT_EQ(ElementsHolding(svg, "to 2.525000000000000E-005"), 1);
  // The crossings of the circle, at -1e-5 and 1e-5 on the x axis.
  EXPECT_EQ(ElementsHolding(svg, "crossing Q1"), 1);
  EXPECT_EQ(ElementsHolding(svg, "-1.000000000000000E-005"), 1);
  EXPECT_EQ(ElementsHolding(svg, " 1.000000000000000E-005"), 1);
}

TEST_F(PictureReadingTest, NamesTheKindOfTestInTheBanner) {
  struct Kind {
    TaskInput task;
    const char* word;
    int crossings;
  };
  const Kind kinds[] = {
      {{{5, 5}, {6, 5}, {0, 0}, 1}, "misses", 0},
      {{{-1, 1}, {1, 1}, {0, 0}, 1}, "touches", 1},
      {{{0, 0}, {3, 0}, {0, 0}, 1}, "one end inside", 1},
      {{{-0.5, 0}, {0.5, 0}, {0, 0}, 1}, "both inside", 0},
      {{{-3, 0}, {3, 0}, {0, 0}, 1}, "chord", 2},
      {{{0.5, 0.5}, {0.5, 0.5}, {0, 0}, 1}, "point", 0},
      {{{3, 4}, {-6, 4}, {0, 0}, 5}, "one end inside", 1},
      {{{5, 5}, {6, 5}, {0, 0}, -1}, "misses", 0},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.word);
    const std::string svg = Draw(Read(kValid, kind.task, 0, 0));
    EXPECT_EQ(TextsOfClass(svg, "kind"), std::vector<std::string>{kind.word});
    EXPECT_EQ(Count(files_.PathOf("task.svg"), "//*[@class='crossing']"), kind.crossings);
  }
}

TEST_F(PictureReadingTest, AMalformedFileShowsWhereReadingStopped) {
  const std::string svg = Draw(OutOfLayout({"0", "0", "3"}, 2, 3, "x"));
  EXPECT_EQ(ElementsHolding(svg, "reading stopped at line 2, column 3, where the file holds:"), 1);
  EXPECT_EQ(TextsOfClass(svg, "stop-text"), std::vector<std::string>{"x"});
  EXPECT_TRUE(TextsOfClass(svg, "kind").empty());
  EXPECT_EQ(Count(files_.PathOf("task.svg"), "//*[@class='unreadable']"), 2);
}

// Every picture of a table of tasks: no text's box meets another's, and every text has a contrast
// of at least 4.5:1 against each filled shape under it, or the white page where there is none.
struct LayoutCase {
  const char* name;
  TaskValidation validation;
  std::string_view findingLine = "the finding";
};

LayoutCase Malformed(const char* name, std::string_view stopText) {
  return {name, OutOfLayout({"1", "2", "3"}, 2, 3, stopText),
          "invalid: line 2, column 3: expected a space, found \"x\""};
}

TaskValidation OutOfBounds() {
  TaskValidation validation = Read(TaskFinding::OutOfBounds, {{1, 2}, {3, 4}, {5, 6.5}, 7}, 0, 0);
  validation.offendingNumber = 5;
  return validation;
}

TaskValidation LongNumbers() {
  TaskValidation validation = Read(kValid, {{0, 0}, {3, 0}, {0, 0}, 1}, 1, 1);
  const std::string_view longText = "0.0000000000000000000000000000000000001";
  WriteNumbers(validation, {longText, longText, "3", "0", "0", "0", "1"});
  return validation;
}

const LayoutCase layoutCases[] = {
    {"chord", Read(kValid, {{-3, 0}, {3, 0}, {0, 0}, 1}, 2, 2)},
    {"long segment across a small circle",
     Read(TaskFinding::Misjudged, {{-1e8, 0}, {1e8, 0}, {0, 0}, 1}, 0, 2)},
    {"small circle beside a short segment", Read(kValid, {{0, 0}, {1, 0}, {1e7, 0}, 1}, 0, 0)},
    {"end points near a small circle",
     Read(kValid, {{-1e-3, 0}, {1e-3, 0}, {0, 1e-4}, 1e-4}, 0, 0)},
    {"tangent", Read(kValid, {{-1, 1}, {1, 1}, {0, 0}, 1}, 0, 0)},
    {"point inside", Read(kValid, {{0.5, 0.5}, {0.5, 0.5}, {0, 0}, 1}, 0, 0)},
    {"line that nearly misses", Read(kValid, {{-1, 1 + 1e-10}, {1, 1 + 1e-10}, {0, 0}, 1}, 0, 0)},
    {"negative radius", Read(TaskFinding::NegativeRadius, {{0, 0}, {3, 0}, {0, 0}, -1}, 0, 0)},
    {"checker fails", Finding(TaskFinding::ComputationFailed, {{-1e80, 0}, {1e80, 0}, {0, 0}, 1e80},
                              7, 205, 0, 2e80)},
    {"diagonal at 1e300",
     Read(kValid, {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}, 1e-9}, 2e-9, 2e-9)},
    {"huge circle, short segment on its edge",
     Read(kValid, {{999999.5, 0}, {1000000.5, 0}, {0, 0}, 1e6}, 0.5, 0.5)},
    {"numbers written long", LongNumbers()},
    {"outside the bounds", OutOfBounds(),
     "invalid: number 6 (the y of the centre) is 6.5, outside the bounds -5.0 to 5.0"},
    Malformed("malformed", "x"),
    Malformed("malformed, long text", std::string(300, 'x')),
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class LabelsTest : public PictureReadingTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LabelsTest, NoTwoTextsOverlapAndEveryTextStandsOutFromWhatIsUnderIt) {
  const std::string svg = Draw(GetParam().validation, GetParam().findingLine);
  const std::vector<PlacedText> texts = PlacedTexts(svg);
  const std::vector<FilledShape> shapes = FilledShapes(svg);
  ASSERT_GT(texts.size(), 10u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PlacedText& text = texts[i];
    EXPECT_GE(text.box.left, 0) << text.text;
    EXPECT_LE(text.box.right, 750) << text.text;
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(Overlap(text.box, texts[j].box))
          << "\"" << text.text << "\" and \"" << texts[j].text << "\"";
    }
    // A text without a fill of its own is black; one on no shape stands on the white page.
    const std::string colour = text.colour.empty() ? "#000000" : text.colour;
    ASSERT_EQ(colour.size(), 7u) << text.text;
    bool onShape = false;
    for (const FilledShape& shape : shapes) {
      if (shape.order > text.order || !Overlap(shape.box, text.box)) continue;
      onShape = true;
      const std::string seen = Blend(shape.colour, shape.opacity, "#fafafa");
      EXPECT_GE(ContrastRatio(colour, seen), 4.5)
          << "\"" << text.text << "\" in " << colour << " on " << shape.kind << " " << seen;
    }
    if (!onShape) {
      EXPECT_GE(ContrastRatio(colour, "#ffffff"), 4.5) << text.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, LabelsTest, testing::ValuesIn(layoutCases), NameOfCase());

}  // namespace
