// The failure report and its walk up the frame records, on frame records laid out by the test.

#include "process/failure_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame_records.h"
#include "process/exit_sequence.h"
#include "process/report_capture.h"
#include "process/run_errors.h"
#include "textio/text_file.h"

namespace {
// Frame records one above the other, as the stack holds them: each links to the next, the last
// to 0. The walk starts at frame().
class FrameChain {
 public:
  // At least one address is needed, since frame() takes the address of record 0. The records get
  // their full number before any link is set and the vector never grows afterwards, so the
  // addresses stored as links stay valid. They point into this object's own records; a copied
  // chain would still link into the original.
  explicit FrameChain(const std::vector<std::uintptr_t>& returnAddresses)
      : records_(returnAddresses.size()) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      records_[i].returnAddress = returnAddresses[i];
      // A vector's elements lie at rising addresses, so every link made here is above its own
      // frame, as the walk demands. Three records give 0 -> 1, 1 -> 2 and 2 -> zero.
      records_[i].link = i + 1 < records_.size() ? Address(i + 1) : 0;
    }
  }

  std::uintptr_t frame() const { return Address(0); }
  std::uintptr_t Address(std::size_t i) const {
    return reinterpret_cast<std::uintptr_t>(&records_[i]);
  }
  // Gives write access so that a test can bend a link once the chain is built.
  FrameRecord& operator[](std::size_t i) { return records_[i]; }

 private:
  std::vector<FrameRecord> records_;
};

// The back-trace lines of the given addresses.
std::string TraceLines(const std::vector<std::uintptr_t>& addresses) {
  // The expected text comes from BackTraceLine itself, whose format BackTraceLineTest pins down
  // with literals; tests using this helper therefore check which frames are written and in what
  // order.
  std::string lines;
  for (std::uintptr_t address : addresses) {
    lines += View(BackTraceLine(address));
    lines += "\r\n";
  }
  return lines;
}

// The addresses lie 0x10 apart, so each line differs and a skipped or repeated frame shows: a
// count of 3 from 0x00401000 gives 0x00401000, 0x00401010 and 0x00401020.
std::vector<std::uintptr_t> Addresses(std::size_t count, std::uintptr_t first) {
  std::vector<std::uintptr_t> addresses;
  for (std::size_t i = 0; i < count; ++i) addresses.push_back(first + 0x10 * i);
  return addresses;
}

