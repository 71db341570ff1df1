/*
 * Passes the exit code straight to the kernel layer, running no cleanup first.
 */
#include "platform/exit_process.h"

#include "platform/system_calls.h"

void ExitProcess(UINT exitCode) {
  kernel::ExitProcessGroup(static_cast<int>(exitCode));
}
