/*
 * Gathers tests from the paths given into one growing table, with a second table for the folders
 * they belong to, and sorts the tests. CollectTests takes one path per call; below a folder the
 * folder table doubles as the queue of the walk, which Visit lengthens while the loop runs. Tests
 * name their folder by its index, so the folder table is never reordered; SortTests moves tests
 * only. Either table may move when it grows, so no pointer or reference into it may be kept across
 * an addition.
 */
#include "gallery/gallery_tests.h"

#include "platform/os_folders.h"
#include "process/memory_manager.h"

namespace {
constexpr std::string_view kTaskFileEnding = ".in";

// Makes room for one more item. The table doubles from 64 when count reaches room, so the 65th
// item brings 128; the caller must store the returned pointer, as the block may have moved.
template <typename Item>
Item* Grown(Item* items, std::int32_t count, std::int32_t& room) {
  if (count < room) return items;
  const std::int32_t newRoom = room == 0 ? 64 : room * 2;
  const std::int32_t bytes = static_cast<std::int32_t>(sizeof(Item)) * newRoom;
  Item* grown = items == nullptr
                    ? static_cast<Item*>(GetMemory(bytes))
                    : static_cast<Item*>(ResizeMemory(
                          items, static_cast<std::int32_t>(sizeof(Item)) * room, bytes));
  room = newRoom;
  return grown;
}

// Returns the new folder's index. The name must not lie in the folder table itself, since growing
// may move that table before the name is copied.
std::int32_t AddFolder(GalleryTests& tests, const ShortText& name) {
  tests.folders = Grown(tests.folders, tests.folderCount, tests.folderRoom);
  tests.folders[tests.folderCount] = name;
  return tests.folderCount++;
}

// The folder and the name joined by a slash; false when the joined name would not fit.
bool Joined(const ShortText& folder, std::string_view name, ShortText& joined) {
  joined = folder;
  const std::string_view written = View(folder);
  // A folder already written with its slash gets no second one: "a/" and "2.in" give "a/2.in".
  const bool separator = !written.empty() && (written.back() == '/' || written.back() == '\\');
  if (!separator && !AppendByte(joined, '/')) return false;
  for (const char byte : name) {
    if (!AppendByte(joined, byte)) return false;
  }
  return true;
}

void AddTest(GalleryTests& tests, const ShortText& path, std::int32_t folder,
             std::int32_t nameStart) {
  tests.tests = Grown(tests.tests, tests.count, tests.room);
  GalleryTest& test = tests.tests[tests.count++];
  // Resets the whole record, so validation and kind do not depend on what the memory held before.
  test = GalleryTest{};
  test.path = path;
  test.folder = folder;
  test.nameStart = nameStart;
}

bool IsTaskFileName(std::string_view name) {
  // The name must be longer than the ending, so a file called just ".in" is passed over, as is
  // "A.IN", since case counts.
  return name.size() > kTaskFileEnding.size() && EndsWith(name, kTaskFileEnding);
}

// What the listing of one folder gathers, to be added once the listing is over.
struct Listing {
  GalleryTests* tests;
  std::int32_t folder;
  // Set by the first entry whose joined name does not fit; longName then holds that entry's name
  // without its folder.
  bool tooLong;
  ShortText longName;
};

// Called by ListFolder for the entries of a folder. It cannot stop the listing, so after a name
// too long it goes on adding entries, and CollectTests reports the failure afterwards.
void Visit(void* context, const char* name, bool isFolder) {
  Listing& listing = *static_cast<Listing*>(context);
  const std::string_view entry(name);
  if (!isFolder && !IsTaskFileName(entry)) return;
  ShortText path;
  const ShortText folder = listing.tests->folders[listing.folder];
  if (!Joined(folder, entry, path)) {
    if (!listing.tooLong) listing.longName = MakeShortText(entry);
    listing.tooLong = true;
    return;
  }
  if (isFolder) {
    AddFolder(*listing.tests, path);
  } else {
    // The entry is the tail of the path, whether or not a slash was added: "a/b/10.in" has 9 bytes
    // and the entry 5, so the name starts at 4.
    AddTest(*listing.tests, path, listing.folder, path.length - static_cast<int>(entry.size()));
  }
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}
}  // namespace

// The array has one byte more than a name can hold, so a name of full length still gets its NUL.
TerminatedName Terminated(const ShortText& name) {
  TerminatedName terminated;
  for (int i = 0; i < name.length; ++i) terminated.bytes[i] = name.bytes[i];
  terminated.bytes[name.length] = '\0';
  return terminated;
}

// The view points into the test's own path, so it must not be used after the table grows or is
// sorted.
std::string_view NameOf(const GalleryTest& test) {
  return {test.path.bytes + test.nameStart,
          static_cast<std::size_t>(test.path.length - test.nameStart)};
}

bool EndsWith(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (text[text.size() - ending.size() + i] != ending[i]) return false;
  }
  return true;
}

// "a/2.in" gives 2, a path without a slash gives 0, and one ending in a slash gives its full
// length.
std::size_t NameStart(std::string_view path) {
  std::size_t start = path.size();
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') --start;
  return start;
}

