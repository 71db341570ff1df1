// file_holder PATH read|write|delete: opens the file as another checker would (reading, letting
// other readers in), as a writer would (writing, letting everyone else in as far as it can) or as
// a process deleting it would (marked for deletion, which happens when it lets go), writes "held"
// and a line end to standard output, and keeps the file open until its standard input ends.
// Wine enforces share modes between Windows processes, so the holder has to be one.

#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argumentCount, char** arguments) {
  if (argumentCount != 3) return 2;
  const bool writes = std::strcmp(arguments[2], "write") == 0;
  const bool deletes = std::strcmp(arguments[2], "delete") == 0;
  const DWORD access = writes ? GENERIC_WRITE : deletes ? GENERIC_READ | DELETE : GENERIC_READ;
  const DWORD sharing = writes    ? FILE_SHARE_READ | FILE_SHARE_WRITE
                        : deletes ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                  : FILE_SHARE_READ;
  const HANDLE file = CreateFileA(arguments[1], access, sharing, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (file == INVALID_HANDLE_VALUE ||
      (deletes &&
       !SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))) {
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
