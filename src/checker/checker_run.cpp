#include "checker/checker_run.h"

#include "checker/checker_state.h"
#include "checker/geometry.h"
#include "process/arguments.h"
#include "process/process_state.h"
#include "process/run_errors.h"
#include "process/start_up.h"
#include "textio/real_formatting.h"
#include "textio/text_file.h"
#include "textio/text_reading.h"
#include "textio/text_writing.h"
#include "textio/textio_state.h"

namespace {
void WriteMessage(const char* text) {
  WriteText(0, ConsoleOutput, MakeShortText(text));
}

// In the standard 23-character form of a double, with nothing added before or after it.
void WriteNumber(double value) {
  WriteReal(DoubleKind, -1, DefaultWidth, ConsoleOutput, value);
}
}  // namespace

// Each input statement is followed by its check, so that the first failure ends the run; each
// number is rounded to double as it is stored.
void ReadTaskInput() {
  TextFile taskFile;
  AssignText(taskFile, ArgumentText(1));
  OpenForReading(taskFile);
  CheckIo();
  Task.P1.x = StoreDouble(ReadReal(taskFile));
  Task.P1.y = StoreDouble(ReadReal(taskFile));
  SkipLineEnd(taskFile);
  CheckIo();
  Task.P2.x = StoreDouble(ReadReal(taskFile));
  Task.P2.y = StoreDouble(ReadReal(taskFile));
  SkipLineEnd(taskFile);
  CheckIo();
  Task.Centre.x = StoreDouble(ReadReal(taskFile));
  Task.Centre.y = StoreDouble(ReadReal(taskFile));
  Task.Radius = StoreDouble(ReadReal(taskFile));
  SkipLineEnd(taskFile);
  CheckIo();
  CloseText(taskFile);
  CheckIo();
}

void ReadAnswer() {
  TextFile answerFile;
  AssignText(answerFile, ArgumentText(2));
  OpenForReading(answerFile);
  CheckIo();
  Answer = StoreDouble(ReadReal(answerFile));
  SkipLineEnd(answerFile);
  CheckIo();
  CloseText(answerFile);
  CheckIo();
}

void RunChecker() {
  ConsoleProgram = true;
  InitialiseModules();

  if (ArgumentCount() != 2) {
    WriteMessage("Kasutamine: ");
    WriteText(0, ConsoleOutput, ArgumentText(0));
    WriteMessage(" sisendfail v\x84ljundfail");  // 0x84 is the console's ä
    WriteLineEnd(ConsoleOutput);
    CheckIo();
    EndRun(1);
  }

  ReadTaskInput();
  ComputeExpectedLength();  // before the answer file is opened
  ReadAnswer();

  // The verdict stays in extended precision throughout.
  const ExtendedReal difference = Magnitude(ExtendedReal(Answer) - ExpectedLength);
  const ExtendedReal allowance = ExtendedReal(ExpectedLength) * RelativeTolerance;
  if (allowance >= difference) {
    WriteMessage("Korras");
  } else {
    WriteMessage("Vale vastus ");
    WriteNumber(Answer);
    WriteMessage(", peaks olema ");
    WriteNumber(ExpectedLength);
  }
  WriteLineEnd(ConsoleOutput);
  CheckIo();

  ExitSequence();
}
