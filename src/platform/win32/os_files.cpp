// The file operations over kernel32: CreateFileA with security attributes of 12 bytes, no
// descriptor and the inherit flag as asked, FILE_ATTRIBUTE_NORMAL and no template file; ReadFile,
// WriteFile, CloseHandle, GetFileType and SetFilePointer.

#include "platform/os_files.h"
#include "platform/run_error_numbers.h"
#include "platform/win32/error_numbers.h"
#include "platform/win32/windows_api.h"

namespace {
HANDLE AsHandle(OsHandle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

OsError LastRunError() {
  return RunErrorFromSystemCode(GetLastError());
}

bool StartsWith(const char* text, const char* start) {
  for (; *start != '\0'; ++text, ++start) {
    const char a = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
    const char b = *start >= 'a' && *start <= 'z' ? static_cast<char>(*start - 'a' + 'A') : *start;
    if (a != b) return false;
  }
  return true;
}

// Whether the name is one of the system's device namespace (\\.\ or \\?\ and then a name) that
// names a device or a whole volume rather than a file: \\.\C:, \\.\PhysicalDrive0,
// \\.\GLOBALROOT\Device\Serial0. Such a name is refused before it is opened, as every device is,
// and never read: a read of a volume fails with an error a judge takes for the usage line's, and
// opening some devices already acts on them. A folder path on a drive, a network path and a named
// pipe through the namespace are files and pipes like any other.
bool NamesDeviceOrVolume(const char* name) {
  if (!StartsWith(name, "\\\\.\\") && !StartsWith(name, "\\\\?\\")) return false;
  const char* rest = name + 4;
  const bool driveLetter = (*rest >= 'A' && *rest <= 'Z') || (*rest >= 'a' && *rest <= 'z');
  if (driveLetter && rest[1] == ':' && rest[2] == '\\' && rest[3] != '\0') return false;
  if (StartsWith(rest, "UNC\\") || StartsWith(rest, "pipe\\")) return false;
  if (StartsWith(rest, "Volume{")) {
    for (const char* at = rest; *at != '\0'; ++at) {
      if (*at == '}' && at[1] == '\\' && at[2] != '\0') return false;
    }
  }
  return true;
}
}  // namespace

OsHandle OpenNamedFile(const char* name, const OpenRequest& request, OpenOutcome& outcome) {
  outcome = OpenOutcome{};
  if (NamesDeviceOrVolume(name)) {
    outcome.error = RunError::kAccessDenied;
    if (request.creation == FileCreation::kAfresh) outcome.refusal = OpenRefusal::kNotRegularFile;
    return kNoHandle;
  }
  const DWORD access = request.access == FileAccess::kRead ? GENERIC_READ : GENERIC_WRITE;
  DWORD shareMode = 0;
  if (request.sharing.othersRead) shareMode |= FILE_SHARE_READ;
  if (request.sharing.othersWrite) shareMode |= FILE_SHARE_WRITE;
  SECURITY_ATTRIBUTES attributes{12, nullptr, request.inheritable ? TRUE : FALSE};
  const DWORD disposition =
      request.creation == FileCreation::kExisting ? OPEN_EXISTING : CREATE_ALWAYS;
  const HANDLE handle = CreateFileA(name, access, shareMode, &attributes, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  // A handle of 0 is taken for a failure as well as the invalid value.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    outcome.error = LastRunError();
    return kNoHandle;
  }
  outcome.kind = KindOfFile(reinterpret_cast<OsHandle>(handle));
  // A file written afresh is a file on a disk; a device or a pipe under its name (nul, a named
  // pipe) is not written to.
  if (request.creation == FileCreation::kAfresh && outcome.kind != FileKind::kDisk) {
    CloseHandle(handle);
    outcome.kind = FileKind::kUnknown;
    outcome.error = RunError::kAccessDenied;
    outcome.refusal = OpenRefusal::kNotRegularFile;
    return kNoHandle;
  }
  return reinterpret_cast<OsHandle>(handle);
}

std::int32_t ReadFromHandle(OsHandle handle, unsigned char* destination, std::int32_t count,
                            OsError& error) {
  error = 0;
  DWORD obtained = 0;
  if (!ReadFile(AsHandle(handle), destination, static_cast<DWORD>(count), &obtained, nullptr)) {
    const DWORD code = GetLastError();
    // A pipe whose writer has closed it ends the data; it is no failure.
    if (code != ERROR_BROKEN_PIPE) error = RunErrorFromSystemCode(code);
    return 0;
  }
  return static_cast<std::int32_t>(obtained);
}

std::int32_t WriteToHandle(OsHandle handle, const unsigned char* bytes, std::int32_t count,
                           OsError& error) {
  error = 0;
  DWORD written = 0;
  if (!WriteFile(AsHandle(handle), bytes, static_cast<DWORD>(count), &written, nullptr)) {
    error = LastRunError();
    return 0;
  }
  return static_cast<std::int32_t>(written);
}

// There a refused write is always a failed call.
void MakeRefusedWritesFail() {}

void CloseOsFile(OsHandle handle) {
  CloseHandle(AsHandle(handle));
}

bool IsTerminal(OsHandle handle) {
  DWORD mode;
  return GetConsoleMode(AsHandle(handle), &mode) != 0;
}

FileKind KindOfFile(OsHandle handle) {
  switch (GetFileType(AsHandle(handle))) {
    case FILE_TYPE_DISK:
      return FileKind::kDisk;
    case FILE_TYPE_CHAR:
      return FileKind::kDevice;
    case FILE_TYPE_PIPE:
      return FileKind::kPipe;
    default:
      return FileKind::kUnknown;
  }
}

void MoveToEndOfFile(OsHandle handle) {
  SetFilePointer(AsHandle(handle), 0, nullptr, FILE_END);
}

const char* TextModeLineEnd() {
  return "\r\n";
}

OsHandle StandardStreamHandle(StandardStream stream) {
  DWORD which = STD_INPUT_HANDLE;
  if (stream == StandardStream::kOutput) which = STD_OUTPUT_HANDLE;
  if (stream == StandardStream::kError) which = STD_ERROR_HANDLE;
  return reinterpret_cast<OsHandle>(GetStdHandle(which));
}
