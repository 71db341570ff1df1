// The POSIX backend's folders on real ones: what a name names, a folder's entries with the
// folders among them told apart (through symbolic links too, and in folders of more entries than
// one block of records holds), and making a folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/os_folders.h"
#include "support/scratch_directory.h"

namespace {

using Entries = std::set<std::pair<std::string, bool>>;

void Collect(void* context, const char* name, bool isFolder) {
  static_cast<Entries*>(context)->insert({name, isFolder});
}

TEST(PosixFolders, TellWhatANameNames) {
  ScratchDirectory scratch;
  const std::string file = scratch.Write("task.in", "0 0\n");
  OsError error = 0;
  EXPECT_EQ(KindOfPath(file.c_str(), error), PathKind::kFile);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(KindOfPath(scratch.path().c_str(), error), PathKind::kFolder);
  EXPECT_EQ(KindOfPath("/dev/null", error), PathKind::kOther);
  EXPECT_EQ(KindOfPath(scratch.PathOf("missing").c_str(), error), PathKind::kMissing);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(KindOfPath((file + "/below").c_str(), error), PathKind::kMissing);
  EXPECT_EQ(error, 3);
  // Backslashes separate folders as slashes do.
  std::string backslashed = file;
  backslashed[backslashed.rfind('/')] = '\\';
  EXPECT_EQ(KindOfPath(backslashed.c_str(), error), PathKind::kFile);
}

TEST(PosixFolders, ListEveryEntryOnceWithItsKind) {
  ScratchDirectory scratch;
  Entries expected;
  // More entries than one 4096-byte block of the kernel's records holds.
  for (int i = 0; i < 300; ++i) {
    const std::string name = "test-with-a-long-name-" + std::to_string(i) + ".in";
    scratch.Write(name, "0 0\n");
    expected.insert({name, false});
  }
  std::filesystem::create_directory(scratch.PathOf("sample"));
  std::filesystem::create_directory_symlink(scratch.PathOf("sample"), scratch.PathOf("linked"));
  std::filesystem::create_symlink(scratch.PathOf("test-with-a-long-name-0.in"),
                                  scratch.PathOf("linked.in"));
  expected.insert({"sample", true});
  expected.insert({"linked", true});
  expected.insert({"linked.in", false});

  Entries entries;
  EXPECT_EQ(ListFolder(scratch.path().c_str(), Collect, &entries), 0);
  EXPECT_EQ(entries, expected);

  Entries none;
  EXPECT_EQ(ListFolder(scratch.PathOf("sample").c_str(), Collect, &none), 0);
  EXPECT_TRUE(none.empty());
}

TEST(PosixFolders, AListingThatCannotStartSaysWhy) {
  ScratchDirectory scratch;
  const std::string file = scratch.Write("task.in", "0 0\n");
  Entries entries;
  EXPECT_EQ(ListFolder(scratch.PathOf("missing").c_str(), Collect, &entries), 2);
  EXPECT_NE(ListFolder(file.c_str(), Collect, &entries), 0);
  if (geteuid() != 0) {  // root reads every folder
    std::filesystem::create_directory(scratch.PathOf("closed"));
    chmod(scratch.PathOf("closed").c_str(), 0);
    EXPECT_EQ(ListFolder(scratch.PathOf("closed").c_str(), Collect, &entries), 5);
    chmod(scratch.PathOf("closed").c_str(), 0755);
  }
  EXPECT_TRUE(entries.empty());
}

TEST(PosixFolders, MakeAFolderOnceAndAgain) {
  ScratchDirectory scratch;
  const std::string folder = scratch.PathOf("pictures");
  EXPECT_EQ(MakeFolder(folder.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(MakeFolder(folder.c_str()), 0);
  const std::string file = scratch.Write("taken", "");
  EXPECT_NE(MakeFolder(file.c_str()), 0);
  EXPECT_EQ(MakeFolder(scratch.PathOf("missing/pictures").c_str()), 3);
}

}  // namespace
