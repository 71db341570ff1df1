// checker-validate run as Kattis and DOMjudge run an input validator (the task file on standard
// input, the finding on standard output and 42 or 43) and as the jury runs it by hand on a test
// set (files as arguments, the statement's bounds, the answer files).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"

namespace {

// Runs the validator as a process and holds its exit status and the exact text of its streams to
// expected values. Two tables feed parameterised tests, one for reading and conditioning and one
// for the statement's bounds, and a third table, read from a text file, brings tasks close to the
// 0.1% limit. Its rows also close the circle: the answer that the validator prints is handed to
// the checker, which has to accept it. The remaining tests cover files as arguments, misused
// options, answer files and broken streams. Throughout, 42 means a valid task, 43 an invalid one,
// and 1 that the validator could not do its work.
struct Case {
  const char* name;
  bool lenient;
  const char* task;
  int status;
  // All of standard output, its line end included, so a change of wording in the validator has to
  // be made here too.
  const char* finding;
};

const Case cases[] = {
    {"well formed", false, "0 0\n3 0\n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"chord one unit short", false, "-3 0\n3 0\n0 0 1\n", 42,
     "valid: the checker's length 1.9999999999999998, the true length 2.0\n"},
    {"large and well conditioned", false, "-1e8 0\n1e8 0\n0 0 5e7\n", 42,
     "valid: the checker's length 100000000.0, the true length 100000000.0\n"},
    {"tangent line", false, "-1 1\n1 1\n0 0 1\n", 42,
     "valid: the checker's length 0.0, the true length 0.0\n"},
    {"just within a thousandth", false, "-3000000 0.8618\n3000000 0.8618\n0 0 1\n", 42,
     "valid: the checker's length 1.0155051589633786, the true length 1.0144964465191586\n"},
    {"just beyond a thousandth", false, "-3000000 0.8612\n3000000 0.8612\n0 0 1\n", 43,
     "invalid: the checker's length 1.0155051589633786, the true length 1.0165324589013378: more "
     "than 0.1% apart, correct answers would be misjudged\n"},
    // No absolute allowance: a tiny task is judged as a large one.
    {"tiny segment", false, "0 0\n1e-200 0\n0 0 1\n", 43,
     "invalid: the checker's length 0.0, the true length 1e-200: more than 0.1% apart, correct "
     "answers would be misjudged\n"},
    {"tiny circle on a short segment", false, "-1e-2 0\n1e-2 0\n0 0 1e-10\n", 43,
     "invalid: the checker's length 2.3278056815531232e-10, the true length 2e-10: more than 0.1% "
     "apart, correct answers would be misjudged\n"},
    {"long segment through a small circle", false, "-1e8 0\n1e8 0\n0 0 1\n", 43,
     "invalid: the checker's length 0.0, the true length 2.0: more than 0.1% apart, correct "
     "answers would be misjudged\n"},
    {"checker's length beyond the diameter", false,
     "333118225 751912389\n782372394 -172110017\n725692114 -55530467 1\n", 43,
     "invalid: the checker's length 14.020930000583343, the true length 1.9758179341709012: more "
     "than 0.1% apart, correct answers would be misjudged\n"},
    {"nearly tangent", false, "-1000 0.9999999961688132\n1000 0.9999999961688132\n0 0 1\n", 43,
     "invalid: the checker's length 0.00017530996931913734, the true length "
     "0.00017506997012401736: more than 0.1% apart, correct answers would be misjudged\n"},
    {"negative radius", false, "-3 0\n3 0\n0 0 -1\n", 43,
     "invalid: the radius is negative, so the disc is empty; the checker's length "
     "1.9999999999999998, the true length 0.0\n"},
    {"number beyond the double range", false, "0 0\n3 0\n0 0 1e400\n", 43,
     "invalid: number 7 (the radius) is beyond the range of a double: run-time error 205\n"},
    {"number beyond the extended range", false, "0 0\n3 0\n0 0 1e5000\n", 43,
     "invalid: number 7 (the radius) is beyond the range of a double: run-time error 205\n"},
    {"computation beyond the double range", false, "-1e80 0\n1e80 0\n0 0 1e80\n", 43,
     "invalid: the checker's computation fails: run-time error 205\n"},
    {"a huge circle through the origin", false, "-1e-9 1e-9\n1e-9 1e-9\n1e300 0 1e300\n", 43,
     "invalid: the checker's computation fails: run-time error 205\n"},

    // The changes that problemtools makes to a test file to see the validator refuse it: the
    // checker reads each of them.
    {"a space added after a space", false, "0  0\n3 0\n0 0 1\n", 43,
     "invalid: line 1, column 3: expected a number, found a space\n"},
    {"a space added after a line end", false, "0 0\n 3 0\n0 0 1\n", 43,
     "invalid: line 2, column 1: expected a number, found a space\n"},
    {"a space at the end of a line", false, "0 0 \n3 0\n0 0 1\n", 43,
     "invalid: line 1, column 4: expected a line end (LF), found a space\n"},
    {"a line end added", false, "0 0\n\n3 0\n0 0 1\n", 43,
     "invalid: line 2, column 1: expected a number, found a line end (LF)\n"},
    {"leading zeros", false, "0 0\n00000000003 0\n0 0 1\n", 43,
     "invalid: line 2, column 2: expected a point, an exponent or the end of the number after a "
     "leading 0, found \"0000000003\"\n"},
    {"junk after the data", false, "0 0\n3 0\n0 0 1\nx*y", 43,
     "invalid: line 4, column 1: expected the end of the file, found \"x*y\"\n"},
    {"crlf line ends", false, "0 0\r\n3 0\r\n0 0 1\r\n", 43,
     "invalid: line 1, column 4: expected a line end (LF), found a CR\n"},
    {"numbers split over lines", false, "0\n0\n3 0\n0 0 1\n", 43,
     "invalid: line 1, column 2: expected a space, found a line end (LF)\n"},
    {"the radius missing", false, "0 0\n3 0\n0 0\n", 43,
     "invalid: line 3, column 4: expected a space, found a line end (LF)\n"},
    {"a plus sign", false, "0 0\n+3 0\n0 0 1\n", 43,
     "invalid: line 2, column 1: expected a number, found \"+3\"\n"},
    {"no final line end", false, "0 0\n3 0\n0 0 1", 43,
     "invalid: line 3, column 6: expected a line end (LF), found the end of the file\n"},
    {"a comma", false, "0,5 0\n3 0\n0 0 1\n", 43,
     "invalid: line 1, column 2: expected a space, found \",5\"\n"},
    {"empty file", false, "", 43,
     "invalid: line 1, column 1: expected a number, found the end of the file\n"},

    // The same with --lenient: whatever the checker reads is taken.
    {"lenient: spaces added", true, "0  0\n 3 0 \n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: a line end added", true, "0 0\n\n3 0\n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: leading zeros", true, "0 0\n00000000003 0\n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: junk after the data", true, "0 0\n3 0\n0 0 1\nx*y", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: crlf line ends", true, "0 0\r\n3 0\r\n0 0 1\r\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: numbers split over lines", true, "0\n0\n3 0\n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: the radius missing after a line end", true, "0 0\n3 0\n0 0\n", 43,
     "invalid: number 7 (the radius) is malformed or missing: run-time error 106\n"},
    {"lenient: a plus sign", true, "0 0\n+3 0\n0 0 1\n", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: no final line end", true, "0 0\n3 0\n0 0 1", 42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient: the radius missing at the end", true, "0 0\n3 0\n0 0", 43,
     "invalid: number 7 (the radius) is malformed or missing: run-time error 106\n"},
    {"lenient: all seven on one line", true, "0 0 3 0 0 0 1\n", 43,
     "invalid: number 3 (the x of the second end point) is malformed or missing: run-time error "
     "106\n"},
    {"lenient: a comma", true, "0,5 0\n3 0\n0 0 1\n", 43,
     "invalid: number 1 (the x of the first end point) is malformed or missing: run-time error "
     "106\n"},
    {"lenient: empty file", true, "", 43,
     "invalid: number 1 (the x of the first end point) is malformed or missing: run-time error "
     "106\n"},
};

// Empty, since the task goes in by standard input and no file is needed; TEST_P still wants a
// class that carries the parameter. Case is this file's own: the anonymous namespace keeps it
// apart from the struct of that name in validator_picture_test.cpp.
class ValidatorTest : public testing::TestWithParam<Case> {};

// Standard error has to stay empty for invalid tasks as well, because without --answer the finding
// belongs on standard output.
TEST_P(ValidatorTest, TellsWhetherTheCheckerJudgesTheTaskRight) {
  const Case& c = GetParam();
  std::vector<std::string> argv = {"checker-validate"};
  // Lenient reading takes numbers split over lines, but not all seven on one: of "0 0 3 0 0 0 1"
  // the first two are read and the rest of the line is passed over, so number 3 is reported as
  // missing.
  if (c.lenient) argv.push_back("--lenient");
  const CheckerOutcome run = RunProgramWithArgv(Validator(), argv, c.task);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, c.finding);
  EXPECT_EQ(run.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(TaskFiles, ValidatorTest, testing::ValuesIn(cases), NameOfCase());

// The border table of validator_border_model.py: tasks near the 0.1% border at every scale, and
// beyond the scales of the checker, with their findings and answers from exact arithmetic.
struct BorderCase {
  // In the strict layout of three lines, ready for standard input.
  std::string task;
  bool valid;
  std::string checkerLength;  // "fails" for run-time error 205
  std::string answer;         // "beyond" past the largest double
  // Used in the trace alone, to find the row again when a check fails.
  std::string tag;
};

// Each line of the table holds eleven fields parted by blanks: the seven numbers, the finding, the
// checker's length, the answer and the tag. A table that cannot be opened gives an empty vector
// and no error, so the caller has to check the size.
std::vector<BorderCase> BorderCases() {
  std::ifstream table(std::string(SOURCE_DIR) + "/tests/e2e/validator_border_cases.txt");
  std::vector<BorderCase> cases;
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    // Kept as text, so that the digits reach the validator as the table writes them, with no
    // rounding on the way.
    std::string numbers[7], finding;
    BorderCase c;
    for (std::string& number : numbers) fields >> number;
    fields >> finding >> c.checkerLength >> c.answer >> c.tag;
    // The strict reading wants exactly one space or LF between numbers: 0 0 3 0 0 0 1 in the table
    // becomes "0 0\n3 0\n0 0 1\n".
    c.task = numbers[0] + " " + numbers[1] + "\n" + numbers[2] + " " + numbers[3] + "\n" +
             numbers[4] + " " + numbers[5] + " " + numbers[6] + "\n";
    c.valid = finding == "valid";
    cases.push_back(c);
  }
  return cases;
}

// Up to three runs a row: the plain validator, the validator with --answer, and for valid tasks
// the checker on that answer. The later runs are judged against the output of the earlier ones.
TEST(ValidatorBorder, FindingsAndAnswersFromExactArithmetic) {
  const std::vector<BorderCase> cases = BorderCases();
  // With an empty or shortened table the loop below would pass without testing much, so a minimum
  // is demanded before it starts.
  ASSERT_GT(cases.size(), 80u);
  int valid = 0;
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.tag + ": " + c.task);
    const CheckerOutcome run = RunProgramWithArgv(Validator(), {"checker-validate"}, c.task);
    EXPECT_EQ(run.exitStatus, c.valid ? 42 : 43);
    // When the computation fails there is no checker's length to show, so the finding names
    // neither length. The row's answer is still checked below.
    if (c.checkerLength == "fails") {
      EXPECT_EQ(run.standardOutput,
                "invalid: the checker's computation fails: run-time error 205\n");
    } else {
      // Both findings share this part, and the numbers are compared as text, so the validator has
      // to print the very digits of the table.
      const std::string lengths =
          "the checker's length " + c.checkerLength + ", the true length " + c.answer;
      EXPECT_EQ(run.standardOutput,
                c.valid ? "valid: " + lengths + "\n"
                        : "invalid: " + lengths +
                              ": more than 0.1% apart, correct answers would be misjudged\n");
    }
    // The answer on standard output and the finding on standard error.
    const CheckerOutcome answer =
        RunProgramWithArgv(Validator(), {"checker-validate", "--answer"}, c.task);
    EXPECT_EQ(answer.exitStatus, c.valid ? 42 : 43);
    // A true length past the largest double cannot be written as an answer: standard output then
    // stays empty, without even a line end.
    EXPECT_EQ(answer.standardOutput, c.answer == "beyond" ? "" : c.answer + "\n");
    // With --answer the finding moves to standard error unchanged, so the plain run's output is
    // what to expect there.
    EXPECT_EQ(answer.standardError, run.standardOutput);
    // On an invalid task the checker's own length is wrong or absent, so its verdict on the true
    // answer would prove nothing.
    if (!c.valid) continue;
    // The checker itself judges the answer correct.
    ++valid;
    ScratchDirectory scratch;
    const CheckerOutcome verdict = RunChecker(
        {scratch.Write("task.in", c.task), scratch.Write("task.ans", answer.standardOutput)});
    // The checker exits with 0 for a wrong answer too, so it is the text below that shows the
    // answer was accepted.
    EXPECT_EQ(verdict.exitStatus, 0);
    EXPECT_EQ(verdict.standardOutput, "Korras\r\n");
  }
  // Guards the checker's part of the test: a table with few valid rows would skip it nearly every
  // time.
  EXPECT_GT(valid, 30);
}

