// How a run ends: the checks, the failures and the exit sequence, each in a child process that
// the test lets end, with its output files bound to temporary files.

#include "process/run_errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/report_capture.h"
#include "process/system_set_up.h"
#include "textio/text_file.h"
#include "textio/text_writing.h"

namespace {
using testing::ExitedWithCode;

// The routine that runs the check, and what the error hook saw of the failure.
std::uintptr_t checkingFrame = 0;

[[gnu::noinline]] void CheckFromHere() {
  checkingFrame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  CheckIo();
}

[[gnu::noinline]] void FailFromHere() {
  checkingFrame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  FailRunHere(203);
}

// Says on standard error whether the failure lies just after a call in the given routine, which
// is a few dozen bytes long, and in that routine's frame.
template <void (*Routine)()>
void JudgeFailurePlace(std::uint32_t error, std::uintptr_t address, std::uintptr_t frame) {
  const auto start = reinterpret_cast<std::uintptr_t>(Routine);
  const bool inRoutine = address > start && address < start + 64;
  const std::string verdict =
      "error " + std::to_string(error) + (inRoutine ? " just after the call" : " elsewhere") +
      (frame == checkingFrame ? ", in its frame\n" : ", in another frame\n");
  if (write(STDERR_FILENO, verdict.data(), verdict.size()) < 0) return;
}

TEST(CheckIoTest, ReturnsWhenNothingIsPending) {
  IoStatus = 0;
  CheckFromHere();
  EXPECT_EQ(FailureAddress, 0u);
  EXPECT_EQ(ExitStatus, 0);
}

TEST(CheckIoTest, FailsTheRunWithThePendingNumberAtItsReturnPoint) {
  EXPECT_EXIT(
      {
        ErrorHook = JudgeFailurePlace<CheckFromHere>;
        IoStatus = 106;
        CheckFromHere();
      },
      ExitedWithCode(106), "^error 106 just after the call, in its frame\n$");
}

TEST(FailRunHereTest, FailsTheRunAtItsReturnPoint) {
  EXPECT_EXIT(
      {
        ErrorHook = JudgeFailurePlace<FailFromHere>;
        FailFromHere();
      },
      ExitedWithCode(203), "^error 203 just after the call, in its frame\n$");
}

class ExitTest : public testing::Test {
 protected:
  void SetUp() override {
    console.Bind(ConsoleOutput);
    report.Bind(ReportOutput);
  }
  CapturedFile console;
  CapturedFile report;
};

TEST_F(ExitTest, FailRunWritesTheReportAndExitsWithTheLow16BitsOfTheNumber) {
  // A frame record whose link ends the walk.
  static const std::uintptr_t frame[2] = {0, 0x00402FCF};
  EXPECT_EXIT(FailRun(0x10002, 0x00401FBB, reinterpret_cast<std::uintptr_t>(frame)),
              ExitedWithCode(2), "");
  EXPECT_EQ(report.Bytes(),
            "Runtime error 2 at 0x00401FBB\r\n  0x00401FBB\r\n  0x00402FCF\r\n\r\n");
}

// A fault can end the run in the middle of a statement whose read has already failed: the
// report is written all the same, with the fault's number.
TEST_F(ExitTest, AFailureWhileAnIoErrorIsPendingIsStillReported) {
  static const std::uintptr_t frame[2] = {0, 0x00402FCF};
  EXPECT_EXIT(
      {
        IoStatus = 162;
        FailRun(205, 0x00401FBB, reinterpret_cast<std::uintptr_t>(frame));
      },
      ExitedWithCode(205), "");
  EXPECT_EQ(report.Bytes(),
            "Runtime error 205 at 0x00401FBB\r\n  0x00401FBB\r\n  0x00402FCF\r\n\r\n");
}

TEST_F(ExitTest, EndRunWritesNoReport) {
  EXPECT_EXIT(EndRun(1), ExitedWithCode(1), "");
  EXPECT_EQ(report.Bytes(), "");
}

TEST_F(ExitTest, AnErrorHookMayEndTheRunItselfBeforeAnyReport) {
  EXPECT_EXIT(
      {
        ErrorHook = [](std::uint32_t, std::uintptr_t, std::uintptr_t) { EndRun(43); };
        FailRun(106, 0x00401FBB, 0);
      },
      ExitedWithCode(43), "");
  EXPECT_EQ(report.Bytes(), "");
}

TEST_F(ExitTest, ExitProceduresRunInTurnEachWithoutAPendingError) {
  static int descriptor = -1;
  descriptor = console.descriptor();
  static auto note = [](const char* text) {
    if (write(descriptor, text, 1) < 0) return;
  };
  EXPECT_EXIT(
      {
        ExitProcedure = [] {
          note(IoStatus == 0 ? "A" : "a");
          IoStatus = 5;
          ExitProcedure = [] { note(IoStatus == 0 ? "B" : "b"); };
        };
        EndRun(7);
      },
      ExitedWithCode(7), "");
  EXPECT_EQ(console.Bytes(), "AB");
}

TEST_F(ExitTest, AConsoleProgramLosesWhatFollowsTheLastLineEnd) {
  EXPECT_EXIT(
      {
        ConsoleProgram = true;
        WriteText(0, ConsoleOutput, MakeShortText("Korras"));
        WriteLineEnd(ConsoleOutput);
        WriteText(0, ConsoleOutput, MakeShortText("unended"));
        WriteText(0, ReportOutput, MakeShortText("unended"));
        ExitSequence();
      },
      ExitedWithCode(0), "");
  EXPECT_EQ(console.Bytes(), "Korras\r\n");
  EXPECT_EQ(report.Bytes(), "");
}

TEST_F(ExitTest, AnotherProgramClosesTheReportFileAtExit) {
  CapturedFile errors;
  errors.Bind(ErrorOutput);
  EXPECT_EXIT(
      {
        ConsoleProgram = false;
        WriteText(0, ReportOutput, MakeShortText("unended"));
        ExitSequence();
      },
      ExitedWithCode(0), "");
  EXPECT_EQ(report.Bytes(), "unended");
}

TEST(FinaliseModulesTest, RunsTheFinalisersOfInitialisedModulesLastFirst) {
  static std::string order;
  order.clear();
  const Module modules[] = {
      {nullptr, [] { order += "1"; }},
      {nullptr, nullptr},
      {nullptr, [] { order += "3"; }},
      {nullptr, [] { order += "4"; }},
  };
  const ModuleTableRecord saved = ModuleTable;
  ModuleTable = {4, 3, modules};  // the fourth module's initialiser did not finish
  FinaliseModules();
  EXPECT_EQ(order, "31");
  EXPECT_EQ(ModuleTable.initialisedCount, 0);
  ModuleTable = saved;
}

}  // namespace
