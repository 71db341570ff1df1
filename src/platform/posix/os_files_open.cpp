// Opening a file by name over POSIX: backslashes as separators, the missing file told apart from
// a missing directory, and the sharing of the open as advisory locks.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/system_calls.h"
#include "platform/run_error_numbers.h"

namespace {

constexpr int kStandardErrorDescriptor = 2;

// The name as the file system wants it, with slashes for backslashes. It is kept out of the
// stack, which a program may have very little of, and there is only the one thread.
char posixPath[PATH_MAX];

// Names are given with backslashes as path separators; the file system wants slashes.
bool ConvertToPosixPath(const char* name) {
  for (std::size_t i = 0; i < sizeof posixPath; ++i) {
    posixPath[i] = name[i] == '\\' ? '/' : name[i];
    if (name[i] == '\0') return true;
  }
  return false;
}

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
  if (request.creation == FileCreation::kAfresh) flags |= O_CREAT;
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

}  // namespace

OsHandle OpenNamedFile(const char* name, const OpenRequest& request, FileKind& kind,
                       OsError& error) {
  error = 0;
  kind = FileKind::kUnknown;
  if (!ConvertToPosixPath(name)) {
    error = RunError::kFileNameTooLong;
    return kNoHandle;
  }

  long opened;
  do {
    opened = kernel::Open(posixPath, OpenFlags(request), 0666);
  } while (kernel::ErrorOf(opened) == EINTR);
  if (const int failure = kernel::ErrorOf(opened); failure != 0) {
    error = failure == ENOENT ? MissingNameError(posixPath) : RunErrorFromErrno(failure);
    return kNoHandle;
  }
  int descriptor = static_cast<int>(opened);

  struct stat status;
  if (const long result = kernel::FileStatus(descriptor, status); result != 0) {
    error = RunErrorFromErrno(kernel::ErrorOf(result));
  } else if (S_ISDIR(status.st_mode)) {
    error = RunError::kAccessDenied;  // a directory is not a file that can be opened
  } else if (S_ISREG(status.st_mode) && !TakeShareLock(descriptor, request)) {
    error = RunError::kAccessDenied;  // held by another process; pipes and devices are shared
                                      // without locks
  } else if (request.creation == FileCreation::kAfresh && S_ISREG(status.st_mode) &&
             status.st_size != 0) {  // a file just created is empty already
    error = RunErrorFromErrno(kernel::ErrorOf(kernel::Truncate(descriptor, 0)));
  }
  if (error == 0 && descriptor <= kStandardErrorDescriptor) {
    descriptor = MovedAboveStandardStreams(descriptor, request, error);
  }
  if (error != 0) {
    kernel::Close(descriptor);
    return kNoHandle;
  }
  kind = KindFromMode(status.st_mode);
  return descriptor;
}
