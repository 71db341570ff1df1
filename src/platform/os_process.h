#pragma once
// The process as the operating system gives it: the command line, the program's own path, and
// leaving the process.

#include <cstdint>

// Records the arguments that the process was started with; main calls it first of all. Nothing
// is copied: the arguments must stay as they are while the process runs. On a system that passes
// the command line as one string this does nothing; elsewhere the arguments are joined, when the
// line is first asked for, into one line that the system's own splitting gives back unchanged.
void RecordProcessArguments(int argumentCount, char** arguments);

// The whole command line as one zero-terminated byte string; null when there is no memory for
// joining it.
const char* ProcessCommandLine();

// Copies the program's own path into the buffer, cut by the system's rule to fit size bytes, and
// returns the number of bytes copied.
std::uint32_t ProgramPath(char* buffer, std::uint32_t size);

// Ends the process at once with the exit status, of which the system keeps the low 8 bits.
// Nothing is flushed or closed on the way: bytes still waiting in a buffer are lost.
[[noreturn]] void LeaveProcess(std::uint32_t exitStatus);
