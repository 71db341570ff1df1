// Every system call of a run made to fail in turn, from outside, with strace's fault injection:
// each occurrence of each call the run makes, with each of the errors EIO, EINTR, ENOMEM, EACCES,
// ENOSPC and EAGAIN. A run must still end with its verdict (the very verdict of the run without a
// fault) or with a well-formed report whose number is the exit status; where the failed call was
// the write of the report itself, with the lines of the report that went out before it.
//
// A checker linked with the C library makes the calls of the library's own start-up before its
// first call (it ignores SIGPIPE first of all): those are not the run's and are left alone. One
// linked without it makes every call after execve itself, from the guard below its stack on, and
// each of them is failed. rt_sigreturn is left alone too: it never returns to a caller that
// could see it fail.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/scratch_directory.h"

namespace {

constexpr const char* kInjectedErrors[] = {"EIO", "EINTR", "ENOMEM", "EACCES", "ENOSPC", "EAGAIN"};

// How often the run makes each system call: before its own first call, and from there on.
struct CallCounts {
  std::map<std::string, int> startUp;
  std::map<std::string, int> run;
};

CallCounts CountCalls(const std::string& traceFile) {
  static const std::regex call("^[0-9]+ +([a-z0-9_]+)\\((.*)");
  CallCounts counts;
  bool inRun = false;
  std::ifstream trace(traceFile);
  std::string line;
  std::smatch match;
  while (std::getline(trace, line)) {
    if (!std::regex_search(line, match, call)) continue;
    const std::string name = match[1];
    if (!inRun && name == "rt_sigaction" && match[2].str().rfind("SIGPIPE", 0) == 0) inRun = true;
    ++(inRun ? counts.run : counts.startUp)[name];
    // The exec that starts the checker is its only one: what follows is the checker's own.
    if (CHECKER_WITHOUT_C_LIBRARY && name == "execve") inRun = true;
  }
  return counts;
}

// The lines of a report up to some line end, the first of them naming this number.
bool IsWholeLinesOfAReport(const std::string& output, int errorNumber) {
  static const std::regex lines(
      "(Runtime error ([0-9]+) at 0x[0-9A-F]{8}\r\n(  0x[0-9A-F]{8}\r\n)*)?");
  std::smatch match;
  if (!std::regex_match(output, match, lines)) return false;
  return output.empty() || match[2] == std::to_string(errorNumber);
}

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1

struct Scenario {
  const char* name;
  bool taskFromStandardInput;
  const char* answer;  // nullptr: the answer file is missing
};

void PrintTo(const Scenario& scenario, std::ostream* stream) {
  *stream << scenario.name;
}

const Scenario scenarios[] = {
    {"ACorrectAnswer", false, "1\n"},
    {"AWrongAnswer", false, "1.5\n"},
    {"TheTaskFromStandardInput", true, "1\n"},
    {"AMissingAnswerFile", false, nullptr},
    {"AnAnswerBeyondTheDoubleRange", false, "1e400\n"},
};

class FaultInjectionTest : public testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
#if CHECKER_INSTRUMENTED
    GTEST_SKIP() << "an instrumented build's run-time makes system calls of its own";
#endif
    strace_ = ProgramOnPath("strace");
    if (strace_.empty()) GTEST_SKIP() << "strace is not installed: no faults can be injected";
    timeout_ = ProgramOnPath("timeout");
    ASSERT_FALSE(timeout_.empty()) << "timeout (coreutils) bounds each run";
    const Scenario& scenario = GetParam();
    arguments_ = {scenario.taskFromStandardInput ? "" : scratch_.Write("task.txt", kTask),
                  scenario.answer != nullptr ? scratch_.Write("answer.txt", scenario.answer)
                                             : scratch_.PathOf("missing.txt")};
    standardInput_ = scenario.taskFromStandardInput ? kTask : "";
  }

  // The checker under strace with these options, each run bounded in time.
  CheckerOutcome RunUnder(const std::vector<std::string>& straceOptions) const {
    std::vector<std::string> argv{"timeout", "60", strace_, "-f", "-qq"};
    argv.insert(argv.end(), straceOptions.begin(), straceOptions.end());
    argv.push_back(CheckerBinary());
    argv.insert(argv.end(), arguments_.begin(), arguments_.end());
    return RunProgramWithArgv(timeout_, argv, standardInput_);
  }

  ScratchDirectory scratch_;
  std::string strace_;
  std::string timeout_;
  std::vector<std::string> arguments_;
  std::string standardInput_;
};

TEST_P(FaultInjectionTest, EveryFailedSystemCallEndsWithTheVerdictOrAWellFormedReport) {
  const CheckerOutcome reference = RunChecker(arguments_, standardInput_);
  const std::string traceFile = scratch_.PathOf("trace");
  const CheckerOutcome traced = RunUnder({"-o", traceFile});
  ASSERT_EQ(traced.standardOutput, reference.standardOutput);
  ASSERT_EQ(traced.exitStatus, reference.exitStatus);
  const CallCounts counts = CountCalls(traceFile);
  ASSERT_FALSE(counts.run.empty()) << "the trace shows no call of the run's own";

  std::set<std::string> injected;
  int runs = 0;
  for (const auto& [name, count] : counts.run) {
    if (name == "rt_sigreturn") continue;
    const int first = counts.startUp.count(name) ? counts.startUp.at(name) + 1 : 1;
    for (int occurrence = first; occurrence < first + count; ++occurrence) {
      for (const char* error : kInjectedErrors) {
        const std::string fault = name + ":error=" + error + ":when=" + std::to_string(occurrence);
        const CheckerOutcome run =
            RunUnder({"-o", "/dev/null", "-e", "trace=" + name, "-e", "inject=" + fault});
        ++runs;
        injected.insert(name);
        if (run.exitStatus == 0) {
          EXPECT_EQ(reference.exitStatus, 0) << fault << ": a verdict where the run fails";
          EXPECT_EQ(run.standardOutput, reference.standardOutput) << fault;
          continue;
        }
        FailureReport report;
        std::string problem;
        if (ParseFailureReport(run.standardOutput, report, problem)) {
          EXPECT_EQ(report.errorNumber, run.exitStatus) << fault;
          continue;
        }
        // A refused write of the report leaves the lines before it and the run's own number (or
        // 101, when the refused write was the verdict's and the report could not follow).
        const bool reportWriteRefused =
            name == "write" && IsWholeLinesOfAReport(run.standardOutput, run.exitStatus) &&
            (run.exitStatus == reference.exitStatus || run.exitStatus == 101);
        EXPECT_TRUE(reportWriteRefused)
            << fault << ": exit status " << run.exitStatus << ", " << problem << ", output:\n"
            << run.standardOutput;
      }
    }
  }
  RecordProperty("runs", runs);
  for (const char* call : {"read", "write", "rt_sigaction"}) {
    EXPECT_TRUE(injected.count(call)) << call << " was never made to fail";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultInjectionTest, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
