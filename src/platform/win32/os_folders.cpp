// Folders over kernel32: GetFileAttributesA, FindFirstFileA, FindNextFileA and FindClose, and
// CreateDirectoryA.

#include "platform/os_folders.h"

#include "platform/run_error_numbers.h"
#include "platform/win32/error_numbers.h"
#include "platform/win32/windows_api.h"

namespace {
// The search pattern of a folder's entries, the folder's name and "\*"; out of the stack.
char pattern[MAX_PATH + 2];

OsError LastRunError() {
  return RunErrorFromSystemCode(GetLastError());
}

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
}  // namespace

PathKind KindOfPath(const char* name, OsError& error) {
  error = 0;
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = LastRunError();
    return PathKind::kMissing;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::kFolder;
  return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? PathKind::kOther : PathKind::kFile;
}

OsError ListFolder(const char* name, FolderVisit visit, void* context) {
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 3 >= sizeof pattern) return RunError::kFileNameTooLong;
    pattern[length] = name[length];
  }
  const bool separator = length > 0 && (name[length - 1] == '\\' || name[length - 1] == '/');
  if (!separator) pattern[length++] = '\\';
  pattern[length++] = '*';
  pattern[length] = '\0';
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA(pattern, &entry);
  if (search == INVALID_HANDLE_VALUE) {
    // A folder without entries has none to find, not even "." and "..", on some drives.
    return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastRunError();
  }
  OsError error = 0;
  do {
    if (!IsDotEntry(entry.cFileName)) {
      visit(context, entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    }
  } while (FindNextFileA(search, &entry));
  if (GetLastError() != ERROR_NO_MORE_FILES) error = LastRunError();
  FindClose(search);
  return error;
}

OsError MakeFolder(const char* name) {
  if (CreateDirectoryA(name, nullptr)) return 0;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    OsError error = 0;
    if (KindOfPath(name, error) == PathKind::kFolder) return 0;
    return RunErrorFromSystemCode(ERROR_ALREADY_EXISTS);  // the name is a file's
  }
  return LastRunError();
}
