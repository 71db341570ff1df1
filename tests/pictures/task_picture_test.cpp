// The SVG picture of a task, written to a real file and read back through xmllint: well-formed
// for every task, with the shapes, the numbers, the notes and the mark that the task calls for.

#include "pictures/task_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extended/floating_point_unit.h"
#include "pictures/findings_by_hand.h"
#include "pictures/svg_reading.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"
#include "textio/text_file.h"

namespace {

// How many of each: the main panel and its close-ups, and the shapes over all panels.
struct Shapes {
  int panels;  // none for a malformed file, which has nothing to draw
  int discs;
  int segments;
  int insides;
};

struct Case {
  const char* name;
  TaskValidation validation;
  const char* findingLine;
  const char* mark;  // the class of the banner's group
  Shapes shapes;
  std::vector<std::string> texts;  // each in one of the picture's text elements
};

constexpr TaskFinding kValid = TaskFinding::Valid;
constexpr TaskFinding kMisjudged = TaskFinding::Misjudged;

const Case cases[] = {
    {"valid task",
     Finding(kValid, {{0, 0}, {3, 0}, {0, 0}, 1}, 7, 0, 1, 1),
     "valid: the lengths agree",
     "mark valid",
     {1, 1, 1, 1},
     {"VALID", "fit for judging", "checker's length", " 1.000000000000000E+000", "P1",
      "0.000000000000000E+000", "3.000000000000000E+000", "radius r", "one end inside"}},
    {"long segment across a small circle",
     Finding(kMisjudged, {{-1e8, 0}, {1e8, 0}, {0, 0}, 1}, 7, 0, 0, 2),
     "invalid: 0 against 2",
     "mark ill-conditioned",
     {2, 2, 2, 2},
     {"ILL-CONDITIONED", " 0.000000000000000E+000", " 2.000000000000000E+000",
      "A: the circle is too small to see in the whole task (3.6E-006 pixels wide): see close-up A",
      "A: the circle, x 2.6E+007", "-1.000000000000000E+008"}},
    {"malformed task",
     Finding(TaskFinding::MalformedNumber, {{1, 2}, {3, 0}, {0, 0}, 0}, 3, 106, 0, 0),
     "invalid: number 4",
     "mark malformed",
     {0, 0, 0, 0},
     {"MALFORMED", "the task file cannot be read",
      "reading the task file ends with run-time error 106 after 3 of its 7 numbers",
      "1.000000000000000E+000", "2.000000000000000E+000", "not read",
      "validator: invalid: number 4"}},
    {"empty task file",
     Finding(TaskFinding::MalformedNumber, {}, 0, 106, 0, 0),
     "invalid: number 1",
     "mark malformed",
     {0, 0, 0, 0},
     {"reading the task file ends with run-time error 106 after 0 of its 7 numbers"}},
    {"checker's computation overflows",
     Finding(TaskFinding::ComputationFailed, {{-1e80, 0}, {1e80, 0}, {0, 0}, 1e80}, 7, 205, 0,
             2e80),
     "invalid: the checker's computation fails",
     "mark checker-fails",
     {1, 1, 1, 1},
     {"CHECKER FAILS", " none: run-time error 205", " 2.000000000000000E+080"}},
    {"negative radius",
     Finding(TaskFinding::NegativeRadius, {{0, 0}, {3, 0}, {0, 0}, -1}, 7, 0, 0, 0),
     "invalid",
     "mark negative-radius",
     {1, 1, 1, 0},
     {"NEGATIVE RADIUS",
      "the radius is negative: no point is inside (drawn dashed with its magnitude)",
      "no point of the segment lies inside the circle"}},
    {"segment that is a point",
     Finding(kValid, {{1, 1}, {1, 1}, {0, 0}, 5}, 7, 0, 0, 0),
     "valid",
     "mark valid",
     {1, 1, 0, 1},
     {"the segment is a single point"}},
    {"radius zero",
     Finding(kValid, {{0, 0}, {3, 0}, {1, 0}, 0}, 7, 0, 0, 0),
     "valid",
     "mark valid",
     {1, 0, 1, 0},
     {"the radius is 0: the circle is its centre alone"}},
    {"tangent",
     Finding(kValid, {{-1, 1}, {1, 1}, {0, 0}, 1}, 7, 0, 0, 0),
     "valid",
     "mark valid",
     {1, 1, 1, 0},
     {"the segment only touches the circle: the part inside is a single point"}},
    {"diagonal at 1e300 through a circle of 1e-9",
     Finding(kValid, {{-1e300, -1e300}, {1e300, 1e300}, {0, 0}, 1e-9}, 7, 0, 2e-9, 2e-9),
     "valid",
     "mark valid",
     {2, 2, 2, 2},
     {"A: the circle, x 2.6E+308", " 2.000000000000000E-009"}},
    {"everything at 1e-9",
     Finding(kValid, {{0, 0}, {3e-9, 0}, {0, 0}, 1e-9}, 7, 0, 1e-9, 1e-9),
     "valid",
     "mark valid",
     {1, 1, 1, 1},
     {"3.000000000000000E-009", " 1.000000000000000E-009"}},
    {"short segment on the edge of a huge circle",
     Finding(kValid, {{999999.5, 0}, {1000000.5, 0}, {0, 0}, 1e6}, 7, 0, 0.5, 0.5),
     "valid",
     "mark valid",
     {2, 2, 2, 2},
     {"A: the segment is too small to see in the whole task (1.8E-004 pixels long): see close-up A",
      "A: the segment, x 7.0E+005", "9.999995000000000E+005"}},
    {"small circle far from a short segment",
     Finding(kValid, {{0, 0}, {1, 0}, {1e7, 0}, 1}, 7, 0, 0, 0),
     "valid",
     "mark valid",
     {3, 2, 2, 0},
     {"A: the circle, x 1.3E+006", "B: the segment, x 3.5E+006",
      "B: the segment is too small to see in the whole task (3.6E-005 pixels long): see close-up "
      "B"}},
    {"line that nearly misses the circle",
     Finding(kValid, {{-1, 1 + 1e-10}, {1, 1 + 1e-10}, {0, 0}, 1}, 7, 0, 0, 0),
     "valid",
     "mark valid",
     {2, 2, 2, 0},
     {"no point of the segment lies inside the circle: the gap between them is 1.0E-010",
      "A: the gap, x 5.2E+009",
      "A: the gap is too small to see in the whole task (1.8E-008 pixels wide): see close-up A"}},
    {"reason too long for one row",
     Finding(TaskFinding::MalformedNumber, {{1, 2}, {3, 0}, {0, 0}, 0}, 3, 106, 0, 0),
     "invalid: number 4 (the y of the second end point) is malformed or missing: run-time error "
     "106",
     "mark malformed",
     {0, 0, 0, 0},
     {"validator: invalid: number 4 (the y of the second end point) is malformed or missing: "
      "run-time",
      "error 106"}},
    {"reason with markup and control bytes",
     Finding(TaskFinding::ComputationFailed, {{0, 0}, {3, 0}, {0, 0}, 1}, 7, 205, 0, 1),
     "<a & \"b\">\x01\xC3\xA4",
     "mark checker-fails",
     {1, 1, 1, 1},
     {"validator: <a & \"b\">???"}},
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class TaskPictureTest : public testing::TestWithParam<Case> {
 protected:
  // The programs draw under the control word that traps invalid operations, division by zero
  // and overflow: so do the tests, so that any such operation of the drawing fails them.
  void SetUp() override { ResetFpu(0x1332); }
  void TearDown() override { ResetFpu(0x037F); }

  // Draws the case's picture into a file of the scratch directory and returns its path.
  std::string Draw(const TaskValidation& validation, std::string_view findingLine) {
    const std::string path = files_.PathOf("task.svg");
    TextFile file;
    AssignText(file, path);
    OpenWithMode(file, ModeOutput);
    DrawTask(file, validation, findingLine);
    CloseText(file);
    EXPECT_EQ(IoStatus, 0);
    IoStatus = 0;
    return path;
  }

  ScratchDirectory files_;
};

TEST_P(TaskPictureTest, IsWellFormedWithTheShapesNumbersAndMark) {
  REQUIRE_XMLLINT();
  const Case& c = GetParam();
  const std::string path = Draw(c.validation, c.findingLine);
  std::string complaint;
  ASSERT_TRUE(WellFormed(path, complaint)) << complaint;

  EXPECT_EQ(Count(path, "/*[local-name()='svg']/*[local-name()='g'][@class='" +
                            std::string(c.mark) + "']"),
            1);
  EXPECT_EQ(Count(path, "//*[starts-with(@class,'mark ')]"), 1) << "one mark only";
  EXPECT_EQ(Count(path, "/*/*[local-name()='svg']"), c.shapes.panels);
  EXPECT_EQ(Count(path, "//*[@class='circle']"), c.shapes.discs);
  EXPECT_EQ(Count(path, "//*[@class='segment']"), c.shapes.segments);
  EXPECT_EQ(Count(path, "//*[@class='inside']"), c.shapes.insides);
  // A task that is not fit for judging is framed in the mark's colour as well.
  EXPECT_EQ(Count(path, "//*[@class='mark-border']"), c.validation.finding == kValid ? 0 : 1);

  const std::string svg = ReadFile(path);
  for (const std::string& text : c.texts) {
    EXPECT_TRUE(HoldsText(svg, text)) << "no text element holds \"" << text << "\"";
  }
  // Every row fits the picture's width.
  for (const std::string& row : TextsOf(svg, "text")) EXPECT_LE(row.size(), 98u) << row;
  // Every coordinate stays near the picture, so no renderer has to draw far outside it.
  for (const double number : PixelNumbers(svg)) EXPECT_LT(std::abs(number), 1e6);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskPictureTest, testing::ValuesIn(cases), NameOfCase());

}  // namespace
