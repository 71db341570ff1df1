#pragma once
// The tests of a gallery: the task files named on the command line and the *.in files found in
// the folders named there and all their folders, grouped by folder; folders and names in their
// natural order (numbers in names compared as numbers, so 2.in comes before 10.in).

#include <cstdint>
#include <string_view>

#include "pictures/picture_geometry.h"
#include "platform/os_files.h"
#include "textio/short_text.h"
#include "validation/task_validation.h"

struct GalleryTest {
  ShortText path;          // the name it is opened by
  std::int32_t folder;     // its folder's place among the folders
  std::int32_t nameStart;  // where its name within the folder begins in the path
  TaskValidation validation;
  TestKind kind;  // unless the file is malformed
};

struct GalleryTests {
  GalleryTest* tests;
  std::int32_t count;
  std::int32_t room;
  ShortText* folders;  // as written on the command line, or joined from it
  std::int32_t folderCount;
  std::int32_t folderRoom;
};

// The test's name within its folder.
std::string_view NameOf(const GalleryTest& test);

// Whether the text ends with the ending; where the last part of a path begins, after its last
// slash or backslash.
bool EndsWith(std::string_view text, std::string_view ending);
std::size_t NameStart(std::string_view path);

// The name ended by a NUL byte, as the operating system's calls take it.
struct TerminatedName {
  char bytes[ShortText::kCapacity + 1];
};
TerminatedName Terminated(const ShortText& name);

// Why a path gave no tests: what failed, and the name it failed on.
struct CollectionFailure {
  OsError error;  // a run-time error number, or 0 for a name too long to join
  ShortText name;
};

// Adds the task file, or every task file found under the folder; false when a name cannot be
// looked at or a folder cannot be listed.
bool CollectTests(GalleryTests& tests, const ShortText& path, CollectionFailure& failure);

// Orders the tests by folder and then by name.
void SortTests(GalleryTests& tests);

// Negative, 0 or positive as a comes before, with or after b; runs of digits compare as numbers.
int CompareNaturally(std::string_view a, std::string_view b);
