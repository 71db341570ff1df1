// The Windows build gets its command line as one string, exactly as the caller wrote it, and
// splits it by the checker's own rules: blanks and control bytes separate; double and single
// quotes both group and are dropped; a doubled quote is dropped; backslashes are ordinary bytes;
// an unclosed quote takes in the rest of the line. Each line here is handed over byte for byte.
// Also the program's own path: how long it may be, and how it shows in the usage line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/wine_launch.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // the length 1
const std::string kWrongAnswerLine =
    WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000");

std::string UsageLine(const std::string& programPath, const char* umlaut = "\x84") {
  return "Kasutamine: " + programPath + " sisendfail v" + umlaut + "ljundfail\r\n";
}

// Runs the checker in the directory with the command line, whose first token is skipped.
CheckerOutcome RunInDirectory(const ScratchDirectory& directory, const std::string& commandLine) {
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  const CheckerOutcome outcome = RunWithCommandLine(CheckerBinary(), commandLine);
  std::filesystem::current_path(saved);
  return outcome;
}

struct Case {
  const char* what;
  std::string commandLine;
  // Files of the directory: the task "t", and answers holding 1 (a correct answer) or 1.5 (the
  // wrong one): so the verdict tells which file the line named.
  std::vector<std::string> correct;
  std::vector<std::string> wrong;
  std::string expectedOutput;
};

const Case cases[] = {
    {"the README's call with blanks and an apostrophe",
     R"(checker "my tests/in 1.txt" "it's out.txt")",
     {"it's out.txt"},
     {},
     "Korras\r\n"},
    {"an apostrophe in a bare name opens a quote: it's.txt is its.txt",
     "checker t it's.txt",
     {"it's.txt"},
     {"its.txt"},
     kWrongAnswerLine},
    {"an apostrophe inside double quotes is a byte of the name",
     R"(checker t "it's.txt")",
     {"it's.txt"},
     {"its.txt"},
     "Korras\r\n"},
    {"a doubled quote is dropped, even inside its own quotes",
     "checker t 'it''s.txt'",
     {"it's.txt"},
     {"its.txt"},
     kWrongAnswerLine},
    {"a doubled double quote is dropped", R"(checker t a""b)", {"ab"}, {}, "Korras\r\n"},
    {"single quotes group blanks", "checker 't' 'in put'", {"in put"}, {}, "Korras\r\n"},
    {"quoted parts join", R"(checker t a"b c"d)", {"ab cd"}, {}, "Korras\r\n"},
    {"a backslash does not escape a quote",
     R"(checker t sub\"x y")",
     {"sub/x y"},
     {},
     "Korras\r\n"},
    {"an unclosed quote takes in the rest of the line",
     R"(checker t "in put out)",
     {"in put out"},
     {"in put"},
     "Korras\r\n"},
    {"tabs separate", "checker\tt\tanswer", {"answer"}, {}, "Korras\r\n"},
};

TEST(WindowsCommandLineTest, EachLineNamesTheFilesItsRulesSay) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory directory;
    std::filesystem::create_directories(directory.PathOf("my tests"));
    std::filesystem::create_directories(directory.PathOf("sub"));
    directory.Write("t", kTask);
    directory.Write("my tests/in 1.txt", kTask);
    for (const std::string& name : c.correct) directory.Write(name, "1\n");
    for (const std::string& name : c.wrong) directory.Write(name, "1.5\n");
    const CheckerOutcome outcome = RunInDirectory(directory, c.commandLine);
    EXPECT_EQ(outcome.standardOutput, c.expectedOutput);
    EXPECT_EQ(outcome.exitStatus, 0);
  }
}

// An apostrophe in a bare program path opens a quote that swallows the whole line: the checker
// sees no argument at all. In double quotes the path is one token like any other.
TEST(WindowsCommandLineTest, AProgramPathWithAnApostropheMustBeInDoubleQuotes) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.PathOf("it's"));
  const std::string program = directory.PathOf("it's/checker.exe");
  std::filesystem::copy_file(CheckerBinary(), program);
  const std::string task = WindowsPathOf(directory.Write("task.txt", kTask));
  const std::string answer = WindowsPathOf(directory.Write("answer.txt", "1\n"));
  const std::string path = WindowsPathOf(program);

  const CheckerOutcome bare = RunWithCommandLine(program, path + " " + task + " " + answer);
  EXPECT_EQ(bare.standardOutput, UsageLine(path));
  EXPECT_EQ(bare.exitStatus, 1);

  const CheckerOutcome quoted =
      RunWithCommandLine(program, "\"" + path + "\" " + task + " " + answer);
  EXPECT_EQ(quoted.standardOutput, "Korras\r\n");
  EXPECT_EQ(quoted.exitStatus, 0);
}

// A Windows caller cannot start a program from a path over 259 characters: CreateProcessA
// refuses it (ERROR_FILE_NOT_FOUND), so the checker never runs. Wine starts it from a Unix shell
// all the same, and the usage line then shows the path cut to 255 bytes (ArgumentCountTest).
TEST(WindowsCommandLineTest, AProgramPathOver259CharactersCannotBeStartedByAWindowsCaller) {
  ScratchDirectory directory;
  std::filesystem::path folder = std::filesystem::canonical(directory.path());
  while (WindowsPathOf(folder.string()).size() < 260) folder /= std::string(100, 'd');
  std::filesystem::create_directories(folder);
  const std::string program = (folder / "checker.exe").string();
  std::filesystem::copy_file(CheckerBinary(), program);

  const CheckerOutcome outcome = RunWithCommandLine(program, "checker");
  EXPECT_EQ(outcome.standardOutput, "");
  EXPECT_EQ(outcome.exitStatus, 126);  // the launcher's: CreateProcessA failed
  EXPECT_NE(outcome.standardError.find(": error 2\r\n"), std::string::npos)
      << outcome.standardError;
}

// The usage line's bytes are the console's code page (the ä is 0x84) and the program's path is
// in the ANSI code page, 1252 (its ä is 0xE4). Wine's console turns what it writes to a terminal
// into UTF-8 from the console's code page, 437: the usage line's ä arrives as c3 a4, and the
// path's 0xE4 as that code page's Σ, ce a3.
TEST(WindowsCommandLineTest, TheUsageLineToAPipeAndOnATerminal) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.PathOf("v\xC3\xA4lja"));
  const std::string program = directory.PathOf("v\xC3\xA4lja/checker.exe");
  std::filesystem::copy_file(CheckerBinary(), program);
  const std::string folder = WindowsPathOf(directory.path());

  const CheckerOutcome piped = RunProgramWithArgv(program, {"checker"});
  EXPECT_EQ(piped.standardOutput, UsageLine(folder + "\\v\xE4lja\\checker.exe"));
  EXPECT_EQ(piped.exitStatus, 1);

  const CheckerOutcome onTerminal = RunProgramOnTerminal(program, {"checker"});
  EXPECT_EQ(TextOnTerminal(onTerminal.standardOutput),
            UsageLine(folder + "\\v\xCE\xA3lja\\checker.exe", "\xC3\xA4"));
  EXPECT_EQ(onTerminal.exitStatus, 1);
}

}  // namespace
