#include <signal.h>

#include <cerrno>

#include "platform/file_calls.h"
#include "platform/last_error.h"
#include "platform/system_calls.h"

namespace {
bool brokenPipeSignalIgnored = false;

// A judge that closes its end of the checker's standard output must see the write fail and the
// run end with its error number, not a process killed by SIGPIPE without a word. The signal is
// ignored before the first write, and every output of the process goes through this call, so it
// holds for the whole run; the write then fails with EPIPE.
void IgnoreBrokenPipeSignal() {
  if (brokenPipeSignalIgnored) return;
  kernel::SetSignalAction(SIGPIPE, {kernel::kIgnoreSignal, 0, nullptr, 0});
  brokenPipeSignalIgnored = true;
}
}  // namespace

// One write; it may write fewer bytes than asked (a pipe, a nearly full disk), and the caller
// loops over the rest. An interrupted write is repeated.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* /*overlapped*/) {
  IgnoreBrokenPipeSignal();
  long written;
  do {
    written = kernel::Write(static_cast<int>(handle), buffer, bytesToWrite);
  } while (kernel::ErrorOf(written) == EINTR);
  if (const int error = kernel::ErrorOf(written); error != 0) {
    *bytesWritten = 0;
    SetLastError(ErrorCodeFromErrno(error));
    return FALSE;
  }
  *bytesWritten = static_cast<DWORD>(written);
  return TRUE;
}