TEST(HexTextTest, FillsTheDigitsFromTheRightInUpperCase) {
  struct Case {
    std::uint32_t value;
    std::uint8_t digits;
    const char* text;
  };
  // The digit count rules, not the value: four digits of 0x12345678 keep the low 5678, no digits
  // give an empty text, and twelve digits pad with zeros beyond the eight a 32-bit value can fill.
  const Case cases[] = {
      {0x00401FBB, 8, "00401FBB"}, {0, 8, "00000000"},      {0xFFFFFFFF, 8, "FFFFFFFF"},
      {0xDEADBEEF, 8, "DEADBEEF"}, {0x12345678, 4, "5678"}, {0xABC, 0, ""},
      {0x5, 12, "000000000005"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(View(HexText(c.value, c.digits)), c.text) << c.text;
  }
}

TEST(BackTraceLineTest, IsTwoBlanksZeroXAndEightDigits) {
  EXPECT_EQ(View(BackTraceLine(0x00402FCF)), "  0x00402FCF");
  EXPECT_EQ(View(BackTraceLine(0)), "  0x00000000");
  EXPECT_EQ(View(BackTraceLineHook(0x1A)), "  0x0000001A");
}

class BackTraceTest : public testing::Test {
 protected:
  // IoStatus is global, and a pending error suppresses a failure report, so none may pass from one
  // test to the next.
  void TearDown() override { IoStatus = 0; }
};

TEST_F(BackTraceTest, WritesTheReturnAddressOfEveryFrameUpToTheZeroLink) {
  FrameChain chain({0x00401100, 0x00402200, 0x00403300});
  CapturedFile output;
  TextFile file;
  output.Bind(file);
  WriteBackTrace(file, chain.frame());
  // Bytes() reads the descriptor, not the text file's buffer, so this also requires that
  // WriteBackTrace has flushed its lines by the time it returns.
  EXPECT_EQ(output.Bytes(), "  0x00401100\r\n  0x00402200\r\n  0x00403300\r\n");
}

TEST_F(BackTraceTest, StopsAtTheFirstLinkThatIsNotAboveItsFrame) {
  const std::vector<std::uintptr_t> addresses = {0x00401100, 0x00402200, 0x00403300, 0x00404400};
  struct Case {
    const char* name;
    std::size_t frame;   // the frame whose link is bent
    std::size_t target;  // the frame it then links to
  };
  const Case cases[] = {{"link to the frame below", 1, 0}, {"link to the frame itself", 2, 2}};
  // Frame 1 linking down to 0 leaves two lines, frame 2 linking to itself leaves three. A walk
  // that followed such links would go round until the frame limit stopped it.
  for (const Case& c : cases) {
    FrameChain chain(addresses);
    chain[c.frame].link = chain.Address(c.target);
    CapturedFile output;
    TextFile file;
    output.Bind(file);
    WriteBackTrace(file, chain.frame());
    // The bent frame is still written; the walk ends after it.
    const std::vector<std::uintptr_t> written(addresses.begin(), addresses.begin() + c.frame + 1);
    EXPECT_EQ(output.Bytes(), TraceLines(written)) << c.name;
  }
}

TEST_F(BackTraceTest, FromFrameZeroWritesNothing) {
  CapturedFile output;
  TextFile file;
  output.Bind(file);
  WriteBackTrace(file, 0);
  EXPECT_EQ(output.Bytes(), "");
}

TEST_F(BackTraceTest, AFileGets257FramesAndATerminalNine) {
  // With 300 frames the chain outlasts both limits, so it is the limit and not the zero link that
  // ends each walk.
  FrameChain chain(Addresses(300, 0x00401000));
  const std::vector<std::uintptr_t> all = Addresses(300, 0x00401000);

  CapturedFile disk;
  TextFile diskFile;
  disk.Bind(diskFile);
  WriteBackTrace(diskFile, chain.frame());
  EXPECT_EQ(disk.Bytes(), TraceLines({all.begin(), all.begin() + 257}));

  // Raw mode matters here: a terminal that processes output would turn each line feed into a
  // carriage return and a line feed, and the bytes would no longer match.
  CapturedTerminal terminal;
  TextFile terminalFile;
  terminal.Bind(terminalFile);
  WriteBackTrace(terminalFile, chain.frame());
  EXPECT_EQ(terminal.Bytes(), TraceLines({all.begin(), all.begin() + 9}));
}

TEST_F(BackTraceTest, AFrameWithoutReturnAddressCountsButWritesNothing) {
  std::vector<std::uintptr_t> addresses = Addresses(12, 0x00401000);
  // The terminal's limit of nine covers frames 0 to 8; without 0, 3 and 4 that leaves 1, 2, 5, 6,
  // 7 and 8. The chain has twelve frames so that a walk which did not count the empty ones would
  // go on to frame 9 and be noticed.
  addresses[0] = addresses[3] = addresses[4] = 0;
  FrameChain chain(addresses);
  CapturedTerminal terminal;
  TextFile file;
  terminal.Bind(file);
  WriteBackTrace(file, chain.frame());
  // Nine frames counted, six of them written.
  EXPECT_EQ(terminal.Bytes(), TraceLines({addresses[1], addresses[2], addresses[5], addresses[6],
                                          addresses[7], addresses[8]}));
}

class FailureReportTest : public testing::Test {
 protected:
  void SetUp() override { output.Bind(ReportOutput); }
  // The report is made from these globals, so each test must start with them cleared.
  void TearDown() override {
    IoStatus = 0;
    ErrorNumber = 0;
    FailureAddress = 0;
    FailureFrame = 0;
  }
  CapturedFile output;
};

TEST_F(FailureReportTest, WritesTheNumberTheAddressTwiceTheWalkAndAnEmptyLine) {
  FrameChain chain({0x0040225E, 0x00402FCF});
  ErrorNumber = 106;
  // This address is not in the chain: the report prints it in the heading and again as the first
  // trace line, before the return addresses found from FailureFrame.
  FailureAddress = 0x00401FBB;
  FailureFrame = chain.frame();
  WriteFailureReport();
  EXPECT_EQ(output.Bytes(),
            "Runtime error 106 at 0x00401FBB\r\n"
            "  0x00401FBB\r\n"
            "  0x0040225E\r\n"
            "  0x00402FCF\r\n"
            "\r\n");
}

TEST_F(FailureReportTest, IsNotWrittenWhileAnErrorIsPending) {
  ErrorNumber = 203;
  FailureAddress = 0x00401FBB;
  // The number and address are set as for a report that is written; the pending status is what
  // holds it back.
  IoStatus = 101;
  WriteFailureReport();
  EXPECT_EQ(output.Bytes(), "");
}

}  // namespace
