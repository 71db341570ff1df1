#include "platform/posix/error_numbers.h"

#include <cerrno>

// ENOENT alone cannot tell a missing file from a missing directory on its path; the open looks at
// the parent directory to give 3 for the latter.
OsError RunErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EWOULDBLOCK:  // a lock that another process holds
    case ETXTBSY:      // a program being run cannot be opened for writing
      return 5;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    case EINVAL:
      return 87;
    case ENOSPC:
    case EDQUOT:
      return 112;
    case ELOOP:
      return 123;
    case ENAMETOOLONG:
      return 206;
    case EPIPE:
      return 232;
    // The device errors, 150 to 162: write-protected, not ready, and any other failure.
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    case EIO:
    default:
      return 162;
  }
}