// Files as arguments: one finding line a file, after its name; 42 only when all are valid.
TEST(ValidatorFiles, OneLineAFileAndTheWorstStatus) {
  // The two files hold the same task and differ in their line ends alone, so the strict and the
  // lenient run disagree on the second file only.
  ScratchDirectory scratch;
  const std::string good = scratch.Write("1.in", "0 0\n3 0\n0 0 1\n");
  const std::string crlf = scratch.Write("2.in", "0 0\r\n3 0\r\n0 0 1\r\n");
  const CheckerOutcome both = RunProgramWithArgv(Validator(), {"checker-validate", good, crlf});
  // One invalid file is enough for 43, though the first is valid; the lines follow the order of
  // the arguments.
  EXPECT_EQ(both.exitStatus, 43);
  EXPECT_EQ(both.standardOutput,
            good + ": valid: the checker's length 1.0, the true length 1.0\n" + crlf +
                ": invalid: line 1, column 4: expected a line end (LF), found a CR\n");
  EXPECT_EQ(both.standardError, "");
  // The option stands between the files and still counts for the one after it, whose CRLF line
  // ends are now accepted.
  const CheckerOutcome lenient =
      RunProgramWithArgv(Validator(), {"checker-validate", good, "--lenient", crlf});
  EXPECT_EQ(lenient.exitStatus, 42);
  // A directory cannot be read: the validator fails, after the other files' findings.
  const CheckerOutcome folder =
      RunProgramWithArgv(Validator(), {"checker-validate", good, scratch.path()});
  // The failure outweighs the 42 that the first file earns.
  EXPECT_EQ(folder.exitStatus, 1);
  // Only the start is compared: the valid file's line comes first, and the wording for the folder
  // is left open.
  EXPECT_EQ(folder.standardOutput.substr(0, good.size()), good);
}

