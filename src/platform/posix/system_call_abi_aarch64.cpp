// System calls on aarch64: the number in x8, the arguments in x0 to x5, the result in x0, through
// svc #0. The processor has the kernel's generic table of calls, without the older calls that
// take a path of their own (open, stat) or poll without a signal mask.

#include "platform/posix/system_call_abi.h"
#include "platform/posix/system_calls.h"

namespace kernel {
namespace {
long NumberOf(SystemCallName name) {
  switch (name) {
    case SystemCallName::kCurrentDirectory:
      return 17;
    case SystemCallName::kDuplicateAbove:
      return 25;  // fcntl, with F_DUPFD or F_DUPFD_CLOEXEC
    case SystemCallName::kControlDevice:
      return 29;  // ioctl
    case SystemCallName::kLock:
      return 32;
    case SystemCallName::kMakeFolderAt:
      return 34;
    case SystemCallName::kTruncate:
      return 46;
    case SystemCallName::kOpenAt:
      return 56;
    case SystemCallName::kClose:
      return 57;
    case SystemCallName::kReadFolderEntries:
      return 61;  // getdents64
    case SystemCallName::kSeek:
      return 62;
    case SystemCallName::kRead:
      return 63;
    case SystemCallName::kWrite:
      return 64;
    case SystemCallName::kPollWithSignalMask:
      return 73;
    case SystemCallName::kReadLinkAt:
      return 78;
    case SystemCallName::kPathStatusAt:
      return 79;
    case SystemCallName::kFileStatus:
      return 80;
    case SystemCallName::kThreadKill:
      return 131;
    case SystemCallName::kAlternateSignalStack:
      return 132;
    case SystemCallName::kSignalAction:
      return 134;
    case SystemCallName::kSignalMask:
      return 135;
    case SystemCallName::kProcessId:
      return 172;
    case SystemCallName::kThreadId:
      return 178;
    case SystemCallName::kUnmap:
      return 215;
    case SystemCallName::kMap:
      return 222;
    case SystemCallName::kProtect:
      return 226;
  }
  return -1;  // no such call: the kernel answers ENOSYS
}

constexpr long kExitThread = 93;
constexpr long kExitGroup = 94;
constexpr long kExitCalls[] = {kExitGroup, kExitThread};
}  // namespace

long SystemCall(SystemCallName name, long first, long second, long third, long fourth, long fifth,
                long sixth) {
  const long number = NumberOf(name);
  // Nothing may come between these and the instruction: a call would take the registers.
  register long numberRegister asm("x8") = number;
  register long result asm("x0") = first;
  register long secondRegister asm("x1") = second;
  register long thirdRegister asm("x2") = third;
  register long fourthRegister asm("x3") = fourth;
  register long fifthRegister asm("x4") = fifth;
  register long sixthRegister asm("x5") = sixth;
  asm volatile("svc #0"
               : "+r"(result)
               : "r"(numberRegister), "r"(secondRegister), "r"(thirdRegister), "r"(fourthRegister),
                 "r"(fifthRegister), "r"(sixthRegister)
               : "memory");
  return result;
}

// A refused exit_group (a tracer or a seccomp filter can make any call fail) falls back to the
// exit of the calling thread, which ends a process of one thread just as well; should that be
// refused too, the permanently undefined instruction faults, and the fault's default action ends
// the process. The status goes into x0 anew for each call, since a refusal leaves its error there.
void ExitProcessGroup(int status) {
  for (const long call : kExitCalls) {
    register long numberRegister asm("x8") = call;
    register long statusRegister asm("x0") = status;
    asm volatile("svc #0" : "+r"(statusRegister) : "r"(numberRegister) : "memory");
  }
  asm volatile("udf #0");
  __builtin_unreachable();
}

// A plain routine without a frame of its own: the kernel enters it with the stack pointer on the
// signal frame, which rt_sigreturn (139) reads.
asm(R"(
    .text
    .globl ReturnFromSignalHandler
    .type ReturnFromSignalHandler, %function
ReturnFromSignalHandler:
    mov x8, #139
    svc #0
    udf #0
    .size ReturnFromSignalHandler, . - ReturnFromSignalHandler
)");

}  // namespace kernel
