// Writing text into an output file: the bytes that reach the handle, how many write calls carry
// them, and the error numbers of failed writes, through the real platform calls on pipes,
// sockets and devices.

#include "textio/text_writing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os_files.h"
#include "support/scratch_directory.h"
#include "textio/text_file.h"

namespace {

// An output file as the binding of a standard output file sets it up.
void BindOutput(TextFile& file, OsHandle handle) {
  // Clearing must come first, since it would wipe the fields set below. It also leaves bufferPos
  // at 0, the empty buffer that the tests count from.
  std::memset(&file, 0, sizeof file);
  file.handle = handle;
  file.mode = ModeOutput;
  file.bufferSize = TextFile::kBufferSize;
  file.buffer = file.bufferStorage;
  // Both slots get the same function. The test that clears flushSlot shows that the write at a
  // line end goes through that slot.
  file.transferSlot = WriteOutBuffer;
  file.flushSlot = WriteOutBuffer;
}

// A connected pair of sockets that keeps the boundaries of writes: every write call on one end
// arrives as one message at the other, so the test sees how the bytes were cut.
class MessageChannel {
 public:
  MessageChannel() {
    int ends[2];
    // SOCK_SEQPACKET is connected like a stream but keeps each write as its own record; a stream
    // socket would join the pieces and hide the cuts. A constructor cannot use the ASSERT macros,
    // so a failure aborts.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) std::abort();
    writer_ = ends[0];
    reader_ = ends[1];
  }
  // The channel owns both ends, so the handle given out by writer() is good only while the channel
  // lives.
  ~MessageChannel() {
    close(writer_);
    close(reader_);
  }
  OsHandle writer() const { return writer_; }

  // The messages that have arrived so far, one per write call.
  std::vector<std::string> Messages() const {
    // Receiving takes the messages off the socket, so a second call returns only what came in
    // since the first. LineTest relies on this when it collects before and after the line end.
    std::vector<std::string> messages;
    char chunk[4096];
    for (;;) {
      // MSG_DONTWAIT makes recv fail when nothing is queued, which ends the loop; without it the
      // test would hang here. The chunk is far larger than the 256-byte buffer, so no message of a
      // buffer's size is cut short.
      const ssize_t n = recv(reader_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (n < 0) break;
      messages.emplace_back(chunk, static_cast<std::size_t>(n));
    }
    return messages;
  }

 private:
  int writer_;
  int reader_;
};

class TextWritingTest : public testing::Test {
 protected:
  // IoStatus and OsErrorCode are globals, and a nonzero IoStatus turns every write into a no-op,
  // so each test has to start from 0. The channel is a member and already connected by the time
  // its writer end is bound here.
  void SetUp() override {
    IoStatus = 0;
    OsErrorCode = 0;
    BindOutput(file_, channel_.writer());
  }
  void TearDown() override { IoStatus = 0; }

  // The bytes from the start of the buffer up to bufferPos are those accepted but not yet written
  // to the handle.
  std::string Waiting() const {
    return std::string(reinterpret_cast<const char*>(file_.buffer),
                       static_cast<std::size_t>(file_.bufferPos));
  }

  MessageChannel channel_;
  TextFile file_;
};

// Each statement is one line: its pieces, then the line end.
struct LineCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*write)(TextFile& file);
  std::string expected;  // the line as it reaches the handle, line end included
};

