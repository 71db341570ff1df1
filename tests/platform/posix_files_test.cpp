// The POSIX backend's file operations on real files, directories, pipes and devices: error
// numbers, share locks, the kind of a handle, reading and the file position.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/os_files.h"
#include "platform/posix/error_numbers.h"
#include "support/scratch_directory.h"

namespace {

// Each test works in a scratch directory of its own. The cause of the latest open lies in kind_,
// error_ and refusal_, and the tests hand error_ to the reads and writes too, so an expectation on
// error_ concerns whichever of these calls ran last.
class PosixFilesTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& contents) {
    return scratch_.Write(name, contents);
  }

  OsHandle OpenForRead(const std::string& path, FileSharing sharing = kOthersRead,
                       bool inheritable = false) {
    return Open(path, {FileAccess::kRead, FileCreation::kExisting, sharing, inheritable});
  }

  // The open's outcome in kind_, error_ and refusal_.
  OsHandle Open(const std::string& path, const OpenRequest& request) {
    // The outcome starts fresh for each open and is copied whether the open succeeded or not, so
    // the members describe this open and no earlier one.
    OpenOutcome outcome;
    const OsHandle handle = OpenNamedFile(path.c_str(), request, outcome);
    kind_ = outcome.kind;
    error_ = outcome.error;
    refusal_ = outcome.refusal;
    return handle;
  }

  // An open with the first flag set gets along with a shared flock on the file; with both flags
  // clear, even that is refused. The default argument above may name this constant because default
  // arguments are looked up as if the class were complete.
  static constexpr FileSharing kOthersRead{true, false};
  static constexpr FileSharing kAlone{false, false};
  FileKind kind_ = FileKind::kUnknown;
  OsError error_ = 0;
  OpenRefusal refusal_ = OpenRefusal::kNone;

  ScratchDirectory scratch_;
  // Initialised from scratch_, which therefore has to stay declared above it: members are
  // initialised in the order of their declaration.
  const std::string& directory_ = scratch_.path();
};

TEST_F(PosixFilesTest, OpenFailuresGiveTheirErrorCodes) {
  Write("file.txt", "x");
  std::filesystem::create_directory(directory_ + "/sub");
  struct Case {
    const char* name;
    OsError error;
  };
  // Code 2 says that the last part of the name is missing from a directory that exists, 3 that the
  // way there is already broken. The errno of a failed open does not draw this line by itself:
  // "sub/missing.txt" and "nowhere/missing.txt" both fail with ENOENT, yet expect 2 and 3.
  const Case cases[] = {
      {"missing.txt", 2},
      {"sub/missing.txt", 2},
      {"nowhere/missing.txt", 3},
      {"nowhere/deeper/missing.txt", 3},
      {"file.txt/missing.txt", 3},  // a file where a directory should be
      {"sub", 5},                   // a directory is not opened
      {"", 2},
  };
  for (const Case& c : cases) {
    error_ = 0;
    // The empty name is passed as it is. With the prefix it would name the scratch directory
    // itself and be refused with 5 as a directory, not with 2.
    const std::string path = *c.name == '\0' ? "" : directory_ + "/" + c.name;
    EXPECT_EQ(OpenForRead(path), kNoHandle) << c.name;
    EXPECT_EQ(error_, c.error) << c.name;
  }
}

TEST_F(PosixFilesTest, BackslashesSeparateDirectories) {
  std::filesystem::create_directory(directory_ + "/sub");
  Write("sub/data.txt", "abc");
  // To a POSIX system a backslash is an ordinary byte of a file name, so the file is found only if
  // the backend takes it for a separator. The name is mixed: the scratch directory's own path
  // keeps its slashes.
  std::string name = directory_ + "\\sub\\data.txt";
  const OsHandle handle = OpenForRead(name);
  ASSERT_NE(handle, kNoHandle);
  unsigned char bytes[8];
  const std::int32_t count = ReadFromHandle(handle, bytes, sizeof bytes, error_);
  EXPECT_EQ(error_, 0);
  // The read adds no zero after the bytes, so the string is built from the count: 3 of the 8 bytes
  // that the buffer has room for.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), count), "abc");
  CloseOsFile(handle);
}

