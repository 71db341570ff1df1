// ejudge, as a checker: INPUT OUTPUT [CORRECT [MORE...]]. ejudge passes the jury's CORRECT output
// only with use_corr, and more arguments after it with use_info and use_tgz; none is needed, none
// is opened, and none changes anything. Exit status 0 OK, 4 presentation error (the contestant's
// output holds no number that can be read), 5 wrong answer, 6 check failed (the judging system's
// side failed), with the message on standard error.

#include "checker/verdict.h"
#include "judging/judging_system.h"
#include "process/arguments.h"

namespace {
CallForm EjudgeCallForm() {
  return {ArgumentCount(), 1, 2};
}
}  // namespace

const JudgingSystem kEjudge = {
    .program = "checker-ejudge",
    .usage = " INPUT OUTPUT [CORRECT [MORE...]]",
    .readCallForm = EjudgeCallForm,
    .fewestArguments = 2,
    .correct = {.status = 0},
    .wrong = {.status = 5},
    .noNumber = {.status = 4},
    .judgeFault = {.status = 6},
    .noNumberReason = "the answer could not be read",
    .overflowReason = "the answer is beyond the range of a double",
    .verdictMessage = VerdictText,
};
