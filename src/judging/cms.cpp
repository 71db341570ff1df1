// CMS, as a comparator: INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [EXTRA]. The score on standard
// output and the message on standard error, exit status 0; for a wrong or unreadable answer a
// line for the administrators follows the message. A failure of the judging system's side exits
// with 1, an evaluation failure to CMS, and says what failed on standard error. The correct output
// is not needed and not opened, and EXTRA (batch, outputonly) changes nothing.

#include "checker/checker_state.h"
#include "judging/judging_system.h"
#include "process/arguments.h"
#include "textio/text_lines.h"

namespace {
CallForm CmsCallForm() {
  return {ArgumentCount(), 1, 3};
}

// Only a wrong answer has a line for the administrators: the two numbers.
ShortText CmsVerdictMessage(bool correct) {
  ShortText numbers;
  if (correct) return numbers;
  AppendText(numbers, "answer ");
  AppendReal(numbers, Answer);
  AppendText(numbers, ", expected ");
  AppendReal(numbers, ExpectedLength);
  return numbers;
}
}  // namespace

const JudgingSystem kCms = {
    .program = "checker-cms",
    .usage = " INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [EXTRA]",
    .readCallForm = CmsCallForm,
    .correct = {.status = 0, .score = "1.0", .notice = "translate:success"},
    .wrong = {.status = 0, .word = "ADMIN_MESSAGE:", .score = "0.0", .notice = "translate:wrong"},
    .noNumber =
        {.status = 0, .word = "ADMIN_MESSAGE:", .score = "0.0", .notice = "translate:wrong"},
    .judgeFault = {.status = 1},
    .noNumberReason = "the answer could not be read",
    .overflowReason = "the answer could not be read",
    .verdictMessage = CmsVerdictMessage,
};
