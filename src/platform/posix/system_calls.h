#pragma once
// The Linux system calls that the POSIX backend makes, directly and without the C library: the
// shipped programs have none, and the test programs, which have one, make the very same calls.
// Each returns the kernel's result; a failure is a result from -4095 to -1, the errno value
// negated. Nothing here retries an interrupted call: the callers decide.

#include <cstddef>
#include <cstdint>

struct stat;
struct pollfd;

namespace kernel {

// The kernel's error convention: the errno value of a failed call, 0 for a result that is none.
inline int ErrorOf(long result) {
  return result < 0 && result >= -4095 ? static_cast<int>(-result) : 0;
}

long Read(int descriptor, void* buffer, std::size_t count);
long Write(int descriptor, const void* buffer, std::size_t count);
long Open(const char* path, int flags, int mode);  // relative to the working directory
long Close(int descriptor);
long FileStatus(int descriptor, struct stat& status);
long PathStatus(const char* path, struct stat& status);  // follows symbolic links
long LinkStatus(const char* path, struct stat& status);  // of a final symbolic link itself
long Lock(int descriptor, int operation);               // flock
// A new descriptor for the same open file, the lowest free one from lowest on, with or without
// its close-on-exec flag.
long DuplicateAbove(int descriptor, int lowest, bool closeOnExec);
long Truncate(int descriptor, long length);
long Seek(int descriptor, long offset, int whence);
long WaitForEvents(pollfd* requests, unsigned long count);  // without a time limit
long ReadLink(const char* path, char* buffer, std::size_t size);
// The next entries of an open folder, as the kernel's records of 64-bit inode numbers; 0 at the
// end of the folder.
long ReadFolderEntries(int descriptor, void* buffer, std::size_t size);
long MakeFolder(const char* path, int mode);  // relative to the working directory
// The terminal's settings (TCGETS, a struct termios of the kernel's, at most 64 bytes); fails
// for anything but a terminal.
long TerminalSettings(int descriptor, void* settings);
// The working directory's absolute path, zero-terminated, in the buffer.
long CurrentDirectory(char* buffer, std::size_t size);

// Anonymous private pages, readable and writable, or the negated errno value.
long MapPages(std::size_t bytes);
long UnmapPages(void* start, std::size_t bytes);
// Makes pages inaccessible, so that any access to them faults.
long ForbidPages(void* start, std::size_t bytes);

// The kernel's record of a signal's handling. The handler is kDefaultAction, kIgnoreSignal or the
// address of a routine that takes the signal, its information and its context; the mask holds
// signal n at bit n − 1.
struct SignalAction {
  std::uintptr_t handler;
  unsigned long flags;
  void (*restorer)();
  std::uint64_t mask;
};
inline constexpr std::uintptr_t kDefaultAction = 0;  // SIG_DFL
inline constexpr std::uintptr_t kIgnoreSignal = 1;   // SIG_IGN
inline constexpr unsigned long kSignalInformation = 0x4;        // SA_SIGINFO
inline constexpr unsigned long kSignalOnAlternateStack = 0x08000000;  // SA_ONSTACK

// Sets the signal's handling; a handler routine returns through the processor's own return path.
long SetSignalAction(int signal, const SignalAction& action);
long SetAlternateSignalStack(void* stack, std::size_t bytes);
// Takes the signals of the mask out of the calling thread's blocked set.
long UnblockSignals(std::uint64_t mask);
// Sends the signal to the calling thread alone, as a fault of its own would come; the process is
// named by its id as the caller obtained it.
long SignalOwnThread(long processId, int signal);
long ProcessId();

// Ends every thread of the process with the status; nothing is flushed or closed on the way.
// Named without a namespace, so that a build may wrap it (the coverage build writes its counters
// out first).
extern "C" [[noreturn]] void ExitProcessGroup(int status);

}  // namespace kernel
