#include "process/run_errors.h"

#include "platform/exceptions.h"
#include "platform/exit_process.h"
#include "platform/frame_records.h"
#include "process/failure_report.h"
#include "process/process_state.h"
#include "textio/text_file.h"
#include "textio/textio_state.h"

namespace {
// The frame of the routine that called the one whose frame this is.
std::uintptr_t CallerFrameOf(void* frame) {
  return FrameAt(reinterpret_cast<std::uintptr_t>(frame)).link;
}

std::uintptr_t CodeAddress(void* address) {
  return reinterpret_cast<std::uintptr_t>(address);
}
}  // namespace

void CheckIo() {
  // Step 1
  if (IoStatus == 0) return;
  // Step 2
  const std::uint16_t error = IoStatus;
  IoStatus = 0;
  // Step 3: the failure lies at the return point of this check, in the caller's frame.
  FailRun(error, CodeAddress(__builtin_return_address(0)),
          CallerFrameOf(__builtin_frame_address(0)));
}

void FailRunHere(std::uint32_t error) {
  FailRun(error, CodeAddress(__builtin_return_address(0)),
          CallerFrameOf(__builtin_frame_address(0)));
}

void FailRun(std::uint32_t error, std::uintptr_t address, std::uintptr_t frame) {
  if (ErrorHook != nullptr) ErrorHook(error, address, frame);
  ErrorNumber = static_cast<std::uint16_t>(error);
  EndRunAt(static_cast<std::uint16_t>(error), address, frame);
}

// The failure place passes on unchanged: 0 unless a failure is already under way.
void EndRun(std::uint8_t status) {
  EndRunAt(status, FailureAddress, FailureFrame);
}

void EndRunAt(std::uint16_t status, std::uintptr_t address, std::uintptr_t frame) {
  ExitStatus = status;
  FailureAddress = address;
  FailureFrame = frame;
  ExitSequence();
}

void ExitSequence() {
  // Step 1: an exit procedure may install another one, which runs next.
  while (ExitProcedure != nullptr) {
    IoStatus = 0;
    const ExitOperation procedure = ExitProcedure;
    ExitProcedure = nullptr;
    procedure();
  }
  // Step 2
  FinaliseModules();
  // Step 3. An I/O error still pending when a fault ended the run (a read that failed just
  // before an overflowing number was stored) must not keep the report from going out.
  if (FailureAddress != 0) {
    IoStatus = 0;
    WriteFailureReport();
  }
  // Step 4
  FinalExit();
}

// In the reverse order of initialisation; a module whose initialiser did not finish is skipped.
void FinaliseModules() {
  while (ModuleTable.initialisedCount > 0) {
    --ModuleTable.initialisedCount;
    const Module& module = ModuleTable.modules[ModuleTable.initialisedCount];
    if (module.finaliser != nullptr) module.finaliser();
  }
}

void FinalExit() {
  // Step 1: a console program leaves its standard files as they are; every line has gone out
  // at its line end.
  if (!ConsoleProgram) {
    CloseText(ErrorOutput);
    CloseText(ReportOutput);
  }
  // Step 2
  SetUnhandledExceptionFilter(nullptr);
  // Step 3
  ExitProcess(ExitStatus);
}
