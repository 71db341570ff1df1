// Reading numbers and line ends from real files: blanks, tokens, the end of the file, every kind
// of line end, and line ends and tokens that fall across two refills.

#include "textio/text_reading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "textio/text_file.h"
#include "textio/text_file_helpers.h"

namespace {

// One operation of a reading statement: 'R' for ReadReal, 'S' for SkipLineEnd, with the value
// that ReadReal returns and IoStatus after the operation.
struct Step {
  char operation;
  ExtendedReal value;
  std::uint16_t ioStatus;
};

struct Case {
  const char* name;
  std::string contents;
  std::vector<Step> steps;
  std::string left;  // what the file still holds after the steps
};

const ExtendedReal kZero = ExtendedReal(0);
const ExtendedReal kNegativeZero = ExtendedFromBits(0x8000, 0);
const ExtendedReal kThreeHundredNines = ExtendedFromBits(0x43E3, 0xBF21E44003ACDD2F);
const ExtendedReal kOneFollowedBy4095Zeros = ExtendedFromBits(0x7522, 0x9D19DB353B4D4615);

Step Read(ExtendedReal value, std::uint16_t ioStatus = 0) {
  return {'R', value, ioStatus};
}
Step Skip(std::uint16_t ioStatus = 0) {
  return {'S', kZero, ioStatus};
}

// The first bytes fill one refill exactly, so that what follows them comes with the next.
std::string FillBlock(const std::string& start, char last) {
  return start + std::string(255 - start.size(), ' ') + last;
}

const Case cases[] = {
    {"an empty file", "", {Read(kZero, 106)}, ""},
    {"only blanks and line ends are no number", " \n\n\t\r\n", {Read(kZero, 106)}, ""},
    {"a line end alone is no number", "\n", {Read(kZero, 106)}, ""},
    {"after the last number's line end", "1\n", {Read(1), Read(kZero, 106)}, ""},
    {"a number as the file's last byte", "1", {Read(1), Read(kZero, 106)}, ""},
    {"a missing line", "1\n", {Read(1), Skip(), Read(kZero, 106)}, ""},
    {"a negative zero", "-0\n", {Read(kNegativeZero)}, "\n"},
    {"a decimal comma", "1,5\n", {Read(kZero, 106)}, "\n"},
    {"a sign apart from its digits", "- 5\n", {Read(kZero, 106)}, " 5\n"},
    {"0x1A after a number", "1\x1A\n", {Read(kZero, 106)}, "\n"},
    {"0x1A after a blank", "1 \x1A\n", {Read(1), Read(kZero, 106)}, "\n"},
    {"a form feed is not a blank", "\f1\n", {Read(kZero, 106)}, "\n"},
    {"the rest of the line is discarded", "1 2 3\nnext", {Read(1), Skip()}, "next"},
    {"a line spread over lines", "1\n2\nnext", {Read(1), Read(2), Skip()}, "next"},
    {"LF", "1\n2\n", {Read(1), Skip(), Read(2), Skip()}, ""},
    {"CR alone", "1\r2\r", {Read(1), Skip(), Read(2), Skip()}, ""},
    {"CR LF", "1\r\n2\r\n", {Read(1), Skip(), Read(2), Skip()}, ""},
    {"LF CR is two line ends", "1\n\r2", {Read(1), Skip()}, "\r2"},
    {"LF CR, both skipped", "1\n\r2", {Read(1), Skip(), Skip()}, "2"},
    {"CR CR LF", "\r\r\n", {Skip()}, "\r\n"},
    {"a last line without its line end", "1 and more", {Read(1), Skip()}, ""},
    {"skipping at the end of the file", "", {Skip(), Skip()}, ""},
    {"after an error nothing is read",
     "x 2\n",
     {Read(kZero, 106), Read(kZero, 106), Skip(106)},
     " 2\n"},
    {"300 digits are read whole",
     std::string(300, '9') + " 7\n",
     {Read(kThreeHundredNines), Read(7)},
     "\n"},
    {"4096 bytes are read whole, over sixteen refills",
     "1" + std::string(4095, '0') + "\n",
     {Read(kOneFollowedBy4095Zeros), Skip()},
     ""},
    {"4097 bytes are refused, and the rest stays unread",
     std::string(4097, '7') + " 1\n",
     {Read(kZero, 106)},
     "7 1\n"},
    {"4097 bytes in one line statement stop it",
     "1 " + std::string(4097, '7') + " 2\n",
     {Read(1), Read(kZero, 106), Read(kZero, 106), Skip(106)},
     "7 2\n"},
    {"CR LF split over two refills", FillBlock("1", '\r') + "\nnext", {Read(1), Skip()}, "next"},
    {"CR as the last byte of the file", FillBlock("1", '\r'), {Read(1), Skip()}, ""},
    {"LF as the first byte of the next refill",
     FillBlock("1", ' ') + "\n2",
     {Read(1), Skip(), Read(2)},
     ""},
    {"a number split over two refills", FillBlock("", '1') + "25\n", {Read(125)}, "\n"},
    {"blanks up to the end of a full block", FillBlock("", ' '), {Read(kZero, 106)}, ""},
};

void PrintTo(const Case& c, std::ostream* stream) {
  *stream << c.name;
}

class ReadingTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { IoStatus = 0; }
  void TearDown() override { IoStatus = 0; }
  ScratchDirectory files_;
};

