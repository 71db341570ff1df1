#pragma once
// The faults of the processor's own instructions that the fault program can meet, each in a
// routine of its own, named after what it does. One file per processor family
// (processor_faults_x86.cpp, processor_faults_aarch64.cpp) holds them.

#include <span>
#include <string_view>

struct ProcessorFaultRoutine {
  std::string_view name;  // the fault program's argument
  void (*routine)();
};

std::span<const ProcessorFaultRoutine> ProcessorFaultRoutines();

// Makes the error hook write the state of the processor's floating-point unit to standard
// error as the run fails, where the processor has a unit whose faults the run meets.
void ShowFloatingPointStateAtFailure();

// Called before and after each fault, so that the fault lies in the middle of a routine that
// calls: the compiler gives a routine that calls nothing and keeps nothing on the stack no frame
// record, and its instruction scheduling may run a first or last instruction that faults before
// the frame record is set up or after it is undone. Either would begin the walk one routine
// further up.
[[gnu::noinline]] inline void AroundFault() {
  asm volatile("");
}