// Widths count the whole field: "Korras" has 6 bytes, so width 8 puts 2 blanks before it, while
// width 5 or a negative width changes nothing. A real in the default width takes 23 bytes, its
// leading blank included, so width 300 adds 277 more. The case with -0.005 and two decimals
// expects the half to be rounded away from zero.
const LineCase kLineCases[] = {
    {"text with width 0", [](TextFile& f) { WriteText(0, f, MakeShortText("Korras")); },
     "Korras\r\n"},
    {"empty text", [](TextFile& f) { WriteText(0, f, MakeShortText("")); }, "\r\n"},
    {"width below the length adds nothing",
     [](TextFile& f) { WriteText(5, f, MakeShortText("Korras")); }, "Korras\r\n"},
    {"width above the length right-aligns",
     [](TextFile& f) { WriteText(8, f, MakeShortText("Korras")); }, "  Korras\r\n"},
    {"negative width adds nothing", [](TextFile& f) { WriteText(-9, f, MakeShortText("a")); },
     "a\r\n"},
    {"bytes as they are", [](TextFile& f) { WriteText(0, f, MakeShortText("\x84\t\r")); },
     "\x84\t\r\r\n"},
    {"integer zero", [](TextFile& f) { WriteInteger(0, f, 0); }, "0\r\n"},
    {"negative integer", [](TextFile& f) { WriteInteger(0, f, -5); }, "-5\r\n"},
    {"largest integer", [](TextFile& f) { WriteInteger(0, f, 2147483647); }, "2147483647\r\n"},
    {"smallest integer", [](TextFile& f) { WriteInteger(0, f, INT32_MIN); }, "-2147483648\r\n"},
    {"integer in a width", [](TextFile& f) { WriteInteger(6, f, 203); }, "   203\r\n"},
    {"real in the default width",
     [](TextFile& f) { WriteReal(DoubleKind, -1, DefaultWidth, f, 1.5); },
     " 1.500000000000000E+000\r\n"},
    {"real in width 30", [](TextFile& f) { WriteReal(DoubleKind, -1, 30, f, 1.5); },
     "        1.500000000000000E+000\r\n"},
    {"real with decimals", [](TextFile& f) { WriteReal(DoubleKind, 2, 0, f, -0.005); },
     "-0.01\r\n"},
    {"real wider than a short text is padded in full",
     [](TextFile& f) { WriteReal(DoubleKind, -1, 300, f, 2.0); },
     std::string(277, ' ') + " 2.000000000000000E+000\r\n"},
    {"the wrong-answer line",
     [](TextFile& f) {
       // The pieces of 12, 23, 14 and 23 bytes and the line end make 74 bytes, so all four calls
       // must arrive as one message. The two blanks before each number are the one ending the text
       // and the one belonging to the number.
       WriteText(0, f, MakeShortText("Vale vastus "));
       WriteReal(DoubleKind, -1, DefaultWidth, f, 1.5);
       WriteText(0, f, MakeShortText(", peaks olema "));
       WriteReal(DoubleKind, -1, DefaultWidth, f, 2.0);
     },
     "Vale vastus  1.500000000000000E+000, peaks olema  2.000000000000000E+000\r\n"},
};

class LineTest : public TextWritingTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, ReachesTheHandleInFullBuffersAndAtItsLineEnd) {
  const std::string& expected = GetParam().expected;
  GetParam().write(file_);
  // What arrives before the line end is collected first, so full buffers already sent stay ahead
  // of the remainder in the list.
  std::vector<std::string> messages = channel_.Messages();
  WriteLineEnd(file_);
  for (std::string& message : channel_.Messages()) messages.push_back(message);
  // A line of up to 256 bytes, its line end included, goes out in one write at the line end;
  // a longer one in full buffers as they fill.
  std::vector<std::string> wanted;
  // The wanted cuts depend only on the length: the line padded to 300 has 302 bytes and gives
  // pieces of 256 and 46, as substr stops at the end of the string.
  for (std::size_t at = 0; at < expected.size(); at += 256) {
    wanted.push_back(expected.substr(at, 256));
  }
  EXPECT_EQ(messages, wanted);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(file_.bufferPos, 0);
}

std::string LineCaseName(const testing::TestParamInfo<LineCase>& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, so "text with width 0"
  // becomes text_with_width_0. Case names must still differ after this replacement.
  for (const char* p = info.param.name; *p != '\0'; ++p) name += std::isalnum(*p) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, LineTest, testing::ValuesIn(kLineCases), LineCaseName);

// 54 + 200 bytes plus CR and LF make exactly 256. The full buffer goes out through the line end's
// flush, and no empty write may follow it.
TEST_F(TextWritingTest, LineEndAfter254BytesFillsTheBufferAndWritesItOnce) {
  const std::string line(254, 'x');
  WriteText(0, file_, MakeShortText(std::string(254 - 200, 'x')));
  WriteText(0, file_, MakeShortText(std::string(200, 'x')));
  WriteLineEnd(file_);
  EXPECT_EQ(channel_.Messages(), (std::vector<std::string>{line + "\r\n"}));
}

// 255 bytes and CR fill the buffer, so LF finds no room: the 256 bytes are written out first, and
// the flush then sends LF alone.
TEST_F(TextWritingTest, LineEndAfter255BytesSplitsBetweenCrAndLf) {
  WriteText(0, file_, MakeShortText(std::string(200, 'x')));
  WriteText(0, file_, MakeShortText(std::string(55, 'y')));
  WriteLineEnd(file_);
  EXPECT_EQ(channel_.Messages(),
            (std::vector<std::string>{std::string(200, 'x') + std::string(55, 'y') + "\r", "\n"}));
}