// A judging system's flags for other validators: named on standard error, and the finding
// stands. After --, every argument is a file.
TEST(ValidatorFiles, IgnoredArgumentsAreNamed) {
  // The validator cannot know that --max-n takes a value, so 1000 is reported as an argument of
  // its own. No file is left among the arguments, and the task is therefore read from standard
  // input.
  const CheckerOutcome run = RunProgramWithArgv(
      Validator(), {"checker-validate", "--max-n", "1000", "float_tolerance"}, "0 0\n3 0\n0 0 1\n");
  EXPECT_EQ(run.exitStatus, 42);
  EXPECT_EQ(run.standardOutput, "valid: the checker's length 1.0, the true length 1.0\n");
  EXPECT_EQ(run.standardError,
            "checker-validate: ignores an argument that it does not know: --max-n\n"
            "checker-validate: ignores an argument that names no file: 1000\n"
            "checker-validate: ignores an argument that names no file: float_tolerance\n");
  // Here --lenient is a file name. The test relies on there being no such file in the working
  // directory; status 1 also shows that the valid task on standard input was not judged in its
  // place.
  const CheckerOutcome dashes =
      RunProgramWithArgv(Validator(), {"checker-validate", "--", "--lenient"}, "0 0\n3 0\n0 0 1\n");
  EXPECT_EQ(dashes.exitStatus, 1);
  EXPECT_EQ(dashes.standardOutput,
            "--lenient: the task file could not be read: run-time error 2\n");
}

