// The faults fixed in this project, each by name, on the input that showed it: the real programs
// run on it, and their bytes and exit status are the fixed behaviour. Where a fault has a wider
// test of its own, that test is named beside its case here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/scratch_directory.h"

namespace {

const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";  // the length 1
const char* const kMissingTask = "0 5\n3 5\n0 0 1\n";     // the length 0: the segment misses

void ExpectReport(const CheckerOutcome& run, int errorNumber) {
  FailureReport report;
  EXPECT_TRUE(FailedWithReport(run, errorNumber, report));
  EXPECT_EQ(run.standardError, "");
}

class Regression : public testing::Test {
 protected:
  CheckerOutcome Check(const std::string& task, const std::string& answer) {
    return RunChecker({scratch_.Write("task.txt", task), scratch_.Write("answer.txt", answer)});
  }

  ScratchDirectory scratch_;
};

// The long number: a number is read whole up to 4,096 bytes, and one byte more is no number
// (reading_test.cpp holds the other lengths).
TEST_F(Regression, TheLongNumberIsReadWholeUpTo4096Bytes) {
  const CheckerOutcome whole = Check(kUnitCircleTask, std::string(4095, '0') + "1\n");
  EXPECT_EQ(whole.standardOutput, "Korras\r\n");
  EXPECT_EQ(whole.standardError, "");
  EXPECT_EQ(whole.exitStatus, 0);
  ExpectReport(Check(kUnitCircleTask, std::string(4097, '1') + "\n"), 106);
}

// The long name: a file name of more than 4,095 bytes ends the run with 206 before any file is
// opened, so that a missing task file does not hide it; a 300-byte absolute path opens
// (arguments_file_names_test.cpp holds the other lengths).
TEST_F(Regression, TheLongNameIs206BeforeAnyOpenAndA300BytePathOpens) {
  ExpectReport(RunChecker({scratch_.PathOf("missing.txt"), scratch_.PathOfLength(4096)}), 206);
  const std::string answer = scratch_.PathOfLength(300);
  ASSERT_EQ(answer.size(), 300u);
  ASSERT_EQ(answer.front(), '/');
  scratch_.Write(answer.substr(scratch_.path().size() + 1), "2\n");
  const CheckerOutcome run = RunChecker({scratch_.Write("task.txt", kUnitCircleTask), answer});
  EXPECT_EQ(run.standardOutput,
            WrongAnswerLine(" 2.000000000000000E+000", " 1.000000000000000E+000"));
  EXPECT_EQ(run.exitStatus, 0);
}

// SIGXFSZ: a judging system's file-size limit under the judge message refuses the write, and the
// run ends as the judging system's failure, not by the signal (hostile_environment_test.cpp holds
// every adapter's protocol file and the checker's own output).
TEST_F(Regression, AFileSizeLimitIsTheJudgesFailureNotASignalDeath) {
  const std::string feedback = scratch_.PathOf("feedback");
  std::filesystem::create_directory(feedback);
  const CheckerOutcome run = RunProgramWithFileSizeLimit(
      Adapter("kattis"),
      {"checker-kattis", scratch_.Write("task.txt", kUnitCircleTask), "-", feedback}, 10, "1.5\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "the judge message could not be written: run-time error 101\n");
  EXPECT_EQ(ContentsOf(feedback + "/judgemessage.txt"), "Vale vastu");
}

// The blocked signal: a parent that leaves SIGFPE (and the other fault signals) blocked does not
// take the report of a floating-point overflow away (inherited_state_test.cpp holds the other
// states and programs).
TEST_F(Regression, ABlockedSigfpeStillGivesThe205Report) {
  const std::vector<std::string> argv{CheckerBinary(), scratch_.Write("task.txt", kUnitCircleTask),
                                      scratch_.Write("answer.txt", "1e400\n")};
  const ProgramLaunch launch = LaunchOf(CheckerBinary(), argv);
  std::vector<std::string> launched{INHERITED_STATE_LAUNCHER, "--block-fault-signals", "--",
                                    launch.executable};
  launched.insert(launched.end(), launch.argv.begin() + 1, launch.argv.end());
  const CheckerOutcome run = RunLaunch({INHERITED_STATE_LAUNCHER, launched});
  if (run.exitStatus == 125) GTEST_SKIP() << run.standardError;  // the launcher could not
  ExpectReport(run, 205);
  // The same report, address for address, as the run that nothing blocked.
  EXPECT_EQ(run.standardOutput, RunLaunch(launch).standardOutput);
}

// The planted file: a symbolic link planted as Kattis' judge message is not followed, and the
// file it points at keeps its bytes (planted_files_test.cpp holds pipes, folders, devices and the
// other written files).
TEST_F(Regression, APlantedJudgeMessageLinkIsNotFollowed) {
  const std::string feedback = scratch_.PathOf("feedback");
  std::filesystem::create_directory(feedback);
  const std::string outside = scratch_.Write("outside.txt", "keep\n");
  ASSERT_EQ(symlink(outside.c_str(), (feedback + "/judgemessage.txt").c_str()), 0);
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("kattis"),
      {"checker-kattis", scratch_.Write("task.txt", kUnitCircleTask), "-", feedback}, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError,
            "the judge message could not be written: its name is not a regular file but a link, "
            "a pipe, a device or a folder: run-time error 5\n");
  EXPECT_EQ(ContentsOf(outside), "keep\n");
}

// Blanks and line ends up to the end of the file are no number: not the answer 0 to a task whose
// length is 0 (verdict_test.cpp holds the task file's case).
TEST_F(Regression, ABlanksOnlyAnswerIs106NotKorras) {
  ExpectReport(Check(kMissingTask, "  \r\n\n\t\n"), 106);
  ExpectReport(Check(kMissingTask, "\n"), 106);
  ExpectReport(Check(kUnitCircleTask, " \r\n"), 106);
}

// ejudge passes two arguments unless use_corr is set: INPUT OUTPUT is a whole call
// (adapters_test.cpp holds every outcome in each call form).
TEST_F(Regression, EjudgeWithTwoArgumentsJudges) {
  const std::string task = scratch_.Write("task.txt", kUnitCircleTask);
  const CheckerOutcome correct = RunProgramWithArgv(
      Adapter("ejudge"), {"checker-ejudge", task, scratch_.Write("correct.txt", "1\n")});
  EXPECT_EQ(correct.exitStatus, 0);
  EXPECT_EQ(correct.standardOutput, "");
  EXPECT_EQ(correct.standardError, "Korras\n");
  const CheckerOutcome wrong = RunProgramWithArgv(
      Adapter("ejudge"), {"checker-ejudge", task, scratch_.Write("wrong.txt", "1.5\n")});
  EXPECT_EQ(wrong.exitStatus, 5);
  EXPECT_EQ(wrong.standardOutput, "");
  // The wrong-answer line, its line ended by a bare LF.
  const std::string line = WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000");
  EXPECT_EQ(wrong.standardError, line.substr(0, line.size() - 2) + "\n");
}

// A closed standard input: the task file must not take descriptor 0's place and be read again as
// the answer (hostile_environment_test.cpp holds the other closed streams).
TEST_F(Regression, AClosedStandardInputIsNotReplacedByTheTaskFile) {
  const CheckerOutcome run = RunProgramWithStreamClosed(
      CheckerBinary(), {CheckerBinary(), scratch_.Write("task.txt", kUnitCircleTask), ""}, 0);
  ExpectReport(run, 6);
}

}  // namespace
