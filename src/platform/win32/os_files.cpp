// The file operations over kernel32: CreateFileA with security attributes of 12 bytes, no
// descriptor and the inherit flag as asked, FILE_ATTRIBUTE_NORMAL and no template file; ReadFile,
// WriteFile, CloseHandle, GetFileType and SetFilePointer.

#include "platform/os_files.h"
#include "platform/win32/error_numbers.h"
#include "platform/win32/windows_api.h"

namespace {
HANDLE AsHandle(OsHandle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

OsError LastRunError() {
  return RunErrorFromSystemCode(GetLastError());
}
}  // namespace

OsHandle OpenNamedFile(const char* name, const OpenRequest& request, FileKind& kind,
                       OsError& error) {
  error = 0;
  kind = FileKind::kUnknown;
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
    error = LastRunError();
    return kNoHandle;
  }
  kind = KindOfFile(reinterpret_cast<OsHandle>(handle));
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
