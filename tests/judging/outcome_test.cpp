// Whose fault a run's end is: every judging system is told the same outcome for it.

#include "judging/outcome.h"

#include <gtest/gtest.h>

namespace {

// Feeds OutcomeOf one RunEnd per row and compares the outcome it returns with the one in the row.
// Two rows end without an error and differ in their verdict; the others carry an error number, the
// place where it arose and a refusal of the open, and these together decide the outcome.
struct Case {
  const char* name;
  RunEnd end;
  Outcome outcome;
};

// The same number is judged by where it arose: 205 is a wrong answer at kAnswer but the judge's
// fault at kTask. At kAnswer, 5 is the judge's fault with kNone and no number with kLockHeld, so
// the number and the place alone do not settle it.
const Case cases[] = {
    {"CorrectVerdict", {false, true, 0, RunPlace::kOutput, OpenRefusal::kNone}, Outcome::kCorrect},
    {"WrongVerdict", {false, false, 0, RunPlace::kOutput, OpenRefusal::kNone}, Outcome::kWrong},
    {"MalformedAnswer",
     {true, false, 106, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kNoNumber},
    {"MissingAnswerFile",
     {true, false, 2, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kNoNumber},
    {"OverflowingAnswerIsWrong",
     {true, false, 205, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kWrong},
    {"UnreadableAnswer",
     {true, false, 5, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    // Only the contestant's own processes lock their output against reading; the task file's
    // lock is the judge's.
    {"AnswerLockedByAnotherProcess",
     {true, false, 5, RunPlace::kAnswer, OpenRefusal::kLockHeld},
     Outcome::kNoNumber},
    {"TaskLockedByAnotherProcess",
     {true, false, 5, RunPlace::kTask, OpenRefusal::kLockHeld},
     Outcome::kJudgeFault},
    {"OutputNotARegularFile",
     {true, false, 5, RunPlace::kOutput, OpenRefusal::kNotRegularFile},
     Outcome::kJudgeFault},
    {"AnswerDeviceError",
     {true, false, 162, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"AnswerNameTooLong",
     {true, false, 206, RunPlace::kAnswer, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"MalformedTask",
     {true, false, 106, RunPlace::kTask, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"MissingTaskFile",
     {true, false, 2, RunPlace::kTask, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"OverflowingTask",
     {true, false, 205, RunPlace::kTask, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"RefusedOutput",
     {true, false, 101, RunPlace::kOutput, OpenRefusal::kNone},
     Outcome::kJudgeFault},
    {"OutputFileMissing",
     {true, false, 2, RunPlace::kOutput, OpenRefusal::kNone},
     Outcome::kJudgeFault},
};

TEST(OutcomeOf, TheContestantIsBlamedOnlyForAnAnswerWithNoNumberToJudge) {
  for (const Case& c : cases) {
    // A mismatch does not stop the loop, so one run names each failing row.
    EXPECT_EQ(OutcomeOf(c.end), c.outcome) << c.name;
  }
}

}  // namespace
