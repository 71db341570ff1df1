// Resuming a faulted thread in a routine on Windows. The platform runs the filter on the faulting
// thread's own stack, right below the fault's stack pointer, where it keeps the exception record
// and the context too; nothing may be written there while the filter runs. So the return address
// is pushed only after the platform has let go of that stack, by the few instructions of
// ResumeCalledRoutine, which the context resumes in.

#include "platform/exceptions.h"
#include "platform/frame_records.h"

// What ResumeCalledRoutine pushes and where it jumps, set by the filter just before it answers.
// Nothing runs between the answer and the resumption, so one pair serves every fault.
extern "C" {
std::uintptr_t ResumeReturnAddress;
std::uintptr_t ResumeRoutine;
void ResumeCalledRoutine();
}

// As a call from the fault's address would: the return address goes below the stack pointer, and
// the routine starts with every other register as it was at the fault.
asm(R"(
    .text
    .globl _ResumeCalledRoutine
_ResumeCalledRoutine:
    pushl _ResumeReturnAddress
    jmp *_ResumeRoutine
)");

void ResumeAsCalledFrom(CONTEXT& context, void (*routine)(), std::uintptr_t stackTop) {
  if (stackTop != 0) {
    // Another stack is not in use, so the return address can be pushed onto it at once.
    std::uintptr_t stackPointer = stackTop & ~(StackAlignment - 1);
    stackPointer -= sizeof(std::uintptr_t);
    *reinterpret_cast<std::uintptr_t*>(stackPointer) = context.Eip;
    context.Esp = stackPointer;
    context.Eip = reinterpret_cast<std::uintptr_t>(routine);
    return;
  }
  ResumeReturnAddress = context.Eip;
  ResumeRoutine = reinterpret_cast<std::uintptr_t>(routine);
  context.Eip = reinterpret_cast<std::uintptr_t>(ResumeCalledRoutine);
}