struct BoundsCase {
  const char* name;
  // One element for each argument, so an option and its two bounds take three.
  std::vector<std::string> flags;
  const char* task;
  int status;
  const char* finding;
};

// Bounds include their ends: -1000 and 1000 pass between -1000 and 1000. --coordinates leaves the
// radius alone, so 5 passes beside -1 to 1. Strict --integers goes by the spelling and refuses 3e0
// and 1.0; with --lenient it goes by the value, takes both and still refuses 0.5. The last task is
// one that the first table finds ill-conditioned, yet the finding names the bounds, which shows
// that they are checked first. The finding repeats the number as the file writes it.
const BoundsCase boundsCases[] = {
    {"coordinates within",
     {"--coordinates", "-1000", "1000"},
     "-1000 0\n3 1000\n0 0 1\n",
     42,
     "valid: the checker's length 0.0, the true length 0.0\n"},
    {"a coordinate outside",
     {"--coordinates", "-1000", "1000"},
     "0 0\n3 0\n0 1000.5 1\n",
     43,
     "invalid: number 6 (the y of the centre) is 1000.5, outside the bounds -1000.0 to 1000.0\n"},
    {"the radius outside",
     {"--radius", "1", "10"},
     "0 0\n3 0\n0 0 0.5\n",
     43,
     "invalid: number 7 (the radius) is 0.5, outside the bounds 1.0 to 10.0\n"},
    {"coordinates bound the radius not",
     {"--coordinates", "-1", "1"},
     "0 0\n1 0\n0 0 5\n",
     42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"integers",
     {"--integers"},
     "-3 0\n3 0\n0 0 1\n",
     42,
     "valid: the checker's length 1.9999999999999998, the true length 2.0\n"},
    {"an exponent is no integer",
     {"--integers"},
     "0 0\n3e0 0\n0 0 1\n",
     43,
     "invalid: number 3 (the x of the second end point) is 3e0, not an integer\n"},
    {"a fraction is no integer",
     {"--integers"},
     "0 0\n3 0\n0 0 1.0\n",
     43,
     "invalid: number 7 (the radius) is 1.0, not an integer\n"},
    {"lenient integers by value",
     {"--integers", "--lenient"},
     "0 0\n3e0 0\n0 0 1.0\n",
     42,
     "valid: the checker's length 1.0, the true length 1.0\n"},
    {"lenient integers by value outside",
     {"--integers", "--lenient"},
     "0 0\n3 0\n0 0.5 1\n",
     43,
     "invalid: number 6 (the y of the centre) is 0.5, not an integer\n"},
    {"the bounds before the conditioning",
     {"--radius", "0", "0.5"},
     "-1e8 0\n1e8 0\n0 0 1\n",
     43,
     "invalid: number 7 (the radius) is 1, outside the bounds 0.0 to 0.5\n"},
};

