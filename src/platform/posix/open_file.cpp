// Opening a file by name over POSIX: backslashes as separators, the missing file told apart from
// a missing directory, and the sharing of the open as advisory locks.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"

namespace {

constexpr OsError kFileNotFound = 2;
constexpr OsError kPathNotFound = 3;
constexpr OsError kAccessDenied = 5;
constexpr OsError kNameTooLong = 206;

// Names are given with backslashes as path separators; the file system wants slashes.
bool PosixPath(const char* name, char (&path)[PATH_MAX]) {
  const std::size_t length = std::strlen(name);
  if (length >= sizeof path) return false;
  for (std::size_t i = 0; i <= length; ++i) path[i] = name[i] == '\\' ? '/' : name[i];
  return true;
}

// A missing file is told apart from a missing directory on its path by looking at the parent.
OsError MissingNameError(const char* path) {
  const char* lastSlash = std::strrchr(path, '/');
  if (lastSlash == nullptr) return kFileNotFound;
  char parent[PATH_MAX];
  const std::size_t length = lastSlash == path ? 1 : static_cast<std::size_t>(lastSlash - path);
  std::memcpy(parent, path, length);
  parent[length] = '\0';
  struct stat status;
  if (stat(parent, &status) != 0 || !S_ISDIR(status.st_mode)) return kPathNotFound;
  return kFileNotFound;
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
  int result;
  do {
    result = flock(descriptor, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno != EWOULDBLOCK;
}

// The system gives an open the lowest free descriptor, which is a standard stream's when the
// process was started with that stream closed. A file must never take a standard stream's place:
// reading the empty name would read it, and the output would go into it. It is moved above them,
// with its close-on-exec flag, and the standard stream stays closed.
int MovedAboveStandardStreams(int descriptor, OsError& error) {
  const int flags = fcntl(descriptor, F_GETFD);
  const int moved = flags < 0
                        ? -1
                        : fcntl(descriptor, (flags & FD_CLOEXEC) != 0 ? F_DUPFD_CLOEXEC : F_DUPFD,
                                STDERR_FILENO + 1);
  if (moved < 0) {
    error = RunErrorFromErrno(errno);
    return descriptor;
  }
  close(descriptor);
  return moved;
}

}  // namespace

OsHandle OpenNamedFile(const char* name, const OpenRequest& request, OsError& error) {
  error = 0;
  char path[PATH_MAX];
  if (!PosixPath(name, path)) {
    error = kNameTooLong;
    return kNoHandle;
  }

  int descriptor;
  do {
    descriptor = open(path, OpenFlags(request), 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    error = errno == ENOENT ? MissingNameError(path) : RunErrorFromErrno(errno);
    return kNoHandle;
  }

  struct stat status;
  if (fstat(descriptor, &status) != 0) {
    error = RunErrorFromErrno(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = kAccessDenied;  // a directory is not a file that can be opened
  } else if (S_ISREG(status.st_mode) && !TakeShareLock(descriptor, request)) {
    error = kAccessDenied;  // held by another process; pipes and devices are shared without locks
  } else if (request.creation == FileCreation::kAfresh && S_ISREG(status.st_mode) &&
             ftruncate(descriptor, 0) != 0) {
    error = RunErrorFromErrno(errno);
  }
  if (error == 0 && descriptor <= STDERR_FILENO) {
    descriptor = MovedAboveStandardStreams(descriptor, error);
  }
  if (error != 0) {
    close(descriptor);
    return kNoHandle;
  }
  return descriptor;
}