TEST_F(TextWritingTest, AFullBufferWaitsForTheNextByte) {
  // An empty text in width 256 is a short way to fill the buffer with blanks. bufferPos may then
  // equal the buffer size; the write-out happens only when "z" needs room, and "z" becomes the
  // first byte of the emptied buffer.
  WriteText(256, file_, MakeShortText(""));
  EXPECT_TRUE(channel_.Messages().empty());
  EXPECT_EQ(file_.bufferPos, 256);
  WriteText(0, file_, MakeShortText("z"));
  EXPECT_EQ(channel_.Messages(), (std::vector<std::string>{std::string(256, ' ')}));
  EXPECT_EQ(Waiting(), "z");
}

TEST_F(TextWritingTest, WidthBeyondTheBufferWritesFullBuffersAndKeepsTheRest) {
  // The padding runs across buffers: 600 = 256 + 256 + 88, and the last 88 blanks wait because no
  // line end follows.
  WriteText(600, file_, MakeShortText(""));
  EXPECT_EQ(channel_.Messages(),
            (std::vector<std::string>{std::string(256, ' '), std::string(256, ' ')}));
  EXPECT_EQ(Waiting(), std::string(88, ' '));
}

// The 200-byte pieces do not line up with the buffer, so the first cut falls after 56 bytes of the
// second piece. With the line end there are 602 bytes, sent as 256, 256 and 90.
TEST_F(TextWritingTest, LineLongerThanTheBufferReachesTheHandleWhole) {
  std::string line;
  for (int i = 0; i < 3; ++i) {
    const std::string piece(200, static_cast<char>('a' + i));
    WriteText(0, file_, MakeShortText(piece));
    line += piece;
  }
  WriteLineEnd(file_);
  line += "\r\n";
  EXPECT_EQ(
      channel_.Messages(),
      (std::vector<std::string>{line.substr(0, 256), line.substr(256, 256), line.substr(512)}));
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(TextWritingTest, FileWithoutFlushSlotKeepsTheLineWaiting) {
  file_.flushSlot = nullptr;
  WriteText(0, file_, MakeShortText("line"));
  WriteLineEnd(file_);
  EXPECT_TRUE(channel_.Messages().empty());
  EXPECT_EQ(Waiting(), "line\r\n");
}

struct RefusedCase {
  const char* name;
  FileMode mode;
  std::uint16_t expectedStatus;
};

// Only an input file gives 105; the other modes that are not output give 103, including mode 0,
// which a zeroed file has.
const RefusedCase kRefusedCases[] = {
    {"input file", ModeInput, 105},  {"closed file", ModeClosed, 103},
    {"in-out file", ModeInOut, 103}, {"append request", ModeAppend, 103},
    {"never assigned", 0, 103},
};

class RefusedTest : public TextWritingTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, SetsTheNumberAndLeavesTheBufferAlone) {
  // Only the mode changes after SetUp. Handle, buffer and slots still work, so a refusal can come
  // from nothing else.
  file_.mode = GetParam().mode;
  WriteText(0, file_, MakeShortText("text"));
  EXPECT_EQ(IoStatus, GetParam().expectedStatus);
  WriteLineEnd(file_);
  WriteInteger(0, file_, 7);
  WriteReal(DoubleKind, -1, DefaultWidth, file_, 1.0);
  EXPECT_EQ(IoStatus, GetParam().expectedStatus) << "the first number of the statement stays";
  EXPECT_EQ(file_.bufferPos, 0);
  EXPECT_TRUE(channel_.Messages().empty());
}

// In the test above WriteText has already set the number when the line end runs. Here the line end
// comes first, with IoStatus 0, so it has to check the mode itself.
TEST_P(RefusedTest, LineEndAloneSetsTheNumberToo) {
  file_.mode = GetParam().mode;
  WriteLineEnd(file_);
  EXPECT_EQ(IoStatus, GetParam().expectedStatus);
  EXPECT_EQ(file_.bufferPos, 0);
}

std::string RefusedCaseName(const testing::TestParamInfo<RefusedCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) name += std::isalnum(*p) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedTest, testing::ValuesIn(kRefusedCases), RefusedCaseName);

