// Reading, writing and closing POSIX descriptors, the kind of a descriptor and the standard
// streams.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/system_calls.h"

namespace {
// Whether a read or write that has just failed is to be made again: an interrupted call is, and
// so is one that would block on a descriptor left non-blocking by whoever started us, once the
// descriptor is ready, as the blocking call would have waited. Otherwise the failure stands: the
// call's own, or the wait's when the wait failed.
bool RetryAfterFailure(int descriptor, short readiness, int& failure) {
  if (failure == EINTR) return true;
  if (failure != EAGAIN) return false;  // EWOULDBLOCK is the same number on Linux
  pollfd request{descriptor, readiness, 0};
  failure = kernel::ErrorOf(kernel::WaitForEvents(&request, 1));
  return failure == 0 || failure == EINTR;
}
}  // namespace

std::int32_t ReadFromHandle(OsHandle handle, unsigned char* destination, std::int32_t count,
                            OsError& error) {
  error = 0;
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    // 0 is the end of the data, also on a pipe whose writer has closed it.
    const long obtained = kernel::Read(descriptor, destination, static_cast<std::size_t>(count));
    int failure = kernel::ErrorOf(obtained);
    if (failure == 0) return static_cast<std::int32_t>(obtained);
    if (!RetryAfterFailure(descriptor, POLLIN, failure)) {
      error = RunErrorFromErrno(failure);
      return 0;
    }
  }
}

// A pipe that is full for a moment has not refused the bytes: the write waits for room.
std::int32_t WriteToHandle(OsHandle handle, const unsigned char* bytes, std::int32_t count,
                           OsError& error) {
  error = 0;
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    const long written = kernel::Write(descriptor, bytes, static_cast<std::size_t>(count));
    int failure = kernel::ErrorOf(written);
    if (failure == 0) return static_cast<std::int32_t>(written);
    if (!RetryAfterFailure(descriptor, POLLOUT, failure)) {
      error = RunErrorFromErrno(failure);
      return 0;
    }
  }
}

// A judge that closes its end of the checker's standard output, or a limit on the size of the
// files it writes, must see the write fail with EPIPE or EFBIG, not a process killed by SIGPIPE
// or SIGXFSZ.
void MakeRefusedWritesFail() {
  kernel::SetSignalAction(SIGPIPE, {kernel::kIgnoreSignal, 0, nullptr, 0});
  kernel::SetSignalAction(SIGXFSZ, {kernel::kIgnoreSignal, 0, nullptr, 0});
}

// Not retried on EINTR: on Linux the descriptor is gone whatever close reports.
void CloseOsFile(OsHandle handle) {
  kernel::Close(static_cast<int>(handle));
}

FileKind KindOfFile(OsHandle handle) {
  struct stat status;
  if (kernel::FileStatus(static_cast<int>(handle), status) != 0) return FileKind::kUnknown;
  return KindFromMode(status.st_mode);
}

void MoveToEndOfFile(OsHandle handle) {
  kernel::Seek(static_cast<int>(handle), 0, SEEK_END);
}

const char* TextModeLineEnd() {
  return "\n";
}

OsHandle StandardStreamHandle(StandardStream stream) {
  switch (stream) {
    case StandardStream::kInput:
      return STDIN_FILENO;
    case StandardStream::kOutput:
      return STDOUT_FILENO;
    case StandardStream::kError:
      return STDERR_FILENO;
  }
  return kNoHandle;
}
