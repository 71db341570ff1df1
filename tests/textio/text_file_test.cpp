// Text files on real files, pipes and devices: binding, opening, refilling the 256-byte buffer,
// closing, sharing, and the numbers that failures leave in IoStatus.

#include "textio/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_directory.h"
#include "textio/text_file_handles.h"
#include "textio/text_file_helpers.h"
#include "textio/text_file_slots.h"
#include "textio/text_writing.h"

namespace {

// The tests share state in globals: the pending IoStatus, OsErrorCode and the standard handles.
// SetUp resets these because a test may leave them changed, as the empty-name test does with
// StandardInputHandle.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    IoStatus = 0;
    OsErrorCode = 0;
    StandardInputHandle = STDIN_FILENO;
    StandardOutputHandle = STDOUT_FILENO;
    StandardErrorHandle = STDERR_FILENO;
  }
  void TearDown() override { IoStatus = 0; }

  ScratchDirectory files_;
};

// F_GETFD changes nothing and fails on a closed number. Numbers are reused, so the answer is about
// the old file only if nothing has been opened since its close.
bool IsOpenDescriptor(OsHandle handle) {
  return fcntl(static_cast<int>(handle), F_GETFD) != -1;
}

TEST_F(TextFileTest, AssignTextLeavesAClosedRecordThatOpensByName) {
  TextFile file;
  // Fills the record with a nonzero pattern first, so that a field which AssignText fails to set
  // cannot pass by chance as zero or null.
  std::memset(&file, 0xAB, sizeof file);
  IoStatus = 7;  // not looked at
  AssignText(file, "a/b.txt");
  EXPECT_EQ(file.handle, kNoHandle);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_EQ(file.bufferSize, 256);
  EXPECT_EQ(file.bufferPos, 0);
  EXPECT_EQ(file.bufferEnd, 0);
  // The pointer leads into the record itself, so a bytewise copy would go on using the first
  // record's buffer.
  EXPECT_EQ(file.buffer, file.bufferStorage);
  EXPECT_EQ(file.openSlot, OpenByName);
  EXPECT_EQ(file.transferSlot, nullptr);
  EXPECT_EQ(file.flushSlot, nullptr);
  EXPECT_EQ(file.closeSlot, nullptr);
  EXPECT_EQ(std::string(file.name, 8), std::string("a/b.txt\0", 8));
  // The name takes 7 of the 256 bytes, and the other 256 - 7 = 249 are zero.
  EXPECT_EQ(std::count(file.name + 7, file.name + 256, '\0'), 249);
  EXPECT_EQ(IoStatus, 7);
}

TEST_F(TextFileTest, FailedOpensLeaveTheMappedCodeAndAClosedFile) {
  files_.Write("plain.txt", "1\n");
  std::filesystem::create_directory(files_.PathOf("folder"));
  struct Case {
    const char* name;
    std::uint16_t ioStatus;
  };
  // The system reports ENOENT both for a missing file and for a missing folder on the way, yet the
  // expected codes differ: 2 and 3. A plain file used as a folder also gives 3, and a folder
  // opened as a file gives 5.
  const Case cases[] = {
      {"missing.txt", 2},
      {"no-such-folder/missing.txt", 3},
      {"plain.txt/missing.txt", 3},
      {"folder", 5},
  };
  for (const Case& c : cases) {
    IoStatus = 0;
    TextFile file;
    OpenNamed(file, files_.PathOf(c.name));
    EXPECT_EQ(IoStatus, c.ioStatus) << c.name;
    EXPECT_EQ(file.mode, ModeClosed) << c.name;
    EXPECT_EQ(file.handle, kNoHandle) << c.name;
    EXPECT_EQ(file.closeSlot, ReleaseHandle) << c.name;
    EXPECT_EQ(OsErrorCode, 0) << c.name;
  }
}

