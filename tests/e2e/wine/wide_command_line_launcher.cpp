// wide_command_line_launcher PROGRAM COMMANDLINE, both as UTF-8 in hexadecimal: starts the Windows
// program through CreateProcessW with exactly that command line in 16-bit characters, standard
// handles inherited, waits for it and exits with its exit code. So the program is started as a
// Unicode caller starts it (a judge's service, a shell), with characters that the ANSI code page
// may lack.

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

std::wstring Wide(const std::string& utf8) {
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  return wide;
}
}  // namespace

int main(int argumentCount, char** arguments) {
  std::string program, commandLine;
  if (argumentCount != 3 || !FromHex(arguments[1], program) ||
      !FromHex(arguments[2], commandLine)) {
    std::fprintf(stderr, "usage: wide_command_line_launcher PROGRAM-IN-HEX COMMANDLINE-IN-HEX\n");
    return 125;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring line = Wide(commandLine);
  if (!CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "wide_command_line_launcher: cannot start %s: error %lu\n",
                 program.c_str(), GetLastError());
    return 126;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}
