// The command line, the program's path and the exit over kernel32. GetCommandLineA gives the line
// exactly as the caller wrote it, so there is nothing to record.

#include "platform/os_process.h"
#include "platform/win32/windows_api.h"

void RecordProcessArguments(int /*argumentCount*/, char** /*arguments*/) {}

const char* ProcessCommandLine() {
  return GetCommandLineA();
}

// The program's own module; the platform cuts a longer path to the buffer.
std::uint32_t ProgramPath(char* buffer, std::uint32_t size) {
  return GetModuleFileNameA(nullptr, buffer, size);
}

void LeaveProcess(std::uint32_t exitStatus) {
  ExitProcess(exitStatus);
}
