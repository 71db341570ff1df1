#pragma once
// The process calls that give the program its command line and its own path. A POSIX process
// receives its arguments already split; the stand-in joins them back into one command line that
// the system's own splitting gives back unchanged. On Windows the command line and the path are
// the platform's, and recording the arguments does nothing.

#include "platform/win32_types.h"

// Records the arguments that the process was started with; main calls it first of all.
void RecordProcessArguments(int argumentCount, char** arguments);

#if !defined(_WIN32)

// The whole command line as one zero-terminated byte string; null when there is no memory to
// join the arguments into one.
char* GetCommandLineA();

// Copies the program's own path, cut to size − 1 bytes and zero-terminated, and returns the
// number of bytes copied. Only the program's own module (a null module) is known.
DWORD GetModuleFileNameA(void* module, char* buffer, DWORD size);

#endif
