/*
 * Makes refused writes fail with EPIPE or EFBIG.
 */
#include "platform/output_signals.h"

#include <signal.h>

void IgnoreOutputSignals() {
  // An ignored signal stays ignored across exec.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}
