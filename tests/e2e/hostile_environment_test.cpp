// Whole runs of the Linux build in the environments that judging systems and hostile answers
// make: standard streams closed at start, files whose reads fail, limits on the output's size and
// on the address space, and a standard output that is non-blocking and full. Each run ends with
// its verdict or with a well-formed report whose number is the exit status, never by a signal
// and never with a verdict on another file's bytes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/judging_systems.h"
#include "support/scratch_directory.h"

extern char** environ;

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1
const std::string kWrongAnswerLine =
    WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000");

// A path by which a shell starts the program: the program itself, or, for a build for another
// processor, a script in the scratch directory that starts it through the build's emulator.
std::string StartablePath(const ScratchDirectory& scratch, const std::string& program) {
  const ProgramLaunch launch = LaunchOf(program, {program});
  if (launch.executable == program) return program;
  std::string script = "#!/bin/sh\nexec";
  for (const std::string& word : launch.argv) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    script += " " + quoted + "'";
  }
  script += " \"$@\"\n";
  const std::string path =
      scratch.Write("emulated-" + std::to_string(std::hash<std::string>{}(program)), script);
  chmod(path.c_str(), 0755);
  return path;
}

// Runs the shell script with the positional parameters $1 and up.
CheckerOutcome RunScript(const std::string& script, const std::vector<std::string>& parameters,
                         const std::string& standardInput = "") {
  std::vector<std::string> argv{"sh", "-c", script, "sh"};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  return RunProgramWithArgv("/bin/sh", argv, standardInput);
}

// The run ended with a well-formed report of this number, and its exit status is the number.
void ExpectReport(const CheckerOutcome& run, int errorNumber, const std::string& what) {
  FailureReport report;
  EXPECT_TRUE(FailedWithReport(run, errorNumber, report)) << what;
}

class HostileEnvironmentTest : public testing::Test {
 protected:
  ScratchDirectory scratch_;
  const std::string task_ = scratch_.Write("task.txt", kTask);
  const std::string correct_ = scratch_.Write("correct.txt", "1\n");
  const std::string wrong_ = scratch_.Write("wrong.txt", "1.5\n");
  const std::string out_ = scratch_.PathOf("out");
  const std::string checker_ = StartablePath(scratch_, CheckerBinary());

  std::string StartableAdapter(const std::string& system) const {
    return StartablePath(scratch_, Adapter(system));
  }
};

TEST_F(HostileEnvironmentTest, EachRunEndsWithItsOwnNumber) {
  struct Case {
    const char* what;
    const char* script;  // $1 the checker, $2 the task, $3 a correct answer, $4 the output file
    int errorNumber;     // 0: the verdict "Korras"
  };
  const Case cases[] = {
      // The task file must not take the closed descriptor's place and be read again as the
      // answer.
      {"standard input closed, the answer read from it", "\"$1\" \"$2\" \"\" <&-", 6},
      {"standard input closed, both files named", "\"$1\" \"$2\" \"$3\" <&-", 0},
      {"standard error closed", "\"$1\" \"$2\" \"$3\" 2>&-", 0},
      {"an answer whose read fails", "\"$1\" \"$2\" /proc/self/mem", 162},
      {"a task whose read fails", "\"$1\" /proc/self/mem \"$3\"", 162},
      {"an output over the file-size limit",
       "prlimit --fsize=0 \"$1\" \"$2\" \"$3\" >\"$4\"; s=$?; cat \"$4\"; exit $s", 101},
  };
  for (const Case& c : cases) {
    const CheckerOutcome run = RunScript(c.script, {checker_, task_, correct_, out_});
    if (c.errorNumber == 0) {
      EXPECT_EQ(run.standardOutput, "Korras\r\n") << c.what;
      EXPECT_EQ(run.exitStatus, 0) << c.what;
    } else if (c.errorNumber == 101) {
      // Nothing fits in the file, not even the report.
      EXPECT_EQ(run.standardOutput, "") << c.what;
      EXPECT_EQ(run.exitStatus, 101) << c.what;
    } else {
      ExpectReport(run, c.errorNumber, c.what);
    }
  }
}

// The bytes that the limit let through stay in the file; the rest of the line is refused and
// the run ends with 101, not with the signal.
TEST_F(HostileEnvironmentTest, OutputCutByTheFileSizeLimitEndsWith101) {
  const CheckerOutcome run =
      RunScript("prlimit --fsize=10 \"$1\" \"$2\" \"$3\" >\"$4\"", {checker_, task_, wrong_, out_});
  EXPECT_EQ(run.exitStatus, 101);
  EXPECT_EQ(ContentsOf(out_), kWrongAnswerLine.substr(0, 10));
}

