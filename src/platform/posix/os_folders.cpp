// Folders over POSIX: the kernel's directory records read in blocks, and a look at the status of
// an entry whose record does not say what it is (a symbolic link, a file system that leaves the
// type out).

#include "platform/os_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include "platform/posix/error_numbers.h"
#include "platform/posix/posix_path.h"
#include "platform/posix/system_calls.h"
#include "platform/run_error_numbers.h"

namespace {
constexpr unsigned char kTypeUnknown = 0;  // DT_UNKNOWN
constexpr unsigned char kTypeFolder = 4;   // DT_DIR
constexpr unsigned char kTypeLink = 10;    // DT_LNK

// The kernel's record of one entry (struct linux_dirent64).
struct FolderRecord {
  std::uint64_t inode;
  std::int64_t nextOffset;
  std::uint16_t length;
  unsigned char type;
  char name[1];
};

// The names as the file system wants them, out of the stack, which a program may have little
// of; there is only the one thread, and a visit may not list another folder.
char folderPath[PATH_MAX];
char entryPath[PATH_MAX];
alignas(8) unsigned char records[4096];

OsError ErrorOfResult(long result) {
  return RunErrorFromErrno(kernel::ErrorOf(result));
}

PathKind KindOfConvertedPath(const char* path, OsError& error) {
  struct stat status;
  const long result = kernel::PathStatus(path, status);
  error = ErrorOfResult(result);
  if (error != 0) return PathKind::kMissing;
  if (S_ISDIR(status.st_mode)) return PathKind::kFolder;
  return S_ISREG(status.st_mode) ? PathKind::kFile : PathKind::kOther;
}

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether the entry is a folder, looking at its status when its record does not say.
bool EntryIsFolder(const FolderRecord& record) {
  if (record.type != kTypeUnknown && record.type != kTypeLink) return record.type == kTypeFolder;
  std::size_t length = 0;
  while (folderPath[length] != '\0') ++length;
  const bool slash = length > 0 && folderPath[length - 1] == '/';
  if (!ConvertToPosixPath({folderPath, slash ? "" : "/", record.name}, entryPath)) return false;
  OsError error = 0;
  return KindOfConvertedPath(entryPath, error) == PathKind::kFolder;
}
}  // namespace

PathKind KindOfPath(const char* name, OsError& error) {
  if (!ConvertToPosixPath({name}, folderPath)) {
    error = RunError::kFileNameTooLong;
    return PathKind::kMissing;
  }
  return KindOfConvertedPath(folderPath, error);
}

OsError ListFolder(const char* name, FolderVisit visit, void* context) {
  if (!ConvertToPosixPath({name}, folderPath)) return RunError::kFileNameTooLong;
  long opened;
  do {
    opened = kernel::Open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  } while (kernel::ErrorOf(opened) == EINTR);
  if (const OsError error = ErrorOfResult(opened); error != 0) return error;
  const int descriptor = static_cast<int>(opened);
  OsError error = 0;
  for (;;) {
    const long count = kernel::ReadFolderEntries(descriptor, records, sizeof records);
    if (kernel::ErrorOf(count) == EINTR) continue;
    error = ErrorOfResult(count);
    if (error != 0 || count == 0) break;
    for (long at = 0; at < count;) {
      const FolderRecord& record = *reinterpret_cast<const FolderRecord*>(records + at);
      at += record.length;
      if (IsDotEntry(record.name)) continue;
      visit(context, record.name, EntryIsFolder(record));
    }
  }
  kernel::Close(descriptor);
  return error;
}

OsError MakeFolder(const char* name) {
  if (!ConvertToPosixPath({name}, folderPath)) return RunError::kFileNameTooLong;
  const long result = kernel::MakeFolder(folderPath, 0777);
  if (kernel::ErrorOf(result) == EEXIST) {
    OsError error = 0;
    if (KindOfConvertedPath(folderPath, error) == PathKind::kFolder) return 0;
  }
  // The folder's own name cannot be missing: a folder on the way to it is.
  if (kernel::ErrorOf(result) == ENOENT) return RunError::kPathNotFound;
  return ErrorOfResult(result);
}
