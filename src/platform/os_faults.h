#pragma once
// Processor faults as the system sees them: the one handler that the process installs, what it is
// told of each fault, and how it sends the faulted thread on. Each backend catches the faults in
// its own way (the top-level exception filter of Windows, the fault signals of POSIX) and
// describes them here.

#include <cstdint>

enum class ProcessorFault : std::uint8_t {
  kSingleStep,
  kBreakpoint,
  kAccessViolation,
  kInPageError,  // a page of a mapped file could not be read in (a bus error)
  kIllegalInstruction,
  kPrivilegedInstruction,
  kArrayBoundsExceeded,
  kFloatDenormalOperand,
  kFloatDivideByZero,
  kFloatInexactResult,
  kFloatInvalidOperation,
  kFloatOverflow,
  kFloatStackCheck,  // the x87 register stack overflowed or underflowed
  kFloatUnderflow,
  kIntegerDivideByZero,
  kIntegerOverflow,
  kStackOverflow,
  kOther,  // any exception that has no name here
};

// The faulted thread as the handler sees it, and where it is to go on.
struct FaultContext {
  ProcessorFault fault;
  std::uintptr_t instructionAddress;  // the instruction that faulted
  std::uintptr_t framePointer;        // the frame record of the routine that was running
  std::uint32_t stackSegment;         // the stack segment selector; see CurrentStackSegment
  // For an access violation: whether it was a write, and the address that was accessed.
  bool writeAccess;
  std::uintptr_t accessedAddress;
  // Set by ResumeAsCalledFrom; only read when the handler answers kContinue.
  void (*resumeRoutine)();
  std::uintptr_t resumeStackTop;
};

enum class FaultAnswer {
  kLeaveToPlatform,  // the system's default handling ends the process
  kContinue,         // the thread goes on as ResumeAsCalledFrom asked
};

using FaultHandler = FaultAnswer (*)(FaultContext& context);

// Installs the handler and returns the one it replaces. No handler (null) removes the handling,
// so that every fault takes the system's default action again.
FaultHandler InstallFaultHandler(FaultHandler handler);

// Makes the thread, once the handler has answered kContinue, go on in the routine as if the
// faulting instruction had called it: the routine's frame record then links to the fault's frame
// and holds the fault's address. The routine runs on the fault's own stack, below what the
// faulting routine uses, or, when stackTop is not 0, on the stack that ends there (for a fault
// that has used up its stack).
inline void ResumeAsCalledFrom(FaultContext& context, void (*routine)(), std::uintptr_t stackTop) {
  context.resumeRoutine = routine;
  context.resumeStackTop = stackTop;
}

// Raises the fault as the processor raises one: the handler sees it with the instruction address
// and frame pointer given, as if the instruction at address, in the routine whose frame that is,
// had faulted, and the thread goes on as the handler asks; no signal or exception is involved.
// Software that finds a fault the processor would have trapped on (the software floating-point
// unit, the checks of the x87 unit's results where no trap came) ends the run through it. Without
// a handler, or when the handler leaves it to the platform, the process ends by the system's
// default action for the fault.
void RaiseFault(ProcessorFault fault, std::uintptr_t address, std::uintptr_t frame);

// The selector in the stack segment register: a fault whose context holds another one happened
// on a stack that is not the program's. Processors without segments give 0 for every stack.
std::uint32_t CurrentStackSegment();
