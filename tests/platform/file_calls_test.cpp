// The file calls on real files, directories, pipes and devices: error codes, share locks, the
// kind of a handle, reading and the file position.

#include "platform/file_calls.h"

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
#include <string>
#include <thread>

#include "platform/last_error.h"

namespace {

// The tests run Windows-style file calls on real files in a fresh temporary directory and check
// the results against what POSIX shows: flock locks, descriptor flags and file sizes. A handle
// here is a descriptor number, so pipe ends go straight to ReadFile and GetFileType, and handles
// are cast to int for fcntl. Write makes a file and returns its path, OpenForRead opens it through
// the call under test, and Lock plays a competing process. A failure leaves its code in the last
// error, which has to be read before another call can replace it.
class FileCallsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the directory's
    // name can be copied only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "file-calls-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string Write(const std::string& name, const std::string& contents) {
    const std::string path = directory_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the contents are on file before
    // a test locks, opens or measures it. A subdirectory in the name must already exist.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // By default the open tolerates other readers; a share mode of 0 asks to have the file alone.
  HANDLE OpenForRead(const std::string& path, DWORD shareMode = FILE_SHARE_READ,
                     SECURITY_ATTRIBUTES* attributes = nullptr) {
    return CreateFileA(path.c_str(), GENERIC_READ, shareMode, attributes, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, 0);
  }

  std::string directory_;
};

TEST_F(FileCallsTest, OpenFailuresGiveTheirErrorCodes) {
  Write("file.txt", "x");
  std::filesystem::create_directory(directory_ + "/sub");
  struct Case {
    const char* name;
    DWORD code;
  };
  // POSIX open gives ENOENT both for a missing file and for a missing parent directory, yet the
  // expected codes differ, so errno alone cannot decide these rows.
  const Case cases[] = {
      {"missing.txt", ERROR_FILE_NOT_FOUND},
      {"sub/missing.txt", ERROR_FILE_NOT_FOUND},
      {"nowhere/missing.txt", ERROR_PATH_NOT_FOUND},
      {"nowhere/deeper/missing.txt", ERROR_PATH_NOT_FOUND},
      {"file.txt/missing.txt", ERROR_PATH_NOT_FOUND},  // a file where a directory should be
      {"sub", ERROR_ACCESS_DENIED},                    // a directory is not opened
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Neighbouring rows expect the same code, so one left over from the row before could hide an
    // open that sets none.
    SetLastError(ERROR_SUCCESS);
    // The empty name must reach the call as an empty path; with the prefix it would name the
    // temporary directory itself.
    const std::string path = *c.name == '\0' ? "" : directory_ + "/" + c.name;
    EXPECT_EQ(OpenForRead(path), INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(GetLastError(), c.code) << c.name;
  }
}

TEST_F(FileCallsTest, BackslashesSeparateDirectories) {
  std::filesystem::create_directory(directory_ + "/sub");
  Write("sub/data.txt", "abc");
  // To POSIX a backslash is an ordinary character of a file name, so this open succeeds only if
  // the call translates it. The path mixes both separators.
  std::string name = directory_ + "\\sub\\data.txt";
  const HANDLE handle = OpenForRead(name);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  char bytes[8];
  DWORD count = 0;
  EXPECT_TRUE(ReadFile(handle, bytes, sizeof bytes, &count, nullptr));
  EXPECT_EQ(std::string(bytes, count), "abc");
  EXPECT_TRUE(CloseHandle(handle));
}

TEST_F(FileCallsTest, TooManyOpenFilesIsCodeFour) {
  const std::string path = Write("file.txt", "x");
  // The lowered limit would stay with the process for all later tests, so a child takes it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only the descriptors already open are allowed: the next open must fail.
    const int next = dup(0);
    // dup returns the lowest free number, so every number below it is in use. With 0 to 4 open,
    // next is 5, and a limit of 5 allows no further descriptor.
    close(next);
    const rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
    setrlimit(RLIMIT_NOFILE, &limit);
    const HANDLE handle = OpenForRead(path);
    // The exit status carries the error code to the parent, and 100 stands for an open that
    // succeeded. _exit also keeps the child from running TearDown and deleting the directory the
    // parent still uses.
    _exit(handle == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 100);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ERROR_TOO_MANY_OPEN_FILES));
}

// A lock taken on a descriptor of its own, as another process would hold it.
int Lock(const std::string& path, int operation) {
  // flock locks belong to the open file description, so a second open of the file conflicts with
  // the first even within one process.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // LOCK_NB turns a conflict into an immediate failure; without it a test that expects a refusal
  // would hang.
  if (descriptor < 0 || flock(descriptor, operation | LOCK_NB) != 0) {
    if (descriptor >= 0) close(descriptor);
    return -1;
  }
  // The caller owns the descriptor, and closing it releases the lock.
  return descriptor;
}