TEST_F(PosixFilesTest, TooManyOpenFilesIsCodeFour) {
  const std::string path = Write("file.txt", "x");
  // The limit is lowered in a child because it holds for a whole process and would starve the
  // tests that follow. The child reports its result through its exit status.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only the descriptors already open are allowed: the next open must fail.
    const int next = dup(0);
    // dup takes the lowest free descriptor, and closing it frees that number again. With only 0, 1
    // and 2 open, next is 3, and a limit of 3 permits the numbers 0 to 2, all of them taken.
    close(next);
    const rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
    setrlimit(RLIMIT_NOFILE, &limit);
    const OsHandle handle = OpenForRead(path);
    // _exit runs neither destructors nor exit handlers, so the child does not tear down its copy
    // of the fixture. The status 100 stands for an open that succeeded and cannot be mistaken for
    // the expected 4.
    _exit(handle == kNoHandle ? static_cast<int>(error_) : 100);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
}

// A lock taken on a descriptor of its own, as another process would hold it.
int Lock(const std::string& path, int operation) {
  // A flock belongs to the open file description, not to the process. A descriptor from an open of
  // its own therefore conflicts with the backend's handles although both live in this process.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // LOCK_NB makes a conflicting lock fail at once where it would otherwise block the test for
  // good. After a failure no descriptor stays open; after a success the caller owns it, and
  // closing it gives the lock back.
  if (descriptor < 0 || flock(descriptor, operation | LOCK_NB) != 0) {
    if (descriptor >= 0) close(descriptor);
    return -1;
  }
  return descriptor;
}

TEST_F(PosixFilesTest, ReadersWhoShareReadingPassEachOther) {
  const std::string path = Write("task.txt", "0 0\n");
  const int otherReader = Lock(path, LOCK_SH);
  ASSERT_GE(otherReader, 0);
  const OsHandle first = OpenForRead(path);
  const OsHandle second = OpenForRead(path);
  EXPECT_NE(first, kNoHandle);
  EXPECT_NE(second, kNoHandle);
  // Nobody can take the file for themselves while the readers hold it.
  EXPECT_EQ(Lock(path, LOCK_EX), -1);
  CloseOsFile(first);
  CloseOsFile(second);
  close(otherReader);
  const int exclusive = Lock(path, LOCK_EX);
  EXPECT_GE(exclusive, 0) << "closing the handles gives the file back";
  close(exclusive);
}

TEST_F(PosixFilesTest, AFileHeldExclusivelyIsAccessDenied) {
  const std::string path = Write("task.txt", "0 0\n");
  const int writer = Lock(path, LOCK_EX);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(OpenForRead(path), kNoHandle);
  EXPECT_EQ(error_, 5);
  EXPECT_EQ(refusal_, OpenRefusal::kLockHeld) << "the lock is told apart from other refusals";
  close(writer);
  // The same open succeeds once the lock is gone, which shows that the refusal came from the lock
  // and not from the file or its permissions.
  const OsHandle handle = OpenForRead(path);
  EXPECT_NE(handle, kNoHandle);
  CloseOsFile(handle);
}

TEST_F(PosixFilesTest, AnOpenWithoutSharingKeepsEveryoneElseOut) {
  const std::string path = Write("task.txt", "0 0\n");
  const OsHandle alone = OpenForRead(path, kAlone);
  ASSERT_NE(alone, kNoHandle);
  // A shared lock and a sharing open would both tolerate other readers, but the holder does not,
  // so each is refused. The wishes of both sides have to agree.
  EXPECT_EQ(Lock(path, LOCK_SH), -1);
  EXPECT_EQ(OpenForRead(path), kNoHandle);
  EXPECT_EQ(error_, 5);
  CloseOsFile(alone);
}

