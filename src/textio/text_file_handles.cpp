// The operating-system side of a text file: opening by name with the sharing that the sharing
// setting asks for, reading a block, closing a handle, and keeping a failure's error number.

#include "textio/text_file_handles.h"

#include "platform/os_files.h"

namespace {

// The sharing of a named open, from the bits of SharingSetting: 0x10 shares nothing; no bits in
// the low byte, or 0x20, let others read; 0x40 lets others read and write.
FileSharing SharingFromSetting(std::uint32_t setting) {
  if ((setting & 0x10) != 0) return {false, false};
  if ((setting & 0xFF) == 0 || (setting & 0x20) != 0) return {true, false};
  if ((setting & 0x40) != 0) return {true, true};
  return {false, false};
}

void RecordOsError(OsError error) {
  OsErrorCode = error;
  SetIoStatusFromOs();
}

}  // namespace

void OpenOsFile(TextFile& file, FileAccess access) {
  const bool reads = access == FileAccess::kRead;
  const bool appends = file.mode == ModeAppend;
  // Slashes and backslashes both separate directories; the record keeps backslashes. The zero
  // fill after the name holds no slash.
  for (char& byte : file.name) {
    if (byte == '\0') break;
    if (byte == '/') byte = '\\';
  }
  file.handle = kNoHandle;
  file.handleKind = HandleKind::kNotAsked;
  file.mode = reads ? ModeInput : ModeOutput;
  // Judging systems run many checkers on one task file at the same time, so a read open always
  // lets other readers in; a writer that holds the file for itself still keeps us out.
  FileSharing sharing = SharingFromSetting(SharingSetting);
  if (reads) sharing.othersRead = true;
  // The empty name is a standard handle; nothing can fail.
  if (file.name[0] == '\0') {
    file.handle = reads ? StandardInputHandle : StandardOutputHandle;
    return;
  }
  // On a file that must exist unless it is written afresh. A file read is nobody else's business:
  // its handle is not handed to programs that the process might start; a file written is.
  const OpenRequest request{
      access, reads || appends ? FileCreation::kExisting : FileCreation::kAfresh, sharing, !reads};
  OpenOutcome outcome;
  file.handle = OpenNamedFile(file.name, request, outcome);
  LastOpenRefusal = outcome.refusal;
  if (file.handle == kNoHandle) {
    RecordOsError(outcome.error);
    return;
  }
  file.handleKind =
      outcome.kind == FileKind::kDevice ? HandleKind::kCharacterDevice : HandleKind::kOther;
  if (appends) MoveToEndOfFile(file.handle);
}

std::int32_t ReadBlock(OsHandle handle, bool characterDevice, unsigned char* destination,
                       std::int32_t count) {
  OsError error = 0;
  // A console delivers what one read gives, one typed line.
  if (characterDevice) {
    const std::int32_t obtained = ReadFromHandle(handle, destination, count, error);
    if (error != 0) RecordOsError(error);
    return obtained;
  }
  // A disk file or a pipe is read until the block is full or the data ends; a pipe whose writer
  // has closed it ends the data without an error.
  std::int32_t total = 0;
  for (;;) {
    const std::int32_t obtained = ReadFromHandle(handle, destination, count, error);
    if (error != 0) {
      RecordOsError(error);
      break;
    }
    total += obtained;
    count -= obtained;
    destination += obtained;
    if (count == 0 || obtained == 0) break;
  }
  return total;
}

void CloseOsHandle(OsHandle handle, bool characterDevice) {
  // A device such as the console is shared with the whole process group: it stays open.
  if (!characterDevice) CloseOsFile(handle);
}

bool IsCharacterDevice(OsHandle handle) {
  return KindOfFile(handle) == FileKind::kDevice;
}

bool OnCharacterDevice(TextFile& file) {
  if (file.handleKind == HandleKind::kNotAsked) {
    file.handleKind =
        IsCharacterDevice(file.handle) ? HandleKind::kCharacterDevice : HandleKind::kOther;
  }
  return file.handleKind == HandleKind::kCharacterDevice;
}

// The platform has already turned its own error into the run-time error number.
void SetIoStatusFromOs() {
  IoStatus = static_cast<std::uint16_t>(OsErrorCode);
  OsErrorCode = 0;
}
