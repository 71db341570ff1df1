// The strict reading of task files: the layout that a format validator holds a test file to, and
// the place, the wanted and the found bytes where a file leaves it.

#include "validation/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory.h"
#include "support/test_names.h"
#include "textio/text_file.h"

namespace {

struct Case {
  const char* name;
  std::string contents;
  // Numbers completed before the stop. In "3 1.5x" the 1.5 counts although the byte after it is
  // wrong, while a number that breaks off inside does not.
  std::int32_t numbersRead;
  // Where reading stopped; 0 for a file in the layout.
  std::int32_t line;
  // Counted from 1, in bytes, at the first byte that does not fit.
  std::int32_t column;
  const char* expected;
  const char* found;
};

// The longest number the layout takes; one more digit makes the refused case at the end of the
// table. It has to stand above the table, because objects in one file are initialised in order and
// the table copies it.
const std::string k255Digits(255, '7');

const Case cases[] = {
    {"in the layout", "0 0\n3 0\n0 0 1\n", 7, 0, 0, "", ""},
    {"every form of number", "-1.5e+3 0.25\n7E-2 -0\n10 1e9 3.0000\n", 7, 0, 0, "", ""},
    {"a number of 255 characters", k255Digits + " 0\n3 0\n0 0 1\n", 7, 0, 0, "", ""},
    // The changes that problemtools makes to a test file to see the validator refuse them.
    {"a space added after a space", "0  0\n3 0\n0 0 1\n", 1, 1, 3, "a number", "a space"},
    {"a space added after a line end", "0 0\n 3 0\n0 0 1\n", 2, 2, 1, "a number", "a space"},
    {"a space at the end of a line", "0 0 \n3 0\n0 0 1\n", 1, 1, 4, "a line end (LF)", "a space"},
    {"a line end added", "0 0\n\n3 0\n0 0 1\n", 2, 2, 1, "a number", "a line end (LF)"},
    {"leading zeros", "0 0\n00000000003 0\n0 0 1\n", 2, 2, 2,
     "a point, an exponent or the end of the number after a leading 0", "\"0000000003\""},
    {"junk after the data", "0 0\n3 0\n0 0 1\nx*y", 7, 4, 1, "the end of the file", "\"x*y\""},
    // What the checker reads and a format validator does not take.
    {"CR LF", "0 0\r\n3 0\r\n0 0 1\r\n", 1, 1, 4, "a line end (LF)", "a CR"},
    {"numbers split over lines", "0\n0\n3 0\n0 0 1\n", 0, 1, 2, "a space", "a line end (LF)"},
    {"the radius missing", "0 0\n3 0\n0 0\n", 5, 3, 4, "a space", "a line end (LF)"},
    {"the radius missing at the end", "0 0\n3 0\n0 0", 5, 3, 4, "a space", "the end of the file"},
    {"a plus sign", "+1 0\n3 0\n0 0 1\n", 0, 1, 1, "a number", "\"+1\""},
    {"no final line end", "0 0\n3 0\n0 0 1", 6, 3, 6, "a line end (LF)", "the end of the file"},
    {"an empty file", "", 0, 1, 1, "a number", "the end of the file"},
    {"a bare fraction", "0 .5\n3 0\n0 0 1\n", 1, 1, 3, "a number", "\".5\""},
    {"a bare point", "0 5.\n3 0\n0 0 1\n", 1, 1, 5, "a digit after the point", "a line end (LF)"},
    {"a lone minus sign", "0 0\n- 3\n0 0 1\n", 2, 2, 2, "a digit", "a space"},
    {"an exponent without digits", "0 0\n3 1e+\n0 0 1\n", 3, 2, 6, "a digit of the exponent",
     "a line end (LF)"},
    {"text after a number", "0 0\n3 1.5x\n0 0 1\n", 3, 2, 6, "a line end (LF)", "\"x\""},
    {"a comma", "0,5 0\n3 0\n0 0 1\n", 0, 1, 2, "a space", "\",5\""},
    {"a tab", "0\t0\n3 0\n0 0 1\n", 0, 1, 2, "a space", "a tab"},
    {"a byte that cannot be shown", "0 0\n3 0\n0 0 \x01\xff\n", 6, 3, 5, "a number", "\"??\""},
    {"a fourth number on the last line", "0 0\n3 0\n0 0 1 2\n", 6, 3, 6, "a line end (LF)",
     "a space"},
    {"a number of 256 characters", k255Digits + "7 0\n3 0\n0 0 1\n", 0, 1, 256,
     "the end of a number of at most 255 characters", "\"7\""},
};

class StrictReadingTest : public testing::TestWithParam<Case> {};

TEST_P(StrictReadingTest, StopsWhereTheFileLeavesTheLayout) {
  const Case& c = GetParam();
  ScratchDirectory scratch;
  const std::string path = scratch.Write("task.in", c.contents);
  TextFile file;
  AssignText(file, path);
  OpenForReading(file);
  // A file that did not open would look like a reading that stopped, so the test ends here
  // instead.
  ASSERT_EQ(IoStatus, 0);
  StrictReading reading;
  ReadTaskStrictly(file, reading);
  CloseText(file);
  // Leaving the layout is not a read error: errorNumber stays 0 in every case, and wellFormed
  // alone tells the two outcomes apart.
  EXPECT_EQ(reading.errorNumber, 0);
  EXPECT_EQ(reading.numbersRead, c.numbersRead);
  EXPECT_EQ(reading.wellFormed, c.line == 0);
  // For a file in the layout the place and the descriptions are not compared.
  if (c.line != 0) {
    EXPECT_EQ(reading.line, c.line);
    EXPECT_EQ(reading.column, c.column);
    EXPECT_EQ(reading.expected, c.expected);
    // DescribeFound names a space, a tab, CR, LF or the end of the file in words and puts other
    // bytes in quotes, with a question mark for those that cannot be shown.
    EXPECT_EQ(View(DescribeFound(reading)), c.found);
  }
}

INSTANTIATE_TEST_SUITE_P(TaskFiles, StrictReadingTest, testing::ValuesIn(cases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(StrictReading, KeepsEachNumberAsWrittenWithItsPlace) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("task.in", "-1.50 2e-3\n0 10\n7E+1 -0 0.125\n");
  TextFile file;
  AssignText(file, path);
  OpenForReading(file);
  StrictReading reading;
  ReadTaskStrictly(file, reading);
  // A reading that stopped early may hold fewer than seven numbers, so there would be nothing
  // sound to compare below.
  ASSERT_TRUE(reading.wellFormed);
  struct Literal {
    std::int32_t line, column;
    const char* text;
  };
  // The texts keep their trailing zeros, signs and exponent letters, so nothing is converted.
  // Columns follow from the lengths: "-1.50" fills columns 1 to 5 and the space column 6, so
  // "2e-3" starts at 7.
  const Literal expected[] = {{1, 1, "-1.50"}, {1, 7, "2e-3"}, {2, 1, "0"},    {2, 3, "10"},
                              {3, 1, "7E+1"},  {3, 6, "-0"},   {3, 9, "0.125"}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(reading.numbers[i].line, expected[i].line) << i;
    EXPECT_EQ(reading.numbers[i].column, expected[i].column) << i;
    EXPECT_EQ(View(reading.numbers[i].text), expected[i].text) << i;
  }
}

TEST(StrictReading, FoundBytesStopAtTheirLineEnd) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("task.in", "0 0\n3 0\n0 0 1\n" + std::string(40, 'z'));
  TextFile file;
  AssignText(file, path);
  OpenForReading(file);
  StrictReading reading;
  ReadTaskStrictly(file, reading);
  EXPECT_EQ(View(reading.found), std::string(StrictReading::kFoundLength, 'z'));
  // The stop is at a byte that is there, so this stays false although only z's remain up to the
  // end of the file.
  EXPECT_FALSE(reading.atEndOfFile);
}

}  // namespace
