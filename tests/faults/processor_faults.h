#pragma once
// The faults of the processor's own instructions that the fault program meets, by the argument
// that names each (the routines are fault_routines.h's). One file per processor family
// (processor_faults_x86.cpp, processor_faults_aarch64.cpp) holds the table.

#include <span>
#include <string_view>

#include "faults/fault_routines.h"

struct ProcessorFaultRoutine {
  std::string_view name;  // the fault program's argument
  void (*routine)();
};

std::span<const ProcessorFaultRoutine> ProcessorFaultRoutines();

// Makes the error hook write the state of the processor's floating-point unit to standard
// error as the run fails, where the processor has a unit whose faults the run meets.
void ShowFloatingPointStateAtFailure();
