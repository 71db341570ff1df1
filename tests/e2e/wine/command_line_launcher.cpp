// command_line_launcher PROGRAM COMMANDLINE, both in hexadecimal: starts the Windows program with
// exactly that command line, standard handles inherited, waits for it and exits with its exit
// code. Wine builds a program's command line from Unix arguments by its own quoting rules; this
// lets a test hand the checker any command line byte for byte, as a Windows caller would.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {
bool FromHex(const char* hex, std::string& bytes) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bytes.clear();
  for (; hex[0] != '\0'; hex += 2) {
    const int high = digit(hex[0]);
    const int low = hex[1] == '\0' ? -1 : digit(hex[1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}
}  // namespace

int main(int argumentCount, char** arguments) {
  std::string program, commandLine;
  if (argumentCount != 3 || !FromHex(arguments[1], program) ||
      !FromHex(arguments[2], commandLine)) {
    std::fprintf(stderr, "usage: command_line_launcher PROGRAM-IN-HEX COMMANDLINE-IN-HEX\n");
    return 125;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "command_line_launcher: cannot start %s: error %lu\n", program.c_str(),
                 GetLastError());
    return 126;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}
