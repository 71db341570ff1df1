// checker-validate --svg FILE: the same finding and exit status as without it, and a well-formed
// drawing of the task whose mark is the validator's verdict, for every kind of task file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/judging_programs.h"
#include "pictures/svg_reading.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"

namespace {

// Drives the validator as a separate process and judges the picture that it leaves behind. A table
// of tasks goes through one parameterised test, which runs each task with and without a picture,
// compares the two runs and then queries the drawing by class, element and text. The tests after
// it give their own arguments for what the table cannot vary: file names that are refused or
// cannot be written, numbers shown as they were written, and the statement's bounds. In each test
// the run has to come first, since the checks read the file that it wrote.
struct Case {
  const char* name;
  const char* task;
  int status;
  // Compared with the whole class attribute, so it has to be spelt in full, the leading "mark "
  // included.
  const char* mark;                // the class of the drawing's mark
  int panels;                      // the main panel and its close-ups; none when malformed
  std::vector<std::string> texts;  // each in one of the drawing's text elements
};

// Status 42 goes with "mark valid" and 43 with every other mark. The malformed rows tell how far
// the reading came: in "0 0\n3 x" the numbers 0, 0 and 3 are read before the x, hence 3 of 7,
// while 1e400 is the seventh number, hence 6 of 7. In the long segment through the unit circle the
// line passes through the centre, so the true length is the diameter, 2, while the checker's own
// length is 0; both values have to stand in the drawing.
const Case cases[] = {
    {"well formed",
     "0 0\n3 0\n0 0 1\n",
     42,
     "mark valid",
     1,
     {" 1.000000000000000E+000", "3.000000000000000E+000", "one end inside"}},
    {"long segment through a small circle",
     "-1e8 0\n1e8 0\n0 0 1\n",
     43,
     "mark ill-conditioned",
     2,
     {" 0.000000000000000E+000", " 2.000000000000000E+000", "A: the circle, x 2.6E+007"}},
    {"checker's length beyond the diameter",
     "333118225 751912389\n782372394 -172110017\n725692114 -55530467 1\n",
     43,
     "mark ill-conditioned",
     2,
     {" 1.402093000058334E+001", " 1.975817934170901E+000"}},
    {"malformed number",
     "0 0\n3 x\n0 0 1\n",
     43,
     "mark malformed",
     0,
     {"reading the task file ends with run-time error 106 after 3 of its 7 numbers"}},
    {"empty file",
     "",
     43,
     "mark malformed",
     0,
     {"reading the task file ends with run-time error 106 after 0 of its 7 numbers"}},
    {"number beyond the double range",
     "0 0\n3 0\n0 0 1e400\n",
     43,
     "mark malformed",
     0,
     {"reading the task file ends with run-time error 205 after 6 of its 7 numbers"}},
    {"computation beyond the double range",
     "-1e80 0\n1e80 0\n0 0 1e80\n",
     43,
     "mark checker-fails",
     1,
     {" none: run-time error 205", " 2.000000000000000E+080"}},
    {"diagonal at 1e300 through a circle of 1e-9",
     "-1e300 -1e300\n1e300 1e300\n0 0 1e-9\n",
     43,
     "mark checker-fails",
     2,
     {" 2.000000000000000E-009", "A: the circle, x 2.6E+308"}},
    {"negative radius",
     "-3 0\n3 0\n0 0 -1\n",
     43,
     "mark negative-radius",
     1,
     {"the radius is negative: no point is inside (drawn dashed with its magnitude)"}},
    {"everything at 1e-9",
     "0 0\n3e-9 0\n0 0 1e-9\n",
     42,
     "mark valid",
     1,
     {" 1.000000000000000E-009"}},
    {"segment that is a point",
     "1 1\n1 1\n0 0 5\n",
     42,
     "mark valid",
     1,
     {"the segment is a single point"}},
    {"radius zero",
     "0 0\n3 0\n1 0 0\n",
     42,
     "mark valid",
     1,
     {"the radius is 0: the circle is its centre alone"}},
    {"tangent line",
     "-1 1\n1 1\n0 0 1\n",
     42,
     "mark valid",
     1,
     {"the segment only touches the circle: the part inside is a single point"}},
    {"short segment on the edge of a huge circle",
     "999999.5 0\n1000000.5 0\n0 0 1e6\n",
     42,
     "mark valid",
     2,
     {"A: the segment, x 7.0E+005"}},
};

// GoogleTest finds this function by the argument's type and calls it to print the parameter of a
// failed case; without it the struct would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// A new fixture object is built for each row, so no row looks at the picture of the row before.
class ValidatorPictureTest : public testing::TestWithParam<Case> {
 protected:
  ScratchDirectory directory_;
};

// The same bytes go to standard input in both runs, and the plain run is the measure for the drawn
// one: asking for a picture may change neither the status nor a byte of the finding.
TEST_P(ValidatorPictureTest, DrawsTheTaskBesideTheSameFinding) {
  REQUIRE_XMLLINT();
  const Case& c = GetParam();
  // Read as the checker reads, so that a malformed number is the checker's run-time error.
  const CheckerOutcome plain =
      RunProgramWithArgv(Validator(), {"checker-validate", "--lenient"}, c.task);
  const std::string picture = directory_.PathOf("task.svg");
  const CheckerOutcome drawn =
      RunProgramWithArgv(Validator(), {"checker-validate", "--lenient", "--svg", picture}, c.task);
  EXPECT_EQ(plain.exitStatus, c.status);
  EXPECT_EQ(drawn.exitStatus, c.status);
  EXPECT_EQ(drawn.standardOutput, plain.standardOutput);
  EXPECT_EQ(drawn.standardError, "");

  std::string complaint;
  // An assertion that ends the case here, because the queries below mean nothing on a document
  // that does not parse.
  ASSERT_TRUE(WellFormed(picture, complaint)) << complaint;
  EXPECT_EQ(Count(picture, "//*[@class='" + std::string(c.mark) + "']"), 1);
  // The exact match above would not notice a second mark of another kind; counting by the prefix
  // shows that the expected mark is the sole one.
  EXPECT_EQ(Count(picture, "//*[starts-with(@class,'mark ')]"), 1);
  // The panels are svg elements directly under the root. local-name() is needed because a bare
  // name in XPath 1.0 does not match an element that is in a namespace, as SVG's are.
  EXPECT_EQ(Count(picture, "/*/*[local-name()='svg']"), c.panels);
  const std::string svg = ReadFile(picture);
  // The finding itself, without its line end, is the picture's title.
  const std::string finding = plain.standardOutput.substr(0, plain.standardOutput.size() - 1);
  EXPECT_TRUE(HoldsText(svg, finding)) << finding;
  for (const std::string& text : c.texts) {
    EXPECT_TRUE(HoldsText(svg, text)) << "no text element holds \"" << text << "\"";
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and refuses
// duplicates, while the rows' names hold blanks and apostrophes, so they cannot be used as they
// stand.
INSTANTIATE_TEST_SUITE_P(TaskFiles, ValidatorPictureTest, testing::ValuesIn(cases), NameOfCase());

// The folder "missing" is not created, so the picture cannot be either. The finding is already out
// by then, and the status is 1 in place of the 42 that this valid task would earn.
TEST(ValidatorPicture, AFileThatCannotBeWrittenFailsTheRunAfterTheFinding) {
  ScratchDirectory directory;
  const CheckerOutcome run = RunProgramWithArgv(
      Validator(), {"checker-validate", "--svg", directory.PathOf("missing/task.svg")},
      "0 0\n3 0\n0 0 1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "valid: the checker's length 1.0, the true length 1.0\n");
  EXPECT_EQ(run.standardError, "the picture could not be written: run-time error 3\n");
}

// The task on standard input is valid and would give 42 and a finding; status 1 with an empty
// standard output shows that the name was refused first. 256 bytes is one more than the limit,
// tried in both spellings of the option.
TEST(ValidatorPicture, AMissingEmptyOrOverlongFileNameIsRefusedBeforeReading) {
  const std::string message =
      "checker-validate: --svg wants the name of the picture's file, of 1 to 255 bytes\n";
  // Each element spells out its type because the loop deduces an initializer_list from them, which
  // nested bare braces would not allow.
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"checker-validate", "--svg"},
        std::vector<std::string>{"checker-validate", "--svg", ""},
        std::vector<std::string>{"checker-validate", "--svg=" + std::string(256, 'p')},
        std::vector<std::string>{"checker-validate", "--svg", std::string(256, 'p')}}) {
    const CheckerOutcome run = RunProgramWithArgv(Validator(), argv, "0 0\n3 0\n0 0 1\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, message);
  }
}

}  // namespace

namespace {
// --svg=FILE is --svg FILE.
TEST(ValidatorPicture, TheNameAfterAnEqualsSign) {
  ScratchDirectory directory;
  const std::string picture = directory.PathOf("task.svg");
  const CheckerOutcome run = RunProgramWithArgv(
      Validator(), {"checker-validate", "--svg=" + picture}, "0 0\n3 0\n0 0 1\n");
  // Status 42 shows that the joined argument was accepted, and the document found at the path
  // shows that all after the equals sign was taken as the name.
  EXPECT_EQ(run.exitStatus, 42);
  std::string complaint;
  EXPECT_TRUE(WellFormed(picture, complaint)) << complaint;
}
}  // namespace

namespace {

// The strings as written and the converted values differ on purpose: 88.490 has a trailing zero
// that a conversion loses, and its value printed in full would read 8.849000000000001E+001.
TEST(ValidatorPicture, ShowsTheNumbersAsTheFileWritesThemAndWhereItLeavesTheLayout) {
  ScratchDirectory directory;
  const std::string picture = directory.PathOf("task.svg");
  RunProgramWithArgv(Validator(), {"checker-validate", "--svg", picture},
                     "-1 0\n88.490 0\n0 0 1e-5\n");
  const std::vector<std::string> facts = TextsOfClass(ReadFile(picture), "fact");
  // The zeros of the task are left out: there are four of them, so a count of 1 would not hold.
  for (const char* written : {"-1", "88.490", "1e-5"}) {
    EXPECT_EQ(std::count(facts.begin(), facts.end(), written), 1) << written;
  }
  EXPECT_EQ(std::count(facts.begin(), facts.end(), "8.849000000000001E+001"), 0);

  // The same path is used again, so this run also has to replace the first drawing. Columns count
  // from 1: in "3 x" the x is the third.
  RunProgramWithArgv(Validator(), {"checker-validate", "--svg", picture}, "0 0\n3 x\n0 0 1\n");
  const std::string svg = ReadFile(picture);
  EXPECT_EQ(TextsOfClass(svg, "stop"),
            std::vector<std::string>{"reading stopped at line 2, column 3, where the file holds:"});
  EXPECT_EQ(TextsOfClass(svg, "stop-text"), std::vector<std::string>{"x"});
}

}  // namespace

namespace {
// A task read whole whose number the statement's bounds exclude is not drawn, and its picture
// says which number breaks them, never that the file cannot be read or leaves the layout.
TEST(ValidatorPicture, ATaskOutsideTheBoundsNamesTheNumberThatBreaksThem) {
  REQUIRE_XMLLINT();
  struct Rules {
    std::vector<std::string> options;
    std::string broken;
  };
  // The task's numbers are 1 2 3 4 5 6.5 7. Number 5 is 5 and passes the bounds -5 to 5, which
  // include their ends; number 6 is 6.5, which is too large and no integer. The 7 is the radius,
  // which --coordinates does not hold.
  const Rules rules[] = {
      {{"--coordinates", "-5", "5"}, "number 6 lies outside the statement's bounds"},
      {{"--lenient", "--coordinates", "-5", "5"}, "number 6 lies outside the statement's bounds"},
      {{"--integers"}, "number 6 is not an integer, and the statement wants integers"},
      {{"--lenient", "--integers"}, "number 6 is not an integer, and the statement wants integers"},
  };
  ScratchDirectory directory;
  const std::string picture = directory.PathOf("task.svg");
  for (const Rules& rule : rules) {
    std::vector<std::string> argv = {"checker-validate", "--svg", picture};
    argv.insert(argv.end(), rule.options.begin(), rule.options.end());
    // The whole call, joined for the trace, so that a failure tells which options were in force.
    std::string called;
    for (const std::string& argument : argv) called += argument + " ";
    SCOPED_TRACE(called);
    const CheckerOutcome run = RunProgramWithArgv(Validator(), argv, "1 2\n3 4\n5 6.5 7\n");
    EXPECT_EQ(run.exitStatus, 43);
    std::string complaint;
    ASSERT_TRUE(WellFormed(picture, complaint)) << complaint;
    EXPECT_EQ(Count(picture, "//*[@class='mark malformed']"), 1);
    EXPECT_EQ(Count(picture, "/*/*[local-name()='svg']"), 0);
    const std::string svg = ReadFile(picture);
    EXPECT_EQ(TextsOfClass(svg, "stop"), std::vector<std::string>{rule.broken});
    EXPECT_TRUE(HoldsText(svg, "all 7 numbers are read, but " + rule.broken));
    EXPECT_TRUE(HoldsText(svg, "the task file is read, but the statement does not allow it"));
    // Searched for in the whole file and not in one class, so that the words may not turn up in
    // the title or elsewhere.
    for (const char* untrue :
         {"the task file cannot be read", "leaves the task's layout", "reading stopped"}) {
      EXPECT_EQ(svg.find(untrue), std::string::npos) << untrue;
    }
  }
}
}  // namespace
