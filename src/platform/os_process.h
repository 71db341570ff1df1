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

// The command line as the process was started with it, in the system's 16-bit characters, where
// ProcessCommandLine gives a conversion of it into the bytes of a code page: a character that the
// code page lacks has then been replaced by a look-alike ("l" for "ł", a straight quote for a
// full-width one). Null where ProcessCommandLine is the line itself.
const std::uint16_t* StartedCommandLine();

// The bytes of a command line, as ProcessCommandLine gives them, converted back into the 16-bit
// characters of the same code page, with a terminating zero, into room units. The units written
// before the zero, or -1 when a byte does not convert or the units do not fit.
std::int32_t CommandLineInUnits(const char* line, std::uint16_t* units, std::int32_t room);

// Copies the program's own path into the buffer, cut by the system's rule to fit size bytes, and
// returns the number of bytes copied.
std::uint32_t ProgramPath(char* buffer, std::uint32_t size);

// Ends the process at once with the exit status, of which the system keeps the low 8 bits.
// Nothing is flushed or closed on the way: bytes still waiting in a buffer are lost.
[[noreturn]] void LeaveProcess(std::uint32_t exitStatus);
