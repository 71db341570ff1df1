// The command line, the program's path and the exit over kernel32. GetCommandLineA gives the line
// exactly as the caller wrote it, so there is nothing to record.

#include "platform/os_process.h"
#include "platform/win32/windows_api.h"

void RecordProcessArguments(int /*argumentCount*/, char** /*arguments*/) {}

const char* ProcessCommandLine() {
  return GetCommandLineA();
}

// GetCommandLineA converts the line that the process was started with, GetCommandLineW's, into
// the ANSI code page, best fit included.
const std::uint16_t* StartedCommandLine() {
  return reinterpret_cast<const std::uint16_t*>(GetCommandLineW());
}

std::int32_t CommandLineInUnits(const char* line, std::uint16_t* units, std::int32_t room) {
  const int written = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, line, -1,
                                          reinterpret_cast<wchar_t*>(units), room);
  return written > 0 ? written - 1 : -1;
}

// The program's own module; the platform cuts a longer path to the buffer.
std::uint32_t ProgramPath(char* buffer, std::uint32_t size) {
  return GetModuleFileNameA(nullptr, buffer, size);
}

void LeaveProcess(std::uint32_t exitStatus) {
  ExitProcess(exitStatus);
}
