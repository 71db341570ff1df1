#include "checker/verdict.h"

#include "checker/checker_state.h"
#include "textio/real_formatting.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"

bool AnswerIsCorrect() {
  const ExtendedReal difference = Magnitude(ExtendedReal(Answer) - ExpectedLength);
  const ExtendedReal allowance = ExtendedReal(ExpectedLength) * RelativeTolerance;
  return allowance >= difference;
}

namespace {
// The words of the verdict line, around the answer and the expected length.
constexpr const char* kCorrectWords = "Korras";
constexpr const char* kWrongWords = "Vale vastus ";
constexpr const char* kExpectedWords = ", peaks olema ";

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
    WriteMessage(file, kCorrectWords);
  } else {
    WriteMessage(file, kWrongWords);
    WriteNumber(file, Answer);
    WriteMessage(file, kExpectedWords);
    WriteNumber(file, ExpectedLength);
  }
  WriteLineEnd(file);
}

ShortText VerdictText(bool correct) {
  ShortText text;
  if (correct) {
    AppendText(text, kCorrectWords);
  } else {
    AppendText(text, kWrongWords);
    AppendReal(text, Answer);
    AppendText(text, kExpectedWords);
    AppendReal(text, ExpectedLength);
  }
  return text;
}
