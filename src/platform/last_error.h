#pragma once
// The last-error code of the stand-ins: each failing call stores its code here, and the caller
// reads it with GetLastError right after the call.

#include "platform/win32_types.h"

#if !defined(_WIN32)  // on Windows the platform keeps the code

DWORD GetLastError();
void SetLastError(DWORD code);

// The operating-system error code for a POSIX errno value; the table is in last_error.cpp and in
// the README. Every code it gives is below 256.
DWORD ErrorCodeFromErrno(int errnoValue);

#endif