TEST_F(FileCallsTest, ReadersWhoShareReadingPassEachOther) {
  const std::string path = Write("task.txt", "0 0\n");
  const int otherReader = Lock(path, LOCK_SH);
  ASSERT_GE(otherReader, 0);
  const HANDLE first = OpenForRead(path);
  const HANDLE second = OpenForRead(path);
  EXPECT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Nobody can take the file for themselves while the readers hold it.
  EXPECT_EQ(Lock(path, LOCK_EX), -1);
  CloseHandle(first);
  CloseHandle(second);
  close(otherReader);
  // An exclusive lock is granted only once no shared one is left, so this also shows that both
  // CloseHandle calls released theirs.
  const int exclusive = Lock(path, LOCK_EX);
  EXPECT_GE(exclusive, 0) << "closing the handles gives the file back";
  close(exclusive);
}

TEST_F(FileCallsTest, AFileHeldExclusivelyIsASharingViolation) {
  const std::string path = Write("task.txt", "0 0\n");
  const int writer = Lock(path, LOCK_EX);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(OpenForRead(path), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  close(writer);
  // The same open now succeeds, so the lock alone caused the refusal.
  const HANDLE handle = OpenForRead(path);
  EXPECT_NE(handle, INVALID_HANDLE_VALUE);
  CloseHandle(handle);
}

TEST_F(FileCallsTest, AnOpenWithoutSharingKeepsEveryoneElseOut) {
  const std::string path = Write("task.txt", "0 0\n");
  const HANDLE alone = OpenForRead(path, 0);
  ASSERT_NE(alone, INVALID_HANDLE_VALUE);
  // Only an exclusive lock refuses a shared one, so this shows which kind share mode 0 takes.
  EXPECT_EQ(Lock(path, LOCK_SH), -1);
  EXPECT_EQ(OpenForRead(path), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(alone);
}

TEST_F(FileCallsTest, AFreshWriteIsRefusedWithoutEmptyingAHeldFile) {
  const std::string path = Write("answer.txt", "12345");
  const int reader = Lock(path, LOCK_SH);
  ASSERT_GE(reader, 0);
  // CREATE_ALWAYS empties an existing file, but that must wait until the lock is won. Truncating
  // as part of the open would destroy the five bytes before the conflict was noticed.
  EXPECT_EQ(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0),
      INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(std::filesystem::file_size(path), 5u);
  close(reader);
  const HANDLE writer =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  CloseHandle(writer);
}

TEST_F(FileCallsTest, PipesAndDevicesOpenWithoutLocks) {
  // Two exclusive opens of one device would refuse each other if devices were locked.
  const HANDLE first = OpenForRead("/dev/null", 0);
  const HANDLE second = OpenForRead("/dev/null", 0);
  EXPECT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  CloseHandle(first);
  CloseHandle(second);
}

TEST_F(FileCallsTest, InheritableHandlesStayOpenAcrossExec) {
  const std::string path = Write("file.txt", "x");
  SECURITY_ATTRIBUTES inheritable{12, nullptr, TRUE};
  SECURITY_ATTRIBUTES private_{12, nullptr, FALSE};
  const HANDLE inherited = OpenForRead(path, FILE_SHARE_READ, &inheritable);
  const HANDLE kept = OpenForRead(path, FILE_SHARE_READ, &private_);
  const HANDLE plain = OpenForRead(path, FILE_SHARE_READ, nullptr);
  // Close-on-exec is the flag that decides inheritance, so it is read directly and nothing is
  // executed. Null attributes must act like attributes that say FALSE.
  EXPECT_EQ(fcntl(static_cast<int>(inherited), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(fcntl(static_cast<int>(kept), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(fcntl(static_cast<int>(plain), F_GETFD) & FD_CLOEXEC, 0);
  CloseHandle(inherited);
  CloseHandle(kept);
  CloseHandle(plain);
}

TEST_F(FileCallsTest, FileTypesByKindOfDescriptor) {
  const std::string path = Write("file.txt", "x");
  const HANDLE disk = OpenForRead(path);
  const HANDLE device = OpenForRead("/dev/null");
  int pipeEnds[2], socketEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, socketEnds), 0);
  EXPECT_EQ(GetFileType(disk), FILE_TYPE_DISK);
  EXPECT_EQ(GetFileType(device), FILE_TYPE_CHAR);
  EXPECT_EQ(GetFileType(pipeEnds[0]), FILE_TYPE_PIPE);
  EXPECT_EQ(GetFileType(socketEnds[0]), FILE_TYPE_PIPE);
  // Unknown is a possible answer for a valid handle too, so the last error is what marks this one
  // as a failure.
  EXPECT_EQ(GetFileType(INVALID_HANDLE_VALUE), FILE_TYPE_UNKNOWN);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  for (int descriptor : {pipeEnds[0], pipeEnds[1], socketEnds[0], socketEnds[1]}) {
    close(descriptor);
  }
  CloseHandle(disk);
  CloseHandle(device);
}

TEST_F(FileCallsTest, ReadingAPipeEndsWhenItsWriterCloses) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "12", 2), 2);
  // The read end reports the end of data only when no write end is open; otherwise the second read
  // below would block.
  close(ends[1]);
  char bytes[8];
  // The odd starting value shows whether the call sets the count.
  DWORD count = 99;
  EXPECT_TRUE(ReadFile(ends[0], bytes, sizeof bytes, &count, nullptr));
  EXPECT_EQ(count, 2u);
  // The end of the data is a success with a count of 0, not an error.
  EXPECT_TRUE(ReadFile(ends[0], bytes, sizeof bytes, &count, nullptr));
  EXPECT_EQ(count, 0u);
  close(ends[0]);
}

// SIG_IGN would discard the signal without interrupting the read, and the default action would end
// the process, so a real handler that does nothing is needed.
void IgnoreSignal(int) {}

TEST_F(FileCallsTest, AReadInterruptedByASignalIsResumed) {
  // Without SA_RESTART the signal makes the blocked read fail with EINTR.
  struct sigaction action {};
  action.sa_handler = IgnoreSignal;
  struct sigaction previous;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Taken before the thread starts, because inside the lambda pthread_self would name the writer.
  const pthread_t reader = pthread_self();
  // The signal arrives after about 50 ms, while the pipe is still empty, and the byte about 50 ms
  // later, so the read has to go back to waiting in between.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)!write(ends[1], "7", 1);
  });
  char byte = 0;
  DWORD count = 0;
  EXPECT_TRUE(ReadFile(ends[0], &byte, 1, &count, nullptr));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(byte, '7');
  writer.join();
  close(ends[0]);
  close(ends[1]);
  // Signal dispositions belong to the whole process, so later tests need the old one back.
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(FileCallsTest, ANonBlockingDescriptorIsWaitedFor) {
  int ends[2];
  // Reading an empty non-blocking pipe fails at once with EAGAIN. ReadFile must wait for the byte
  // instead of passing that failure on.
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)!write(ends[1], "7", 1);
  });
  char byte = 0;
  DWORD count = 0;
  EXPECT_TRUE(ReadFile(ends[0], &byte, 1, &count, nullptr));
  EXPECT_EQ(count, 1u);
  writer.join();
  close(ends[0]);
  close(ends[1]);
}

