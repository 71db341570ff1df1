#include "platform/exit_process.h"

#include <unistd.h>

void ExitProcess(UINT exitCode) {
  _exit(static_cast<int>(exitCode));
}
