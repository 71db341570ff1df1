// The exception filter's view of 32-bit x86: the registers and the stack segment of the context
// record, and the few instructions that send a thread on into a routine as a call would.

#include "platform/win32/fault_context.h"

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

// The arguments are read before the stack pointer moves; the return address is then pushed as a
// call would push it, and the frame pointer is the one that the routine's frame record keeps.
asm(R"(
    .text
    .globl _EnterRoutineAsCalledFrom
_EnterRoutineAsCalledFrom:
    movl 4(%esp), %eax
    movl 8(%esp), %ecx
    movl 12(%esp), %edx
    movl 16(%esp), %esp
    andl $-16, %esp
    pushl %ecx
    movl %edx, %ebp
    jmp *%eax
)");

namespace {
// The stack pointer is a multiple of this at every call instruction.
constexpr std::uintptr_t kStackAlignment = 16;
}  // namespace

std::uintptr_t InstructionPointerAt(const CONTEXT& context) {
  return context.Eip;
}

std::uintptr_t FramePointerAt(const CONTEXT& context) {
  return context.Ebp;
}

std::uint32_t StackSegmentAt(const CONTEXT& context) {
  return context.SegSs;
}

// The platform runs the filter on the faulting thread's own stack, right below the fault's stack
// pointer, where it keeps the exception record and the context too; nothing may be written there
// while the filter runs. So the return address is pushed only after the platform has let go of
// that stack, by the few instructions of ResumeCalledRoutine, which the context resumes in.
void ResumeInRoutine(const FaultContext& fault, CONTEXT& context) {
  context.Ebp = fault.framePointer;
  if (fault.resumeStackTop != 0) {
    // Another stack is not in use, so the return address can be pushed onto it at once.
    std::uintptr_t stackPointer = fault.resumeStackTop & ~(kStackAlignment - 1);
    stackPointer -= sizeof(std::uintptr_t);
    *reinterpret_cast<std::uintptr_t*>(stackPointer) = fault.instructionAddress;
    context.Esp = stackPointer;
    context.Eip = reinterpret_cast<std::uintptr_t>(fault.resumeRoutine);
    return;
  }
  ResumeReturnAddress = fault.instructionAddress;
  ResumeRoutine = reinterpret_cast<std::uintptr_t>(fault.resumeRoutine);
  context.Eip = reinterpret_cast<std::uintptr_t>(ResumeCalledRoutine);
}

std::uint32_t CurrentStackSegment() {
  std::uint16_t selector;
  asm volatile("movw %%ss, %0" : "=r"(selector));
  return selector;
}
