// Reading, writing and closing POSIX descriptors, the kind of a descriptor and the standard
// streams.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"

namespace {
// Whether a read or write that has just failed is to be made again: an interrupted call is, and
// so is one that would block on a descriptor left non-blocking by whoever started us, once the
// descriptor is ready, as the blocking call would have waited. Otherwise errno says why it failed.
bool RetryAfterFailure(int descriptor, short readiness) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd request{descriptor, readiness, 0};
  return poll(&request, 1, -1) >= 0 || errno == EINTR;
}
}  // namespace

std::int32_t ReadFromHandle(OsHandle handle, unsigned char* destination, std::int32_t count,
                            OsError& error) {
  error = 0;
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    // 0 is the end of the data, also on a pipe whose writer has closed it.
    const ssize_t obtained = read(descriptor, destination, static_cast<std::size_t>(count));
    if (obtained >= 0) return static_cast<std::int32_t>(obtained);
    if (!RetryAfterFailure(descriptor, POLLIN)) break;
  }
  error = RunErrorFromErrno(errno);
  return 0;
}

// A pipe that is full for a moment has not refused the bytes: the write waits for room.
std::int32_t WriteToHandle(OsHandle handle, const unsigned char* bytes, std::int32_t count,
                           OsError& error) {
  error = 0;
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    const ssize_t written = write(descriptor, bytes, static_cast<std::size_t>(count));
    if (written >= 0) return static_cast<std::int32_t>(written);
    if (!RetryAfterFailure(descriptor, POLLOUT)) break;
  }
  error = RunErrorFromErrno(errno);
  return 0;
}

// A judge that closes its end of the checker's standard output, or a limit on the size of the
// files it writes, must see the write fail with EPIPE or EFBIG, not a process killed by SIGPIPE
// or SIGXFSZ.
void MakeRefusedWritesFail() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

// Not retried on EINTR: on Linux the descriptor is gone whatever close reports.
void CloseOsFile(OsHandle handle) {
  close(static_cast<int>(handle));
}

FileKind KindOfFile(OsHandle handle) {
  struct stat status;
  if (fstat(static_cast<int>(handle), &status) != 0) return FileKind::kUnknown;
  if (S_ISCHR(status.st_mode)) return FileKind::kDevice;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FileKind::kPipe;
  return FileKind::kDisk;
}

void MoveToEndOfFile(OsHandle handle) {
  lseek(static_cast<int>(handle), 0, SEEK_END);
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
