#include "process/exit_sequence.h"

#include "platform/os_faults.h"
#include "platform/os_process.h"
#include "process/failure_report.h"
#include "process/program_start.h"
#include "process/system_set_up.h"
#include "textio/text_file.h"

std::uint16_t ExitStatus = 0;
std::uintptr_t FailureAddress = 0;
std::uintptr_t FailureFrame = 0;
ExitOperation ExitProcedure = nullptr;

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
  // An exit procedure may install another one, which runs next.
  while (ExitProcedure != nullptr) {
    IoStatus = 0;
    const ExitOperation procedure = ExitProcedure;
    ExitProcedure = nullptr;
    procedure();
  }
  // The modules' finalisers, the last initialised first.
  FinaliseModules();
  // A failed run writes its report; a run that ended normally has no failure address. An
  // I/O error still pending when a fault ended the run (a read that failed just before an
  // overflowing number was stored) must not keep the report from going out.
  if (FailureAddress != 0) {
    IoStatus = 0;
    WriteFailureReport();
  }
  // The process ends.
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
  // A console program leaves its standard files as they are; every line has gone out
  // at its line end.
  if (!ConsoleProgram) {
    CloseText(ErrorOutput);
    CloseText(ReportOutput);
  }
  // From here on a fault takes the platform's default action.
  InstallFaultHandler(nullptr);
  // The exit status, widened without sign.
  LeaveProcess(ExitStatus);
}