// On failure, tests and folders added before it stay in the tables.
bool CollectTests(GalleryTests& tests, const ShortText& path, CollectionFailure& failure) {
  failure = {0, path};
  const PathKind kind = KindOfPath(Terminated(path).bytes, failure.error);
  if (kind == PathKind::kMissing) return false;
  if (kind != PathKind::kFolder) {
    // A file named on its own is a test whatever its name, in the folder its name gives.
    const std::size_t nameStart = NameStart(View(path));
    // "a/2.in" goes under "a" and "2.in" under ".". Each file named this way adds a folder entry,
    // even a repeated one; sorting compares folder names, not indices, so such tests still come
    // together.
    const std::int32_t folder = AddFolder(
        tests, MakeShortText(nameStart == 0 ? std::string_view(".")
                                            : std::string_view(path.bytes, nameStart - 1)));
    AddTest(tests, path, folder, static_cast<std::int32_t>(nameStart));
    return true;
  }
  // The folders are listed one after the other; those found are added behind, until none is left.
  for (std::int32_t folder = AddFolder(tests, path); folder < tests.folderCount; ++folder) {
    Listing listing = {&tests, folder, false, {}};
    // Terminated copies the name, which therefore outlives a move of the folder table while Visit
    // adds to it.
    failure.error = ListFolder(Terminated(tests.folders[folder]).bytes, Visit, &listing);
    if (failure.error != 0 || listing.tooLong) {
      failure.name = tests.folders[folder];
      // A name too long takes precedence over a listing error, and error 0 marks that case. The
      // joining stops at the same limit again, so failure.name shows the part that fitted.
      if (listing.tooLong) {
        Joined(tests.folders[folder], View(listing.longName), failure.name);
        failure.error = 0;
      }
      return false;
    }
  }
  return true;
}

// Digit runs are compared as text, so no number is too long to compare. "07" and "7" count as
// equal.
int CompareNaturally(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Leading zeros aside, the longer run of digits is the larger number.
      while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
      while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      // For "2.in" and "10.in" the runs have 1 and 2 digits, so 2.in comes first.
      if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
      for (; i < endA; ++i, ++j) {
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
      }
      continue;
    }
    if (a[i] != b[j])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

namespace {
// Strictly before: equal tests give false both ways round, which the merge needs to keep their
// order.
bool InFolderOrder(const GalleryTests& tests, std::int32_t first, std::int32_t second) {
  const GalleryTest& a = tests.tests[first];
  const GalleryTest& b = tests.tests[second];
  const int folders =
      CompareNaturally(View(tests.folders[a.folder]), View(tests.folders[b.folder]));
  if (folders != 0) return folders < 0;
  return CompareNaturally(NameOf(a), NameOf(b)) < 0;
}

// A table of the tests' places in folder order, obtained from the memory manager for the rest of
// the run.
std::int32_t* SortedIndices(const GalleryTests& tests) {
  const std::int32_t count = tests.count;
  // The extra item keeps the request above zero bytes when there are no tests.
  const std::int32_t bytes = static_cast<std::int32_t>(sizeof(std::int32_t)) * (count + 1);
  std::int32_t* order = static_cast<std::int32_t*>(GetMemory(bytes));
  std::int32_t* work = static_cast<std::int32_t*>(GetMemory(bytes));
  for (std::int32_t i = 0; i < count; ++i) order[i] = i;
  // Merged in runs of doubling width, each merge keeping the order of equal tests.
  for (std::int32_t width = 1; width < count; width *= 2) {
    for (std::int32_t low = 0; low < count; low += 2 * width) {
      // Both bounds are cut at count: with 5 tests and width 2, the last run has low 4 and middle
      // and high 5, so its one test is merely copied.
      const std::int32_t middle = low + width < count ? low + width : count;
      const std::int32_t high = low + 2 * width < count ? low + 2 * width : count;
      std::int32_t i = low;
      std::int32_t j = middle;
      for (std::int32_t k = low; k < high; ++k) {
        const bool takeSecond =
            j < high && (i >= middle || InFolderOrder(tests, order[j], order[i]));
        work[k] = takeSecond ? order[j++] : order[i++];
      }
    }
    for (std::int32_t k = 0; k < count; ++k) order[k] = work[k];
  }
  return order;
}
}  // namespace

void SortTests(GalleryTests& tests) {
  // The order applied in place, one cycle of the permutation after another: the tests are large,
  // and the memory manager never takes a block back.
  std::int32_t* order = SortedIndices(tests);
  for (std::int32_t start = 0; start < tests.count; ++start) {
    if (order[start] == start) continue;
    // Kept aside because the first move overwrites it. With order 2, 0, 1, place 0 takes test 2,
    // place 2 takes test 1, and place 1 gets the saved test 0.
    const GalleryTest first = tests.tests[start];
    std::int32_t at = start;
    while (order[at] != start) {
      const std::int32_t from = order[at];
      tests.tests[at] = tests.tests[from];
      // Marks the place as settled, so the outer loop skips it later.
      order[at] = at;
      at = from;
    }
    tests.tests[at] = first;
    order[at] = at;
  }
}
