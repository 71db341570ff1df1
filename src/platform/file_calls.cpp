// The file calls over POSIX descriptors: opening by name with share modes, reading, closing, the
// kind of a handle and moving the file position. WriteFile lives in write_file.cpp.

#include "platform/file_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/last_error.h"
#include "platform/system_calls.h"

namespace {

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
DWORD MissingNameCode(char* path) {
  char* lastSlash = nullptr;
  for (char* at = path; *at != '\0'; ++at) {
    if (*at == '/') lastSlash = at;
  }
  if (lastSlash == nullptr) return ERROR_FILE_NOT_FOUND;
  lastSlash[lastSlash == path ? 1 : 0] = '\0';
  struct stat status;
  if (kernel::PathStatus(path, status) != 0 || !S_ISDIR(status.st_mode)) {
    return ERROR_PATH_NOT_FOUND;
  }
  return ERROR_FILE_NOT_FOUND;
}

int OpenFlags(DWORD desiredAccess, DWORD creationDisposition,
              const SECURITY_ATTRIBUTES* securityAttributes) {
  const bool reads = (desiredAccess & GENERIC_READ) != 0;
  const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
  int flags = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  // The file is emptied only once the share lock is held, so that a refused open changes nothing.
  if (creationDisposition == CREATE_ALWAYS) flags |= O_CREAT;
  flags |= O_NOCTTY;
  const bool inherited = securityAttributes != nullptr && securityAttributes->bInheritHandle;
  if (!inherited) flags |= O_CLOEXEC;
  return flags;
}

// Linux has no mandatory sharing, so share modes become advisory locks taken without waiting.
// flock knows only shared and exclusive: a request that lets others do everything it does itself
// (read, and write when it writes) takes a shared lock, any other an exclusive one. A held lock
// against the request is a sharing violation; a file that cannot be locked is opened unlocked.
bool TakeShareLock(int descriptor, DWORD desiredAccess, DWORD shareMode) {
  const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
  const bool othersMayRead = (shareMode & FILE_SHARE_READ) != 0;
  const bool othersMayWrite = (shareMode & FILE_SHARE_WRITE) != 0;
  const bool shared = othersMayRead && (!writes || othersMayWrite);
  long result;
  do {
    result = kernel::Lock(descriptor, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (kernel::ErrorOf(result) == EINTR);
  return kernel::ErrorOf(result) != EWOULDBLOCK;
}

}  // namespace

HANDLE CreateFileA(const char* name, DWORD desiredAccess, DWORD shareMode,
                   SECURITY_ATTRIBUTES* securityAttributes, DWORD creationDisposition,
                   DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  if (!ConvertToPosixPath(name)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  if (creationDisposition != OPEN_EXISTING && creationDisposition != CREATE_ALWAYS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }

  long opened;
  do {
    opened =
        kernel::Open(posixPath, OpenFlags(desiredAccess, creationDisposition, securityAttributes), 0666);
  } while (kernel::ErrorOf(opened) == EINTR);
  if (const int error = kernel::ErrorOf(opened); error != 0) {
    SetLastError(error == ENOENT ? MissingNameCode(posixPath) : ErrorCodeFromErrno(error));
    return INVALID_HANDLE_VALUE;
  }
  const int descriptor = static_cast<int>(opened);

  struct stat status;
  DWORD failure = ERROR_SUCCESS;
  if (const long result = kernel::FileStatus(descriptor, status); result != 0) {
    failure = ErrorCodeFromErrno(kernel::ErrorOf(result));
  } else if (S_ISDIR(status.st_mode)) {
    failure = ERROR_ACCESS_DENIED;  // a directory is not a file that can be opened
  } else if (S_ISREG(status.st_mode) && !TakeShareLock(descriptor, desiredAccess, shareMode)) {
    failure = ERROR_SHARING_VIOLATION;  // pipes and devices are shared without locks
  } else if (creationDisposition == CREATE_ALWAYS && S_ISREG(status.st_mode) &&
             status.st_size != 0) {  // a file just created is empty already
    failure = ErrorCodeFromErrno(kernel::ErrorOf(kernel::Truncate(descriptor, 0)));
  }
  if (failure != ERROR_SUCCESS) {
    kernel::Close(descriptor);
    SetLastError(failure);
    return INVALID_HANDLE_VALUE;
  }
  return descriptor;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD bytesToRead, DWORD* bytesRead,
              void* /*overlapped*/) {
  if (bytesRead != nullptr) *bytesRead = 0;
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    const long count = kernel::Read(descriptor, buffer, bytesToRead);
    int error = kernel::ErrorOf(count);
    if (error == 0) {
      // 0 is the end of the data, also on a pipe whose writer has closed it.
      if (bytesRead != nullptr) *bytesRead = static_cast<DWORD>(count);
      return TRUE;
    }
    if (error == EINTR) continue;
    if (error == EAGAIN) {
      // A descriptor left non-blocking by whoever started us: wait, as a read is meant to.
      pollfd request{descriptor, POLLIN, 0};
      error = kernel::ErrorOf(kernel::WaitForEvents(&request, 1));
      if (error == 0 || error == EINTR) continue;
    }
    SetLastError(ErrorCodeFromErrno(error));
    return FALSE;
  }
}

BOOL CloseHandle(HANDLE handle) {
  // Not retried on EINTR: on Linux the descriptor is gone whatever close reports.
  if (const int error = kernel::ErrorOf(kernel::Close(static_cast<int>(handle))); error != 0) {
    SetLastError(ErrorCodeFromErrno(error));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileType(HANDLE handle) {
  struct stat status;
  if (const long result = kernel::FileStatus(static_cast<int>(handle), status); result != 0) {
    SetLastError(ErrorCodeFromErrno(kernel::ErrorOf(result)));
    return FILE_TYPE_UNKNOWN;
  }
  if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_DISK;
}

DWORD SetFilePointer(HANDLE handle, LONG distanceToMove, LONG* distanceToMoveHigh,
                     DWORD moveMethod) {
  int whence;
  switch (moveMethod) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  // Without a high word the distance is a signed 32-bit number; with one, the two words together.
  off_t distance = distanceToMove;
  if (distanceToMoveHigh != nullptr) {
    distance = static_cast<off_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceToMoveHigh)) << 32) |
        static_cast<std::uint32_t>(distanceToMove));
  }
  const long position = kernel::Seek(static_cast<int>(handle), distance, whence);
  if (const int error = kernel::ErrorOf(position); error != 0) {
    SetLastError(ErrorCodeFromErrno(error));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceToMoveHigh != nullptr) {
    *distanceToMoveHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
  }
  // A low word of all ones is a valid position too; the cleared code tells it from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<std::uint64_t>(position));
}
