// The operation slots that opening by name installs: the open itself, the refill of an input
// buffer and giving the handle back.

#include "textio/text_file_slots.h"

#include "platform/run_error_numbers.h"
#include "textio/text_file_handles.h"
#include "textio/text_writing.h"

void OpenByName(TextFile& file) {
  // The access that the requested mode asks for.
  FileAccess access;
  switch (file.mode) {
    case ModeInput:
      access = FileAccess::kRead;
      break;
    case ModeOutput:
    case ModeAppend:
      access = FileAccess::kWrite;
      break;
    default:
      IoStatus = RunError::kFileNotAssigned;
      return;
  }
  // The operating system's open.
  OpenOsFile(file, access);
  // The slots are installed whether or not the open succeeded.
  file.closeSlot = ReleaseHandle;
  file.flushSlot = nullptr;
  if (access == FileAccess::kRead) {
    file.transferSlot = RefillBuffer;
  } else {
    file.transferSlot = WriteOutBuffer;
    // A device such as a console gets each line as it ends.
    if (OnCharacterDevice(file)) file.flushSlot = WriteOutBuffer;
  }
}

void RefillBuffer(TextFile& file) {
  // A count of 0 is the end of the file; the next refill asks the handle again.
  file.bufferEnd = ReadBlock(file.handle, OnCharacterDevice(file), file.buffer, file.bufferSize);
  file.bufferPos = 0;
}

void ReleaseHandle(TextFile& file) {
  CloseOsHandle(file.handle, OnCharacterDevice(file));
  file.handle = kNoHandle;
  file.handleKind = HandleKind::kNotAsked;
}
