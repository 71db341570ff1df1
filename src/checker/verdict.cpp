#include "checker/verdict.h"

#include "checker/checker_state.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"

bool AnswerIsCorrect() {
  const ExtendedReal difference = Magnitude(ExtendedReal(Answer) - ExpectedLength);
  const ExtendedReal allowance = ExtendedReal(ExpectedLength) * RelativeTolerance;
  return allowance >= difference;
}

ShortText VerdictText(bool correct) {
  ShortText text;
  if (correct) {
    AppendText(text, "Korras");
  } else {
    AppendText(text, "Vale vastus ");
    AppendReal(text, Answer);
    AppendText(text, ", peaks olema ");
    AppendReal(text, ExpectedLength);
  }
  return text;
}

// Composed whole first, so that the checker's line and a judging system's message are one text.
void WriteVerdictLine(TextFile& file, bool correct) {
  WriteText(0, file, VerdictText(correct));
  WriteLineEnd(file);
}