TEST_F(PosixFilesTest, AFreshWriteIsRefusedWithoutEmptyingAHeldFile) {
  const std::string path = Write("answer.txt", "12345");
  const int reader = Lock(path, LOCK_SH);
  ASSERT_GE(reader, 0);
  // The file may be emptied only after its lock is won. An open with O_TRUNC would empty it before
  // the lock could be refused, and the size checked below would be 0 instead of 5.
  const OpenRequest freshWrite{FileAccess::kWrite, FileCreation::kAfresh, kAlone, false};
  EXPECT_EQ(Open(path, freshWrite), kNoHandle);
  EXPECT_EQ(error_, 5);
  EXPECT_EQ(std::filesystem::file_size(path), 5u);
  close(reader);
  const OsHandle writer = Open(path, freshWrite);
  ASSERT_NE(writer, kNoHandle);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  CloseOsFile(writer);
}

TEST_F(PosixFilesTest, ADirectoryIsRefusedWithoutACause) {
  EXPECT_EQ(OpenForRead(scratch_.path()), kNoHandle);
  EXPECT_EQ(error_, 5);
  // A directory opened for reading gets the bare code 5, without a cause. The fresh write in the
  // next test does name one for a directory, so callers cannot expect the same refusal from both.
  EXPECT_EQ(refusal_, OpenRefusal::kNone);
}

// Whatever stands under the name of a file to be written afresh, other than a regular file, is
// refused with 5 and its cause, and left as it was: nothing is followed, nothing waited for.
TEST_F(PosixFilesTest, AFreshWriteOpensARegularFileOnly) {
  const std::string outside = Write("outside.txt", "keep");
  const std::string link = scratch_.PathOf("link.txt");
  // This link leads to a regular file that could be written, so it is refused only if the link
  // itself is examined and not its target.
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  const std::string dangling = scratch_.PathOf("dangling.txt");
  // Creating a file through a dangling link would make its target. The check for that target near
  // the end of the test shows that nothing was created.
  ASSERT_EQ(symlink(scratch_.PathOf("created-through-the-link.txt").c_str(), dangling.c_str()), 0);
  const std::string fifo = scratch_.PathOf("fifo.txt");
  // A blocking open of a FIFO for writing waits until a reader comes. None is there during the
  // loop, so a backend that waited would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = scratch_.PathOf("folder.txt");
  std::filesystem::create_directory(folder);
  const std::string socketPath = scratch_.Socket("socket.txt");
  const OpenRequest freshWrite{FileAccess::kWrite, FileCreation::kAfresh, kAlone, false};
  for (const std::string& path :
       {link, dangling, fifo, folder, socketPath, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Open(path, freshWrite), kNoHandle);
    EXPECT_EQ(error_, 5);
    EXPECT_EQ(refusal_, OpenRefusal::kNotRegularFile);
  }
  // A pipe with a reader is refused all the same, and the reader gets nothing.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // Without a reader, a non-blocking open for writing fails with ENXIO by itself. Now that one
  // exists such an open would succeed, so the refusal has to rest on the kind of the file.
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Open(fifo, freshWrite), kNoHandle);
  EXPECT_EQ(refusal_, OpenRefusal::kNotRegularFile);
  close(reader);
  std::ifstream kept(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  EXPECT_FALSE(std::filesystem::exists(scratch_.PathOf("created-through-the-link.txt")));

  // The same request on a regular file succeeds and empties it, and the cause is back at kNone
  // after the refusals above.
  const std::string regular = Write("regular.txt", "12345");
  const OsHandle writer = Open(regular, freshWrite);
  ASSERT_NE(writer, kNoHandle);
  EXPECT_EQ(refusal_, OpenRefusal::kNone);
  EXPECT_EQ(std::filesystem::file_size(regular), 0u);
  CloseOsFile(writer);
}

TEST_F(PosixFilesTest, PipesAndDevicesOpenWithoutLocks) {
  // Two exclusive opens of one device would refuse each other if devices were locked.
  const OsHandle first = OpenForRead("/dev/null", kAlone);
  const OsHandle second = OpenForRead("/dev/null", kAlone);
  EXPECT_NE(first, kNoHandle);
  EXPECT_NE(second, kNoHandle);
  CloseOsFile(first);
  CloseOsFile(second);
}

