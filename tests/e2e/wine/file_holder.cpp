// file_holder PATH read|write: opens the file as another checker would (reading, letting other
// readers in) or as a writer would (writing, letting everyone else in as far as it can), writes
// "held" and a line end to standard output, and keeps the file open until its standard input
// ends. Wine enforces share modes between Windows processes, so the holder has to be one.

#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argumentCount, char** arguments) {
  if (argumentCount != 3) return 2;
  const bool writes = std::strcmp(arguments[2], "write") == 0;
  const HANDLE file = CreateFileA(arguments[1], writes ? GENERIC_WRITE : GENERIC_READ,
                                  writes ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("error %lu\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  char byte;
  DWORD count;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &count, nullptr) && count != 0) {
  }
  CloseHandle(file);
  return 0;
}
