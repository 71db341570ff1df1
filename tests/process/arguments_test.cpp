/*
 * Checks how a raw command line turns into the program's argument list, and that the process's own
 * arguments survive being joined into a line and split again. The splitting tests hand a line to
 * SplitCommandLineFrom; the round trips record an argv, and SplitCommandLine then works on the
 * line made from it. Both leave their result in one list shared by the whole process, read through
 * ArgumentCount, ArgumentText and ArgumentList. Each split replaces the list before it, so
 * expectations have to follow their own split.
 */
#include "process/arguments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/os_process.h"
#include "process/memory_manager.h"

namespace {
std::string ModulePath() {
  return std::filesystem::canonical("/proc/self/exe").string();
}

// Goes through ArgumentText, which gives at most 255 bytes and an empty text for an index outside
// the count. Tests that need an argument whole read ArgumentList.entries instead.
std::string Text(std::int32_t index) {
  return std::string(View(ArgumentText(index)));
}

class ArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiseMemoryManager(); }
};

struct SplitCase {
  const char* commandLine;
  // The program's name is not counted, so "chk" alone gives 0. A line without even a name gives
  // -1.
  std::int32_t argumentCount;
  std::vector<std::string> arguments;  // entries 1 and up
};

// A quote of either kind opens a run that lasts to the next quote of the same kind; the quotes are
// dropped and separators inside are kept. A backslash escapes nothing: in a\"b c it stays, and the
// quote opens a run that is never closed and takes the rest of the line, giving a\b c. For the
// same reason an unclosed quote before the program's name leaves no arguments.
const SplitCase splitCases[] = {
    {"chk a.txt b.txt", 2, {"a.txt", "b.txt"}},
    {R"("D:\my dir\chk.exe" "in put.txt" out.txt)", 2, {"in put.txt", "out.txt"}},
    {"chk 'a b' c", 2, {"a b", "c"}},
    {R"(chk a""b c)", 2, {"ab", "c"}},
    {R"(chk "it's" 'say "hi"')", 2, {"it's", R"(say "hi")"}},
    {R"(chk "a""b c")", 1, {"ab c"}},
    {R"(chk 'a""b' "a''b")", 2, {R"(a""b)", "a''b"}},
    {R"(chk "" x)", 2, {"", "x"}},
    {R"(chk """" x)", 2, {"", "x"}},
    {R"(chk a"b c"d)", 1, {"ab cd"}},
    {R"(chk "in put.txt out.txt)", 1, {"in put.txt out.txt"}},
    {R"(chk a\"b c)", 1, {R"(a\b c)"}},
    {"chk\ta.txt\tb.txt", 2, {"a.txt", "b.txt"}},
    {"chk", 0, {}},
    {R"("D:\my dir\chk.exe a b)", 0, {}},
    {"", -1, {}},
    {"   ", -1, {}},
    {"\t\r\n", -1, {}},
    // Runs of separators, leading and trailing ones, give no empty arguments.
    {"  chk   a \r\n\t b  ", 2, {"a", "b"}},
    // Quoted parts join, and a lone quote at the very end opens a run that holds nothing.
    {R"(chk "a"'b'c ')", 2, {"abc", ""}},
    {"chk '\"'\"'\"", 1, {"\"'"}},
    // 127 and the bytes above it are ordinary bytes.
    {"chk \x7f a\x84\xff\x80", 2, {"\x7f", "a\x84\xff\x80"}},
    // A doubled quote of the other kind inside a run is two ordinary bytes.
    {R"(chk "a''" 'b""')", 2, {"a''", R"(b"")"}},
};

TEST_F(ArgumentsTest, SplitsRawCommandLines) {
  const std::string modulePath = ModulePath();
  for (const SplitCase& c : splitCases) {
    SCOPED_TRACE(c.commandLine);
    SplitCommandLineFrom(c.commandLine);
    ASSERT_EQ(ArgumentCount(), c.argumentCount);
    // Holds the row against itself: the arguments it lists must match its count, with -1 taken as
    // none.
    ASSERT_EQ(c.arguments.size(),
              static_cast<std::size_t>(c.argumentCount < 0 ? 0 : c.argumentCount));
    // Entry 0 is always stored, even when it lies outside the count.
    EXPECT_EQ(std::string(ArgumentList.entries[0]), modulePath);
    // With a count of -1 even index 0 lies outside, so the text is empty although the entry is
    // stored.
    EXPECT_EQ(Text(0), c.argumentCount < 0 ? "" : modulePath);
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
      EXPECT_EQ(Text(static_cast<std::int32_t>(i + 1)), c.arguments[i]) << "argument " << i + 1;
    }
    EXPECT_EQ(Text(-1), "");
    EXPECT_EQ(Text(c.argumentCount + 1), "");
  }
}

TEST_F(ArgumentsTest, EveryControlByteSeparatesOutsideQuotesAndContributesInside) {
  // Byte 0 is left out because it would end the line. The blank, 32, is the last byte that
  // separates.
  for (int byte = 1; byte <= 32; ++byte) {
    SCOPED_TRACE(byte);
    const std::string separator(1, static_cast<char>(byte));
    const std::string plain = "chk" + separator + "a" + separator + "b" + separator;
    SplitCommandLineFrom(plain.c_str());
    ASSERT_EQ(ArgumentCount(), 2);
    EXPECT_EQ(Text(1), "a");
    EXPECT_EQ(Text(2), "b");

    const std::string quoted = "chk \"" + separator + "\" '" + separator + "'";
    SplitCommandLineFrom(quoted.c_str());
    ASSERT_EQ(ArgumentCount(), 2);
    EXPECT_EQ(Text(1), separator);
    EXPECT_EQ(Text(2), separator);
  }
}

TEST_F(ArgumentsTest, LongArgumentIsStoredWholeAndCutOnlyAsText) {
  const std::string longArgument(300, 'x');
  // The argument has 301 bytes, and the y at its end shows that the entry is stored to its last
  // byte. The text stops after 255 and so holds x only.
  const std::string line = "chk " + longArgument + "y";
  SplitCommandLineFrom(line.c_str());
  ASSERT_EQ(ArgumentCount(), 1);
  EXPECT_EQ(std::string(ArgumentList.entries[1]), longArgument + "y");
  EXPECT_EQ(Text(1), std::string(255, 'x'));
}

// The table grows in steps of eight entries and is cut to the entry count plus one at the end,
// every entry kept through the growth.
TEST_F(ArgumentsTest, TableGrowsInStepsOfEightAndIsCutToCountPlusOne) {
  for (int arguments = 0; arguments <= 25; ++arguments) {
    SCOPED_TRACE(arguments);
    std::string line = "chk";
    for (int i = 1; i <= arguments; ++i) line += " a" + std::to_string(i);
    SplitCommandLineFrom(line.c_str());
    ASSERT_EQ(ArgumentCount(), arguments);
    for (int i = 1; i <= arguments; ++i) EXPECT_EQ(Text(i), 'a' + std::to_string(i));
    // The entries are the program and its arguments, and one more is kept: 3 arguments give 3 + 1
    // + 1 = 5. The largest case has 26 entries and so grows past 8, 16 and 24.
    EXPECT_EQ(ArgumentList.room, arguments + 2);
  }
  SplitCommandLineFrom("");
  // The count is -1 here, so the same sum gives -1 + 2 = 1, room for entry 0 alone.
  EXPECT_EQ(ArgumentList.room, 1);
}

// The process's own arguments reach the split unchanged, whatever bytes they hold.
void ExpectRoundTrip(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  // The pointers borrow the strings of argv, which outlive this call. The cast only fits them to
  // the type of main's argv, and the null added below ends the array as it does there.
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  RecordProcessArguments(static_cast<int>(argv.size()), pointers.data());
  SplitCommandLine();
  // An empty argv fits the formula too: it makes an empty line, whose count is -1.
  ASSERT_EQ(ArgumentCount(), static_cast<std::int32_t>(argv.size()) - 1)
      << "command line: " << ProcessCommandLine();
  // Entry 0 is skipped because it holds the module's path, whatever argv[0] says.
  for (std::size_t i = 1; i < argv.size(); ++i) {
    EXPECT_EQ(std::string(ArgumentList.entries[i]), argv[i])
        << "argument " << i << " of command line: " << ProcessCommandLine();
  }
}

TEST_F(ArgumentsTest, ProcessArgumentsRoundTripThroughTheCommandLine) {
  // An argument with both kinds of quote fits into no single run, so the joined line has to build
  // it from adjoining runs of different kinds.
  const std::vector<std::vector<std::string>> argvs = {
      {"checker", "my tests/in 1.txt", "it's out.txt"},
      {"/usr/bin/my checker", "", "\"", "'", "\"\"", "''", "\"'\"'", "a\\\"b\\"},
      {"chk", "say \"hi\"", "'single'", "a\tb\nc\rd", "\x7f\x80\xff", " "},
      {"chk"},
      {},
  };
  for (const auto& argv : argvs) ExpectRoundTrip(argv);
}

TEST_F(ArgumentsTest, RandomArgumentsRoundTripThroughTheCommandLine) {
  // The fixed seed repeats the same arguments on each run with the same library, so a failure can
  // be reproduced.
  std::mt19937 random(20261222);
  // Half the bytes come from those that the splitting treats specially.
  const std::string special = "\"' \t\r\n\\\x01\x20\x7f\xff";
  // Zero is excluded because it would end an argument early and the comparison would fail for no
  // fault of the split.
  std::uniform_int_distribution<int> anyByte(1, 255);
  std::uniform_int_distribution<int> specialByte(0, static_cast<int>(special.size()) - 1);
  std::uniform_int_distribution<int> count(0, 10);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> argv(static_cast<std::size_t>(count(random)));
    for (std::string& argument : argv) {
      for (int n = length(random); n > 0; --n) {
        argument += random() % 2 == 0 ? special[static_cast<std::size_t>(specialByte(random))]
                                      : static_cast<char>(anyByte(random));
      }
    }
    ExpectRoundTrip(argv);
    // A failed ASSERT leaves only ExpectRoundTrip, not this loop. Without the check, one fault
    // could be reported for thousands of rounds.
    if (HasFailure()) break;
  }
}
}  // namespace
