#include "checker/checker_run.h"

#include <cstdint>

#include "checker/checker_state.h"
#include "checker/geometry.h"
#include "checker/verdict.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/text_file.h"
#include "textio/text_file_handles.h"
#include "textio/text_reading.h"
#include "textio/text_writing.h"

// The task and the answer are files on disk or pipes: a device opened by name (the null device, a
// console or terminal, a serial port, which on Windows any folder holds under a reserved name such
// as aux.txt) is refused at once: a read of a terminal or a serial port would wait for ever.
// Standard input, the empty name, is read whatever it is. The kind is the one the open found.
void OpenInputFile(TextFile& file, std::string_view fileName) {
  AssignText(file, fileName);
  OpenForReading(file);
  if (IoStatus == 0 && file.name[0] != '\0' && OnCharacterDevice(file)) {
    IoStatus = RunError::kAccessDenied;  // a device is refused as a directory is
    file.mode = ModeClosed;              // as after a failed open; a device handle is never closed
  }
}

namespace {
// The task file's record. It lives with the run rather than with the reading, so that a reading
// whose failure does not end the run (the gallery's, which goes on to the next task) can still
// give its handle back.
TextFile taskFile;

// A number counts once it is read and stored; a failed read leaves IoStatus set for the check.
void CountTaskNumber() {
  if (IoStatus == 0) ++TaskNumbersRead;
}
}  // namespace

// Each input statement is followed by its check, so that the first failure ends the run; each
// number is rounded to double as it is stored.
void ReadTaskInput(std::string_view fileName) {
  TaskNumbersRead = 0;
  OpenInputFile(taskFile, fileName);
  CheckIo();
  Task.P1.x = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  Task.P1.y = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  SkipLineEnd(taskFile);
  CheckIo();
  Task.P2.x = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  Task.P2.y = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  SkipLineEnd(taskFile);
  CheckIo();
  Task.Centre.x = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  Task.Centre.y = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  Task.Radius = StoreDouble(ReadReal(taskFile));
  CountTaskNumber();
  SkipLineEnd(taskFile);
  CheckIo();
  CloseText(taskFile);
  CheckIo();
}

void CloseTaskFileAfterFailure() {
  if (taskFile.mode != ModeInput) return;
  IoStatus = 0;
  CloseText(taskFile);
  IoStatus = 0;
}

void ReadAnswer(std::string_view fileName) {
  TextFile answerFile;
  OpenInputFile(answerFile, fileName);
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
    WriteText(0, ConsoleOutput, MakeShortText("Kasutamine: "));
    WriteText(0, ConsoleOutput, ArgumentText(0));
    WriteText(0, ConsoleOutput, MakeShortText(" sisendfail v\x84ljundfail"));  // 0x84: the ä
    WriteLineEnd(ConsoleOutput);
    CheckIo();
    EndRun(1);
  }

  // Both names are taken whole before any file is opened; a name that does not fit ends the run.
  const std::string_view taskFileName = FileNameArgument(1);
  const std::string_view answerFileName = FileNameArgument(2);
  CheckIo();

  ReadTaskInput(taskFileName);
  ComputeExpectedLength();  // before the answer file is opened
  ReadAnswer(answerFileName);

  WriteVerdictLine(ConsoleOutput, AnswerIsCorrect());
  CheckIo();

  ExitSequence();
}
