#pragma once
// Processor faults that end the run with a run-time error.

#include "platform/os_faults.h"

// The process's fault handler. A fault of the fault table on the program's stack is recorded in
// PendingFaults, and the thread goes on in FaultResume as if the faulting instruction had called
// it; any other fault is left to the platform.
FaultAnswer FaultFilter(FaultContext& context);

// Never called: the fault filter resumes the faulting thread here. Fails the run with the fault
// taken last from PendingFaults, at the fault's address and in the frame that was running. It
// keeps a frame record of its own (as every routine does in this build), which is how it finds
// the fault's frame and how the report's walk passes from the run's failure to the fault.
[[noreturn]] void FaultResume();
