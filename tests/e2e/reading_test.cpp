// Whole runs on task and answer files that test the reading rules: blanks, line ends, numbers read
// whole up to 4096 bytes, numbers that leave the range, files that cannot be opened, and names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

// The segment from 0 0 to 3 0 leaves the circle of radius 1 around 0 0 after a length of 1, so the
// answer "1" is right without rounding. A row that uses this task therefore turns on how its
// answer is read.
const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1
// The expected length as the wrong-answer line prints it, handed to WrongAnswerLine after the
// contestant's value. The leading blank and the three exponent digits count, since the output is
// compared byte for byte.
const std::string kOne = " 1.000000000000000E+000";

struct Case {
  const char* name;
  std::string task;
  std::string answer;
  std::string expectedOutput;
};

// GoogleTest finds this overload through the namespace of Case, so it must stay beside the type.
// Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* stream) {
  *stream << c.name;
}

// Several rows put the deciding byte just past a boundary. "0 0" and 252 blanks make 255 bytes, so
// the CR is byte 256 and its LF byte 257. "1." and 253 zeros also make 255, so a number cut there
// would read 1 instead of 1e5. In the row with the long task number, losing the 3 after 255 zeros
// would move the segment's start from -3, and the length would no longer be 2. 4095 zeros and a 1
// reach the limit of 4096 exactly.
const Case verdicts[] = {
    {"mixed line ends", "0 0\r\n3 0\r0 0 1\n", "1\r\n", "Korras\r\n"},
    {"blank lines and tabs between the task's numbers", "\n\t0\n\n 0\r\n3\t0\n\n0\n0\n1", "1",
     "Korras\r\n"},
    {"the rest of a task line is ignored", "0 0 junk\n3 0 ; more\n0 0 1 cm\n", "1 cm\n",
     "Korras\r\n"},
    {"a line end split from its CR by a full block",
     "0 0" + std::string(252, ' ') + "\r\n3 0\n0 0 1\n", "1\n", "Korras\r\n"},
    {"300 digits are read whole", kUnitCircleTask, "1" + std::string(299, '0') + "\n",
     WrongAnswerLine(" 1.000000000000000E+299", kOne)},
    {"a digit past the 255th byte counts", kUnitCircleTask, std::string(255, '0') + "1\n",
     "Korras\r\n"},
    {"an exponent past the 255th byte counts", "0 0\n300000 0\n0 0 100000\n",
     "1." + std::string(253, '0') + "e5\n", "Korras\r\n"},
    {"a long task number does not shift the later ones",
     "-" + std::string(255, '0') + "3 0\n3 0\n0 0 1\n", "2\n", "Korras\r\n"},
    {"4096 bytes are read whole", kUnitCircleTask, std::string(4095, '0') + "1\n", "Korras\r\n"},
    {"an answer on a later line", kUnitCircleTask, "\r\n\r\n\t 1.00\r\n", "Korras\r\n"},
    {"an exponent with leading zeros", kUnitCircleTask, "100000e-0000000000000000005\n",
     "Korras\r\n"},
    {"a tiny answer underflows to zero", kUnitCircleTask, "1e-400\n",
     WrongAnswerLine(" 0.000000000000000E+000", kOne)},
};

class ReadingVerdictTest : public testing::TestWithParam<Case> {};

TEST_P(ReadingVerdictTest, WritesTheVerdict) {
  const Case& c = GetParam();
  ScratchDirectory directory;
  const CheckerOutcome outcome =
      RunChecker({directory.Write("task.txt", c.task), directory.Write("answer.txt", c.answer)});
  EXPECT_EQ(outcome.standardOutput, c.expectedOutput);
  // A wrong answer also exits with 0, so the two verdicts differ in the output alone.
  EXPECT_EQ(outcome.exitStatus, 0);
}

// No name generator is given, so the tests are numbered by their place in the array, and a row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Runs, ReadingVerdictTest, testing::ValuesIn(verdicts));

struct FailureCase {
  const char* name;
  std::string task;
  std::string answer;
  // Expected twice: in the first line of the output and as the exit status.
  int errorNumber;
};

void PrintTo(const FailureCase& c, std::ostream* stream) {
  *stream << c.name;
}

