// The overflow cases of the end-to-end suite, run by the x86-64 build under the tools whose x87
// unit never traps: qemu-x86_64-static (how amd64 judge images run on ARM hosts) and valgrind.
// Each run ends as the native run does: the same verdict, the same run-time error number and exit
// status, and under qemu the same report but for its first address, which is the address of the
// check that found the overflow where natively the trap reported it, in the same routine.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/required_tool.h"
#include "support/scratch_directory.h"

namespace {

const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";

struct OverflowCase {
  const char* what;
  const char* task;
  std::string answer;
};

const OverflowCase kCases[] = {
    {"an answer beyond the double range", kUnitCircleTask, "1e400\n"},
    {"a task number beyond the double range", "0 0\n3 0\n0 0 1e309\n", "1\n"},
    {"a task number of 1e400", "0 0\n3 0\n0 0 1e400\n", "1\n"},
    {"a discriminant beyond the double range", "-1e80 0\n1e80 0\n0 0 1e80\n", "2e80\n"},
    {"a power of ten beyond the extended range", kUnitCircleTask, "1e5000\n"},
    {"a negative power of ten beyond the extended range", kUnitCircleTask, "1e-5000\n"},
    {"an exponent of more digits than an integer holds", kUnitCircleTask, "1e4294967296\n"},
    {"a product beyond the extended range", kUnitCircleTask, "2e4932\n"},
    {"a product beyond the extended range, text after it", kUnitCircleTask, "2e4932x\n"},
    {"401 digits", kUnitCircleTask, "1" + std::string(400, '0') + "\n"},
    {"5000 integer digits", kUnitCircleTask, std::string(5000, '9') + "\n"},
    {"5000 fraction digits", kUnitCircleTask, "0." + std::string(5000, '9') + "\n"},
};

struct Tool {
  const char* name;
  const char* program;
  const char* package;
  std::vector<std::string> options;
  // Valgrind computes the unit's values in double precision, so an overflow shows where the
  // double range ends, possibly in an earlier routine of the run than natively; qemu computes
  // them in full, and the overflow lies where the trap reports it.
  bool fullPrecision;
};

const Tool kTools[] = {
    {"Qemu", "qemu-x86_64-static", "qemu-user-static", {}, true},
    {"Valgrind", "valgrind", "valgrind", {"-q", "--error-exitcode=99"}, false},
};

void PrintTo(const Tool& tool, std::ostream* stream) {
  *stream << tool.name;
}

class UntrappedOverflowTest : public testing::TestWithParam<Tool> {
 protected:
  void SetUp() override {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the x86-64 build's x87 unit is the point";
#endif
#if CHECKER_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime does not start under these tools";
#endif
    // The C library's static start-up reads bytes that valgrind takes for uninitialised, and its
    // reports would be held against the program's own standard error.
    if (!CHECKER_WITHOUT_C_LIBRARY && std::string_view(GetParam().program) == "valgrind") {
      GTEST_SKIP() << "valgrind is clean only on the programs without the C library";
    }
    REQUIRE_TOOL(GetParam().program, GetParam().package);
    tool_ = ProgramOnPath(GetParam().program);
  }

  CheckerOutcome UnderTheTool(const std::string& program, const std::vector<std::string>& argv,
                              const std::string& standardInput = "") const {
    std::vector<std::string> launched{tool_};
    launched.insert(launched.end(), GetParam().options.begin(), GetParam().options.end());
    launched.push_back(program);
    launched.insert(launched.end(), argv.begin() + 1, argv.end());
    return RunLaunch({tool_, launched}, standardInput);
  }

  std::string tool_;
  ScratchDirectory scratch_;
};

TEST_P(UntrappedOverflowTest, TheCheckerEndsAsItsNativeRunDoes) {
  for (const OverflowCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> argv{CheckerBinary(), scratch_.Write("task.txt", c.task),
                                        scratch_.Write("answer.txt", c.answer)};
    const CheckerOutcome native = RunProgramWithArgv(CheckerBinary(), argv);
    const CheckerOutcome emulated = UnderTheTool(CheckerBinary(), argv);
    ASSERT_EQ(emulated.exitStatus, native.exitStatus) << emulated.standardOutput;
    FailureReport nativeReport, emulatedReport;
    std::string problem;
    if (!ParseFailureReport(native.standardOutput, nativeReport, problem)) {
      EXPECT_EQ(emulated.standardOutput, native.standardOutput);
      continue;
    }
    ASSERT_TRUE(ParseFailureReport(emulated.standardOutput, emulatedReport, problem)) << problem;
    EXPECT_EQ(emulatedReport.errorNumber, nativeReport.errorNumber);
    if (!GetParam().fullPrecision) continue;
    EXPECT_EQ(RoutineAt(CheckerBinary(), emulatedReport.failureAddress),
              RoutineAt(CheckerBinary(), nativeReport.failureAddress));
    // The walk starts at the failure's own address, which is the check's: the rest is the same.
    ASSERT_FALSE(emulatedReport.walk.empty());
    EXPECT_EQ(
        std::vector<std::uint32_t>(emulatedReport.walk.begin() + 1, emulatedReport.walk.end()),
        std::vector<std::uint32_t>(nativeReport.walk.begin() + 1, nativeReport.walk.end()));
  }
}

// The adapters and the validator print no addresses: their bytes are the native run's.
TEST_P(UntrappedOverflowTest, TheAdaptersAndTheValidatorEndAsTheirNativeRunsDo) {
  const std::string task = scratch_.Write("task.txt", kUnitCircleTask);
  const std::string beyond = scratch_.Write("beyond.txt", "1e400\n");
  struct JudgingRun {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    const char* standardInput;
  };
  const JudgingRun runs[] = {
      {"cms", Adapter("cms"), {task, "-", beyond}, ""},
      {"testlib", Adapter("testlib"), {task, beyond, "-"}, ""},
      {"ejudge", Adapter("ejudge"), {task, beyond, "-"}, ""},
      {"kattis", Adapter("kattis"), {task, "-", scratch_.path()}, "1e400\n"},
      {"the validator", Validator(), {}, "0 0\n3 0\n0 0 1e400\n"},
  };
  for (const JudgingRun& run : runs) {
    SCOPED_TRACE(run.what);
    std::vector<std::string> argv{run.program};
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    const CheckerOutcome native = RunProgramWithArgv(run.program, argv, run.standardInput);
    const CheckerOutcome emulated = UnderTheTool(run.program, argv, run.standardInput);
    EXPECT_EQ(emulated.exitStatus, native.exitStatus);
    EXPECT_EQ(emulated.standardOutput, native.standardOutput);
    EXPECT_EQ(emulated.standardError, native.standardError);
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, UntrappedOverflowTest, testing::ValuesIn(kTools),
                         [](const testing::TestParamInfo<Tool>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
