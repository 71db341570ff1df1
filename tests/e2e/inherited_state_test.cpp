// Whole runs of the Linux build started in a state that the parent leaves to them: fault signals
// blocked, exit_group refused by a seccomp filter, no room for queued signals, no /proc, a limit
// on processor time. None of it may move an outcome: each run ends exactly as the same run
// started plainly does (the same bytes on both streams, the same exit status), never by a signal
// and never by the alarm that ends a run that does not end.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1
constexpr int kCannotMakeTheState = 125;        // the launcher's status when it cannot

bool UnderAnEmulator() {
  return std::string_view(PROGRAM_EMULATOR) != "";
}

struct StartedRun {
  std::string what;
  std::string program;
  std::vector<std::string> arguments;  // after the program path
  std::string standardInput;
};

struct State {
  const char* name;
  const char* option;  // the launcher's
  const char* items;   // which runs it applies to, by the letters of RunsFor
  // Whether the state reaches an emulated program: an emulator's own exit, /proc and processor
  // time are the emulator's, but it passes the signal mask on and raises its own signals.
  bool reachesAnEmulatedProgram;
};

void PrintTo(const State& state, std::ostream* stream) {
  *stream << state.name;
}

// The runs: a verdict each way and a report (c), the adapters and the validator on an answer
// beyond the double range (a), the fault programs' faults (f), the usage line with the program's
// path, started by its own name, by a symbolic link and by a relative name (u), and the usage
// line after very many arguments (m).
const State kStates[] = {
    {"FaultSignalsBlocked", "--block-fault-signals", "caf", true},
    {"ExitGroupRefused", "--refuse-exit-group", "cafu", false},
    {"NoQueuedSignals", "--no-queued-signals", "caf", true},
    {"NoProc", "--hide-proc", "cu", false},
    // 300,000 arguments in a second of processor time: the split takes time linear in them.
    {"ManyArgumentsUnderACpuLimit", "--cpu-seconds=1", "m", false},
};

class InheritedStateTest : public testing::TestWithParam<State> {
 protected:
  void SetUp() override {
    if (UnderAnEmulator() && !GetParam().reachesAnEmulatedProgram) {
      GTEST_SKIP() << "the state would be the emulator's, not the program's";
    }
  }

  std::vector<StartedRun> RunsFor(std::string_view items) const {
    const std::string task = scratch_.Write("task.txt", kTask);
    const std::string correct = scratch_.Write("correct.txt", "1\n");
    const std::string wrong = scratch_.Write("wrong.txt", "1.5\n");
    const std::string beyond = scratch_.Write("beyond.txt", "1e400\n");
    const std::string feedback = scratch_.PathOf("feedback");
    std::filesystem::create_directories(feedback);
    std::vector<StartedRun> runs;
    if (items.find('c') != std::string_view::npos) {
      runs.push_back({"a correct answer", CheckerBinary(), {task, correct}, ""});
      runs.push_back({"a wrong answer", CheckerBinary(), {task, wrong}, ""});
      runs.push_back({"an answer beyond the double range", CheckerBinary(), {task, beyond}, ""});
    }
    if (items.find('a') != std::string_view::npos) {
      runs.push_back({"cms", Adapter("cms"), {task, "-", beyond}, ""});
      runs.push_back({"testlib", Adapter("testlib"), {task, beyond, "-"}, ""});
      runs.push_back({"ejudge", Adapter("ejudge"), {task, beyond, "-"}, ""});
      runs.push_back({"kattis", Adapter("kattis"), {task, "-", feedback}, "1e400\n"});
      runs.push_back({"the validator", Validator(), {}, "0 0\n3 0\n0 0 1e400\n"});
    }
    if (items.find('f') != std::string_view::npos) {
      for (const char* fault : {"null", "bus"}) {
        runs.push_back({std::string("the fault program's ") + fault, FAULT_PROGRAM, {fault}, ""});
      }
      for (const char* fault : {"store", "divide"}) {
        runs.push_back(
            {std::string("the software unit's ") + fault, SOFT_FAULT_PROGRAM, {fault}, ""});
      }
    }
    if (items.find('u') != std::string_view::npos) {
      runs.push_back({"the usage line", CheckerBinary(), {}, ""});
      const std::string link = scratch_.PathOf("checker-link");
      std::filesystem::create_symlink(CheckerBinary(), link);
      runs.push_back({"the usage line, started by a symbolic link", link, {}, ""});
      runs.push_back({"the usage line, started by a relative name through the link",
                      std::filesystem::relative(scratch_.path() + "/./checker-link").string(),
                      {},
                      ""});
    }
    if (items.find('m') != std::string_view::npos) {
      runs.push_back(
          {"300,000 arguments", CheckerBinary(), std::vector<std::string>(300000, "1"), ""});
    }
    return runs;
  }

  ScratchDirectory scratch_;
};

TEST_P(InheritedStateTest, EachRunEndsAsItsPlainRunDoes) {
  const State& state = GetParam();
  // Room on the stack for 300,000 arguments at the exec.
  rlimit stack;
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
  if (stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < (64 << 20)) {
    stack.rlim_cur =
        stack.rlim_max == RLIM_INFINITY || stack.rlim_max > (64 << 20) ? 64 << 20 : stack.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_STACK, &stack), 0);
  }
  for (const StartedRun& run : RunsFor(state.items)) {
    SCOPED_TRACE(run.what);
    std::vector<std::string> argv{run.program};
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    const ProgramLaunch launch = LaunchOf(run.program, argv);
    const CheckerOutcome plain = RunLaunch(launch, run.standardInput);

    // The launcher starts what the plain run started: the program, or its emulator.
    std::vector<std::string> launched{INHERITED_STATE_LAUNCHER, state.option, "--",
                                      launch.executable};
    launched.insert(launched.end(), launch.argv.begin() + 1, launch.argv.end());
    const CheckerOutcome outcome =
        RunLaunch({INHERITED_STATE_LAUNCHER, launched}, run.standardInput);
    if (outcome.exitStatus == kCannotMakeTheState) GTEST_SKIP() << outcome.standardError;
    EXPECT_EQ(outcome.exitStatus, plain.exitStatus) << outcome.standardError;
    EXPECT_EQ(outcome.standardOutput, plain.standardOutput);
    // The sanitizers' runtime reads /proc for itself, and warns on standard error without it.
    const bool runtimeWarns = CHECKER_SANITIZED && std::string_view(state.option) == "--hide-proc";
    if (!runtimeWarns) {
      EXPECT_EQ(outcome.standardError, plain.standardError);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, InheritedStateTest, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<State>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
