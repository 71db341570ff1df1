// System calls on x86-64: the number in rax, the arguments in rdi, rsi, rdx, r10, r8 and r9, the
// result in rax; the kernel uses rcx and r11.

#include "platform/posix/system_call_abi.h"
#include "platform/posix/system_calls.h"

namespace kernel {
namespace {
long NumberOf(SystemCallName name) {
  switch (name) {
    case SystemCallName::kRead:
      return 0;
    case SystemCallName::kWrite:
      return 1;
    case SystemCallName::kClose:
      return 3;
    case SystemCallName::kFileStatus:
      return 5;
    case SystemCallName::kSeek:
      return 8;
    case SystemCallName::kMap:
      return 9;
    case SystemCallName::kProtect:
      return 10;
    case SystemCallName::kUnmap:
      return 11;
    case SystemCallName::kSignalAction:
      return 13;
    case SystemCallName::kSignalMask:
      return 14;
    case SystemCallName::kControlDevice:
      return 16;  // ioctl
    case SystemCallName::kProcessId:
      return 39;
    case SystemCallName::kDuplicateAbove:
      return 72;  // fcntl, with F_DUPFD or F_DUPFD_CLOEXEC
    case SystemCallName::kLock:
      return 73;
    case SystemCallName::kTruncate:
      return 77;
    case SystemCallName::kCurrentDirectory:
      return 79;
    case SystemCallName::kAlternateSignalStack:
      return 131;
    case SystemCallName::kThreadId:
      return 186;
    case SystemCallName::kReadFolderEntries:
      return 217;  // getdents64
    case SystemCallName::kThreadKill:
      return 234;
    case SystemCallName::kOpenAt:
      return 257;
    case SystemCallName::kMakeFolderAt:
      return 258;
    case SystemCallName::kPathStatusAt:
      return 262;
    case SystemCallName::kReadLinkAt:
      return 267;
    case SystemCallName::kPollWithSignalMask:
      return 271;
  }
  return -1;  // no such call: the kernel answers ENOSYS
}

constexpr long kExitThread = 60;
constexpr long kExitGroup = 231;
constexpr long kExitCalls[] = {kExitGroup, kExitThread};
}  // namespace

long SystemCall(SystemCallName name, long first, long second, long third, long fourth, long fifth,
                long sixth) {
  long result = NumberOf(name);
  // Nothing may come between these and the instruction: a call would take the registers.
  register long fourthRegister asm("r10") = fourth;
  register long fifthRegister asm("r8") = fifth;
  register long sixthRegister asm("r9") = sixth;
  asm volatile("syscall"
               : "+a"(result)
               : "D"(first), "S"(second), "d"(third), "r"(fourthRegister), "r"(fifthRegister),
                 "r"(sixthRegister)
               : "rcx", "r11", "memory");
  return result;
}

// A refused exit_group (a tracer or a seccomp filter can make any call fail) falls back to the
// exit of the calling thread, which ends a process of one thread just as well; should that be
// refused too, hlt, which a program may not run, faults, and the fault's default action ends the
// process. The call number goes into rax anew for each call, since a refusal leaves its error
// there.
void ExitProcessGroup(int status) {
  for (const long call : kExitCalls) {
    long result = call;
    asm volatile("syscall"
                 : "+a"(result)
                 : "D"(static_cast<long>(status))
                 : "rcx", "r11", "memory");
  }
  asm volatile("hlt");
  __builtin_unreachable();
}

// A plain routine without a frame of its own: the kernel enters it with the stack pointer on the
// signal frame, which rt_sigreturn (15) reads.
asm(R"(
    .text
    .globl ReturnFromSignalHandler
    .type ReturnFromSignalHandler, @function
ReturnFromSignalHandler:
    movl $15, %eax
    syscall
    hlt
    .size ReturnFromSignalHandler, . - ReturnFromSignalHandler
)");

}  // namespace kernel