TEST_F(PosixFilesTest, InheritableHandlesStayOpenAcrossExec) {
  const std::string path = Write("file.txt", "x");
  const OsHandle inherited = OpenForRead(path, kOthersRead, true);
  const OsHandle kept = OpenForRead(path, kOthersRead, false);
  // The flag is read back in place of a real exec: a descriptor with FD_CLOEXEC clear survives an
  // exec, one with it set is closed.
  EXPECT_EQ(fcntl(static_cast<int>(inherited), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(fcntl(static_cast<int>(kept), F_GETFD) & FD_CLOEXEC, 0);
  CloseOsFile(inherited);
  CloseOsFile(kept);
}

TEST_F(PosixFilesTest, FileTypesByKindOfDescriptor) {
  const std::string path = Write("file.txt", "x");
  const OsHandle disk = OpenForRead(path);
  EXPECT_EQ(kind_, FileKind::kDisk);
  const OsHandle device = OpenForRead("/dev/null");
  EXPECT_EQ(kind_, FileKind::kDevice);
  int pipeEnds[2], socketEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, socketEnds), 0);
  // KindOfFile has only the handle to go by, so it must agree with what the open reported and also
  // judge descriptors that no open of the backend made. A socket counts as a pipe, and kNoHandle
  // gives kUnknown instead of an error.
  EXPECT_EQ(KindOfFile(disk), FileKind::kDisk);
  EXPECT_EQ(KindOfFile(device), FileKind::kDevice);
  EXPECT_EQ(KindOfFile(pipeEnds[0]), FileKind::kPipe);
  EXPECT_EQ(KindOfFile(socketEnds[0]), FileKind::kPipe);
  EXPECT_EQ(KindOfFile(kNoHandle), FileKind::kUnknown);
  for (int descriptor : {pipeEnds[0], pipeEnds[1], socketEnds[0], socketEnds[1]}) {
    close(descriptor);
  }
  CloseOsFile(disk);
  CloseOsFile(device);
}

TEST_F(PosixFilesTest, ReadingAPipeEndsWhenItsWriterCloses) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "12", 2), 2);
  // The two bytes stay in the pipe after this close. With the writing end still open, the second
  // read would wait for more data and never report the end.
  close(ends[1]);
  unsigned char bytes[8];
  EXPECT_EQ(ReadFromHandle(ends[0], bytes, sizeof bytes, error_), 2);
  EXPECT_EQ(ReadFromHandle(ends[0], bytes, sizeof bytes, error_), 0);
  EXPECT_EQ(error_, 0);
  close(ends[0]);
}

// A handler that does nothing is needed: the default action of SIGUSR1 would end the process, and
// an ignored signal would not interrupt the read.
void IgnoreSignal(int) {}

TEST_F(PosixFilesTest, AReadInterruptedByASignalIsResumed) {
  // Without SA_RESTART the signal makes the blocked read fail with EINTR.
  struct sigaction action {};
  action.sa_handler = IgnoreSignal;
  struct sigaction previous;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The signal must reach the thread that is blocked in the read, so its id is taken here and
  // pthread_kill aims at it. A signal sent to the process could be delivered to the writer thread.
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    // The first pause lets the main thread block in its read before the signal comes, the second
    // lets it block again before the byte comes. Should the read start late, the test still passes
    // but interrupts nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)!write(ends[1], "7", 1);
  });
  unsigned char byte = 0;
  EXPECT_EQ(ReadFromHandle(ends[0], &byte, 1, error_), 1);
  EXPECT_EQ(error_, 0);
  EXPECT_EQ(byte, '7');
  // The writer thread uses ends[1] and refers to locals of this test, so it is joined before the
  // descriptors are closed.
  writer.join();
  close(ends[0]);
  close(ends[1]);
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(PosixFilesTest, ANonBlockingDescriptorIsWaitedFor) {
  int ends[2];
  // With O_NONBLOCK, a bare read of the empty pipe fails at once with EAGAIN. The test expects the
  // byte and no error, so the backend has to wait for data and try again.
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)!write(ends[1], "7", 1);
  });
  unsigned char byte = 0;
  EXPECT_EQ(ReadFromHandle(ends[0], &byte, 1, error_), 1);
  EXPECT_EQ(error_, 0);
  writer.join();
  close(ends[0]);
  close(ends[1]);
}

