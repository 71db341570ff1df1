// Every system call of a run made to fail in turn, from outside, with strace's fault injection:
// each occurrence of each call the run makes, with each of the errors EIO, EINTR, ENOMEM, EACCES,
// ENOSPC and EAGAIN. A run of the checker must still end with its verdict (the very verdict of
// the run without a fault) or with a well-formed report whose number is the exit status; where the
// failed call was the write of the report itself, with the lines of the report that went out
// before it. A run of an adapter or of the validator ends with the very outcome of the run without
// a fault, or with the judging system's failure status: never another verdict, never a signal.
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
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/judging_systems.h"
#include "support/required_tool.h"
#include "support/scratch_directory.h"

namespace {

// A build for another processor runs under an emulator, whose own system calls are the ones that
// strace sees and fails.
bool UnderAnEmulator() {
  return std::string_view(PROGRAM_EMULATOR) != "";
}
constexpr const char* kEmulatorsCalls =
    "the system calls that strace sees are the emulator's, not the program's";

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

// Fails each occurrence of each call of the run in turn with each error, runs the program so and
// hands each outcome to the check; returns the number of runs and notes which calls were failed.
int FailEveryCallInTurn(
    const CallCounts& counts,
    const std::function<CheckerOutcome(const std::vector<std::string>&)>& runUnderStrace,
    const std::function<void(const std::string& call, const std::string& fault,
                             const CheckerOutcome& run)>& check,
    std::set<std::string>& injected) {
  int runs = 0;
  for (const auto& [name, count] : counts.run) {
    if (name == "rt_sigreturn") continue;
    const int first = counts.startUp.count(name) ? counts.startUp.at(name) + 1 : 1;
    for (int occurrence = first; occurrence < first + count; ++occurrence) {
      for (const char* error : kInjectedErrors) {
        const std::string fault = name + ":error=" + error + ":when=" + std::to_string(occurrence);
        check(name, fault,
              runUnderStrace({"-o", "/dev/null", "-e", "trace=" + name, "-e", "inject=" + fault}));
        ++runs;
        injected.insert(name);
      }
    }
  }
  return runs;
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
  // exit_group refused in every run (as a seccomp filter can), so that the exit of the thread
  // that follows it is among the calls failed in turn.
  bool exitGroupRefused = false;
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
    {"TheExitGroupRefused", false, "1.5\n", true},
};

// With exit_group and then exit refused, the process ends by the default action of the fault
// that follows them, the instruction that a program may not run.
constexpr int kFaultAfterTheExits = 128 + 11;  // SIGSEGV

// What every fault-injection fixture needs: strace and timeout found, or the test skipped where
// the calls that strace would see are not the program's own; and a run of a program under strace.
template <typename Param>
class UnderStraceTest : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
#if CHECKER_INSTRUMENTED
    GTEST_SKIP() << "an instrumented build's run-time makes system calls of its own";
#endif
    if (UnderAnEmulator()) GTEST_SKIP() << kEmulatorsCalls;
    REQUIRE_TOOL("strace", "strace");
    strace_ = ProgramOnPath("strace");
    timeout_ = ProgramOnPath("timeout");
    ASSERT_FALSE(timeout_.empty()) << "timeout (coreutils) bounds each run";
  }

  // The program under strace with these options, each run bounded in time.
  CheckerOutcome RunUnderStrace(const std::vector<std::string>& straceOptions,
                                const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& standardInput) const {
    std::vector<std::string> argv{"timeout", "60", strace_, "-f", "-qq"};
    argv.insert(argv.end(), straceOptions.begin(), straceOptions.end());
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgramWithArgv(timeout_, argv, standardInput);
  }

 private:
  std::string strace_;
  std::string timeout_;
};

class FaultInjectionTest : public UnderStraceTest<Scenario> {
 protected:
  void SetUp() override {
    UnderStraceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const Scenario& scenario = GetParam();
    arguments_ = {scenario.taskFromStandardInput ? "" : scratch_.Write("task.txt", kTask),
                  scenario.answer != nullptr ? scratch_.Write("answer.txt", scenario.answer)
                                             : scratch_.PathOf("missing.txt")};
    standardInput_ = scenario.taskFromStandardInput ? kTask : "";
  }

  // The checker under strace with these options, each run bounded in time.
  CheckerOutcome RunUnder(std::vector<std::string> straceOptions) const {
    if (GetParam().exitGroupRefused) {
      for (std::string& option : straceOptions) {
        if (option.rfind("trace=", 0) == 0 && option != "trace=exit_group") option += ",exit_group";
      }
      straceOptions.insert(straceOptions.end(), {"-e", "inject=exit_group:error=EPERM"});
    }
    return RunUnderStrace(straceOptions, CheckerBinary(), arguments_, standardInput_);
  }

