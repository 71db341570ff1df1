#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"
#include "platform/last_error.h"

// One write; it may write fewer bytes than asked (a pipe, a nearly full disk), and the caller
// loops over the rest. An interrupted write is repeated, and one that would block on a descriptor
// left non-blocking by whoever started us waits until the descriptor takes bytes again: a pipe
// that is full for a moment has not refused them.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* /*overlapped*/) {
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    const ssize_t written = write(descriptor, buffer, bytesToWrite);
    if (written >= 0) {
      *bytesWritten = static_cast<DWORD>(written);
      return TRUE;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd request{descriptor, POLLOUT, 0};
      if (poll(&request, 1, -1) >= 0 || errno == EINTR) continue;
    }
    *bytesWritten = 0;
    SetLastError(ErrorCodeFromErrno(errno));
    return FALSE;
  }
}
