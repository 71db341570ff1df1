// Whose fault a run's end is: every judging system is told the same outcome for it.

#include "judging/outcome.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  RunEnd end;
  Outcome outcome;
};

const Case cases[] = {
    {"CorrectVerdict", {false, true, 0, RunPlace::kOutput}, Outcome::kCorrect},
    {"WrongVerdict", {false, false, 0, RunPlace::kOutput}, Outcome::kWrong},
    {"MalformedAnswer", {true, false, 106, RunPlace::kAnswer}, Outcome::kNoNumber},
    {"MissingAnswerFile", {true, false, 2, RunPlace::kAnswer}, Outcome::kNoNumber},
    {"OverflowingAnswerIsWrong", {true, false, 205, RunPlace::kAnswer}, Outcome::kWrong},
    {"UnreadableAnswer", {true, false, 5, RunPlace::kAnswer}, Outcome::kJudgeFault},
    {"AnswerDeviceError", {true, false, 162, RunPlace::kAnswer}, Outcome::kJudgeFault},
    {"AnswerNameTooLong", {true, false, 206, RunPlace::kAnswer}, Outcome::kJudgeFault},
    {"MalformedTask", {true, false, 106, RunPlace::kTask}, Outcome::kJudgeFault},
    {"MissingTaskFile", {true, false, 2, RunPlace::kTask}, Outcome::kJudgeFault},
    {"OverflowingTask", {true, false, 205, RunPlace::kTask}, Outcome::kJudgeFault},
    {"RefusedOutput", {true, false, 101, RunPlace::kOutput}, Outcome::kJudgeFault},
    {"OutputFileMissing", {true, false, 2, RunPlace::kOutput}, Outcome::kJudgeFault},
};

TEST(OutcomeOf, TheContestantIsBlamedOnlyForAnAnswerWithNoNumberToJudge) {
  for (const Case& c : cases) {
    EXPECT_EQ(OutcomeOf(c.end), c.outcome) << c.name;
  }
}

}  // namespace