// Judging systems set the same limit on the adapters: whatever they make of the refused write,
// they end with a status of their own, never by the signal, and with no verdict.
TEST_F(HostileEnvironmentTest, AdaptersOverTheFileSizeLimitEndWithoutASignal) {
  const std::string limited = "prlimit --fsize=0 \"$@\" >\"$OUT\" 2>\"$OUT\"";
  struct Case {
    std::string system;
    std::vector<std::string> argv;
    std::set<int> verdictStatuses;
    int judgeFailure;  // the system's own status for a failure of its side
  };
  std::vector<Case> cases;
  for (const JudgingSystemRow& row : JudgingSystems()) {
    std::vector<std::string> argv = {StartablePath(scratch_, Program(row.program))};
    for (const std::string& argument : CallWith(row, {{"TASK", task_},
                                                      {"ANSWER", correct_},
                                                      {"JURY", "-"},
                                                      {"FEEDBACK", scratch_.path()}})) {
      argv.push_back(argument);
    }
    cases.push_back({row.name, argv, VerdictStatuses(row), row.judgeFault});
  }
  cases.push_back({"Validator", {StartablePath(scratch_, Validator())}, {42, 43}, 1});
  for (const Case& c : cases) {
    const CheckerOutcome run = RunScript(
        "OUT=\"$1\"; shift; " + limited,
        [&] {
          std::vector<std::string> parameters{out_};
          parameters.insert(parameters.end(), c.argv.begin(), c.argv.end());
          return parameters;
        }(),
        "1\n");
    EXPECT_LT(run.exitStatus, 128) << c.system << " was ended by a signal";
    for (const int verdict : c.verdictStatuses) EXPECT_NE(run.exitStatus, verdict) << c.system;
    EXPECT_EQ(run.exitStatus, c.judgeFailure) << c.system;
  }
}

// With the limit on one of the protocol's files only, the refusal is reported where it still can
// be: the bytes the limit let through stay, and the reason names the write that failed.
TEST_F(HostileEnvironmentTest, AProtocolFileCutByTheFileSizeLimitIsTheJudgesFault) {
  const std::string feedback = scratch_.path();
  const std::string judgeMessage = scratch_.PathOf("judgemessage.txt");
  const std::string result = scratch_.PathOf("result.xml");
  struct Case {
    const char* what;
    std::string script;  // the limited file is $1, the adapter's standard input the answer 1.5
    std::string limitedFile;
    int exitStatus;
    std::string standardError;
    std::string keptBytes;  // what the limit let into the limited file
  };
  const Case cases[] = {
      {"the Kattis judge message", "prlimit --fsize=10 \"$2\" \"$3\" - \"$4\"", judgeMessage, 1,
       "the judge message could not be written: run-time error 101\n", "Vale vastu"},
      {"the testlib result file", "prlimit --fsize=10 \"$5\" \"$3\" \"$6\" - \"$1\" -appes", result,
       3, "FAIL the result file could not be written: run-time error 101\n", "<?xml vers"},
      {"the CMS score", "prlimit --fsize=2 \"$7\" \"$3\" - \"$6\" batch >\"$1\"", out_, 1,
       "the score could not be written: run-time error 101\n", "0."},
      {"the ejudge message", "prlimit --fsize=3 \"$8\" \"$3\" \"$6\" - 2>\"$1\"", out_, 6, "",
       "Val"},
  };
  for (const Case& c : cases) {
    std::remove(c.limitedFile.c_str());
    const CheckerOutcome run = RunScript(
        c.script,
        {c.limitedFile, StartableAdapter("kattis"), task_, feedback, StartableAdapter("testlib"),
         wrong_, StartableAdapter("cms"), StartableAdapter("ejudge")},
        "1.5\n");
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what;
    EXPECT_EQ(run.standardOutput, "") << c.what;
    EXPECT_EQ(run.standardError, c.standardError) << c.what;
    EXPECT_EQ(ContentsOf(c.limitedFile), c.keptBytes) << c.what;
  }
}

// A contestant's output whose read fails holds no malformed number: the read's own error is the
// judging system's failure, never the contestant's wrong or badly formed output.
TEST_F(HostileEnvironmentTest, AnOutputWhoseReadFailsIsTheJudgesFault) {
  const std::string reason = "the contestant's output could not be read: run-time error 162\n";
  const CheckerOutcome cms =
      RunProgramWithArgv(Adapter("cms"), {"checker-cms", task_, "-", "/proc/self/mem"});
  EXPECT_EQ(cms.exitStatus, 1);
  EXPECT_EQ(cms.standardOutput, "");
  EXPECT_EQ(cms.standardError, reason);
  const CheckerOutcome testlib =
      RunProgramWithArgv(Adapter("testlib"), {"checker-testlib", task_, "/proc/self/mem", "-"});
  EXPECT_EQ(testlib.exitStatus, 3);
  EXPECT_EQ(testlib.standardError, "FAIL " + reason);
  const CheckerOutcome ejudge =
      RunProgramWithArgv(Adapter("ejudge"), {"checker-ejudge", task_, "/proc/self/mem", "-"});
  EXPECT_EQ(ejudge.exitStatus, 6);
  EXPECT_EQ(ejudge.standardError, reason);
}