class ValidatorBoundsTest : public testing::TestWithParam<BoundsCase> {};

// The flags follow the program's name in the row's order, and the task comes by standard input, so
// one row differs from the next in nothing but its own fields.
TEST_P(ValidatorBoundsTest, HoldsTheTaskToTheStatement) {
  const BoundsCase& c = GetParam();
  std::vector<std::string> argv = {"checker-validate"};
  argv.insert(argv.end(), c.flags.begin(), c.flags.end());
  const CheckerOutcome run = RunProgramWithArgv(Validator(), argv, c.task);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, c.finding);
  EXPECT_EQ(run.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(Flags, ValidatorBoundsTest, testing::ValuesIn(boundsCases), NameOfCase());

// A known option without what it needs ends the run before anything is read.
TEST(ValidatorOptions, MisusedOptionsAreRefused) {
  // In turn: an upper bound missing, a bound that is no number, bounds in the wrong order, and the
  // picture's name empty in both spellings or absent.
  const std::vector<std::vector<std::string>> misuses = {
      {"checker-validate", "--coordinates", "1"},
      {"checker-validate", "--coordinates", "1", "x"},
      {"checker-validate", "--radius", "2", "1"},
      {"checker-validate", "--svg", ""},
      {"checker-validate", "--svg="},
      {"checker-validate", "--svg"},
  };
  for (const std::vector<std::string>& argv : misuses) {
    const CheckerOutcome run = RunProgramWithArgv(Validator(), argv, "0 0\n3 0\n0 0 1\n");
    EXPECT_EQ(run.exitStatus, 1) << argv[1];
    // The task given is valid, so any finding here would mean that the run went on past the bad
    // option.
    EXPECT_EQ(run.standardOutput, "") << argv[1];
    // Only the program's prefix is looked for, which leaves the wording of each message free to
    // change.
    EXPECT_NE(run.standardError.find("checker-validate: "), std::string::npos) << argv[1];
  }
}

// --answer with files: NAME.ans beside NAME.in, never over an existing one without --force.
TEST(ValidatorAnswer, WritesAnswerFilesBesideTheTasks) {
  ScratchDirectory scratch;
  // The three files differ in kind: a valid task, one that the checker misjudges and one without
  // its last line.
  const std::string task = scratch.Write("1.in", "-3 0\n3 0\n0 0 1\n");
  const std::string other = scratch.Write("2.txt", "-1e8 0\n1e8 0\n0 0 1\n");
  const std::string malformed = scratch.Write("3.in", "0 0\n3 0\n");
  const CheckerOutcome run =
      RunProgramWithArgv(Validator(), {"checker-validate", "--answer", task, other, malformed});
  // The valid first file does not lift the status, which the two invalid ones decide.
  EXPECT_EQ(run.exitStatus, 43);
  EXPECT_EQ(ContentsOf(scratch.PathOf("1.ans")), "2.0\n");
  // The name does not end in .in, so .ans is added to the whole of it. The answer is the true
  // length 2.0, although the checker computes 0.0 for this task and the finding is invalid.
  EXPECT_EQ(ContentsOf(scratch.PathOf("2.txt.ans")), "2.0\n");
  EXPECT_EQ(ContentsOf(scratch.PathOf("3.ans")), "");
  EXPECT_EQ(run.standardError, "");

  // Other bytes than the answer "2.0\n", so that a file written over could be told from one that
  // was kept.
  scratch.Write("1.ans", "kept\n");
  const CheckerOutcome again =
      RunProgramWithArgv(Validator(), {"checker-validate", "--answer", task});
  // The task is valid, but its answer was not written, so the run ends with 1 and not 42.
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(ContentsOf(scratch.PathOf("1.ans")), "kept\n");
  EXPECT_EQ(again.standardError,
            scratch.PathOf("1.ans") + ": exists, and is kept (--force writes over it)\n");
  const CheckerOutcome forced =
      RunProgramWithArgv(Validator(), {"checker-validate", "--answer", "--force", task});
  EXPECT_EQ(forced.exitStatus, 42);
  EXPECT_EQ(ContentsOf(scratch.PathOf("1.ans")), "2.0\n");
}

// The circle of radius 1e300 through the origin, crossed there by a segment 2e-9 long: the
// checker's computation fails, and the true length, 1e-9 less about 5e-319, is the answer.
TEST(ValidatorAnswer, ATaskThatTheCheckerCannotJudgeStillHasItsAnswer) {
  // Near the origin so large a circle has an edge that is almost the line x = 0, with the inside
  // at x above 0. The segment runs from x = -1e-9 to 1e-9, so half of its length is inside, and
  // the tiny loss from the curve vanishes when the result is rounded to a double.
  const CheckerOutcome run = RunProgramWithArgv(Validator(), {"checker-validate", "--answer"},
                                                "-1e-9 1e-9\n1e-9 1e-9\n1e300 0 1e300\n");
  // Having an answer does not make the task valid: the status stays 43, and the reason goes to
  // standard error because standard output holds the answer.
  EXPECT_EQ(run.exitStatus, 43);
  EXPECT_EQ(run.standardOutput, "1e-09\n");
  EXPECT_EQ(run.standardError, "invalid: the checker's computation fails: run-time error 205\n");
}

// A finding that cannot be written leaves the jury with nothing: the validator fails.
TEST(Validator, FindingThatCannotBeWritten) {
  // Descriptor 1, standard output, is closed. This task would otherwise end with 43, so a status
  // of 1 cannot be mistaken for the finding.
  const CheckerOutcome run =
      RunProgramWithStreamClosed(Validator(), {"checker-validate"}, 1, "-1e8 0\n1e8 0\n0 0 1\n");
  EXPECT_EQ(run.exitStatus, 1);
}

// A task file that cannot be read is no finding about the task: the validator fails.
TEST(Validator, TaskFileThatCannotBeRead) {
  const CheckerOutcome run = RunProgramWithStreamClosed(Validator(), {"checker-validate"}, 0);
  EXPECT_EQ(run.exitStatus, 1);
  // The message takes the finding's place on standard output, and the status alone tells the two
  // apart.
  EXPECT_EQ(run.standardOutput, "the task file could not be read: run-time error " +
                                    std::to_string(ClosedStandardInputError()) + "\n");
  EXPECT_EQ(run.standardError, "");
}

}  // namespace
