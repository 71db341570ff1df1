// checker-validate run as Kattis and DOMjudge run an input validator: the task file on standard
// input, the validator flags as arguments, the finding on standard output and 42 or 43.

#include <gtest/gtest.h>

#include <string>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/test_names.h"

namespace {

struct Case {
  const char* name;
  const char* task;
  int status;
  const char* finding;
};

const Case cases[] = {
    {"well formed", "0 0\n3 0\n0 0 1\n", 42,
     "valid: the checker's length  1.000000000000000E+000, the true length  "
     "1.000000000000000E+000\n"},
    {"chord with crlf line ends", "-3 0\r\n3 0\r\n0 0 1\r\n", 42,
     "valid: the checker's length  2.000000000000000E+000, the true length  "
     "2.000000000000000E+000\n"},
    {"large and well conditioned", "-1e8 0\n1e8 0\n0 0 5e7\n", 42,
     "valid: the checker's length  1.000000000000000E+008, the true length  "
     "1.000000000000000E+008\n"},
    {"tiny segment", "0 0\n1e-200 0\n0 0 1\n", 43,
     "invalid: the checker's length  0.000000000000000E+000, the true length  "
     "1.000000000000000E-200: more than 0.1% apart, correct answers would be misjudged\n"},
    {"tangent line", "-1 1\n1 1\n0 0 1\n", 42,
     "valid: the checker's length  0.000000000000000E+000, the true length  "
     "0.000000000000000E+000\n"},
    {"just within a thousandth", "-3000000 0.8618\n3000000 0.8618\n0 0 1\n", 42,
     "valid: the checker's length  1.015505158963379E+000, the true length  "
     "1.014496446519159E+000\n"},
    {"just beyond a thousandth", "-3000000 0.8612\n3000000 0.8612\n0 0 1\n", 43,
     "invalid: the checker's length  1.015505158963379E+000, the true length  "
     "1.016532458901338E+000: more than 0.1% apart, correct answers would be misjudged\n"},
    {"long segment through a small circle", "-1e8 0\n1e8 0\n0 0 1\n", 43,
     "invalid: the checker's length  0.000000000000000E+000, the true length  "
     "2.000000000000000E+000: more than 0.1% apart, correct answers would be misjudged\n"},
    {"checker's length beyond the diameter",
     "333118225 751912389\n782372394 -172110017\n725692114 -55530467 1\n", 43,
     "invalid: the checker's length  1.402093000058334E+001, the true length  "
     "1.975817934170901E+000: more than 0.1% apart, correct answers would be misjudged\n"},
    {"nearly tangent", "-1000 0.9999999961688132\n1000 0.9999999961688132\n0 0 1\n", 43,
     "invalid: the checker's length  1.753099693191373E-004, the true length  "
     "1.750699701240174E-004: more than 0.1% apart, correct answers would be misjudged\n"},
    {"negative radius", "-3 0\n3 0\n0 0 -1\n", 43,
     "invalid: the radius is negative, so the disc is empty; the checker's length  "
     "2.000000000000000E+000, the true length  0.000000000000000E+000\n"},
    {"malformed number", "0 0\n3 x\n0 0 1\n", 43,
     "invalid: number 4 (the y of the second end point) is malformed or missing: run-time error "
     "106\n"},
    {"comma decimal separator", "0,5 0\n3 0\n0 0 1\n", 43,
     "invalid: number 1 (the x of the first end point) is malformed or missing: run-time error "
     "106\n"},
    {"empty file", "", 43,
     "invalid: number 1 (the x of the first end point) is malformed or missing: run-time error "
     "106\n"},
    {"all seven on one line", "0 0 3 0 0 0 1\n", 43,
     "invalid: number 3 (the x of the second end point) is malformed or missing: run-time error "
     "106\n"},
    {"radius missing at the end of the file", "0 0\n3 0\n0 0", 43,
     "invalid: number 7 (the radius) is malformed or missing: run-time error 106\n"},
    {"number beyond the double range", "0 0\n3 0\n0 0 1e400\n", 43,
     "invalid: number 7 (the radius) is beyond the range of a double: run-time error 205\n"},
    {"computation beyond the double range", "-1e80 0\n1e80 0\n0 0 1e80\n", 43,
     "invalid: the checker's computation fails: run-time error 205\n"},
};

class ValidatorTest : public testing::TestWithParam<Case> {};

TEST_P(ValidatorTest, TellsWhetherTheCheckerJudgesTheTaskRight) {
  const Case& c = GetParam();
  const CheckerOutcome run =
      RunProgramWithArgv(Validator(), {"checker-validate", "float_tolerance", "1e-6"}, c.task);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, c.finding);
  EXPECT_EQ(run.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(TaskFiles, ValidatorTest, testing::ValuesIn(cases), NameOfCase());

// A finding that cannot be written leaves the jury with nothing: the validator fails.
TEST(Validator, FindingThatCannotBeWritten) {
  const CheckerOutcome run =
      RunProgramWithStreamClosed(Validator(), {"checker-validate"}, 1, "-1e8 0\n1e8 0\n0 0 1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "");
}

// A task file that cannot be read is no finding about the task: the validator fails.
TEST(Validator, TaskFileThatCannotBeRead) {
  const CheckerOutcome run = RunProgramWithStreamClosed(Validator(), {"checker-validate"}, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "the task file could not be read: run-time error " +
                                    std::to_string(ClosedStandardInputError()) + "\n");
  EXPECT_EQ(run.standardError, "");
}

}  // namespace
