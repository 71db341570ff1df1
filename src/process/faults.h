#pragma once
// Processor faults that end the run with a run-time error.

#include <cstdint>

#include "platform/os_faults.h"

// Faults that the fault filter accepted and FaultResume has not yet taken; last in, first out.
struct PendingFault {
  std::uintptr_t address;
  std::uint8_t errorNumber;
  std::uint8_t resetFpu;
};
struct PendingFaultStack {
  static constexpr int kCapacity = 16;
  PendingFault entries[kCapacity];
  std::uint8_t count;
};
extern PendingFaultStack PendingFaults;

// The stack segment that the process started on; only a fault there has a frame to fail in.
extern std::uint32_t StartStackSegment;

// The run's x87 control word: 64-bit precision, rounding to nearest; invalid operation, division
// by zero and overflow trap, the other exceptions are masked.
inline constexpr std::uint16_t DefaultFpuControl = 0x1332;

// The process's fault handler. A fault of the fault table on the program's stack is recorded in
// PendingFaults, and the thread goes on in FaultResume as if the faulting instruction had called
// it; any other fault is left to the platform.
FaultAnswer FaultFilter(FaultContext& context);

// Never called: the fault filter resumes the faulting thread here. Fails the run with the fault
// taken last from PendingFaults, at the fault's address and in the frame that was running. It
// keeps a frame record of its own (as every routine does in this build), which is how it finds
// the fault's frame and how the report's walk passes from the run's failure to the fault.
[[noreturn]] void FaultResume();