// The record stores the name with backslashes, which a POSIX system takes as ordinary characters
// of a file name, so the opening step has to turn them back into slashes.
TEST_F(TextFileTest, SlashesBecomeBackslashesAndStillOpenTheFile) {
  std::filesystem::create_directory(files_.PathOf("data"));
  files_.Write("data/task.txt", "0 0\n");
  const std::string name = files_.PathOf("data/task.txt");
  TextFile file;
  OpenNamed(file, name);
  ASSERT_EQ(IoStatus, 0);
  std::string expected = name;
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(std::string(file.name), expected);
  EXPECT_EQ(ReadAll(file), "0 0\n");
  CloseText(file);
}

TEST_F(TextFileTest, RefillsDeliverWholeBlocksUntilTheEnd) {
  struct Case {
    int size;
    std::vector<int> refills;
  };
  // An empty refill marks the end, not a short one: 600 bytes come as 256 + 256 + 88 and then 0,
  // and exactly 256 bytes still need an empty refill. The second 0 for sizes 0 and 256 shows that
  // refilling past the end gives 0 again.
  const Case cases[] = {
      {0, {0, 0}},        {255, {255, 0}},          {256, {256, 0, 0}},
      {257, {256, 1, 0}}, {600, {256, 256, 88, 0}},
  };
  for (const Case& c : cases) {
    std::string contents;
    // The letters repeat every 26 bytes, which does not divide 256: the second block starts with
    // w, not a, so a repeated or swapped block would show.
    for (int i = 0; i < c.size; ++i) contents += static_cast<char>('a' + i % 26);
    TextFile file;
    OpenNamed(file, files_.Write("sized.txt", contents));
    ASSERT_EQ(IoStatus, 0);
    EXPECT_EQ(file.mode, ModeInput);
    EXPECT_EQ(file.transferSlot, RefillBuffer);
    EXPECT_EQ(file.bufferEnd, 0) << "nothing is read at open time";
    std::string delivered;
    for (std::size_t i = 0; i < c.refills.size(); ++i) {
      file.transferSlot(file);
      EXPECT_EQ(file.bufferEnd, c.refills[i]) << c.size << " bytes, refill " << i;
      EXPECT_EQ(file.bufferPos, 0);
      delivered.append(reinterpret_cast<const char*>(file.buffer), file.bufferEnd);
    }
    EXPECT_EQ(delivered, contents);
    EXPECT_EQ(IoStatus, 0);
    CloseText(file);
  }
}