  ScratchDirectory scratch_;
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
  const auto check = [&](const std::string& name, const std::string& fault,
                         const CheckerOutcome& run) {
    if (GetParam().exitGroupRefused && name == "exit") {
      EXPECT_EQ(run.exitStatus, kFaultAfterTheExits) << fault;
      EXPECT_EQ(run.standardOutput, reference.standardOutput) << fault;
      return;
    }
    if (run.exitStatus == 0) {
      EXPECT_EQ(reference.exitStatus, 0) << fault << ": a verdict where the run fails";
      EXPECT_EQ(run.standardOutput, reference.standardOutput) << fault;
      return;
    }
    FailureReport report;
    std::string problem;
    if (ParseFailureReport(run.standardOutput, report, problem)) {
      EXPECT_EQ(report.errorNumber, run.exitStatus) << fault;
      return;
    }
    // A refused write of the report leaves the lines before it and the run's own number (or 101,
    // when the refused write was the verdict's and the report could not follow).
    const bool reportWriteRefused =
        name == "write" && IsWholeLinesOfAReport(run.standardOutput, run.exitStatus) &&
        (run.exitStatus == reference.exitStatus || run.exitStatus == 101);
    EXPECT_TRUE(reportWriteRefused)
        << fault << ": exit status " << run.exitStatus << ", " << problem << ", output:\n"
        << run.standardOutput;
  };
  const int runs = FailEveryCallInTurn(
      counts, [&](const std::vector<std::string>& options) { return RunUnder(options); }, check,
      injected);
  RecordProperty("runs", runs);
  for (const char* call : {"read", "write", "rt_sigaction", "rt_sigprocmask"}) {
    EXPECT_TRUE(injected.count(call)) << call << " was never made to fail";
  }
  if (GetParam().exitGroupRefused) {
    EXPECT_TRUE(injected.count("exit")) << "exit was never made to fail";
  }
}

// The adapters and the validator, each on a wrong answer (the validator on a valid task). Their
// arguments name the files by the words TASK, ANSWER, FEEDBACK and RESULT.
struct JudgingScenario {
  std::string name;
  std::string program;
  std::vector<std::string> arguments;
  const char* standardInput;  // "TASK" or "ANSWER": that file's bytes on standard input
  std::string writtenFile;    // the file whose bytes the protocol writes besides the streams
  int judgesFailure;          // the exit status of the judging system's failure
};

void PrintTo(const JudgingScenario& scenario, std::ostream* stream) {
  *stream << scenario.name;
}

// Every judging system in its call form, the testlib result file besides, and the validator.
std::vector<JudgingScenario> JudgingScenarios() {
  std::vector<JudgingScenario> scenarios;
  for (const JudgingSystemRow& row : JudgingSystems()) {
    scenarios.push_back({row.name, row.program, CallWith(row, {{"JURY", "-"}}),
                         row.answerOnStandardInput ? "ANSWER" : nullptr,
                         row.writtenFile ? std::string("FEEDBACK/") + row.writtenFile : "",
                         row.judgeFault});
  }
  const JudgingSystemRow& testlib = JudgingSystem("Testlib");
  std::vector<std::string> withResultFile = CallWith(testlib, {{"JURY", "-"}});
  withResultFile.insert(withResultFile.end(), {"RESULT", "-appes"});
  scenarios.push_back({"TestlibResultFile", testlib.program, withResultFile, nullptr, "RESULT",
                       testlib.judgeFault});
  scenarios.push_back({"Validator", "checker-validate", {}, "TASK", "", 1});
  return scenarios;
}

class JudgingFaultInjectionTest : public UnderStraceTest<JudgingScenario> {
 protected:
  void SetUp() override {
    UnderStraceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const JudgingScenario& scenario = GetParam();
    std::filesystem::create_directory(scratch_.PathOf("feedback"));
    const std::map<std::string, std::string> files = {
        {"TASK", scratch_.Write("task.txt", kTask)},
        {"ANSWER", scratch_.Write("answer.txt", "1.5\n")},
        {"FEEDBACK", scratch_.PathOf("feedback")},
        {"RESULT", scratch_.PathOf("result.xml")},
        {"FEEDBACK/judgemessage.txt", scratch_.PathOf("feedback/judgemessage.txt")}};
    program_ = Program(scenario.program);
    arguments_ = {scenario.program};
    for (const std::string& argument : scenario.arguments) {
      arguments_.push_back(files.count(argument) ? files.at(argument) : argument);
    }
    if (scenario.standardInput != nullptr) {
      standardInput_ = scenario.standardInput == std::string("TASK") ? kTask : "1.5\n";
    }
    if (!scenario.writtenFile.empty()) writtenFile_ = files.at(scenario.writtenFile);
  }

  // The program under strace with these options, each run bounded in time; the file that the
  // protocol writes is removed before the run and its bytes kept.
  CheckerOutcome RunUnder(const std::vector<std::string>& straceOptions, std::string& written) {
    if (!writtenFile_.empty()) std::filesystem::remove(writtenFile_);
    const CheckerOutcome run = RunUnderStrace(
        straceOptions, program_, {arguments_.begin() + 1, arguments_.end()}, standardInput_);
    written = ContentsOf(writtenFile_);  // empty when the protocol writes no file
    return run;
  }

