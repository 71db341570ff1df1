#pragma once
// What a judged run comes to, in the words every judging system is told: the contestant's answer
// is correct, or wrong, or holds no number that can be judged, or the judging system's side
// failed. The rules of whose fault a failure is are here, and nowhere else.

#include <cstdint>

#include "platform/os_files.h"

enum class Outcome { kCorrect, kWrong, kNoNumber, kJudgeFault };

// Where a run-time error arose: reading the task file, reading the contestant's answer, or
// writing the judging system's own output.
enum class RunPlace { kTask, kAnswer, kOutput };

// How a judged run ended: with a verdict, or with a run-time error at a place.
struct RunEnd {
  bool failed;
  bool correct;               // the verdict, when the run did not fail
  std::uint32_t errorNumber;  // the run-time error, when it did
  RunPlace place;
  OpenRefusal refusal;  // why the open that failed was refused, where the number does not tell
};

// Only an answer that holds no number that can be judged is the contestant's fault: a malformed
// or missing number (106), no output file at all (2), or a number beyond the range of a double
// (205), which is still a number, and a wrong one. So is an output file that another process
// holds locked against reading: only the contestant's own processes lock their output (Linux; on
// Windows a refused open usually meets the judging system's own handle, and the platform does not
// tell it as a lock). Every other failure is the judging system's: the task file, locked or not,
// an answer that cannot be read for another reason (a directory, a device, a refused access), the
// protocol's own output.
Outcome OutcomeOf(const RunEnd& end);