TEST_F(TextFileTest, APipeRefillWaitsForAFullBlockOrTheEnd) {
  const std::string path = files_.PathOf("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for reading waits for a writer, so the writing end needs a thread of its own.
  std::thread writer([&] {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // The 300 bytes come in two writes, the first shorter than a block. The refill must keep
    // reading past the first 100 to return 256, which leaves 300 - 256 = 44 for the next.
    for (int piece : {100, 200}) {
      const std::string bytes(piece, 'x');
      (void)!write(descriptor, bytes.data(), bytes.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    close(descriptor);
  });
  TextFile file;
  OpenNamed(file, path);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_FALSE(IsCharacterDevice(file.handle));
  std::vector<int> refills;
  for (int i = 0; i < 3; ++i) {
    file.transferSlot(file);
    refills.push_back(file.bufferEnd);
  }
  writer.join();
  EXPECT_EQ(refills, (std::vector<int>{256, 44, 0}));
  EXPECT_EQ(IoStatus, 0) << "the writer's close is the end of the data";
  const OsHandle handle = file.handle;
  CloseText(file);
  EXPECT_FALSE(IsOpenDescriptor(handle));
}

TEST_F(TextFileTest, ACharacterDeviceIsReadOncePerRefillAndNeverClosed) {
  // A terminal delivers one typed line per read; a refill must not wait for more.
  const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(controller, 0);
  // The terminal's other side cannot be opened until these two calls have granted and unlocked it.
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const std::string terminal = ptsname(controller);
  TextFile file;
  OpenNamed(file, terminal);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_TRUE(IsCharacterDevice(file.handle));
  ASSERT_EQ(write(controller, "12 34\n", 6), 6);
  // Should the refill wait for a full block, more lines arrive and the count shows it.
  std::promise<void> refilled;
  // If the refill waited for 256 bytes, this thread would break the wait after three seconds: 300
  // one-byte lines are more than the 250 bytes still wanted, so the test would fail on the count
  // instead of hanging.
  std::thread rescue([&, done = refilled.get_future()] {
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
    const std::string lines(300, '\n');
    (void)!write(controller, lines.data(), lines.size());
  });
  file.transferSlot(file);
  // Must come before the join, or the rescue thread would wait its full three seconds and type the
  // extra lines.
  refilled.set_value();
  EXPECT_EQ(file.bufferEnd, 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.buffer), file.bufferEnd), "12 34\n");
  rescue.join();
  const OsHandle handle = file.handle;
  CloseText(file);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_TRUE(IsOpenDescriptor(handle));
  // CloseText leaves a device's descriptor open, so the test gives it back itself.
  close(static_cast<int>(handle));
  close(controller);
}

TEST_F(TextFileTest, DevNullIsAnEmptyCharacterDevice) {
  TextFile file;
  OpenNamed(file, "/dev/null");
  ASSERT_EQ(IoStatus, 0);
  EXPECT_TRUE(IsCharacterDevice(file.handle));
  file.transferSlot(file);
  EXPECT_EQ(file.bufferEnd, 0);
  const OsHandle handle = file.handle;
  CloseText(file);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(file.handle, kNoHandle);
  EXPECT_TRUE(IsOpenDescriptor(handle)) << "a device is never closed";
  close(static_cast<int>(handle));
}

TEST_F(TextFileTest, CloseGivesTheHandleBackOnce) {
  TextFile file;
  OpenNamed(file, files_.Write("task.txt", "1\n"));
  const OsHandle handle = file.handle;
  ASSERT_TRUE(IsOpenDescriptor(handle));
  CloseText(file);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_EQ(file.handle, kNoHandle);
  EXPECT_FALSE(IsOpenDescriptor(handle));
  // The first close left ModeClosed and no handle, so the second has no descriptor to close again
  // and reports 103.
  CloseText(file);
  EXPECT_EQ(IoStatus, 103);
}

// With standard input closed the system would hand the open its descriptor; the file must not
// become standard input. And the handle of a file read is not passed on to programs started.
TEST_F(TextFileTest, AFileReadIsNeverAStandardStreamAndClosesOnExec) {
  const int savedInput = dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  // The system hands out the lowest free number, so closing 0 makes it the next one.
  close(STDIN_FILENO);
  TextFile file;
  OpenNamed(file, files_.Write("task.txt", "1\n"));
  // Looked at before dup2 fills number 0 again, and kept for the checks, which wait until standard
  // input is back.
  const bool inputStillClosed = fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF;
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);

  EXPECT_EQ(IoStatus, 0);
  EXPECT_GT(file.handle, STDERR_FILENO);
  EXPECT_TRUE(inputStillClosed);
  EXPECT_NE(fcntl(static_cast<int>(file.handle), F_GETFD) & FD_CLOEXEC, 0);
  CloseText(file);
}

TEST_F(TextFileTest, TheEmptyNameReadsStandardInputAndKeepsItOpen) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "5 6\n", 4), 4);
  // With the write end closed, the read after the four bytes finds the end of the data; otherwise
  // ReadAll would go on waiting for more.
  close(ends[1]);
  StandardInputHandle = ends[0];
  TextFile file;
  OpenNamed(file, "");
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(file.handle, ends[0]);
  EXPECT_EQ(ReadAll(file), "5 6\n");
  CloseText(file);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_EQ(file.handle, ends[0]) << "a standard handle stays in the record";
  EXPECT_TRUE(IsOpenDescriptor(ends[0]));
  close(ends[0]);
}

