// A Unicode caller's command line: the Windows build reads its arguments as ANSI bytes, which the
// system converts from the 16-bit line the process was started with, putting a look-alike ("l"
// for "ł", a straight quote or slash for a full-width or a division one) where the code page
// lacks a character. A name that is not the one the caller gave is never opened or created: the
// run ends with 123, an invalid name, whatever file the look-alike would have named; the judging
// programs report it as the judging system's failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"
#include "support/wine_launch.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // the length 1

struct Case {
  const char* name;
  std::string commandLine;     // UTF-8; run in a directory with the task t, the correct answer
                               // Pawel.out and sub/Pawel.out, and the wrong answer Paweł.out
  std::string expectedOutput;  // empty: the run ends with 123
};

const Case cases[] = {
    {"a name the code page can hold is opened", "checker t Pawel.out", "Korras\r\n"},
    {"a letter the code page lacks is not replaced by its look-alike", "checker t Pawe\u0142.out",
     ""},
    {"the task's name likewise", "checker \u0142 Pawel.out", ""},
    {"full-width quotes are not quotes", "checker \uFF02t\uFF02 Pawel.out", ""},
    {"a division slash is no folder separator", "checker t sub\u2215Pawel.out", ""},
    {"a full-width backslash is no folder separator", "checker t sub\uFF3CPawel.out", ""},
    {"the program's name as typed is no file name", "\u0141ukasz\\checker.exe t Pawel.out",
     "Korras\r\n"},
};

class WideCommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(WideCommandLineTest, OpensTheNamedFileOrEndsWith123) {
  const Case& c = GetParam();
  ScratchDirectory directory;
  directory.Write("t", kTask);
  directory.Write("Pawel.out", "1\n");
  directory.Write("Pawe\u0142.out", "1.5\n");
  directory.Write("\u0142", kTask);
  std::filesystem::create_directory(directory.PathOf("sub"));
  directory.Write("sub/Pawel.out", "1\n");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  const CheckerOutcome outcome = RunWithWideCommandLine(CheckerBinary(), c.commandLine);
  std::filesystem::current_path(saved);
  if (c.expectedOutput.empty()) {
    EXPECT_EQ(outcome.standardOutput.substr(0, 21), "Runtime error 123 at ")
        << outcome.standardOutput;
    EXPECT_EQ(outcome.exitStatus, 123);
  } else {
    EXPECT_EQ(outcome.standardOutput, c.expectedOutput);
    EXPECT_EQ(outcome.exitStatus, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, WideCommandLineTest, testing::ValuesIn(cases), NameOfCase());

// The judging programs: a name that is not the one given is the judging system's failure, before
// any file is opened or created; nothing is written into the look-alike's file or folder.
TEST(WideCommandLineTest, TheJudgingProgramsRefuseALookAlikeAsTheJudgesFailure) {
  ScratchDirectory directory;
  directory.Write("t", kTask);
  directory.Write("Pawel.out", "1\n");
  directory.Write("Pawe\u0142.out", "1\n");
  directory.Write("Pawel.res", "keep\n");
  std::filesystem::create_directory(directory.PathOf("fb-Lukasz"));
  std::filesystem::create_directory(directory.PathOf("fb-\u0141ukasz"));
  const std::string notGiven =
      "a file name is not the one given: the code page lacks a character of it: run-time error "
      "123\n";
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  const CheckerOutcome cms =
      RunWithWideCommandLine(Adapter("cms"), "checker-cms t - Pawe\u0142.out");
  const CheckerOutcome testlib =
      RunWithWideCommandLine(Adapter("testlib"), "checker-testlib t Pawe\u0142.out -");
  const CheckerOutcome result =
      RunWithWideCommandLine(Adapter("testlib"), "checker-testlib t Pawel.out - Pawe\u0142.res");
  const CheckerOutcome kattis =
      RunWithWideCommandLine(Adapter("kattis"), "checker-kattis t - fb-\u0141ukasz", "1\n");
  std::filesystem::current_path(saved);

  EXPECT_EQ(cms.exitStatus, 1);
  EXPECT_EQ(cms.standardOutput, "");
  EXPECT_EQ(cms.standardError, notGiven);
  EXPECT_EQ(testlib.exitStatus, 3);
  // testlib's own line ends, as its text-mode writes end them.
  const std::string failLine =
      "FAIL " + notGiven.substr(0, notGiven.size() - 1) + TextModeLineEnd();
  EXPECT_EQ(testlib.standardError, failLine);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.standardError,
            "FAIL the result file could not be written: run-time error 123" + TextModeLineEnd());
  EXPECT_EQ(ContentsOf(directory.PathOf("Pawel.res")), "keep\n");
  EXPECT_EQ(kattis.exitStatus, 1);
  EXPECT_EQ(kattis.standardError,
            "the feedback directory's name is not the one given: the code page lacks a character "
            "of it\n");
  EXPECT_FALSE(std::filesystem::exists(directory.PathOf("fb-Lukasz/judgemessage.txt")));
  EXPECT_FALSE(std::filesystem::exists(directory.PathOf("fb-\u0141ukasz/judgemessage.txt")));
}

}  // namespace
