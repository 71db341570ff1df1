#pragma once
// Files as the operating system gives them to the text files: opening a name, reading and writing
// blocks, closing, and what kind of file a handle is. Every operation that can fail reports the
// run-time error number of its failure itself (0 when none), mapped from the system's own error
// in its backend; the text files only keep it.

#include <cstdint>

// A handle on an open file, or on one of the standard streams.
using OsHandle = std::intptr_t;

// All bits set: the value that no open handle ever has.
inline constexpr OsHandle kNoHandle = -1;

// A run-time error number from a failed operation; 0 is no failure.
using OsError = std::uint16_t;

enum class FileAccess { kRead, kWrite };

// Whether the file must already exist, or is created (or emptied) to be written afresh.
enum class FileCreation { kExisting, kAfresh };

// What other processes may do with the file while this open holds it.
struct FileSharing {
  bool othersRead;
  bool othersWrite;
};

struct OpenRequest {
  FileAccess access;
  FileCreation creation;
  FileSharing sharing;
  bool inheritable;  // whether a program that the process starts keeps the handle open
};

enum class FileKind { kDisk, kDevice, kPipe, kUnknown };

// Why an open was refused, where its error number alone does not tell: the same 5 comes from a
// refused access, a directory, a device and a lock.
enum class OpenRefusal {
  kNone,
  // Another process holds a lock on the file that this open's sharing does not admit (Linux: a
  // flock; Windows tells a sharing violation, often its caller's own handle, by the error alone).
  kLockHeld,
  // A file written afresh must be a regular file of its own: a symbolic link, a pipe, a device,
  // a socket or a directory under its name is neither opened through nor written to.
  kNotRegularFile,
};

// What an open tells besides its handle.
struct OpenOutcome {
  FileKind kind = FileKind::kUnknown;  // of the file opened, which the system tells as it opens it
  OsError error = 0;
  OpenRefusal refusal = OpenRefusal::kNone;
};

// Opens the named file; backslashes in the name separate directories, like slashes. The handle,
// or kNoHandle and the error when the open fails. A refused open leaves the file as it was. A file
// written afresh is opened without waiting and without following a symbolic link in its own
// place, and only when it is a regular file.
OsHandle OpenNamedFile(const char* name, const OpenRequest& request, OpenOutcome& outcome);

// One read of up to count bytes. Returns the bytes obtained: 0 at the end of the data, which on a
// pipe is also where its writer has closed it; 0 and the error when the read fails.
std::int32_t ReadFromHandle(OsHandle handle, unsigned char* destination, std::int32_t count,
                            OsError& error);

// One write; it may put out fewer bytes than asked (a pipe, a nearly full disk). Returns the
// bytes written; 0 and the error when the write fails.
std::int32_t WriteToHandle(OsHandle handle, const unsigned char* bytes, std::int32_t count,
                           OsError& error);

// Makes a write that a closed pipe or the file-size limit refuses fail with its error, for the
// whole process, so that the run ends with its own number and report instead of being ended by
// the system without a word. Start-up calls it before anything is written.
void MakeRefusedWritesFail();

// Gives the handle back. Nothing waits for its result: whatever the system says, the handle is
// gone.
void CloseOsFile(OsHandle handle);

// kUnknown when the handle is none the system knows.
FileKind KindOfFile(OsHandle handle);

// Moves the handle's position to the end of the file, for appending. A pipe or a device has no
// position, and there every write appends anyway.
void MoveToEndOfFile(OsHandle handle);

enum class StandardStream { kInput, kOutput, kError };

// What a LF written in the system's text mode becomes: CR LF on Windows, LF elsewhere. The files
// here are written as they are; a program that writes what another system's library writes in
// text mode ends its lines with this.
const char* TextModeLineEnd();

// The handle of a standard stream, as the process was started with it; not checked.
OsHandle StandardStreamHandle(StandardStream stream);