TEST_F(TextFileTest, ReopeningReadsAgainFromTheStart) {
  TextFile file;
  OpenNamed(file, files_.Write("task.txt", "first\n"));
  file.transferSlot(file);
  // Stands for a reader that stopped inside the buffer. The second open comes with no CloseText
  // before it and must drop both the position and the loaded bytes.
  file.bufferPos = 3;
  OpenForReading(file);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(file.bufferPos, 0);
  EXPECT_EQ(file.bufferEnd, 0);
  EXPECT_EQ(ReadAll(file), "first\n");
  CloseText(file);
}

TEST_F(TextFileTest, NothingHappensWhileAnErrorIsPending) {
  const std::string path = files_.Write("task.txt", "1\n");
  TextFile file;
  AssignText(file, path);
  IoStatus = 2;
  OpenForReading(file);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_EQ(file.handle, kNoHandle);
  IoStatus = 0;
  OpenForReading(file);
  const OsHandle handle = file.handle;
  // A pending status stops CloseText as well: the file stays open and the status keeps its value,
  // so IoStatus must be cleared before a close can release the handle.
  IoStatus = 106;
  CloseText(file);
  EXPECT_EQ(file.mode, ModeInput);
  EXPECT_TRUE(IsOpenDescriptor(handle));
  EXPECT_EQ(IoStatus, 106);
  IoStatus = 0;
  CloseText(file);
}

TEST_F(TextFileTest, InvalidModesGive102) {
  TextFile never;
  std::memset(&never, 0, sizeof never);
  never.mode = 0x1234;  // never assigned
  OpenWithMode(never, ModeInput);
  EXPECT_EQ(IoStatus, 102);
  EXPECT_EQ(never.mode, 0x1234u);

  IoStatus = 0;
  TextFile file;
  AssignText(file, files_.Write("task.txt", "1\n"));
  // This mode is refused before the slots are set, so closeSlot keeps the null from AssignText. An
  // open that fails on the file itself, by contrast, leaves ReleaseHandle there.
  OpenWithMode(file, ModeInOut);
  EXPECT_EQ(IoStatus, 102);
  EXPECT_EQ(file.mode, ModeClosed);
  EXPECT_EQ(file.closeSlot, nullptr) << "the slots are left untouched";
  EXPECT_EQ(file.handle, kNoHandle);
}

// Another process's lock, taken on a descriptor of its own.
int Lock(const std::string& path, int operation) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // flock ties the lock to this one open of the file, so another open in the same process
  // conflicts as a second process would. LOCK_NB makes a conflict fail at once. The caller owns
  // the returned descriptor, and closing it releases the lock.
  if (descriptor >= 0 && flock(descriptor, operation | LOCK_NB) == 0) return descriptor;
  if (descriptor >= 0) close(descriptor);
  return -1;
}

TEST_F(TextFileTest, TwoReadersOfOneFileDoNotFailEachOther) {
  const std::string path = files_.Write("task.txt", "0 0\n3 0\n0 0 1\n");
  TextFile first, second;
  OpenNamed(first, path);
  OpenNamed(second, path);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(ReadAll(first), "0 0\n3 0\n0 0 1\n");
  EXPECT_EQ(ReadAll(second), "0 0\n3 0\n0 0 1\n");
  // The readers hold shared locks, which allow each other but shut out an exclusive one.
  EXPECT_EQ(Lock(path, LOCK_EX), -1) << "no writer takes the file while it is read";
  CloseText(first);
  CloseText(second);
  const int writer = Lock(path, LOCK_EX);
  EXPECT_GE(writer, 0);
  close(writer);
}

TEST_F(TextFileTest, AFileHeldByAWriterGives5) {
  const std::string path = files_.Write("task.txt", "0 0\n");
  const int writer = Lock(path, LOCK_EX);
  ASSERT_GE(writer, 0);
  TextFile file;
  OpenNamed(file, path);
  EXPECT_EQ(IoStatus, 5);
  EXPECT_EQ(file.mode, ModeClosed);
  close(writer);
}

