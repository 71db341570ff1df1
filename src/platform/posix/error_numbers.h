#pragma once
// The run-time error number of a failed POSIX call, from its errno value. The table is here and in
// docs/reference.md; every number is below 256, so the exit status carries it whole.

#include "platform/os_files.h"

OsError RunErrorFromErrno(int errnoValue);