// A standard input that is a directory holds no output of the contestant's and no task: the read's
// own error, and the judging system's failure.
TEST_F(HostileEnvironmentTest, AStandardInputThatCannotBeReadIsTheJudgesFault) {
  const CheckerOutcome kattis = RunScript("\"$1\" \"$2\" - \"$3\" <\"$3\"",
                                          {StartableAdapter("kattis"), task_, scratch_.path()});
  EXPECT_EQ(kattis.exitStatus, 1);
  EXPECT_EQ(ContentsOf(scratch_.PathOf("judgemessage.txt")),
            "the contestant's output could not be read: run-time error 5\n");
  const CheckerOutcome validator =
      RunScript("\"$1\" <\"$2\"", {StartablePath(scratch_, Validator()), scratch_.path()});
  EXPECT_EQ(validator.exitStatus, 1);
  EXPECT_EQ(validator.standardOutput, "the task file could not be read: run-time error 5\n");
}

// Under a limit on the address space, the run either splits its arguments or, for want of memory
// for them, ends with 203 and its report; it never dies of an exception. The limits at which the
// C library's own start-up already fails, before any of the checker's code runs and with nothing
// written, are passed over.
TEST_F(HostileEnvironmentTest, NoMemoryForTheArgumentsEndsWith203) {
#if CHECKER_SANITIZED
  GTEST_SKIP() << "the sanitizers' runtime needs far more address space than these limits give";
#endif
  if (std::string_view(PROGRAM_EMULATOR) != "") {
    GTEST_SKIP() << "the emulator reserves the address space of its program for itself";
  }
  const std::string script =
      "a=$(printf '%131000s' '' | tr ' ' a); prlimit --as=\"$2\" \"$1\" \"$a\" \"$a\" \"$a\" "
      ">\"$3\"; s=$?; cat \"$3\"; exit $s";
  const std::string usageStart = "Kasutamine: ";
  bool startedUp = false;
  int refusals = 0;
  for (int kilobytes = 1400; kilobytes <= 16000; kilobytes += 200) {
    const std::string limit = std::to_string(kilobytes * 1000);
    const CheckerOutcome run = RunScript(script, {checker_, limit, out_});
    if (!startedUp && run.standardOutput.empty()) continue;
    startedUp = true;
    if (run.standardOutput.rfind(usageStart, 0) == 0) {
      EXPECT_EQ(run.exitStatus, 1);
      break;  // the arguments fitted
    }
    ExpectReport(run, 203, "--as=" + limit);
    ++refusals;
  }
  EXPECT_GT(refusals, 0) << "no limit left the checker short of memory for its arguments";
}

// A descriptor that the judging system left non-blocking and that is full for a moment has not
// refused the bytes: the write waits for room and the verdict arrives whole.
TEST_F(HostileEnvironmentTest, AFullNonBlockingOutputIsWaitedFor) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string filler(4096, '.');
  std::size_t filled = 0;
  while (write(ends[1], filler.data(), filler.size()) > 0) filled += filler.size();
  while (write(ends[1], filler.data(), 1) > 0) ++filled;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  const std::string checker = CheckerBinary();
  ProgramLaunch launch = LaunchOf(checker, {checker, task_, wrong_});
  std::vector<char*> argv;
  for (std::string& word : launch.argv) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child;
  ASSERT_EQ(posix_spawn(&child, launch.executable.c_str(), &actions, nullptr, argv.data(), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);

  // Room is made only once the checker sleeps in the kernel's poll for it, so that its write has
  // certainly met the full pipe. The kernel routine that it sleeps in is the same for every
  // processor's system call of the poll family, and for an emulator that makes the call for it.
  const std::string sleepingIn = "/proc/" + std::to_string(child) + "/wchan";
  bool waiting = false;
  for (int attempt = 0; attempt < 20000 && !waiting; ++attempt) {
    std::ifstream state(sleepingIn);
    std::string routine;
    waiting = (state >> routine) && routine == "do_sys_poll";
    if (!waiting) usleep(500);
  }
  std::string received;
  char chunk[4096];
  ssize_t n;
  while ((n = read(ends[0], chunk, sizeof chunk)) > 0) received.append(chunk, n);
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_TRUE(waiting) << "the checker never waited for room";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(received, std::string(filled, '.') + kWrongAnswerLine);
}

}  // namespace
