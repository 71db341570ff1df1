#pragma once
// The processor's side of the system calls: its call numbers, its way into the kernel and the
// routine through which a signal handler returns. Each processor has a file of its own,
// system_call_abi_PROCESSOR.cpp.

namespace kernel {

enum class SystemCallName {
  kRead,
  kWrite,
  kOpenAt,
  kClose,
  kFileStatus,
  kPathStatusAt,
  kLock,
  kDuplicateAbove,
  kTruncate,
  kSeek,
  kPollWithSignalMask,
  kReadLinkAt,
  kCurrentDirectory,
  kMap,
  kUnmap,
  kProtect,
  kSignalAction,
  kSignalMask,
  kAlternateSignalStack,
  kThreadKill,
  kProcessId,
  kThreadId,
  kReadFolderEntries,
  kMakeFolderAt,
  kControlDevice,
};

long SystemCall(SystemCallName name, long first = 0, long second = 0, long third = 0,
                long fourth = 0, long fifth = 0, long sixth = 0);

// The restorer of every handler: it asks the kernel to return to the interrupted context, as the
// handler may have changed it.
extern "C" void ReturnFromSignalHandler();

}  // namespace kernel
