#pragma once
// Ending the process.

#include "platform/win32_types.h"

#if !defined(_WIN32)  // on Windows the platform's own call

// Ends the process at once with the exit code, of which the platform keeps the low 8 bits.
// Nothing is flushed or closed on the way: bytes still waiting in a buffer are lost.
[[noreturn]] void ExitProcess(UINT exitCode);

#endif
