// Under any address-space limit and any stack limit, each shipped program either is not started
// by the kernel at all or ends as a run ends: with its verdict, or with a report and the number
// of what it lacked. It never dies by a signal, and every run under one limit ends the same way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/judging_systems.h"

namespace {

struct Program {
  const char* name;
  std::vector<std::string> arguments;  // after the program path
  std::string standardInput;           // a file, or empty for /dev/null
};

// A failing case names its program, not the bytes of its record.
void PrintTo(const Program& program, std::ostream* stream) {
  *stream << program.name;
}

struct LimitedRun {
  bool started;  // whether the kernel got as far as running the program's first instruction
  int status;    // the exit status, or 128 + the signal that ended the program
  std::string output;
};

std::string ExamplePath(const char* name) {
  return std::string(SOURCE_DIR) + "/examples/" + name;
}

std::string ProgramPath(const Program& program) {
  return std::string(PROGRAM_DIRECTORY) + "/" + program.name;
}

std::string ReadAll(int descriptor) {
  std::string bytes;
  char chunk[4096];
  ssize_t count;
  while ((count = read(descriptor, chunk, sizeof chunk)) > 0) bytes.append(chunk, count);
  return bytes;
}

int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Starts the program with an empty environment under the limit. The child is traced only up to
// its exec: a traced program stops before its first instruction, and a program that the kernel
// could not start never gets there.
LimitedRun RunUnderLimit(const Program& program, int resource, rlim_t limit) {
  const std::string path = ProgramPath(program);
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), program.arguments.begin(), program.arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  char* environment[] = {nullptr};

  int output[2];
  if (pipe(output) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    const int input =
        open(program.standardInput.empty() ? "/dev/null" : program.standardInput.c_str(), O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(output[0]);
    close(output[1]);
    const rlimit limits = {limit, limit};
    setrlimit(resource, &limits);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execve(path.c_str(), pointers.data(), environment);
    _exit(127);
  }
  close(output[1]);
  int waitStatus;
  waitpid(child, &waitStatus, 0);
  LimitedRun run = {WIFSTOPPED(waitStatus) && WSTOPSIG(waitStatus) == SIGTRAP, 0, ""};
  if (run.started) {
    ptrace(PTRACE_DETACH, child, nullptr, nullptr);
  } else if (WIFSTOPPED(waitStatus)) {
    kill(child, SIGKILL);  // the exec failed after the old program was gone
    ptrace(PTRACE_DETACH, child, nullptr, nullptr);
  }
  run.output = ReadAll(output[0]);
  close(output[0]);
  if (run.started || WIFSTOPPED(waitStatus)) waitpid(child, &waitStatus, 0);
  run.status = StatusOf(waitStatus);
  return run;
}

// A report of a run-time error for lack of memory (203), of stack (202), or from an access that
// failed (216).
bool IsShortageReport(const LimitedRun& run) {
  for (const int error : {202, 203, 216}) {
    const std::string start = "Runtime error " + std::to_string(error) + " at 0x";
    if (run.status == error && run.output.rfind(start, 0) == 0) return true;
  }
  return false;
}

class ResourceLimitTest : public testing::TestWithParam<Program> {
 protected:
  // Every limit from first to last in steps: the runs that the kernel started end with the
  // unlimited run's outcome or a shortage report, never by a signal, and alike.
  void Sweep(int resource, rlim_t first, rlim_t last, rlim_t step) {
    const LimitedRun unlimited = RunUnderLimit(GetParam(), resource, RLIM_INFINITY);
    ASSERT_TRUE(unlimited.started);
    ASSERT_LT(unlimited.status, 128) << unlimited.output;
    int startedRuns = 0;
    for (rlim_t limit = first; limit <= last; limit += step) {
      SCOPED_TRACE("limit " + std::to_string(limit));
      const LimitedRun runs[] = {RunUnderLimit(GetParam(), resource, limit),
                                 RunUnderLimit(GetParam(), resource, limit)};
      const LimitedRun* reference = nullptr;
      for (const LimitedRun& run : runs) {
        if (!run.started) continue;
        ++startedRuns;
        EXPECT_LT(run.status, 128) << "ended by signal " << run.status - 128;
        const bool asUnlimited = run.status == unlimited.status && run.output == unlimited.output;
        EXPECT_TRUE(asUnlimited || IsShortageReport(run))
            << "status " << run.status << ", output:\n"
            << run.output;
        if (reference == nullptr) {
          reference = &run;
        } else {
          EXPECT_EQ(run.status, reference->status);
          EXPECT_EQ(run.output, reference->output);
        }
      }
    }
    EXPECT_GT(startedRuns, 0) << "no limit of the sweep let the program start";
  }
};

TEST_P(ResourceLimitTest, AnyAddressSpaceLimitGivesTheVerdictOrAShortageReport) {
  Sweep(RLIMIT_AS, 64 * 1024, 1024 * 1024, 4 * 1024);
}

TEST_P(ResourceLimitTest, AnyStackLimitFrom4KiBGivesTheVerdictOrAShortageReport) {
  Sweep(RLIMIT_STACK, 4 * 1024, 256 * 1024, 2 * 1024);
}

// The Kattis adapter's feedback directory, for the whole test program.
struct FeedbackDirectory {
  std::string path;
  FeedbackDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "limits-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~FeedbackDirectory() { std::filesystem::remove_all(path); }
};
const FeedbackDirectory feedback;
const std::string& kFeedback = feedback.path;

// The checker, every judging system in its call form on the bundled example, and the validator.
std::vector<Program> Programs() {
  const std::string task = ExamplePath("task.txt");
  const std::string answer = ExamplePath("answer.txt");
  std::vector<Program> programs = {{"checker", {task, answer}, ""}};
  for (const JudgingSystemRow& row : JudgingSystems()) {
    programs.push_back(
        {row.program,
         CallWith(row,
                  {{"TASK", task}, {"ANSWER", answer}, {"JURY", answer}, {"FEEDBACK", kFeedback}}),
         row.answerOnStandardInput ? answer : ""});
  }
  programs.push_back({"checker-validate", {}, task});
  return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, ResourceLimitTest, testing::ValuesIn(Programs()),
                         [](const testing::TestParamInfo<Program>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
