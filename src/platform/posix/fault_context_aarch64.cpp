// The fault signals' view of aarch64: the saved general registers, stack pointer and program
// counter of the signal's context, and the list of records that the kernel appends to it (among
// them the exception syndrome of a failed access).

#include <cstring>

#include "platform/posix/fault_context.h"

namespace {

// A record of the list in the context's reserved area: its magic number and its size in bytes,
// header included. A record with magic 0 ends the list.
struct RecordHeader {
  std::uint32_t magic;
  std::uint32_t size;
};

// The record that holds the exception syndrome register of the fault ("ESR", 0x01).
constexpr std::uint32_t kSyndromeRecordMagic = 0x45535201;

// In the syndrome: the exception class in its top six bits, and for a data abort (the class of
// a failed load or store in the program) the bit that says the access was a write.
constexpr unsigned kExceptionClassShift = 26;
constexpr std::uint64_t kExceptionClassMask = 0x3F;
constexpr std::uint64_t kDataAbortFromProgram = 0x24;
constexpr std::uint64_t kWriteNotRead = std::uint64_t{1} << 6;

// The frame pointer and the link register among the general registers.
constexpr int kFramePointer = 29;
constexpr int kLinkRegister = 30;

// The stack pointer is a multiple of this at all times. Nothing below it belongs to a routine:
// the processor's procedure call standard has no red zone.
constexpr std::uintptr_t kStackAlignment = 16;

// The exception syndrome of the fault, or 0 when the kernel saved none (an emulator may not).
std::uint64_t SyndromeAt(const ucontext_t& context) {
  const unsigned char* area = context.uc_mcontext.__reserved;
  const std::size_t areaSize = sizeof context.uc_mcontext.__reserved;
  std::size_t offset = 0;
  while (offset + sizeof(RecordHeader) <= areaSize) {
    RecordHeader header;
    std::memcpy(&header, area + offset, sizeof header);
    if (header.magic == 0 || header.size < sizeof header) return 0;
    if (header.magic == kSyndromeRecordMagic &&
        offset + sizeof header + sizeof(std::uint64_t) <= areaSize) {
      std::uint64_t syndrome;
      std::memcpy(&syndrome, area + offset + sizeof header, sizeof syndrome);
      return syndrome;
    }
    offset += header.size;
  }
  return 0;
}

}  // namespace

std::uintptr_t InstructionPointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.pc);
}

std::uintptr_t FramePointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.regs[kFramePointer]);
}

std::uintptr_t StackPointerAt(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.sp);
}

// The processor has no segments: every stack of the process lies in its one address space.
std::uint32_t StackSegmentAt(const ucontext_t&) {
  return 0;
}

bool AccessWasWrite(const ucontext_t& context) {
  const std::uint64_t syndrome = SyndromeAt(context);
  return ((syndrome >> kExceptionClassShift) & kExceptionClassMask) == kDataAbortFromProgram &&
         (syndrome & kWriteNotRead) != 0;
}

// The processor's own floating-point exceptions do not trap (the trap enables of its control
// register read as zero on the cores that Linux runs on), and its integer division by zero gives
// 0 without a fault; the software unit raises its faults without a signal. A SIGFPE with a
// code is still told by its code.
bool ArithmeticFault(int signalCode, const ucontext_t&, ProcessorFault& fault) {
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
      fault = ProcessorFault::kFloatUnderflow;
      return true;
    case FPE_FLTRES:
      fault = ProcessorFault::kFloatInexactResult;
      return true;
    case FPE_FLTINV:
      fault = ProcessorFault::kFloatInvalidOperation;
      return true;
    default:
      return false;
  }
}

// As a call from the faulting instruction would: the link register holds the fault's address,
// which the routine keeps in its frame record beside the fault's frame pointer. The routine's
// frame goes right below the fault's stack pointer, or at the resume stack's top.
void ResumeInRoutine(const FaultContext& fault, ucontext_t& context) {
  mcontext_t& machine = context.uc_mcontext;
  const std::uintptr_t top = fault.resumeStackTop != 0 ? fault.resumeStackTop : machine.sp;
  machine.sp = top & ~(kStackAlignment - 1);
  machine.regs[kFramePointer] = fault.framePointer;
  machine.regs[kLinkRegister] = fault.instructionAddress;
  machine.pc = reinterpret_cast<std::uintptr_t>(fault.resumeRoutine);
}

std::uint32_t CurrentStackSegment() {
  return 0;
}

// The link register holds the return address as a call would leave it, and the frame pointer is
// the one that the routine's frame record keeps.
asm(R"(
    .text
    .globl EnterRoutineAsCalledFrom
    .type EnterRoutineAsCalledFrom, %function
EnterRoutineAsCalledFrom:
    and x3, x3, #0xfffffffffffffff0
    mov sp, x3
    mov x29, x2
    mov x30, x1
    br x0
    .size EnterRoutineAsCalledFrom, . - EnterRoutineAsCalledFrom
)");