TEST_F(PosixFilesTest, FailedReadsAndWritesReportTheirNumbers) {
  unsigned char byte = 0;
  // A failed read returns 0 just as the end of a file does. Only error_ tells them apart: nonzero
  // here, 0 at the end of a file or pipe.
  EXPECT_EQ(ReadFromHandle(kNoHandle, &byte, 1, error_), 0);
  EXPECT_EQ(error_, 6);
  // The directory is opened by the system call itself because the backend's open refuses
  // directories. Reading from it then fails with EISDIR, which becomes 5.
  const OsHandle directory = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(ReadFromHandle(directory, &byte, 1, error_), 0);
  EXPECT_EQ(error_, 5);
  CloseOsFile(directory);
  EXPECT_EQ(WriteToHandle(kNoHandle, &byte, 1, error_), 0);
  EXPECT_EQ(error_, 6);
  // On Linux, each write to /dev/full fails with ENOSPC, which gives the code of a full disk
  // without filling one.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(WriteToHandle(full, &byte, 1, error_), 0);
  EXPECT_EQ(error_, 112);
  close(full);
}

TEST_F(PosixFilesTest, MovingToTheEndLeavesNothingToRead) {
  const std::string path = Write("file.txt", "0123456789");
  const OsHandle handle = OpenForRead(path);
  MoveToEndOfFile(handle);
  unsigned char byte = 0;
  EXPECT_EQ(ReadFromHandle(handle, &byte, 1, error_), 0);
  EXPECT_EQ(error_, 0);
  CloseOsFile(handle);
}

TEST(StandardStreamHandleTest, AreTheStandardDescriptors) {
  EXPECT_EQ(StandardStreamHandle(StandardStream::kInput), STDIN_FILENO);
  EXPECT_EQ(StandardStreamHandle(StandardStream::kOutput), STDOUT_FILENO);
  EXPECT_EQ(StandardStreamHandle(StandardStream::kError), STDERR_FILENO);
}

TEST(RunErrorFromErrno, EveryNumberFitsAnExitStatus) {
  // An exit status keeps only the low 8 bits, so a code of 256 would come out as 0 and look like
  // success. The loop covers the range in which Linux keeps its error numbers, along with values
  // that name no error.
  for (int value = 0; value < 4096; ++value) {
    EXPECT_LT(RunErrorFromErrno(value), 256u) << "errno " << value;
  }
}

TEST(RunErrorFromErrno, CommonCauses) {
  struct Case {
    int errnoValue;
    OsError error;
  };
  // Several causes share a code: EWOULDBLOCK, which a lock held elsewhere gives, becomes 5 like
  // EACCES and EISDIR. ENOENT is 2 here in every case, so the 3 that the open tests expect for a
  // missing directory cannot come from this mapping alone.
  const Case cases[] = {
      {0, 0},        {ENOENT, 2},         {ENOTDIR, 3}, {EACCES, 5},      {EPERM, 5},
      {EISDIR, 5},   {EMFILE, 4},         {ENFILE, 4},  {EWOULDBLOCK, 5}, {ETXTBSY, 5},
      {EBADF, 6},    {ENOMEM, 8},         {EINVAL, 87}, {ENOSPC, 112},    {EDQUOT, 112},
      {ELOOP, 123},  {ENAMETOOLONG, 206}, {EPIPE, 232}, {EROFS, 150},     {ENXIO, 152},
      {ENODEV, 152}, {EIO, 162},          {EXDEV, 162},
  };
  for (const Case& c : cases) EXPECT_EQ(RunErrorFromErrno(c.errnoValue), c.error) << c.errnoValue;
}

}  // namespace
