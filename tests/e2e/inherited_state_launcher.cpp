// Starts a program in a state that a parent can leave to it, as a judging system's worker might:
//
//   inherited_state_launcher [OPTION]... -- PROGRAM ARGUMENT...
//
// --block-fault-signals   SIGFPE, SIGSEGV, SIGBUS, SIGILL and SIGTRAP blocked;
// --refuse-exit-group     a seccomp filter under which exit_group fails with EPERM;
// --no-queued-signals     a queued-signal limit of 0 (RLIMIT_SIGPENDING), as when the user's
//                         other processes hold the whole quota;
// --hide-proc             an empty file system over /proc, in a mount namespace of its own (as
//                         in a chroot or a container without /proc);
// --cpu-seconds=N         a limit of N seconds of processor time, as a judge sets it.
//
// The program is then run in
// place of the launcher, with an alarm of 30 seconds that the exec keeps, so that a program that
// never ends is ended by SIGALRM. It is built for the machine that runs the tests, whatever the
// build's processor: the program may be an emulator with the program after it. Exit status 125
// when the state cannot be made here (the test then says why it skips).

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
constexpr int kCannotMakeTheState = 125;

#if defined(__x86_64__)
constexpr unsigned kAuditArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArchitecture = AUDIT_ARCH_AARCH64;
#endif

bool BlockFaultSignals() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP}) sigaddset(&blocked, signal);
  return sigprocmask(SIG_BLOCK, &blocked, nullptr) == 0;
}

// exit_group fails with EPERM; every other call, and every call of another architecture, is let
// through.
bool RefuseExitGroup() {
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArchitecture, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}
bool SetLimit(int resource, rlim_t value, rlim_t hardValue) {
  const rlimit limit = {value, hardValue};
  return setrlimit(resource, &limit) == 0;
}

bool HideProc() {
  return unshare(CLONE_NEWNS) == 0 &&
         mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") == 0;
}

bool MakeState(const char* option) {
  constexpr char kCpuSeconds[] = "--cpu-seconds=";
  if (std::strcmp(option, "--block-fault-signals") == 0) return BlockFaultSignals();
  if (std::strcmp(option, "--refuse-exit-group") == 0) return RefuseExitGroup();
  if (std::strcmp(option, "--no-queued-signals") == 0) return SetLimit(RLIMIT_SIGPENDING, 0, 0);
  if (std::strcmp(option, "--hide-proc") == 0) return HideProc();
  if (std::strncmp(option, kCpuSeconds, sizeof kCpuSeconds - 1) == 0) {
    // SIGXCPU at the limit, as a judge's limit gives it, and SIGKILL a second later.
    const rlim_t seconds = std::strtoul(option + sizeof kCpuSeconds - 1, nullptr, 10);
    return SetLimit(RLIMIT_CPU, seconds, seconds + 1);
  }
  errno = EINVAL;
  return false;
}
}  // namespace

int main(int argumentCount, char** arguments) {
  int first = 1;
  for (; first < argumentCount && std::strcmp(arguments[first], "--") != 0; ++first) {
    if (!MakeState(arguments[first])) {
      std::fprintf(stderr, "cannot make the state %s: %s\n", arguments[first],
                   std::strerror(errno));
      return kCannotMakeTheState;
    }
  }
  if (first + 1 >= argumentCount) {
    std::fprintf(stderr, "usage: %s [OPTION]... -- PROGRAM [ARGUMENT]...\n", arguments[0]);
    return kCannotMakeTheState;
  }
  alarm(30);
  execv(arguments[first + 1], arguments + first + 1);
  std::fprintf(stderr, "cannot start %s: %s\n", arguments[first + 1], std::strerror(errno));
  return kCannotMakeTheState;
}
