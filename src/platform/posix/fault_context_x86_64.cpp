// The fault signals' view of x86-64: the saved general registers, the x87 status word and the
// segment word of the signal's context.

#include "platform/posix/fault_context.h"

namespace {

// The x87 status word's flags that tell the exceptions that share a signal code apart.
constexpr std::uint16_t kDenormalFlag = 0x0002;
constexpr std::uint16_t kUnderflowFlag = 0x0010;
constexpr std::uint16_t kStackFaultFlag = 0x0040;

// The page-fault error code's bit for a write access.
constexpr greg_t kWriteAccessBit = 2;

// The kernel sets this flag when it has saved the stack segment in the top 16 bits of the
// segment word; without it there is only the one selector for the program's stack.
constexpr unsigned long kStackSegmentSaved = 0x2;

// The bytes below the stack pointer that a routine may use without moving it; a routine entered
// from the outside must leave them alone.
constexpr std::uintptr_t kRedZoneSize = 128;

// The stack pointer is a multiple of this at every call instruction.
constexpr std::uintptr_t kStackAlignment = 16;

std::uint16_t FpuStatusWordAt(const ucontext_t& context) {
  return context.uc_mcontext.fpregs != nullptr ? context.uc_mcontext.fpregs->swd : 0;
}

}  // namespace

std::uintptr_t InstructionPointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_RIP]);
}

std::uintptr_t FramePointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_RBP]);
}

std::uintptr_t StackPointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_RSP]);
}

std::uint32_t StackSegmentAt(const ucontext_t& context) {
  const auto segments = static_cast<std::uint64_t>(context.uc_mcontext.gregs[REG_CSGSFS]);
  return (context.uc_flags & kStackSegmentSaved) != 0 ? static_cast<std::uint16_t>(segments >> 48)
                                                      : CurrentStackSegment();
}

bool AccessWasWrite(const ucontext_t& context) {
  return (context.uc_mcontext.gregs[REG_ERR] & kWriteAccessBit) != 0;
}

bool ArithmeticFault(int signalCode, const ucontext_t& context, ProcessorFault& fault) {
  const std::uint16_t statusWord = FpuStatusWordAt(context);
  switch (signalCode) {
    case FPE_INTDIV:
      fault = ProcessorFault::kIntegerDivideByZero;
      return true;
    case FPE_INTOVF:
      fault = ProcessorFault::kIntegerOverflow;
      return true;
    case FPE_FLTDIV:
      fault = ProcessorFault::kFloatDivideByZero;
      return true;
    case FPE_FLTOVF:
      fault = ProcessorFault::kFloatOverflow;
      return true;
    case FPE_FLTUND:
      // The kernel reports a denormal operand with the underflow code.
      fault = (statusWord & kDenormalFlag) != 0 && (statusWord & kUnderflowFlag) == 0
                  ? ProcessorFault::kFloatDenormalOperand
                  : ProcessorFault::kFloatUnderflow;
      return true;
    case FPE_FLTRES:
      fault = ProcessorFault::kFloatInexactResult;
      return true;
    case FPE_FLTINV:
      // A register-stack overflow or underflow is an invalid operation with the stack-fault flag.
      fault = (statusWord & kStackFaultFlag) != 0 ? ProcessorFault::kFloatStackCheck
                                                  : ProcessorFault::kFloatInvalidOperation;
      return true;
    default:
      return false;
  }
}

// The handler runs on the signal's own stack, so the fault's stack below the interrupted
// routine's red zone is free: the return address is pushed there while the handler runs.
void ResumeInRoutine(const FaultContext& fault, ucontext_t& context) {
  greg_t* registers = context.uc_mcontext.gregs;
  const std::uintptr_t top =
      fault.resumeStackTop != 0 ? fault.resumeStackTop : StackPointerAt(context) - kRedZoneSize;
  std::uintptr_t stackPointer = top & ~(kStackAlignment - 1);
  stackPointer -= sizeof(std::uintptr_t);
  *reinterpret_cast<std::uintptr_t*>(stackPointer) = fault.instructionAddress;
  registers[REG_RSP] = static_cast<greg_t>(stackPointer);
  registers[REG_RBP] = static_cast<greg_t>(fault.framePointer);
  registers[REG_RIP] = static_cast<greg_t>(reinterpret_cast<std::uintptr_t>(fault.resumeRoutine));
}

std::uint32_t CurrentStackSegment() {
  std::uint16_t selector;
  asm volatile("movw %%ss, %0" : "=r"(selector));
  return selector;
}

// The return address is pushed as a call would push it, and the frame pointer is the one that the
// routine's frame record keeps.
asm(R"(
    .text
    .globl EnterRoutineAsCalledFrom
    .type EnterRoutineAsCalledFrom, @function
EnterRoutineAsCalledFrom:
    andq $-16, %rcx
    movq %rcx, %rsp
    pushq %rsi
    movq %rdx, %rbp
    jmpq *%rdi
    .size EnterRoutineAsCalledFrom, . - EnterRoutineAsCalledFrom
)");
