#pragma once
// Folders as the operating system gives them: what a name names, the entries of a folder, and
// making one. Backslashes in names separate folders, like slashes, as for files. Failures are
// told by their run-time error numbers (0 when none), as for files.

#include "platform/os_files.h"

enum class PathKind { kMissing, kFile, kFolder, kOther };

// What the name names, following symbolic links; kMissing and the error when the system cannot
// tell (a name that does not exist, a folder on the way that cannot be searched).
PathKind KindOfPath(const char* name, OsError& error);

// Called once for each entry of a folder with its name (zero-terminated, without the folder's)
// and whether it is a folder itself; the name lives only for the call.
using FolderVisit = void (*)(void* context, const char* name, bool isFolder);

// Visits the folder's entries in the system's order, leaving out "." and "..". The visit may
// not list another folder. Returns the error that ended the listing early, or 0.
OsError ListFolder(const char* name, FolderVisit visit, void* context);

// Makes the folder; one that exists already is no failure.
OsError MakeFolder(const char* name);
