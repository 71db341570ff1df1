#pragma once
// TextFile: a buffered text file on an operating-system handle. One self-contained record with
// its own 256-byte buffer and four operation slots, through which the generic reading and
// writing code reaches the handle. No operation returns a failure: each leaves its error number
// in IoStatus, and the caller checks IoStatus after the whole input or output statement.

#include <cstdint>

#include "platform/win32_types.h"
#include "textio/short_text.h"

// The mode word of a TextFile. ModeAppend is only an open request and never stays in a record.
using FileMode = std::uint32_t;
inline constexpr FileMode ModeClosed = 0xD7B0;
inline constexpr FileMode ModeInput = 0xD7B1;
inline constexpr FileMode ModeOutput = 0xD7B2;
inline constexpr FileMode ModeInOut = 0xD7B3;
inline constexpr FileMode ModeAppend = 0xD7B4;

struct TextFile;
using FileOperation = void (*)(TextFile& file);

// What the record knows of its handle's kind: the system is asked once per handle.
enum class HandleKind : std::uint8_t { kNotAsked, kCharacterDevice, kOther };

struct TextFile {
  static constexpr int kBufferSize = 256;

  HANDLE handle;
  FileMode mode;
  std::int32_t bufferSize;
  std::int32_t bufferPos;  // input: next unread byte; output: bytes waiting to be written
  std::int32_t bufferEnd;  // input: valid bytes in the buffer; 0 for output
  unsigned char* buffer;   // always bufferStorage; a record is never copied once assigned
  FileOperation openSlot;
  FileOperation transferSlot;
  FileOperation flushSlot;  // may be empty; callers test it
  FileOperation closeSlot;
  char name[256];  // up to 255 bytes followed by zero bytes
  unsigned char bufferStorage[kBufferSize];
  HandleKind handleKind;  // kNotAsked whenever the handle changes
};

void AssignText(TextFile& file, const ShortText& name);
void OpenForReading(TextFile& file);
void OpenWithMode(TextFile& file, FileMode requested);
void CloseText(TextFile& file);

// Binds a standard file to a handle without any operating-system call. The mode is ModeInput or
// ModeOutput; start-up binds no other.
void BindStandardFile(TextFile& file, FileMode mode, HANDLE handle);

// The slots that opening by name installs.
void OpenByName(TextFile& file);
void RefillBuffer(TextFile& file);
void ReleaseHandle(TextFile& file);

// The operating-system side of a text file. A named file's kind is asked when it is opened, a
// standard file's when it first matters; reading and closing then go by what the record knows.
void OpenOsFile(TextFile& file, DWORD access);
std::int32_t ReadBlock(HANDLE handle, bool characterDevice, unsigned char* destination,
                       std::int32_t count);
void CloseOsHandle(HANDLE handle, bool characterDevice);
bool IsCharacterDevice(HANDLE handle);
bool OnCharacterDevice(TextFile& file);

// Maps OsErrorCode into IoStatus, unconditionally, and clears OsErrorCode.
void SetIoStatusFromOs();
