// The life of a TextFile record: binding a name, opening, closing, and binding the standard files
// to the process's handles.

#include "textio/text_file.h"

#include <cstring>

#include "platform/run_error_numbers.h"
#include "textio/text_file_slots.h"
#include "textio/text_writing.h"

std::uint16_t IoStatus = 0;
std::int32_t OsErrorCode = 0;
OpenRefusal LastOpenRefusal = OpenRefusal::kNone;

OsHandle StandardInputHandle = 0;
OsHandle StandardOutputHandle = 0;
OsHandle StandardErrorHandle = 0;

std::uint32_t SharingSetting = 2;

TextFile ConsoleInput;
TextFile ConsoleOutput;
TextFile ReportOutput;
TextFile ErrorOutput;

void AssignText(TextFile& file, std::string_view name) {
  // Every slot empty, both buffer positions 0, the name's zero fill.
  std::memset(&file, 0, sizeof file);
  // A closed file that opens by its name.
  file.handle = kNoHandle;
  file.mode = ModeClosed;
  file.bufferSize = TextFile::kBufferSize;
  file.buffer = file.bufferStorage;
  file.openSlot = OpenByName;
  // The name's bytes; the zero fill ends them. The empty name may come without any bytes.
  const std::size_t length =
      name.size() < TextFile::kNameCapacity ? name.size() : TextFile::kNameCapacity;
  if (length != 0) std::memcpy(file.name, name.data(), length);
}

void OpenForReading(TextFile& file) {
  if (IoStatus != 0) return;
  OpenWithMode(file, ModeInput);
}

void OpenWithMode(TextFile& file, FileMode requested) {
  // An open file is closed first, so that it is read again from its start.
  switch (file.mode) {
    case ModeClosed:
      break;
    case ModeInput:
    case ModeOutput:
      CloseText(file);
      break;
    default:
      IoStatus = RunError::kFileNotAssigned;
      return;
  }
  // Nothing is read yet; the first read finds the buffer used up.
  file.mode = requested;
  file.bufferPos = 0;
  file.bufferEnd = 0;
  file.openSlot(file);
  // A failed open leaves the file closed.
  if (IoStatus != 0) file.mode = ModeClosed;
}

void CloseText(TextFile& file) {
  if (IoStatus != 0) return;
  if (file.mode != ModeInput && file.mode != ModeOutput) {
    IoStatus = RunError::kFileNotOpen;
    return;
  }
  // The waiting bytes go out first; an error there still lets the handle be given back.
  if (file.mode == ModeOutput) file.transferSlot(file);
  if (file.handle != StandardInputHandle && file.handle != StandardOutputHandle &&
      file.handle != StandardErrorHandle) {
    file.closeSlot(file);
  }
  file.mode = ModeClosed;
  file.bufferPos = 0;
  file.bufferEnd = 0;
}

void BindStandardFile(TextFile& file, FileMode mode, OsHandle handle) {
  AssignText(file, {});
  // Start-up binds input and output only; any other mode leaves the record closed, so that its
  // first use fails with 103.
  switch (mode) {
    case ModeInput:
      file.transferSlot = RefillBuffer;
      break;
    case ModeOutput:
      // Every line end written goes out at once.
      file.transferSlot = WriteOutBuffer;
      file.flushSlot = WriteOutBuffer;
      break;
    default:
      return;
  }
  file.handle = handle;
  file.mode = mode;
  file.closeSlot = ReleaseHandle;
}
