#pragma once
// TextFile: a buffered text file on an operating-system handle. One self-contained record with
// its own 256-byte buffer and four operation slots, through which the generic reading and
// writing code reaches the handle. No operation returns a failure: each leaves its error number
// in IoStatus, and the caller checks IoStatus after the whole input or output statement.

#include <cstdint>
#include <string_view>

#include "platform/os_files.h"
#include "textio/short_text.h"

// The mode word of a TextFile. The values lie together, far from 0 and from small numbers, so
// that a record that was never assigned (zeros, or whatever the memory held) is seldom taken for
// one in a mode, and the open and close refuse it. ModeAppend is only an open request and never
// stays in a record; ModeInOut is not used by text files.
using FileMode = std::uint32_t;
inline constexpr FileMode ModeClosed = 0xD7B0;
inline constexpr FileMode ModeInput = 0xD7B1;
inline constexpr FileMode ModeOutput = 0xD7B2;
inline constexpr FileMode ModeInOut = 0xD7B3;
inline constexpr FileMode ModeAppend = 0xD7B4;

// The pending I/O error number, 0 when none. Every opening, reading, writing and closing
// operation does nothing while it is nonzero.
extern std::uint16_t IoStatus;

// The error number that the last failed operating-system call reported, until SetIoStatusFromOs
// takes it.
extern std::int32_t OsErrorCode;

// Why the last open by name was refused, where the error number alone does not tell (a lock that
// another process holds, a file to be written that is not a regular file); kNone after an open
// that succeeded or failed for any other reason. The judging programs tell whose fault a refused
// open is by it.
extern OpenRefusal LastOpenRefusal;

// Read once at start-up. The empty file name stands for them, and no operation closes them.
extern OsHandle StandardInputHandle;
extern OsHandle StandardOutputHandle;
extern OsHandle StandardErrorHandle;

// The share mode of every named open is computed from it; 2, and changed by nothing.
extern std::uint32_t SharingSetting;

struct TextFile;
using FileOperation = void (*)(TextFile& file);

// What the record knows of its handle's kind: the system is asked once per handle.
enum class HandleKind : std::uint8_t { kNotAsked, kCharacterDevice, kOther };

struct TextFile {
  static constexpr int kBufferSize = 256;
  // The longest name a file is opened by, the system's own limit for a path: judges pass
  // absolute paths deep in their own folders.
  static constexpr int kNameCapacity = 4095;

  OsHandle handle;  // kNoHandle when none is held
  FileMode mode;
  std::int32_t bufferSize;
  std::int32_t bufferPos;  // input: next unread byte; output: bytes waiting to be written
  std::int32_t bufferEnd;  // input: valid bytes in the buffer; 0 for output
  unsigned char* buffer;   // always bufferStorage; a record is never copied once assigned
  FileOperation openSlot;
  FileOperation transferSlot;
  FileOperation flushSlot;  // may be empty; callers test it
  FileOperation closeSlot;
  char name[kNameCapacity + 1];  // up to 4095 bytes followed by zero bytes
  unsigned char bufferStorage[kBufferSize];
  HandleKind handleKind;  // kNotAsked whenever the handle changes
};

// The name is taken whole; a longer one than kNameCapacity is the caller's to refuse.
void AssignText(TextFile& file, std::string_view name);
void OpenForReading(TextFile& file);
void OpenWithMode(TextFile& file, FileMode requested);
void CloseText(TextFile& file);

// Binds a standard file to a handle without any operating-system call. The mode is ModeInput or
// ModeOutput; start-up binds no other.
void BindStandardFile(TextFile& file, FileMode mode, OsHandle handle);

// The standard text files, bound by start-up. ConsoleOutput and ReportOutput share the standard
// output handle, each with its own buffer.
extern TextFile ConsoleInput;
extern TextFile ConsoleOutput;
extern TextFile ReportOutput;
extern TextFile ErrorOutput;