  ScratchDirectory scratch_;
  std::string program_;
  std::vector<std::string> arguments_;
  std::string standardInput_;
  std::string writtenFile_;
};

TEST_P(JudgingFaultInjectionTest, EveryFailedSystemCallEndsWithTheOutcomeOrTheJudgesFailure) {
  const JudgingScenario& scenario = GetParam();
  std::string referenceWritten;
  const CheckerOutcome reference = RunUnder({"-o", scratch_.PathOf("trace")}, referenceWritten);
  ASSERT_NE(reference.exitStatus, scenario.judgesFailure) << reference.standardError;
  const CallCounts counts = CountCalls(scratch_.PathOf("trace"));
  ASSERT_FALSE(counts.run.empty()) << "the trace shows no call of the run's own";

  std::set<std::string> injected;
  std::string written;
  const auto check = [&](const std::string&, const std::string& fault, const CheckerOutcome& run) {
    if (run.exitStatus == scenario.judgesFailure) return;
    // A lock refused on the contestant's output is, on Linux, a lock of the contestant's own
    // processes: the contestant's outcome, told as such, and never the verdict.
    if (fault.rfind("flock:error=EAGAIN", 0) == 0) {
      EXPECT_NE((run.standardError + written)
                    .find("the contestant's output is locked against reading by the contestant's "
                          "program: run-time error 5"),
                std::string::npos)
          << fault << ": " << run.standardError;
      return;
    }
    EXPECT_EQ(run.exitStatus, reference.exitStatus) << fault;
    EXPECT_EQ(run.standardOutput, reference.standardOutput) << fault;
    EXPECT_EQ(run.standardError, reference.standardError) << fault;
    EXPECT_EQ(written, referenceWritten) << fault;
  };
  const int runs = FailEveryCallInTurn(
      counts, [&](const std::vector<std::string>& options) { return RunUnder(options, written); },
      check, injected);
  RecordProperty("runs", runs);
  for (const char* call : {"read", "write", "rt_sigaction", "rt_sigprocmask"}) {
    EXPECT_TRUE(injected.count(call)) << call << " was never made to fail";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, JudgingFaultInjectionTest, testing::ValuesIn(JudgingScenarios()),
                         [](const testing::TestParamInfo<JudgingScenario>& info) {
                           return info.param.name;
                         });

// The answer's first block of 256 bytes ends inside its number, and the read of the rest fails:
// where more bytes would have made the text a number ("...1e", then "5") the read's own error
// ends the run; where no bytes could ("...1.-") it stays a malformed number.
TEST(ReadFailureInsideANumber, KeepsTheReadsOwnErrorWhereMoreBytesWereWanted) {
#if CHECKER_INSTRUMENTED
  GTEST_SKIP() << "an instrumented build's run-time makes system calls of its own";
#endif
  if (UnderAnEmulator()) GTEST_SKIP() << kEmulatorsCalls;
  REQUIRE_TOOL("strace", "strace");
  const std::string strace = ProgramOnPath("strace");
  const std::string zeros(253, '0');
  struct Case {
    std::string answer;
    int errorNumber;
  };
  const Case cases[] = {
      {zeros + "01e" + "5\n", 162},
      {zeros + "1.-" + "5\n", 106},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    std::vector<std::string> argv{strace,
                                  "-qq",
                                  "-o",
                                  scratch.PathOf("trace"),
                                  "-e",
                                  "trace=read",
                                  CheckerBinary(),
                                  scratch.Write("task.txt", "0 0\n300000 0\n0 0 100000\n"),
                                  scratch.Write("answer.txt", c.answer)};
    RunProgramWithArgv(strace, argv);

    // The read after the one that brought the answer's first block.
    std::ifstream trace(scratch.PathOf("trace"));
    std::string line;
    int reads = 0;
    int failing = 0;
    while (failing == 0 && std::getline(trace, line)) {
      if (line.rfind("read(", 0) != 0) continue;
      ++reads;
      if (line.find(", \"" + zeros.substr(0, 16)) != std::string::npos) failing = reads + 1;
    }
    ASSERT_NE(failing, 0) << "the trace shows no read of the answer";

    argv[3] = "/dev/null";
    argv.insert(argv.begin() + 6, {"-e", "inject=read:error=EIO:when=" + std::to_string(failing)});
    const CheckerOutcome run = RunProgramWithArgv(strace, argv);
    FailureReport report;
    std::string problem;
    ASSERT_TRUE(ParseFailureReport(run.standardOutput, report, problem)) << problem;
    EXPECT_EQ(report.errorNumber, c.errorNumber) << c.answer;
    EXPECT_EQ(run.exitStatus, c.errorNumber) << c.answer;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, FaultInjectionTest, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
