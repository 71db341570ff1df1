// Opening a file by name over POSIX: backslashes as separators, the missing file told apart from
// a missing directory, the sharing of the open as advisory locks, and a file written afresh
// opened only as a regular file.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/posix_path.h"
#include "platform/posix/system_calls.h"
#include "platform/run_error_numbers.h"

namespace {

constexpr int kStandardErrorDescriptor = 2;

// The name as the file system wants it, with slashes for backslashes. It is kept out of the
// stack, which a program may have very little of, and there is only the one thread.
char posixPath[PATH_MAX];

// A missing file is told apart from a missing directory on its path by looking at the parent;
// the path is cut down to the parent's on the way.
OsError MissingNameError(char* path) {
  char* lastSlash = nullptr;
  for (char* at = path; *at != '\0'; ++at) {
    if (*at == '/') lastSlash = at;
  }
  if (lastSlash == nullptr) return RunError::kFileNotFound;
  lastSlash[lastSlash == path ? 1 : 0] = '\0';
  struct stat status;
  if (kernel::PathStatus(path, status) != 0 || !S_ISDIR(status.st_mode))
    return RunError::kPathNotFound;
  return RunError::kFileNotFound;
}

int OpenFlags(const OpenRequest& request) {
  int flags = request.access == FileAccess::kWrite ? O_WRONLY : O_RDONLY;
  // The file is emptied only once the share lock is held, so that a refused open changes nothing.
  // A file written afresh sits in a folder that others may write to (a judge's feedback folder):
  // a symbolic link planted in its place is not followed out of it, and a pipe planted there
  // does not make the open wait for a reader.
  if (request.creation == FileCreation::kAfresh) flags |= O_CREAT | O_NOFOLLOW | O_NONBLOCK;
  flags |= O_NOCTTY;
  if (!request.inheritable) flags |= O_CLOEXEC;
  return flags;
}

// Linux has no mandatory sharing, so the sharing becomes an advisory lock taken without waiting.
// flock knows only shared and exclusive: an open that lets others do everything it does itself
// (read, and write when it writes) takes a shared lock, any other an exclusive one. A lock held
// against it refuses the open; a file that cannot be locked is opened unlocked.
bool TakeShareLock(int descriptor, const OpenRequest& request) {
  const bool writes = request.access == FileAccess::kWrite;
  const bool shared = request.sharing.othersRead && (!writes || request.sharing.othersWrite);
  long result;
  do {
    result = kernel::Lock(descriptor, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (kernel::ErrorOf(result) == EINTR);
  return kernel::ErrorOf(result) != EWOULDBLOCK;
}

// The system gives an open the lowest free descriptor, which is a standard stream's when the
// process was started with that stream closed. A file must never take a standard stream's place:
// reading the empty name would read it, and the output would go into it. It is moved above them,
// with the close-on-exec flag it was opened with, and the standard stream stays closed.
int MovedAboveStandardStreams(int descriptor, const OpenRequest& request, OsError& error) {
  const long moved =
      kernel::DuplicateAbove(descriptor, kStandardErrorDescriptor + 1, !request.inheritable);
  if (const int failure = kernel::ErrorOf(moved); failure != 0) {
    error = RunErrorFromErrno(failure);
    return descriptor;
  }
  kernel::Close(descriptor);
  return static_cast<int>(moved);
}

// Whether an afresh open that failed met something other than a regular file under the name: the
// final symbolic link that the open did not follow, a pipe without a reader, a directory, a
// device.
bool NamesOtherThanRegularFile(const char* path) {
  struct stat status;
  return kernel::LinkStatus(path, status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

OsHandle OpenNamedFile(const char* name, const OpenRequest& request, OpenOutcome& outcome) {
  outcome = OpenOutcome{};
  if (!ConvertToPosixPath({name}, posixPath)) {
    outcome.error = RunError::kFileNameTooLong;
    return kNoHandle;
  }
  const bool afresh = request.creation == FileCreation::kAfresh;

  long opened;
  do {
    opened = kernel::Open(posixPath, OpenFlags(request), 0666);
  } while (kernel::ErrorOf(opened) == EINTR);
  if (const int failure = kernel::ErrorOf(opened); failure != 0) {
    if (afresh && failure != ENOENT && NamesOtherThanRegularFile(posixPath)) {
      outcome.error = RunError::kAccessDenied;
      outcome.refusal = OpenRefusal::kNotRegularFile;
    } else {
      outcome.error = failure == ENOENT ? MissingNameError(posixPath) : RunErrorFromErrno(failure);
    }
    return kNoHandle;
  }
  int descriptor = static_cast<int>(opened);

  OsError& error = outcome.error;
  struct stat status;
  if (const long result = kernel::FileStatus(descriptor, status); result != 0) {
    error = RunErrorFromErrno(kernel::ErrorOf(result));
  } else if (S_ISDIR(status.st_mode)) {
    error = RunError::kAccessDenied;  // a directory is not a file that can be opened
  } else if (afresh && !S_ISREG(status.st_mode)) {
    error = RunError::kAccessDenied;  // a pipe with a reader, a device
    outcome.refusal = OpenRefusal::kNotRegularFile;
  } else if (S_ISREG(status.st_mode) && !TakeShareLock(descriptor, request)) {
    error = RunError::kAccessDenied;  // held by another process; pipes and devices are shared
                                      // without locks
    outcome.refusal = OpenRefusal::kLockHeld;
  } else if (afresh && status.st_size != 0) {  // a file just created is empty already
    error = RunErrorFromErrno(kernel::ErrorOf(kernel::Truncate(descriptor, 0)));
  }
  if (error == 0 && descriptor <= kStandardErrorDescriptor) {
    descriptor = MovedAboveStandardStreams(descriptor, request, error);
  }
  if (error != 0) {
    kernel::Close(descriptor);
    return kNoHandle;
  }
  outcome.kind = KindFromMode(status.st_mode);
  return descriptor;
}