// The file is a working output file, so only the number already in IoStatus can stop these calls,
// and they must not replace it.
TEST_F(TextWritingTest, PendingNumberMakesEveryWriteDoNothing) {
  IoStatus = 2;
  WriteText(0, file_, MakeShortText("text"));
  WriteInteger(0, file_, 1);
  WriteReal(DoubleKind, -1, DefaultWidth, file_, 1.0);
  WriteLineEnd(file_);
  EXPECT_EQ(IoStatus, 2);
  EXPECT_EQ(file_.bufferPos, 0);
  EXPECT_TRUE(channel_.Messages().empty());
}

// Write failures through the real platform call on devices that refuse the bytes.
class WriteFailureTest : public testing::Test {
 protected:
  void SetUp() override {
    IoStatus = 0;
    OsErrorCode = 0;
    MakeRefusedWritesFail();  // as start-up does: a closed pipe fails the write
  }
  void TearDown() override { IoStatus = 0; }
};

TEST_F(WriteFailureTest, FullDeviceGives101AndDropsTheLine) {
  // /dev/full opens normally but fails writes for lack of space, so the error shows only when the
  // buffer is written out.
  const int device = open("/dev/full", O_WRONLY);
  ASSERT_GE(device, 0);
  TextFile file;
  BindOutput(file, device);
  WriteText(0, file, MakeShortText("Korras"));
  WriteLineEnd(file);
  EXPECT_EQ(IoStatus, 101);
  EXPECT_EQ(OsErrorCode, 0);
  // The buffer is emptied even though the write failed, so the lost bytes are not tried again with
  // later output.
  EXPECT_EQ(file.bufferPos, 0);
  close(device);
}

TEST_F(WriteFailureTest, FailureOfTheFirstBufferGives101AndTheRestIsStillTried) {
  const int device = open("/dev/full", O_WRONLY);
  ASSERT_GE(device, 0);
  TextFile file;
  BindOutput(file, device);
  WriteText(0, file, MakeShortText(std::string(255, 'x')));
  WriteLineEnd(file);  // CR fills the buffer, its write-out fails, LF is still written out
  EXPECT_EQ(IoStatus, 101);
  // The failure at the full buffer does not stop the line end halfway: LF has left the buffer too.
  EXPECT_EQ(file.bufferPos, 0);
  close(device);
}

TEST_F(WriteFailureTest, ClosedPipeGives101WithoutEndingTheProcess) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With no reader left, a write to the pipe raises SIGPIPE, which by default ends the process.
  // The call in SetUp has to come before this.
  close(ends[0]);
  TextFile file;
  BindOutput(file, ends[1]);
  WriteText(0, file, MakeShortText("Vale vastus"));
  WriteLineEnd(file);
  EXPECT_EQ(IoStatus, 101);
  close(ends[1]);
}

TEST_F(WriteFailureTest, FailingWriteOfAnEmptyBufferLeavesTheSystemsNumber) {
  const int device = open("/dev/full", O_WRONLY);
  ASSERT_GE(device, 0);
  TextFile file;
  BindOutput(file, device);
  // bufferPos is 0, so no bytes are lost and 101 does not apply; the number of the system's own
  // error shows instead.
  WriteOutBuffer(file);
  EXPECT_EQ(IoStatus, 112);  // the disk is full
  close(device);

  IoStatus = 0;
  // No file may be opened between the close and this write, or the system could hand out the same
  // descriptor again and the write would succeed.
  BindOutput(file, device);  // closed now: not a valid handle any more
  WriteOutBuffer(file);
  EXPECT_EQ(IoStatus, 6);  // no such handle
}

TEST_F(WriteFailureTest, ShortWriteIsContinuedAndAFailureAfterItIsReported) {
  // A file that may grow only to 100 bytes takes the first 100 bytes of one write, and the
  // continued write for the rest fails.
  const ScratchDirectory scratch;
  const std::string path = scratch.PathOf("limited.txt");
  const int target = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(target, 0);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise the
  // soft one back afterwards.
  limited.rlim_cur = 100;
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error.
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

  std::string bytes(200, 'a');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  const std::int32_t written = WriteBlock(
      target, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::int32_t>(200));
  const std::uint16_t status = IoStatus;

  // The limit holds for the whole process, so it is lifted before the checks: a failing one could
  // otherwise end the test with it in force, and later writes to files would fail.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  close(target);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  std::filesystem::remove(path);

  EXPECT_EQ(written, 100);
  EXPECT_NE(status, 0);
  // The returned count matches the bytes in the file: 100 of the 200 arrived before the failure.
  EXPECT_EQ(info.st_size, 100);
}

}  // namespace
