// Processor faults over POSIX signals. The handler of the fault signals runs on an alternate
// stack, describes the fault for the installed fault handler and, when the handler answers
// kContinue, sends the thread on as it asked; otherwise the signal takes its default action, as
// if no handler had been there.

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>

#include "platform/os_faults.h"
#include "platform/posix/fault_context.h"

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
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  if (handler == nullptr) {
    action.sa_handler = SIG_DFL;
  } else {
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fault while the handler runs ends the process instead of nesting.
    sigemptyset(&action.sa_mask);
    for (int blocked : kFaultSignals) sigaddset(&action.sa_mask, blocked);
  }
  // A handler that is not in place lets its fault end the process without a report, so a
  // refusal of the moment is met by asking again.
  for (int attempt = 0; attempt < kHandlerAttempts; ++attempt) {
    if (sigaction(signal, &action, nullptr) == 0) return;
  }
}

// The default action: a fault happens again when its instruction is run again, and ends the
// process then; a trap has already been passed, and a sent signal would not come back, so those
// are raised once more and arrive as soon as the handler returns.
void TakeDefaultAction(int signal, const siginfo_t& info) {
  SetHandler(signal, nullptr);
  if (info.si_code <= 0 || signal == SIGTRAP) raise(signal);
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
    stack_t alternate;
    alternate.ss_sp = signalStack;
    alternate.ss_size = sizeof signalStack;
    alternate.ss_flags = 0;
    sigaltstack(&alternate, nullptr);
  }
  for (int signal : kFaultSignals) SetHandler(signal, HandleFaultSignal);
}

void RemoveHandlers() {
  for (int signal : kFaultSignals) SetHandler(signal, nullptr);
}
}  // namespace

FaultHandler InstallFaultHandler(FaultHandler handler) {
  const FaultHandler previous = installedHandler;
  installedHandler = handler;
  if (handler != nullptr) {
    InstallHandlers();
  } else {
    RemoveHandlers();
  }
  return previous;
}

void RaiseFault(ProcessorFault fault, std::uintptr_t address, std::uintptr_t frame) {
  raisedFault = {true, fault, address, frame, 0};
  // Without the signal the fault would not end the run, so a send that the system refuses for
  // the moment is made again. A delivered signal does not come back here unless it is ignored.
  for (int attempt = 0; attempt < kSendAttempts && raisedFault.pending; ++attempt) {
    raisedFault.sender = getpid();
    tgkill(raisedFault.sender, gettid(), SIGFPE);
  }
  raisedFault.pending = false;
}