TEST_F(TextFileTest, SetIoStatusFromOsMovesTheErrorNumberIntoIoStatus) {
  for (const std::int32_t number : {0, 2, 152, 232}) {
    OsErrorCode = number;
    // A value that no row uses, so the row with 0 proves that the status is overwritten: a call
    // with no error number clears what was pending.
    IoStatus = 999;
    SetIoStatusFromOs();
    EXPECT_EQ(IoStatus, number);
    EXPECT_EQ(OsErrorCode, 0);
  }
}

TEST_F(TextFileTest, StandardFilesAreBoundWithoutAnyCall) {
  TextFile input, output;
  BindStandardFile(input, ModeInput, 40);  // not a valid descriptor: nothing looks at it
  BindStandardFile(output, ModeOutput, 41);
  EXPECT_EQ(input.handle, 40);
  EXPECT_EQ(input.mode, ModeInput);
  EXPECT_EQ(input.transferSlot, RefillBuffer);
  EXPECT_EQ(input.flushSlot, nullptr);
  EXPECT_EQ(output.mode, ModeOutput);
  EXPECT_EQ(output.transferSlot, WriteOutBuffer);
  // Standard output has a flush slot, as a device does, while a disk file opened for output has
  // none.
  EXPECT_EQ(output.flushSlot, WriteOutBuffer);
  for (const TextFile* file : {&input, &output}) {
    EXPECT_EQ(file->closeSlot, ReleaseHandle);
    EXPECT_EQ(file->openSlot, OpenByName);
    EXPECT_EQ(file->name[0], '\0');
    EXPECT_EQ(file->buffer, file->bufferStorage);
  }
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(TextFileTest, OutputRequestsCreateOrAppend) {
  const std::string fresh = files_.PathOf("fresh.txt");
  const std::string existing = files_.Write("existing.txt", "0123456789");
  TextFile created;
  AssignText(created, fresh);
  OpenWithMode(created, ModeOutput);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(created.mode, ModeOutput);
  EXPECT_EQ(created.transferSlot, WriteOutBuffer);
  EXPECT_EQ(created.flushSlot, nullptr) << "a disk file is written out when its buffer fills";
  EXPECT_TRUE(std::filesystem::exists(fresh));

  TextFile appended;
  AssignText(appended, existing);
  OpenWithMode(appended, ModeAppend);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(appended.mode, ModeOutput);
  // The request was ModeAppend, but the record holds ModeOutput; the append shows in the starting
  // offset, 10, the length of the existing text.
  EXPECT_EQ(lseek(static_cast<int>(appended.handle), 0, SEEK_CUR), 10);

  // A file written afresh is a regular file: a device under its name is refused. An append
  // writes to what is there.
  TextFile refused;
  AssignText(refused, "/dev/null");
  OpenWithMode(refused, ModeOutput);
  EXPECT_EQ(IoStatus, 5);
  // IoStatus 5 has several causes, so LastOpenRefusal names this one. The successful open that
  // follows leaves it at kNone.
  EXPECT_EQ(LastOpenRefusal, OpenRefusal::kNotRegularFile);
  EXPECT_EQ(refused.mode, ModeClosed);
  IoStatus = 0;
  TextFile device;
  AssignText(device, "/dev/null");
  OpenWithMode(device, ModeAppend);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(LastOpenRefusal, OpenRefusal::kNone);
  EXPECT_EQ(device.flushSlot, WriteOutBuffer) << "a device gets each line as it ends";

  TextFile missing;
  AssignText(missing, files_.PathOf("missing.txt"));
  OpenWithMode(missing, ModeAppend);
  EXPECT_EQ(IoStatus, 2) << "an append needs the file to exist";
  EXPECT_EQ(missing.mode, ModeClosed);

  IoStatus = 0;
  // The descriptors are closed directly, without CloseText, so the mode is set by hand to make the
  // records agree.
  for (TextFile* file : {&created, &appended, &device}) {
    const OsHandle handle = file->handle;
    close(static_cast<int>(handle));
    file->mode = ModeClosed;
  }
  // Still the original ten bytes: opening for append neither truncates nor writes.
  EXPECT_EQ(std::filesystem::file_size(existing), 10u);
}

}  // namespace