// 106 marks text that is not accepted as a number, 205 a value out of range. 4294967296 is 2^32:
// an exponent wrapped to 32 bits would become 0 and turn the answer into a correct 1. In 2e4932
// the power alone still fits the extended range, and the product does not. 4097 ones give 106, not
// 205, so the length limit decides before the range does. The byte-order mark is a literal of its
// own because a hex escape would take in a digit that follows it.
const FailureCase failures[] = {
    {"an end-of-file byte 0x1A is no blank", kUnitCircleTask, "\x1A", 106},
    {"a form feed before the number", kUnitCircleTask, "\f1\n", 106},
    {"a sign apart from its digits", kUnitCircleTask, "- 1\n", 106},
    {"a unit attached to the number", kUnitCircleTask, "1cm\n", 106},
    {"a lone full stop", kUnitCircleTask, ".\n", 106},
    {"an exponent letter without digits", kUnitCircleTask, "1e+\n", 106},
    {"a task file that ends after its second line end", "0 0\n3 0\n", "1\n", 106},
    {"a byte-order mark before the task's first number",
     "\xEF\xBB\xBF" + std::string(kUnitCircleTask), "1\n", 106},
    {"a byte-order mark before the answer", kUnitCircleTask, std::string("\xEF\xBB\xBF") + "1\n",
     106},
    {"a power of ten beyond the extended range", kUnitCircleTask, "1e5000\n", 205},
    {"a negative power of ten beyond the extended range", kUnitCircleTask, "1e-5000\n", 205},
    {"an exponent of more digits than an integer holds", kUnitCircleTask, "1e4294967296\n", 205},
    {"a product beyond the extended range", kUnitCircleTask, "2e4932\n", 205},
    {"401 digits are beyond the double range", kUnitCircleTask, "1" + std::string(400, '0'), 205},
    {"garbage past the 255th byte", kUnitCircleTask, "1." + std::string(253, '0') + "garbage\n",
     106},
    {"an answer of 4097 bytes", kUnitCircleTask, std::string(4097, '1') + "\n", 106},
    {"a task number of 4097 bytes", "0 0\n3 0\n0 0 " + std::string(4097, '1') + "\n", "1\n", 106},
};

class ReadingFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadingFailureTest, EndsWithTheErrorNumber) {
  const FailureCase& c = GetParam();
  ScratchDirectory directory;
  const CheckerOutcome outcome =
      RunChecker({directory.Write("task.txt", c.task), directory.Write("answer.txt", c.answer)});
  // The comparison stops at "0x", as the address after it is not fixed by the test.
  const std::string firstLine = "Runtime error " + std::to_string(c.errorNumber) + " at 0x";
  EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine);
  EXPECT_EQ(outcome.exitStatus, c.errorNumber);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReadingFailureTest, testing::ValuesIn(failures));

struct OpenCase {
  const char* name;
  const char* task;    // relative to the scratch directory
  const char* answer;  // relative to the scratch directory
  int errorNumber;
};

// 2 means that the last part of the path is missing, 3 that something before it is missing or is
// no directory, and 5 that the name is a directory.
const OpenCase openFailures[] = {
    {"a missing task file", "missing.txt", "answer.txt", 2},
    {"a missing task file, the answer missing too", "missing.txt", "missing-too.txt", 2},
    {"a missing directory on the task's path", "nowhere/task.txt", "answer.txt", 3},
    {"a file used as a directory", "task.txt/task.txt", "answer.txt", 3},
    {"a directory as the task file", "folder", "answer.txt", 5},
    {"a missing answer file", "task.txt", "missing.txt", 2},
    {"a directory as the answer file", "task.txt", "folder", 5},
};

TEST(ReadingOpenTest, AFileThatCannotBeOpenedEndsTheRunWithItsCode) {
  // One test runs all the rows, so each expectation adds the row's name to its message.
  for (const OpenCase& c : openFailures) {
    ScratchDirectory directory;
    directory.Write("task.txt", kUnitCircleTask);
    directory.Write("answer.txt", "1\n");
    std::filesystem::create_directory(directory.PathOf("folder"));
    const CheckerOutcome outcome =
        RunChecker({directory.PathOf(c.task), directory.PathOf(c.answer)});
    const std::string firstLine = "Runtime error " + std::to_string(c.errorNumber) + " at 0x";
    EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine) << c.name;
    EXPECT_EQ(outcome.exitStatus, c.errorNumber) << c.name;
  }
}

// On Linux a backslash is an ordinary byte in a file name, so these files are found only if the
// checker itself turns it into a separator. The answer's name mixes both kinds.
TEST(ReadingOpenTest, BackslashesInNamesSeparateDirectories) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.PathOf("data"));
  directory.Write("data/task.txt", kUnitCircleTask);
  directory.Write("data/answer.txt", "1\n");
  const CheckerOutcome outcome =
      RunChecker({directory.path() + "\\data\\task.txt", directory.path() + "/data\\answer.txt"});
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
}

TEST(ReadingOpenTest, PipesAndStandardInputAreRead) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  // Standard input, a pipe that the harness feeds, opened by a name of its own; where the platform
  // gives that name another meaning, it opens a device, which is refused.
  const CheckerOutcome piped = RunChecker({task, "/dev/stdin"}, "1\n");
  // The platform decides which result is right; the refusal carries the same 5 as a directory
  // does.
  if (DevStdinIsTheCheckersOwn()) {
    EXPECT_EQ(piped.standardOutput, "Korras\r\n");
    EXPECT_EQ(piped.exitStatus, 0);
  } else {
    EXPECT_EQ(piped.standardOutput.substr(0, 20), "Runtime error 5 at 0");
    EXPECT_EQ(piped.exitStatus, 5);
  }

  // The empty name stands for standard input.
  const CheckerOutcome unnamed =
      RunChecker({"", directory.Write("answer.txt", "1\n")}, kUnitCircleTask);
  // Here the task comes through the pipe and the answer from disk, the reverse of the run above,
  // so both files are covered as standard input.
  EXPECT_EQ(unnamed.standardOutput, "Korras\r\n");
  EXPECT_EQ(unnamed.exitStatus, 0);
}

}  // namespace
