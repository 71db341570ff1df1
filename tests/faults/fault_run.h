#pragma once
// Running the fault program with one fault, and what its report must show when the fault ends
// the run through the fault table.

#include <string>

#include "support/checker_process.h"

inline const std::string kFaultProgram = FAULT_PROGRAM;

inline CheckerOutcome RunFault(const std::string& fault) {
  return RunProgramWithArgv(kFaultProgram, {kFaultProgram, fault});
}

// Runs the fault and expects its run to end with the error number and a report whose failure
// address lies in the faulting routine and whose walk goes through the run and the process entry,
// the same bytes in a second run. Returns the outcome for further checks.
CheckerOutcome ExpectFailureInRoutine(const std::string& fault, int errorNumber,
                                      const std::string& faultingRoutine);
