#include "checker/verdict.h"

#include "checker/checker_state.h"
#include "textio/real_formatting.h"
#include "textio/text_writing.h"

bool AnswerIsCorrect() {
  const ExtendedReal difference = Magnitude(ExtendedReal(Answer) - ExpectedLength);
  const ExtendedReal allowance = ExtendedReal(ExpectedLength) * RelativeTolerance;
  return allowance >= difference;
}

namespace {
void WriteMessage(TextFile& file, const char* text) {
  WriteText(0, file, MakeShortText(text));
}

// In the standard 23-character form of a double, with nothing added before or after it.
void WriteNumber(TextFile& file, double value) {
  WriteReal(DoubleKind, -1, DefaultWidth, file, value);
}
}  // namespace

void WriteVerdictLine(TextFile& file, bool correct) {
  if (correct) {
    WriteMessage(file, "Korras");
  } else {
    WriteMessage(file, "Vale vastus ");
    WriteNumber(file, Answer);
    WriteMessage(file, ", peaks olema ");
    WriteNumber(file, ExpectedLength);
  }
  WriteLineEnd(file);
}
