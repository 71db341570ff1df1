#pragma once
// The kind of a file from the mode bits of its status.

#include <sys/stat.h>

#include "platform/os_files.h"

inline FileKind KindFromMode(mode_t mode) {
  if (S_ISCHR(mode)) return FileKind::kDevice;
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return FileKind::kPipe;
  return FileKind::kDisk;
}