std::string Left(TextFile& file) {
  std::string left(reinterpret_cast<const char*>(file.buffer) + file.bufferPos,
                   file.bufferEnd - file.bufferPos);
  return left + ReadAll(file);
}

TEST_P(ReadingTest, ReadsAndSkipsAsTheFileSays) {
  const Case& c = GetParam();
  TextFile file;
  OpenNamed(file, files_.Write("input.txt", c.contents));
  ASSERT_EQ(IoStatus, 0);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    if (step.operation == 'R') {
      const ExtendedBits bits = BitsOf(ReadReal(file));
      const ExtendedBits expected = BitsOf(step.value);
      EXPECT_EQ(bits.signAndExponent, expected.signAndExponent) << c.name << ", step " << i;
      EXPECT_EQ(bits.significand, expected.significand) << c.name << ", step " << i;
    } else {
      SkipLineEnd(file);
    }
    EXPECT_EQ(IoStatus, step.ioStatus) << c.name << ", step " << i;
  }
  EXPECT_EQ(Left(file), c.left) << c.name;
  IoStatus = 0;
  CloseText(file);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadingTest, testing::ValuesIn(cases));

// The skip finds the line end at every place of the line, across the first refill and among bytes
// that differ from LF and CR by a single bit, and nothing before it passes for one.
TEST(LineEndScanTest, FindsTheLineEndWhereverItStands) {
  const std::string nearMisses = {'\x0B', '\x0C', '\x8A', '\x8D', '\x09', '\x0E', '\x1A',
                                  '\x00', '\xFF', '\x2A', '\x4A', '\x0F', '\x05', 'x'};
  ScratchDirectory files;
  for (const std::string lineEnd : {"\n", "\r", "\r\n"}) {
    for (std::size_t length = 0; length <= 300; ++length) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += nearMisses[(i * 5 + length) % nearMisses.size()];
      IoStatus = 0;
      TextFile file;
      OpenNamed(file, files.Write("line.txt", line + lineEnd + "7\n"));
      SkipLineEnd(file);
      EXPECT_EQ(IoStatus, 0);
      EXPECT_EQ(Left(file), "7\n") << "a line of " << length << " bytes";
      CloseText(file);
    }
  }
  IoStatus = 0;
}

// A source of bytes in the place of the handle: each refill delivers the next piece, and a piece
// may come with a failed read.
struct Piece {
  std::string bytes;
  std::uint16_t failure;
};
std::vector<Piece> pieces;
int flushes = 0;

void RefillFromPieces(TextFile& file) {
  file.bufferPos = 0;
  file.bufferEnd = 0;
  if (pieces.empty()) return;
  const Piece piece = pieces.front();
  pieces.erase(pieces.begin());
  piece.bytes.copy(reinterpret_cast<char*>(file.buffer), piece.bytes.size());
  file.bufferEnd = static_cast<std::int32_t>(piece.bytes.size());
  if (piece.failure != 0) IoStatus = piece.failure;
}

void CountFlush(TextFile&) {
  ++flushes;
}

class PieceReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    IoStatus = 0;
    flushes = 0;
    AssignText(file_, {});
    file_.mode = ModeInput;
    file_.transferSlot = RefillFromPieces;
  }
  void TearDown() override { IoStatus = 0; }
  TextFile file_;
};

// A read that fails before the number's first byte came leaves nothing to judge: its own error
// stands, whether or not blanks came before it.
TEST_F(PieceReadingTest, AReadErrorBeforeTheNumberKeepsItsOwnNumber) {
  const std::vector<Piece> cases[] = {
      {{"", 162}},
      {{"", 6}},
      {{" \n", 0}, {"", 162}},
      {{" ", 154}},
  };
  for (const std::vector<Piece>& c : cases) {
    pieces = c;
    IoStatus = 0;
    EXPECT_EQ(ReadReal(file_), kZero);
    EXPECT_EQ(IoStatus, c.back().failure) << c.size() << " pieces";
  }
}

TEST_F(PieceReadingTest, AMalformedNumberReplacesAReadErrorOfTheSameRead) {
  pieces = {{"1", 0}, {"x", 154}};
  EXPECT_EQ(ReadReal(file_), kZero);
  EXPECT_EQ(IoStatus, 106);
}

// A text that a failed read cut short where more bytes could still have made it a number is no
// malformed number: the read's error stands. Text that no bytes could mend is malformed all the
// same.
TEST_F(PieceReadingTest, ANumberCutShortByAFailedReadKeepsTheReadError) {
  struct CutCase {
    std::vector<Piece> pieces;
    std::uint16_t ioStatus;
  };
  const CutCase cases[] = {
      {{{"1e", 0}, {"", 162}}, 162},
      {{{" 2.5E+", 0}, {"", 162}}, 162},
      {{{"-", 0}, {"", 6}}, 6},
      {{{".", 0}, {"", 162}}, 162},
      {{{"1x", 0}, {"", 162}}, 106},
      {{{"1e5.", 0}, {"", 162}}, 106},
      {{{"1..", 0}, {"", 162}}, 106},
  };
  for (const CutCase& c : cases) {
    pieces = c.pieces;
    IoStatus = 0;
    EXPECT_EQ(ReadReal(file_), kZero) << c.pieces.front().bytes;
    EXPECT_EQ(IoStatus, c.ioStatus) << c.pieces.front().bytes;
  }
}

TEST_F(PieceReadingTest, ANumberReadBeforeAFailedRefillKeepsTheReadError) {
  pieces = {{"12", 0}, {"", 154}};
  EXPECT_EQ(ReadReal(file_), ExtendedReal(12));
  EXPECT_EQ(IoStatus, 154);
}

TEST_F(PieceReadingTest, TheEndOfTheFileRunsTheFlushSlot) {
  file_.flushSlot = CountFlush;
  pieces = {{"1 x", 0}};
  EXPECT_EQ(ReadReal(file_), ExtendedReal(1));
  SkipLineEnd(file_);
  EXPECT_EQ(flushes, 1);
  SkipLineEnd(file_);
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(PieceReadingTest, WrongModesGive103Or104) {
  struct ModeCase {
    FileMode mode;
    std::uint16_t ioStatus;
  };
  const ModeCase cases[] = {{ModeClosed, 103}, {ModeInOut, 103}, {0, 103}, {ModeOutput, 104}};
  for (const ModeCase& c : cases) {
    pieces = {{"1\n", 0}};
    file_.mode = c.mode;
    IoStatus = 0;
    EXPECT_EQ(ReadReal(file_), kZero);
    EXPECT_EQ(IoStatus, c.ioStatus) << c.mode;
    IoStatus = 0;
    SkipLineEnd(file_);
    EXPECT_EQ(IoStatus, c.ioStatus) << c.mode;
    EXPECT_EQ(pieces.size(), 1u) << "nothing was read";
  }
}

TEST_F(PieceReadingTest, APendingErrorStopsBothOperations) {
  pieces = {{"1\n", 0}};
  IoStatus = 2;
  EXPECT_EQ(ReadReal(file_), kZero);
  SkipLineEnd(file_);
  EXPECT_EQ(IoStatus, 2);
  EXPECT_EQ(pieces.size(), 1u);
}

}  // namespace
