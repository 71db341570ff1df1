/*
 * Sorts a run's end into one of four outcomes by tests in a fixed order: a verdict first, then the
 * place of the failure, so error numbers count only for the answer.
 */
#include "judging/outcome.h"

#include "platform/run_error_numbers.h"

Outcome OutcomeOf(const RunEnd& end) {
  if (!end.failed) return end.correct ? Outcome::kCorrect : Outcome::kWrong;
  if (end.place != RunPlace::kAnswer) return Outcome::kJudgeFault;
  if (end.errorNumber == RunError::kAccessDenied && end.refusal == OpenRefusal::kLockHeld) {
    return Outcome::kNoNumber;
  }
  switch (end.errorNumber) {
    case RunError::kFloatingOverflow:
      return Outcome::kWrong;
    case RunError::kMalformedNumber:
    case RunError::kFileNotFound:
      return Outcome::kNoNumber;
    default:
      return Outcome::kJudgeFault;
  }
}
