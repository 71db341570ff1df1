#pragma once
// Processor faults that end the run with a run-time error.

#include "platform/exceptions.h"

// The process's top-level exception filter. A fault of the fault table on the program's stack is
// recorded in PendingFaults, and the thread goes on in FaultResume as if the faulting instruction
// had called it; any other exception is left to the platform.
LONG WINAPI FaultFilter(EXCEPTION_POINTERS* information);

// Never called: the fault filter resumes the faulting thread here. Fails the run with the fault
// taken last from PendingFaults, at the fault's address and in the frame that was running.
[[noreturn]] void FaultResume();
