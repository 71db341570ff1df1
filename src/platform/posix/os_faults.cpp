// Processor faults over POSIX signals. The handler of the fault signals runs on an alternate
// stack, describes the fault for the installed fault handler and, when the handler answers
// kContinue, sends the thread on as it asked; otherwise the signal takes its default action, as
// if no handler had been there.

#include "platform/os_faults.h"

#include <signal.h>
#include <ucontext.h>

#include "platform/posix/fault_context.h"
#include "platform/posix/system_calls.h"

namespace {
FaultHandler installedHandler = nullptr;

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

bool IsStackOverflow(std::uintptr_t accessed, std::uintptr_t stackPointer) {
  return accessed + kStackReach >= stackPointer && accessed < stackTop;
}

// The fault of a signal that the processor raised; false for a signal that is no such fault (one
// sent by a process, say) or that names no fault.
bool ProcessorFaultOf(const siginfo_t& info, const ucontext_t& context, FaultContext& fault) {
  if (info.si_code <= 0) return false;  // sent with kill, raise or a queue, not raised
  const auto accessed = reinterpret_cast<std::uintptr_t>(info.si_addr);
  switch (info.si_signo) {
    case SIGFPE:
      return ArithmeticFault(info.si_code, context, fault.fault);
    case SIGSEGV:
      if (IsStackOverflow(accessed, StackPointerAt(context))) {
        fault.fault = ProcessorFault::kStackOverflow;
        return true;
      }
      fault.fault = ProcessorFault::kAccessViolation;
      fault.writeAccess = AccessWasWrite(context);
      fault.accessedAddress = accessed;
      return true;
    case SIGILL:
      fault.fault = info.si_code == ILL_PRVOPC ? ProcessorFault::kPrivilegedInstruction
                                               : ProcessorFault::kIllegalInstruction;
      return true;
    case SIGBUS:
      fault.fault = ProcessorFault::kInPageError;
      return true;
    case SIGTRAP:
      fault.fault =
          info.si_code == TRAP_TRACE ? ProcessorFault::kSingleStep : ProcessorFault::kBreakpoint;
      return true;
    default:
      return false;
  }
}

// The fault as the signal's context shows it.
bool DescribeFault(const siginfo_t& info, const ucontext_t& context, FaultContext& fault) {
  fault = {};
  fault.instructionAddress = InstructionPointerAt(context);
  fault.framePointer = FramePointerAt(context);
  fault.stackSegment = StackSegmentAt(context);
  return ProcessorFaultOf(info, context, fault);
}

// The fault signals in the kernel's mask form: signal n at bit n − 1.
std::uint64_t FaultSignalMask() {
  std::uint64_t mask = 0;
  for (int signal : kFaultSignals) mask |= std::uint64_t{1} << (signal - 1);
  return mask;
}

constexpr int kHandlerAttempts = 3;

void SetHandler(int signal, void (*handler)(int, siginfo_t*, void*)) {
  kernel::SignalAction action = {kernel::kDefaultAction, 0, nullptr, 0};
  if (handler != nullptr) {
    action.handler = reinterpret_cast<std::uintptr_t>(handler);
    action.flags = kernel::kSignalInformation | kernel::kSignalOnAlternateStack;
    // A second fault while the handler runs ends the process instead of nesting.
    action.mask = FaultSignalMask();
  }
  // A handler that is not in place lets its fault end the process without a report, so a
  // refusal of the moment is met by asking again.
  for (int attempt = 0; attempt < kHandlerAttempts; ++attempt) {
    if (kernel::SetSignalAction(signal, action) == 0) return;
  }
}

// The default action: a fault happens again when its instruction is run again, and ends the
// process then; a trap has already been passed, and a sent signal would not come back, so those
// are raised once more and arrive as soon as the handler returns.
void TakeDefaultAction(int signal, const siginfo_t& info) {
  SetHandler(signal, nullptr);
  if (info.si_code <= 0 || signal == SIGTRAP) kernel::SignalOwnThread(kernel::ProcessId(), signal);
}

void HandleFaultSignal(int signal, siginfo_t* info, void* platformContext) {
  auto& context = *static_cast<ucontext_t*>(platformContext);
  FaultContext fault;
  const bool described = installedHandler != nullptr && DescribeFault(*info, context, fault);
  if (described && installedHandler(fault) == FaultAnswer::kContinue) {
    ResumeInRoutine(fault, context);
    return;
  }
  TakeDefaultAction(signal, *info);
}

// A parent (a judge's worker thread, say) may have started the program with fault signals
// blocked, and a blocked fault kills the process without its handler; they are unblocked, and
// asked for again after a refusal of the moment, as the handlers are.
void UnblockFaultSignals() {
  for (int attempt = 0; attempt < kHandlerAttempts; ++attempt) {
    if (kernel::UnblockSignals(FaultSignalMask()) == 0) return;
  }
}

void InstallHandlers() {
  if (stackTop == 0) {
    stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    kernel::SetAlternateSignalStack(signalStack, sizeof signalStack);
  }
  for (int signal : kFaultSignals) SetHandler(signal, HandleFaultSignal);
  UnblockFaultSignals();
}

}  // namespace

FaultHandler InstallFaultHandler(FaultHandler handler) {
  const FaultHandler previous = installedHandler;
  installedHandler = handler;
  // Without a handler the signal handlers stay: each then takes the signal's default action at
  // once, as if it had never been there, and the process that removes its handler to end asks
  // the kernel for nothing.
  if (handler != nullptr) InstallHandlers();
  return previous;
}

// The handler is called here and now, without a signal: a signal could be blocked, or come
// without its information when the user's quota of queued signals is used up, and then be taken
// for one sent from outside.
void RaiseFault(ProcessorFault fault, std::uintptr_t address, std::uintptr_t frame) {
  FaultContext context = {};
  context.fault = fault;
  context.instructionAddress = address;
  context.framePointer = frame;
  context.stackSegment = CurrentStackSegment();
  if (installedHandler != nullptr && installedHandler(context) == FaultAnswer::kContinue) {
    // What this routine has on the stack is not needed any more: the routine goes on below it.
    const std::uintptr_t resumeTop =
        context.resumeStackTop != 0 ? context.resumeStackTop
                                    : reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    EnterRoutineAsCalledFrom(context.resumeRoutine, address, frame, resumeTop);
  }
  // Left to the platform: the default action of a floating-point fault.
  SetHandler(SIGFPE, nullptr);
  kernel::UnblockSignals(std::uint64_t{1} << (SIGFPE - 1));
  kernel::SignalOwnThread(kernel::ProcessId(), SIGFPE);
}