TEST_F(FileCallsTest, FailedReadsAndClosesReportTheirCodes) {
  char byte;
  // Starting at 5 shows that a failed read sets the count to 0.
  DWORD count = 5;
  EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &byte, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(count, 0u);
  // OpenForRead refuses directories, so the descriptor comes from open itself; reading it fails
  // with EISDIR.
  const HANDLE directory = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_FALSE(ReadFile(directory, &byte, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(directory));
  // The number is free after the first close. No open may come between the two, since it could be
  // given the same number.
  EXPECT_FALSE(CloseHandle(directory));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileCallsTest, FilePointerMovesByMethod) {
  const std::string path = Write("file.txt", "0123456789");
  const HANDLE handle = OpenForRead(path);
  // The ten bytes put the end at 10; four back from there is 6, and 2 from the beginning is 2
  // wherever the position was.
  EXPECT_EQ(SetFilePointer(handle, 0, nullptr, FILE_END), 10u);
  EXPECT_EQ(SetFilePointer(handle, -4, nullptr, FILE_CURRENT), 6u);
  EXPECT_EQ(SetFilePointer(handle, 2, nullptr, FILE_BEGIN), 2u);
  // The high half of a 64-bit position goes in and out through this variable; it stays 0 for a
  // small file.
  LONG high = 0;
  EXPECT_EQ(SetFilePointer(handle, 3, &high, FILE_BEGIN), 3u);
  EXPECT_EQ(high, 0);
  char byte = 0;
  DWORD count = 0;
  // Reads start at the position just set, so offset 3 yields the digit 3.
  EXPECT_TRUE(ReadFile(handle, &byte, 1, &count, nullptr));
  EXPECT_EQ(byte, '3');
  EXPECT_EQ(SetFilePointer(handle, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // 7 is none of the three methods, so the call must refuse it.
  EXPECT_EQ(SetFilePointer(handle, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(handle);
}

TEST(ErrorCodeFromErrno, EveryCodeFitsAnExitStatus) {
  // The range takes in 0 and numbers that name no error, so the fallback has to fit as well. An
  // exit status keeps eight bits, and 256 would come out as 0.
  for (int value = 0; value < 4096; ++value) {
    EXPECT_LT(ErrorCodeFromErrno(value), 256u) << "errno " << value;
  }
}

TEST(ErrorCodeFromErrno, CommonCauses) {
  struct Case {
    int errnoValue;
    DWORD code;
  };
  // EWOULDBLOCK is what flock gives for a lock it refuses under LOCK_NB, hence the sharing
  // violation.
  const Case cases[] = {
      {ENOENT, ERROR_FILE_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EISDIR, ERROR_ACCESS_DENIED},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
      {EWOULDBLOCK, ERROR_SHARING_VIOLATION},
      {ETXTBSY, ERROR_SHARING_VIOLATION},
      {EBADF, ERROR_INVALID_HANDLE},
      {EIO, ERROR_GEN_FAILURE},
      {ENXIO, ERROR_NOT_READY},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeFromErrno(c.errnoValue), c.code) << c.errnoValue;
}

}  // namespace
