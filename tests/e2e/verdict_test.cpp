// The verdict line of whole runs: the task file and the answer file as a contestant and an
// organiser would write them, the bytes on standard output and the exit status.

#include <gtest/gtest.h>

#include <string>

#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"

namespace {

// A task gives the segment's two end points, one to a line, then the circle's centre and radius.
// Here the segment starts at the centre of a circle of radius 1 and runs to x = 3, so the part
// inside reaches from x = 0 to x = 1.
const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";         // expected length exactly 1
// The tolerance is one hundredth of the expected length, here 1. The numbers 99, 100 and 101 are
// exact doubles, so the limit itself can be tested without rounding getting in the way.
const char* const kRadiusHundredTask = "0 0\n300 0\n0 0 100\n";  // exactly 100
// The segment lies on y = 5, outside radius 1. The tolerance shrinks to 0 with the length, so even
// 1e-300 is wrong.
const char* const kMissingTask = "0 5\n1 5\n0 0 1\n";            // the segment misses: 0

// The first character is the sign's place, a blank or a minus. These strings must stay above the
// table that uses them, because globals in one file are initialised from top to bottom.
const std::string kOne = " 1.000000000000000E+000";
const std::string kZero = " 0.000000000000000E+000";
const std::string kHundred = " 1.000000000000000E+002";

struct Case {
  const char* name;
  const char* task;
  const char* answer;
  // Compared byte for byte, CR LF included. Sixteen digits are shown, so 101.00000000000001 is
  // rejected yet appears as 1.010000000000000E+002, just as 101 would.
  std::string expectedOutput;
};

// On length 1 the limit falls between doubles: 1.01 is stored slightly high, and less 1 it gives
// about 0.010000000000000009, more than 0.01, while 1.0099999999999998 stays below.
const Case cases[] = {
    {"exact answer", kUnitCircleTask, "1\n", "Korras\r\n"},
    {"answer without a line end", kUnitCircleTask, "1", "Korras\r\n"},
    {"wrong answer shows both numbers", kUnitCircleTask, "1.5\n",
     WrongAnswerLine(" 1.500000000000000E+000", kOne)},
    {"one hundredth below, just outside as doubles", kUnitCircleTask, "0.99\n",
     WrongAnswerLine(" 9.900000000000000E-001", kOne)},
    {"one hundredth above, just outside as doubles", kUnitCircleTask, "1.01\n",
     WrongAnswerLine(" 1.010000000000000E+000", kOne)},
    {"just inside the tolerance", kUnitCircleTask, "1.0099999999999998\n", "Korras\r\n"},
    {"a negative answer", kUnitCircleTask, "-1\n",
     WrongAnswerLine("-1.000000000000000E+000", kOne)},
    {"exactly one hundredth below is correct", kRadiusHundredTask, "99\n", "Korras\r\n"},
    {"exactly one hundredth above is correct", kRadiusHundredTask, "101\n", "Korras\r\n"},
    {"the next double above the tolerance is wrong", kRadiusHundredTask, "101.00000000000001\n",
     WrongAnswerLine(" 1.010000000000000E+002", kHundred)},
    {"zero length accepts zero", kMissingTask, "0\n", "Korras\r\n"},
    {"zero length accepts negative zero", kMissingTask, "-0\n", "Korras\r\n"},
    {"zero length rejects any other number", kMissingTask, "1e-300\n",
     WrongAnswerLine(" 1.000000000000000E-300", kZero)},
    {"only the answer's first line counts", kUnitCircleTask, "1 and more\n2\n", "Korras\r\n"},
    {"the number may follow blank lines", kUnitCircleTask, "\n\n  1.0\n", "Korras\r\n"},
    {"task numbers spread over lines", "0\n0\n3\n0\n0 0\n1\n", "1\n", "Korras\r\n"},
    {"the task file may go on after its third line", "0 0\n3 0\n0 0 1\nwhatever\n", "1\n",
     "Korras\r\n"},
    {"CR line ends", "0 0\r3 0\r0 0 1\r", "1\r", "Korras\r\n"},
};

class VerdictTest : public testing::TestWithParam<Case> {};

// A wrong answer also exits with 0, so only the output tells the two verdicts apart.
TEST_P(VerdictTest, WritesTheVerdictLineAndExitsWithZero) {
  const Case& c = GetParam();
  ScratchDirectory directory;
  const CheckerOutcome outcome =
      RunChecker({directory.Write("task.txt", c.task), directory.Write("answer.txt", c.answer)});
  EXPECT_EQ(outcome.standardOutput, c.expectedOutput) << c.name;
  EXPECT_EQ(outcome.exitStatus, 0) << c.name;
  EXPECT_EQ(outcome.standardError, "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, VerdictTest, testing::ValuesIn(cases), NameOfCase());

struct FailureCase {
  const char* name;
  // Numbers may run on over line ends, but what follows the last one wanted on a line is dropped.
  // With all seven on one line, the second point therefore finds nothing to read.
  const char* task;
  const char* answer;
  // In these rows 205 goes with values too large for a double and 106 with a missing or malformed
  // number. The discriminant row has inputs that fit, but 1e80 squared twice is 1e320, beyond
  // about 1.8e308.
  int errorNumber;
};

// The run ends with the error number as its status and a report in place of the verdict.
const FailureCase failures[] = {
    {"an answer beyond the double range", kUnitCircleTask, "1e400\n", 205},
    {"a task number beyond the double range", "0 0\n3 0\n0 0 1e309\n", "1\n", 205},
    {"a discriminant beyond the double range", "-1e80 0\n1e80 0\n0 0 1e80\n", "1\n", 205},
    {"an empty answer file", kUnitCircleTask, "", 106},
    {"a decimal comma", kUnitCircleTask, "1,5\n", 106},
    {"all seven task numbers on one line", "0 0 3 0 0 0 1\n", "1\n", 106},
    {"a radius missing at the very end of the file", "0 0\n3 0\n0 0", "1\n", 106},
    // Blanks and line ends up to the end of the file are no number, in either file: a line end
    // alone is not the answer 0 to a task whose length is 0.
    {"an answer of one line end", kMissingTask, "\n", 106},
    {"an answer of blanks and line ends", kMissingTask, "  \r\n\n\t\n", 106},
    {"blanks against a nonzero length", kUnitCircleTask, " \r\n", 106},
    {"a radius missing at the end of its line", "0 0\n3 0\n0 0\n", "0\n", 106},
    {"a task file of blanks and line ends", " \n\n \r\n", "0\n", 106},
};

class FailedRunTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedRunTest, EndsWithTheErrorNumberAndNoVerdict) {
  const FailureCase& c = GetParam();
  ScratchDirectory directory;
  const CheckerOutcome outcome =
      RunChecker({directory.Write("task.txt", c.task), directory.Write("answer.txt", c.answer)});
  // Only the text up to 0x is compared, which leaves the address open. If the output is shorter,
  // substr returns what there is and the comparison fails without throwing.
  const std::string firstLine = "Runtime error " + std::to_string(c.errorNumber) + " at 0x";
  EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine) << c.name;
  // The whole output is searched, since a verdict printed after the report would get past the
  // prefix check.
  EXPECT_EQ(outcome.standardOutput.find("Korras"), std::string::npos) << c.name;
  EXPECT_EQ(outcome.standardOutput.find("Vale vastus"), std::string::npos) << c.name;
  EXPECT_EQ(outcome.exitStatus, c.errorNumber) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, FailedRunTest, testing::ValuesIn(failures), NameOfCase());

// Nothing creates missing.txt, so status 205 can only come from the radius 1e400 in the task. A
// plain TEST does not use the fixture class of the same name, and the parameterised suite is
// registered as Runs/FailedRunTest.
TEST(FailedRunTest, TaskFailureIsReportedBeforeTheAnswerFileIsLookedAt) {
  ScratchDirectory directory;
  const CheckerOutcome outcome = RunChecker(
      {directory.Write("task.txt", "0 0\n3 0\n0 0 1e400\n"), directory.PathOf("missing.txt")});
  EXPECT_EQ(outcome.exitStatus, 205);
}

// Reads the example files from the source tree through SOURCE_DIR, which the build must define, so
// editing either file can change this result.
TEST(BundledExample, IsJudgedCorrect) {
  const CheckerOutcome outcome = RunChecker({std::string(SOURCE_DIR) + "/examples/task.txt",
                                             std::string(SOURCE_DIR) + "/examples/answer.txt"});
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
}

}  // namespace
