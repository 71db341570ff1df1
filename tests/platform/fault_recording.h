#pragma once
// Meeting real faults of this process under a fault handler that records what it was told and
// jumps back to the test.

#include <setjmp.h>

#include <cstdint>
#include <vector>

#include "faults/fault_routines.h"
#include "platform/os_faults.h"

// What the handler saw of the last fault.
inline FaultContext seen;
inline sigjmp_buf backToTest;

inline FaultAnswer RecordAndJumpBack(FaultContext& context) {
  seen = context;
  siglongjmp(backToTest, 1);
}

// Runs the fault with the recording handler installed, with prepare and restore around it (the
// floating-point unit's control word, say); false when it returned without a fault.
[[gnu::noinline]] inline bool Faulted(
    void (*fault)(), void (*prepare)() = [] {}, void (*restore)() = [] {}) {
  InstallFaultHandler(RecordAndJumpBack);
  if (sigsetjmp(backToTest, 1) == 0) {
    prepare();
    fault();
    restore();
    return false;
  }
  restore();
  return true;
}

// The instruction lies in the routine that faulted, a few dozen bytes from its start.
inline bool LiesInRoutine(std::uintptr_t instruction, void (*routine)()) {
  const auto start = reinterpret_cast<std::uintptr_t>(routine);
  return instruction > start && instruction < start + 256;
}

// The bytes below its stack pointer that a routine of this processor may use without moving it.
extern const std::uintptr_t kRedZoneSize;

// The faults of the processor's own instructions that end a process by their signal where no
// handler takes them, each with its signal.
struct FaultWithSignal {
  void (*fault)();
  int signal;
};
std::vector<FaultWithSignal> ProcessorFaultsWithTheirSignals();
