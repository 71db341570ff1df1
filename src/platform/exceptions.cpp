#include "platform/exceptions.h"

#include <signal.h>
#include <ucontext.h>

#include "platform/frame_records.h"
#include "platform/system_calls.h"

namespace {
LPTOP_LEVEL_EXCEPTION_FILTER installedFilter = nullptr;

// The handler runs here, so that a fault on an exhausted stack can still be handled.
alignas(16) unsigned char signalStack[64 * 1024];

// An address on the program's stack at the first installation. The stack is mapped from the
// stack pointer up past it while the program runs, so a failed access from just below the stack
// pointer up to it means that the stack has run out.
std::uintptr_t stackTop = 0;

// How far below the stack pointer an access still counts as the stack's: a routine moves the
// stack pointer down by its frame and then writes anywhere into it.
constexpr std::uintptr_t kStackReach = 64 * 1024;

constexpr int kFaultSignals[] = {SIGFPE, SIGSEGV, SIGILL, SIGBUS, SIGTRAP};

// A fault raised by RaiseFault, waiting for the signal that delivers it.
struct RaisedFault {
  bool pending;
  DWORD code;
  std::uintptr_t address;
  std::uintptr_t frame;
};
RaisedFault raisedFault = {};

// The signal that RaiseFault sends to its own thread, told apart from one sent from outside.
bool IsRaisedFault(const siginfo_t& info) {
  return raisedFault.pending && info.si_signo == SIGFPE && info.si_code == SI_TKILL &&
         info.si_pid == kernel::ProcessId();
}

// The x87 status word's flags that tell the exceptions that share a signal code apart.
constexpr std::uint16_t kDenormalFlag = 0x0002;
constexpr std::uint16_t kUnderflowFlag = 0x0010;
constexpr std::uint16_t kStackFaultFlag = 0x0040;

std::uint16_t FpuStatusWordAt(const ucontext_t& context) {
  return context.uc_mcontext.fpregs != nullptr ? context.uc_mcontext.fpregs->swd : 0;
}

// The exception code of a floating-point or integer arithmetic fault; false when it has none.
bool ArithmeticCode(int signalCode, std::uint16_t statusWord, DWORD& code) {
  switch (signalCode) {
    case FPE_INTDIV:
      code = STATUS_INTEGER_DIVIDE_BY_ZERO;
      return true;
    case FPE_INTOVF:
      code = STATUS_INTEGER_OVERFLOW;
      return true;
    case FPE_FLTDIV:
      code = STATUS_FLOAT_DIVIDE_BY_ZERO;
      return true;
    case FPE_FLTOVF:
      code = STATUS_FLOAT_OVERFLOW;
      return true;
    case FPE_FLTUND:
      // The kernel reports a denormal operand with the underflow code.
      code = (statusWord & kDenormalFlag) != 0 && (statusWord & kUnderflowFlag) == 0
                 ? STATUS_FLOAT_DENORMAL_OPERAND
                 : STATUS_FLOAT_UNDERFLOW;
      return true;
    case FPE_FLTRES:
      code = STATUS_FLOAT_INEXACT_RESULT;
      return true;
    case FPE_FLTINV:
      // A register-stack overflow or underflow is an invalid operation with the stack-fault flag.
      code = (statusWord & kStackFaultFlag) != 0 ? STATUS_FLOAT_STACK_CHECK
                                                 : STATUS_FLOAT_INVALID_OPERATION;
      return true;
    default:
      return false;
  }
}

bool IsStackOverflow(std::uintptr_t accessed, std::uintptr_t stackPointer) {
  return accessed + kStackReach >= stackPointer && accessed < stackTop;
}

// Fills the record for a fault that the processor raised; false for a signal that is no such
// fault (one sent by a process, say) or that has no exception code.
bool DescribeFault(const siginfo_t& info, const ucontext_t& context, EXCEPTION_RECORD& record) {
  if (info.si_code <= 0) return false;  // sent with kill, raise or a queue, not raised
  const greg_t* registers = context.uc_mcontext.gregs;
  record = {};
  record.ExceptionAddress = reinterpret_cast<void*>(registers[REG_RIP]);
  const auto accessed = reinterpret_cast<std::uintptr_t>(info.si_addr);
  switch (info.si_signo) {
    case SIGFPE:
      return ArithmeticCode(info.si_code, FpuStatusWordAt(context), record.ExceptionCode);
    case SIGSEGV:
      if (IsStackOverflow(accessed, static_cast<std::uintptr_t>(registers[REG_RSP]))) {
        record.ExceptionCode = STATUS_STACK_OVERFLOW;
        return true;
      }
      record.ExceptionCode = STATUS_ACCESS_VIOLATION;
      record.NumberParameters = 2;
      record.ExceptionInformation[0] = (registers[REG_ERR] & 2) != 0 ? 1 : 0;  // a write
      record.ExceptionInformation[1] = accessed;
      return true;
    case SIGILL:
      record.ExceptionCode =
          info.si_code == ILL_PRVOPC ? STATUS_PRIVILEGED_INSTRUCTION : STATUS_ILLEGAL_INSTRUCTION;
      return true;
    case SIGBUS:
      record.ExceptionCode = STATUS_IN_PAGE_ERROR;
      return true;
    case SIGTRAP:
      record.ExceptionCode = info.si_code == TRAP_TRACE ? STATUS_SINGLE_STEP : STATUS_BREAKPOINT;
      return true;
    default:
      return false;
  }
}

// Where each integer register of the context is saved in the signal's context.
struct RegisterSlot {
  int index;
  DWORD64 CONTEXT::*field;
};
constexpr RegisterSlot kRegisterSlots[] = {
    {REG_RAX, &CONTEXT::Rax}, {REG_RCX, &CONTEXT::Rcx}, {REG_RDX, &CONTEXT::Rdx},
    {REG_RBX, &CONTEXT::Rbx}, {REG_RSP, &CONTEXT::Rsp}, {REG_RBP, &CONTEXT::Rbp},
    {REG_RSI, &CONTEXT::Rsi}, {REG_RDI, &CONTEXT::Rdi}, {REG_R8, &CONTEXT::R8},
    {REG_R9, &CONTEXT::R9},   {REG_R10, &CONTEXT::R10}, {REG_R11, &CONTEXT::R11},
    {REG_R12, &CONTEXT::R12}, {REG_R13, &CONTEXT::R13}, {REG_R14, &CONTEXT::R14},
    {REG_R15, &CONTEXT::R15}, {REG_RIP, &CONTEXT::Rip},
};

// The kernel sets this flag when it has saved the stack segment in the top 16 bits of the
// segment word; without it there is only the one selector for the program's stack.
constexpr unsigned long kStackSegmentSaved = 0x2;

void ContextFromSignal(const ucontext_t& source, CONTEXT& context) {
  const greg_t* registers = source.uc_mcontext.gregs;
  context = {};
  for (const RegisterSlot& slot : kRegisterSlots) {
    context.*slot.field = static_cast<DWORD64>(registers[slot.index]);
  }
  context.EFlags = static_cast<DWORD>(registers[REG_EFL]);
  const auto segments = static_cast<std::uint64_t>(registers[REG_CSGSFS]);
  context.SegCs = static_cast<std::uint16_t>(segments);
  context.SegSs = (source.uc_flags & kStackSegmentSaved) != 0
                      ? static_cast<std::uint16_t>(segments >> 48)
                      : static_cast<std::uint16_t>(CurrentStackSegment());
}

// The filter may have changed any integer register and the flags; the segments stay.
void ContextIntoSignal(const CONTEXT& context, ucontext_t& target) {
  greg_t* registers = target.uc_mcontext.gregs;
  for (const RegisterSlot& slot : kRegisterSlots) {
    registers[slot.index] = static_cast<greg_t>(context.*slot.field);
  }
  registers[REG_EFL] = static_cast<greg_t>(context.EFlags);
}

void SetHandler(int signal, void (*handler)(int, siginfo_t*, void*)) {
  kernel::SignalAction action = {kernel::kDefaultAction, 0, nullptr, 0};
  if (handler != nullptr) {
    action.handler = reinterpret_cast<std::uintptr_t>(handler);
    action.flags = kernel::kSignalInformation | kernel::kSignalOnAlternateStack;
    // A second fault while the filter runs ends the process instead of nesting.
    for (int blocked : kFaultSignals) action.mask |= std::uint64_t{1} << (blocked - 1);
  }
  kernel::SetSignalAction(signal, action);
}

// The default action: a fault happens again when its instruction is run again, and ends the
// process then; a trap has already been passed, and a sent signal would not come back, so those
// are raised once more and arrive as soon as the handler returns.
void TakeDefaultAction(int signal, const siginfo_t& info) {
  SetHandler(signal, nullptr);
  if (info.si_code <= 0 || signal == SIGTRAP) kernel::SignalOwnThread(signal);
}

// The record and context of a fault raised by RaiseFault: the signal's context, moved to the
// instruction and the frame that the raise named.
void DescribeRaisedFault(const ucontext_t& signalContext, EXCEPTION_RECORD& record,
                         CONTEXT& context) {
  record = {};
  record.ExceptionCode = raisedFault.code;
  record.ExceptionAddress = reinterpret_cast<void*>(raisedFault.address);
  ContextFromSignal(signalContext, context);
  context.Rip = raisedFault.address;
  context.Rbp = raisedFault.frame;
}

void HandleFaultSignal(int signal, siginfo_t* info, void* platformContext) {
  auto& signalContext = *static_cast<ucontext_t*>(platformContext);
  EXCEPTION_RECORD record;
  CONTEXT context;
  const bool raised = IsRaisedFault(*info);
  raisedFault.pending = false;
  bool described = false;
  if (installedFilter != nullptr && raised) {
    DescribeRaisedFault(signalContext, record, context);
    described = true;
  } else if (installedFilter != nullptr && DescribeFault(*info, signalContext, record)) {
    ContextFromSignal(signalContext, context);
    described = true;
  }
  if (described) {
    EXCEPTION_POINTERS information = {&record, &context};
    if (installedFilter(&information) == EXCEPTION_CONTINUE_EXECUTION) {
      ContextIntoSignal(context, signalContext);
      return;
    }
  }
  TakeDefaultAction(signal, *info);
}

void InstallHandlers() {
  if (stackTop == 0) {
    stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    kernel::SetAlternateSignalStack(signalStack, sizeof signalStack);
  }
  for (int signal : kFaultSignals) SetHandler(signal, HandleFaultSignal);
}

}  // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  const LPTOP_LEVEL_EXCEPTION_FILTER previous = installedFilter;
  installedFilter = filter;
  // Without a filter the handlers stay: each then takes the signal's default action at once, as
  // if it had never been there, and the process that removes its filter to end asks the kernel
  // for nothing.
  if (filter != nullptr) InstallHandlers();
  return previous;
}

void RaiseFault(DWORD exceptionCode, std::uintptr_t address, std::uintptr_t frame) {
  raisedFault = {true, exceptionCode, address, frame};
  kernel::SignalOwnThread(SIGFPE);
  raisedFault.pending = false;
}

// The filter runs on the handler's own stack, so the fault's stack below the interrupted
// routine's red zone is free: the return address is pushed there while the filter runs.
void ResumeAsCalledFrom(CONTEXT& context, void (*routine)(), std::uintptr_t stackTop) {
  const std::uintptr_t top = stackTop != 0 ? stackTop : context.Rsp - RedZoneSize;
  std::uintptr_t stackPointer = top & ~(StackAlignment - 1);
  stackPointer -= sizeof(std::uintptr_t);
  *reinterpret_cast<std::uintptr_t*>(stackPointer) = context.Rip;
  context.Rsp = stackPointer;
  context.Rip = reinterpret_cast<std::uintptr_t>(routine);
}
