// The operating-system side of a text file: opening by name, reading a block, closing a handle,
// and turning an operating-system error code into an I/O error number.

#include "platform/file_calls.h"
#include "platform/last_error.h"
#include "textio/text_file.h"
#include "textio/textio_state.h"

namespace {

// The share mode of a named open, from SharingSetting.
DWORD ShareModeFromSetting(std::uint32_t setting) {
  if ((setting & 0x10) != 0) return 0;
  if ((setting & 0xFF) == 0 || (setting & 0x20) != 0) return FILE_SHARE_READ;
  if ((setting & 0x40) != 0) return FILE_SHARE_READ | FILE_SHARE_WRITE;
  return 0;
}

void RecordOsError() {
  OsErrorCode = static_cast<std::int32_t>(GetLastError());
  SetIoStatusFromOs();
}

}  // namespace

void OpenOsFile(TextFile& file, DWORD access) {
  const bool reads = access == GENERIC_READ;
  const bool appends = file.mode == ModeAppend;
  // Step 1: slashes and backslashes both separate directories; the record keeps backslashes.
  // The zero fill after the name holds no slash.
  for (char& byte : file.name) {
    if (byte == '\0') break;
    if (byte == '/') byte = '\\';
  }
  // Step 2.
  file.handle = INVALID_HANDLE_VALUE;
  file.handleKind = HandleKind::kNotAsked;
  file.mode = reads ? ModeInput : ModeOutput;
  // Step 3. Judging systems run many checkers on one task file at the same time, so a read open
  // always lets other readers in; a writer that holds the file for itself still keeps us out.
  DWORD shareMode = ShareModeFromSetting(SharingSetting);
  if (reads) shareMode |= FILE_SHARE_READ;
  // Step 4: the empty name is a standard handle; nothing can fail.
  if (file.name[0] == '\0') {
    file.handle = reads ? StandardInputHandle : StandardOutputHandle;
    return;
  }
  // Step 5: an inheritable handle, on a file that must exist unless it is written afresh.
  SECURITY_ATTRIBUTES attributes{12, nullptr, TRUE};
  const DWORD disposition = reads || appends ? OPEN_EXISTING : CREATE_ALWAYS;
  file.handle =
      CreateFileA(file.name, access, shareMode, &attributes, disposition, FILE_ATTRIBUTE_NORMAL, 0);
  // Step 6.
  if (file.handle == 0 || file.handle == INVALID_HANDLE_VALUE) {
    RecordOsError();
    return;
  }
  OnCharacterDevice(file);
  // A pipe or a device has no position to move, and there every write appends anyway.
  if (appends) SetFilePointer(file.handle, 0, nullptr, FILE_END);
}

std::int32_t ReadBlock(HANDLE handle, bool characterDevice, unsigned char* destination,
                       std::int32_t count) {
  DWORD obtained = 0;
  // Step 1: a console delivers what one read gives, one typed line.
  if (characterDevice) {
    if (!ReadFile(handle, destination, static_cast<DWORD>(count), &obtained, nullptr)) {
      RecordOsError();
      obtained = 0;
    }
    return static_cast<std::int32_t>(obtained);
  }
  // Step 2: a disk file or a pipe is read until the block is full or the data ends.
  std::int32_t total = 0;
  for (;;) {
    if (!ReadFile(handle, destination, static_cast<DWORD>(count), &obtained, nullptr)) {
      OsErrorCode = static_cast<std::int32_t>(GetLastError());
      if (OsErrorCode == static_cast<std::int32_t>(ERROR_BROKEN_PIPE)) {
        OsErrorCode = 0;  // the writer has closed the pipe: the end of the data
      } else {
        SetIoStatusFromOs();
      }
      break;
    }
    total += static_cast<std::int32_t>(obtained);
    count -= static_cast<std::int32_t>(obtained);
    destination += obtained;
    if (count == 0 || obtained == 0) break;
  }
  return total;
}

void CloseOsHandle(HANDLE handle, bool characterDevice) {
  // A device such as the console is shared with the whole process group: it stays open.
  if (!characterDevice) CloseHandle(handle);
}

bool IsCharacterDevice(HANDLE handle) {
  return GetFileType(handle) == FILE_TYPE_CHAR;
}

bool OnCharacterDevice(TextFile& file) {
  if (file.handleKind == HandleKind::kNotAsked) {
    file.handleKind =
        IsCharacterDevice(file.handle) ? HandleKind::kCharacterDevice : HandleKind::kOther;
  }
  return file.handleKind == HandleKind::kCharacterDevice;
}

void SetIoStatusFromOs() {
  const std::int32_t code = OsErrorCode;
  if (code >= static_cast<std::int32_t>(ERROR_WRITE_PROTECT) &&
      code <= static_cast<std::int32_t>(ERROR_GEN_FAILURE)) {
    IoStatus = static_cast<std::uint16_t>(code + 131);  // 150 to 162
  } else if (code == static_cast<std::int32_t>(ERROR_SHARING_VIOLATION)) {
    IoStatus = 5;
  } else {
    IoStatus = static_cast<std::uint16_t>(code);  // its low 16 bits
  }
  OsErrorCode = 0;
}
