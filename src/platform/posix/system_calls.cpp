/*
 * Turns typed requests for files, folders, memory and signals into numbered kernel calls, without
 * the C library's wrappers. Arguments are widened to long and handed to SystemCall, whose
 * processor-specific side picks the number and loads the registers. Results come back raw: a
 * failure is a negative error number in the returned long, errno stays untouched, and an
 * interrupted call is not repeated here, so a caller such as ListFolder loops on EINTR itself.
 */
#include "platform/posix/system_calls.h"

#include <fcntl.h>
#include <sys/mman.h>

#include "platform/posix/system_call_abi.h"

namespace kernel {
namespace {
template <typename Pointer>
long Address(Pointer* pointer) {
  return reinterpret_cast<long>(pointer);
}

// The size of the signal set that the kernel's signal calls take: 64 signals, one bit each.
constexpr long kSignalSetBytes = 8;
constexpr unsigned long kHasRestorer = 0x04000000;  // SA_RESTORER
}  // namespace

long Read(int descriptor, void* buffer, std::size_t count) {
  return SystemCall(SystemCallName::kRead, descriptor, Address(buffer), static_cast<long>(count));
}

long Write(int descriptor, const void* buffer, std::size_t count) {
  return SystemCall(SystemCallName::kWrite, descriptor, Address(buffer), static_cast<long>(count));
}

// AT_FDCWD makes a relative path start at the current directory; the mode matters only when the
// flags can create a file.
long Open(const char* path, int flags, int mode) {
  return SystemCall(SystemCallName::kOpenAt, AT_FDCWD, Address(path), flags, mode);
}

long Close(int descriptor) {
  return SystemCall(SystemCallName::kClose, descriptor);
}

long FileStatus(int descriptor, struct stat& status) {
  return SystemCall(SystemCallName::kFileStatus, descriptor, Address(&status));
}

long PathStatus(const char* path, struct stat& status) {
  return SystemCall(SystemCallName::kPathStatusAt, AT_FDCWD, Address(path), Address(&status), 0);
}

// Describes a final symbolic link itself, where PathStatus follows it to its target.
long LinkStatus(const char* path, struct stat& status) {
  return SystemCall(SystemCallName::kPathStatusAt, AT_FDCWD, Address(path), Address(&status),
                    AT_SYMLINK_NOFOLLOW);
}

long ReadFolderEntries(int descriptor, void* buffer, std::size_t size) {
  return SystemCall(SystemCallName::kReadFolderEntries, descriptor, Address(buffer),
                    static_cast<long>(size));
}

long MakeFolder(const char* path, int mode) {
  return SystemCall(SystemCallName::kMakeFolderAt, AT_FDCWD, Address(path), mode);
}

long TerminalSettings(int descriptor, void* settings) {
  constexpr long kGetTerminalSettings = 0x5401;  // TCGETS
  return SystemCall(SystemCallName::kControlDevice, descriptor, kGetTerminalSettings,
                    Address(settings));
}

long Lock(int descriptor, int operation) {
  return SystemCall(SystemCallName::kLock, descriptor, operation);
}

// The bound is inclusive: with lowest 10 and descriptors 10 and 11 in use, the result is 12.
long DuplicateAbove(int descriptor, int lowest, bool closeOnExec) {
  return SystemCall(SystemCallName::kDuplicateAbove, descriptor,
                    closeOnExec ? F_DUPFD_CLOEXEC : F_DUPFD, lowest);
}

long Truncate(int descriptor, long length) {
  return SystemCall(SystemCallName::kTruncate, descriptor, length);
}

long Seek(int descriptor, long offset, int whence) {
  return SystemCall(SystemCallName::kSeek, descriptor, offset, whence);
}

// The two zeros are a null timeout, which waits without limit, and a null mask, which leaves the
// blocked signals as they are.
long WaitForEvents(pollfd* requests, unsigned long count) {
  return SystemCall(SystemCallName::kPollWithSignalMask, Address(requests),
                    static_cast<long>(count), 0, 0, kSignalSetBytes);
}

// The kernel writes no terminating zero and cuts a long target without an error; the result is the
// byte count, so callers that need a string keep one byte free.
long ReadLink(const char* path, char* buffer, std::size_t size) {
  return SystemCall(SystemCallName::kReadLinkAt, AT_FDCWD, Address(path), Address(buffer),
                    static_cast<long>(size));
}

long CurrentDirectory(char* buffer, std::size_t size) {
  return SystemCall(SystemCallName::kCurrentDirectory, Address(buffer), static_cast<long>(size));
}

long MapPages(std::size_t bytes) {
  return SystemCall(SystemCallName::kMap, 0, static_cast<long>(bytes), PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

long UnmapPages(void* start, std::size_t bytes) {
  return SystemCall(SystemCallName::kUnmap, Address(start), static_cast<long>(bytes));
}

long ForbidPages(void* start, std::size_t bytes) {
  return SystemCall(SystemCallName::kProtect, Address(start), static_cast<long>(bytes), PROT_NONE);
}

long SetSignalAction(int signal, const SignalAction& action) {
  // The caller's action is const, so the restorer goes into a copy, which need only last until the
  // kernel has read it during the call.
  SignalAction request = action;
  request.flags |= kHasRestorer;
  request.restorer = ReturnFromSignalHandler;
  return SystemCall(SystemCallName::kSignalAction, signal, Address(&request), 0, kSignalSetBytes);
}

// Signal n is bit n - 1, so mask 0x400 unblocks signal 11; other signals keep their state.
long UnblockSignals(std::uint64_t mask) {
  constexpr long kUnblock = 1;  // SIG_UNBLOCK
  return SystemCall(SystemCallName::kSignalMask, kUnblock, Address(&mask), 0, kSignalSetBytes);
}

long SetAlternateSignalStack(void* stack, std::size_t bytes) {
  // The field order and types must match the kernel's stack_t; zero flags enable the stack.
  struct {
    void* start;
    int flags;
    std::size_t bytes;
  } request = {stack, 0, bytes};
  return SystemCall(SystemCallName::kAlternateSignalStack, Address(&request), 0);
}

// Naming both process and thread delivers the signal to the calling thread, where a process-wide
// one could land on another.
long SignalOwnThread(long processId, int signal) {
  const long thread = SystemCall(SystemCallName::kThreadId);
  return SystemCall(SystemCallName::kThreadKill, processId, thread, signal);
}

long ProcessId() {
  return SystemCall(SystemCallName::kProcessId);
}

}  // namespace kernel
