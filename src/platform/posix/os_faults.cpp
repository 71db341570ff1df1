// Processor faults over POSIX signals. The handler of the fault signals runs on an alternate
// stack, describes the fault for the installed fault handler and, when the handler answers
// kContinue, sends the thread on as it asked; otherwise the signal takes its default action, as
// if no handler had been there.

#include <signal.h>
#include <ucontext.h>

#include "platform/os_faults.h"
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

// A fault raised by RaiseFault, waiting for the signal that delivers it.
struct RaisedFault {
  bool pending;
  ProcessorFault fault;
  std::uintptr_t address;
  std::uintptr_t frame;
  pid_t sender;  // this process, as it named itself when it sent the signal
};
RaisedFault raisedFault = {};
constexpr int kSendAttempts = 3;

// The signal that RaiseFault sends to its own thread, told apart from one sent from outside.
bool IsRaisedFault(const siginfo_t& info) {
  return raisedFault.pending && info.si_signo == SIGFPE && info.si_code == SI_TKILL &&
         info.si_pid == raisedFault.sender;
}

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

// The fault as the signal's context shows it; a raised fault is moved to the instruction and the
// frame that the raise named.
bool DescribeFault(const siginfo_t& info, const ucontext_t& context, FaultContext& fault) {
  fault = {};
  fault.instructionAddress = InstructionPointerAt(context);
  fault.framePointer = FramePointerAt(context);
  fault.stackSegment = StackSegmentAt(context);
  if (IsRaisedFault(info)) {
    fault.fault = raisedFault.fault;
    fault.instructionAddress = raisedFault.address;
    fault.framePointer = raisedFault.frame;
    return true;
  }
  return ProcessorFaultOf(info, context, fault);
}

constexpr int kHandlerAttempts = 3;

void SetHandler(int signal, void (*handler)(int, siginfo_t*, void*)) {
  kernel::SignalAction action = {kernel::kDefaultAction, 0, nullptr, 0};
  if (handler != nullptr) {
    action.handler = reinterpret_cast<std::uintptr_t>(handler);
    action.flags = kernel::kSignalInformation | kernel::kSignalOnAlternateStack;
    // A second fault while the handler runs ends the process instead of nesting.
    for (int blocked : kFaultSignals) action.mask |= std::uint64_t{1} << (blocked - 1);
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
  raisedFault.pending = false;
  if (described && installedHandler(fault) == FaultAnswer::kContinue) {
    ResumeInRoutine(fault, context);
    return;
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

FaultHandler InstallFaultHandler(FaultHandler handler) {
  const FaultHandler previous = installedHandler;
  installedHandler = handler;
  // Without a handler the signal handlers stay: each then takes the signal's default action at
  // once, as if it had never been there, and the process that removes its handler to end asks
  // the kernel for nothing.
  if (handler != nullptr) InstallHandlers();
  return previous;
}

void RaiseFault(ProcessorFault fault, std::uintptr_t address, std::uintptr_t frame) {
  raisedFault = {true, fault, address, frame, 0};
  // Without the signal the fault would not end the run, so a send that the system refuses for
  // the moment is made again. A delivered signal does not come back here unless it is ignored.
  for (int attempt = 0; attempt < kSendAttempts && raisedFault.pending; ++attempt) {
    raisedFault.sender = static_cast<pid_t>(kernel::ProcessId());
    kernel::SignalOwnThread(raisedFault.sender, SIGFPE);
  }
  raisedFault.pending = false;
}
