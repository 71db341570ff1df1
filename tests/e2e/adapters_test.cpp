// The adapters for judging systems, run exactly as those systems run them, on the same cases as
// the checker: their verdicts must be the checker's, spoken in each system's protocol, and a
// failure of what the judging system supplies must never count against the contestant.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/judging_systems.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1
// Read whole or not at all: a cut text would be judged as another number.
const std::string kOverlongAnswer = std::string(4097, '1') + "\n";
const std::string kWrongLine =
    "Vale vastus  1.500000000000000E+000, peaks olema  1.000000000000000E+000";

enum class Outcome { Correct, Wrong, Malformed, Overflowing, TaskFault };

struct Case {
  const char* name;
  const char* task;    // nullptr: the task file is missing
  const char* answer;  // nullptr: the answer file is missing
  Outcome outcome;
  const char* reason;  // the reason of a failure, as the adapters give it
};

const Case cases[] = {
    {"correct answer", kTask, "1.005\n", Outcome::Correct, ""},
    {"wrong answer", kTask, "1.5\n", Outcome::Wrong, ""},
    {"malformed answer", kTask, "1,5\n", Outcome::Malformed, "run-time error 106"},
    {"answer longer than 4096 bytes", kTask, kOverlongAnswer.c_str(), Outcome::Malformed,
     "run-time error 106"},
    {"empty answer", kTask, "", Outcome::Malformed, "run-time error 106"},
    {"answer of a line end, on a task of length 0", "0 5\n1 5\n0 0 1\n", "\n", Outcome::Malformed,
     "run-time error 106"},
    {"answer of blanks and line ends", kTask, " \r\n\t\n", Outcome::Malformed,
     "run-time error 106"},
    {"missing answer file", kTask, nullptr, Outcome::Malformed, "run-time error 2"},
    {"answer beyond the double range", kTask, "1e400\n", Outcome::Overflowing,
     "run-time error 205"},
    {"missing task file", nullptr, "1\n", Outcome::TaskFault, "run-time error 2"},
    {"task beyond the double range", "0 0\n3 0\n0 0 1e400\n", "1\n", Outcome::TaskFault,
     "run-time error 205"},
    {"malformed task", "0 0\n3 x\n0 0 1\n", "1\n", Outcome::TaskFault, "run-time error 106"},
    {"task without its radius", "0 5\n1 5\n0 0\n", "0\n", Outcome::TaskFault, "run-time error 106"},
};

// The exit status that a system's row gives the case's outcome: an answer beyond the range of a
// double is a wrong one.
int StatusFor(const JudgingSystemRow& row, Outcome outcome) {
  switch (outcome) {
    case Outcome::Correct:
      return row.correct;
    case Outcome::Wrong:
    case Outcome::Overflowing:
      return row.wrong;
    case Outcome::Malformed:
      return row.noNumber;
    case Outcome::TaskFault:
      break;
  }
  return row.judgeFault;
}

std::string LineEndOf(const JudgingSystemRow& row) {
  return row.textModeLineEnds ? TextModeLineEnd() : "\n";
}

class AdapterTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    taskPath_ = c.task ? directory_.Write("task.txt", c.task) : directory_.PathOf("no-task.txt");
    answerPath_ =
        c.answer ? directory_.Write("answer.txt", c.answer) : directory_.PathOf("no-answer.txt");
    juryAnswerPath_ = directory_.PathOf("jury-answer-never-opened.txt");
  }

  ScratchDirectory directory_;
  std::string taskPath_, answerPath_, juryAnswerPath_;
};

TEST_P(AdapterTest, CmsGetsScoreMessageAndAdminMessage) {
  const Case& c = GetParam();
  for (const char* extra : {"", "batch", "outputonly"}) {
    std::vector<std::string> argv = {"checker-cms", taskPath_, juryAnswerPath_, answerPath_};
    if (*extra) argv.push_back(extra);
    const CheckerOutcome run = RunProgramWithArgv(Adapter("cms"), argv);
    EXPECT_EQ(run.exitStatus, StatusFor(JudgingSystem("Cms"), c.outcome));
    switch (c.outcome) {
      case Outcome::Correct:
        EXPECT_EQ(run.standardOutput, "1.0\n");
        EXPECT_EQ(run.standardError, "translate:success\n");
        break;
      case Outcome::Wrong:
        EXPECT_EQ(run.standardOutput, "0.0\n");
        EXPECT_EQ(run.standardError,
                  "translate:wrong\nADMIN_MESSAGE: answer  1.500000000000000E+000, expected  "
                  "1.000000000000000E+000\n");
        break;
      case Outcome::Malformed:
      case Outcome::Overflowing:
        EXPECT_EQ(run.standardOutput, "0.0\n");
        EXPECT_EQ(run.standardError, std::string("translate:wrong\nADMIN_MESSAGE: the answer could "
                                                 "not be read: ") +
                                         c.reason + "\n");
        break;
      case Outcome::TaskFault:
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError,
                  std::string("the task file could not be judged: ") + c.reason + "\n");
        break;
    }
    // CMS refuses a message with control bytes other than LF, or bytes 0x7F to 0xBF.
    for (const char byte : run.standardError) {
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(byte == '\n' || (code >= 0x20 && code < 0x7F)) << c.name;
    }
  }
}

// The outcome word, the status and the message of the testlib and ejudge protocols.
struct Verdict {
  int status;
  std::string word;
  std::string message;
};

Verdict TestlibVerdict(const Case& c) {
  switch (c.outcome) {
    case Outcome::Correct:
      return {0, "ok", "Korras"};
    case Outcome::Wrong:
      return {1, "wrong answer", kWrongLine};
    case Outcome::Overflowing:
      return {1, "wrong answer",
              std::string("the answer is beyond the range of a double: ") + c.reason};
    case Outcome::Malformed:
      return {2, "wrong output format", std::string("the answer could not be read: ") + c.reason};
    case Outcome::TaskFault:
      return {3, "FAIL", std::string("the task file could not be judged: ") + c.reason};
  }
  return {-1, "", ""};
}

// testlib's own bytes: its lines end as its text-mode writes end them on the platform, and with a
// result file the message stands there alone while standard error gets an empty line and the
// pointer to the file.
const std::string kEnd = TextModeLineEnd();
const std::string kSeeFile = kEnd + "See file to check exit message" + kEnd;

TEST_P(AdapterTest, TestlibWritesOutcomeToStandardError) {
  const Case& c = GetParam();
  const Verdict expected = TestlibVerdict(c);
  const std::vector<std::vector<std::string>> calls = {
      {"checker-testlib", taskPath_, answerPath_, juryAnswerPath_},
      {"checker-testlib", "--testset", "main", "--group", "g1", taskPath_, answerPath_,
       juryAnswerPath_},
      {"checker-testlib", taskPath_, "--group", "g1", answerPath_, juryAnswerPath_, "--testset",
       "main"},
  };
  for (const auto& argv : calls) {
    const CheckerOutcome run = RunProgramWithArgv(Adapter("testlib"), argv);
    EXPECT_EQ(run.exitStatus, StatusFor(JudgingSystem("Testlib"), c.outcome)) << argv.size();
    EXPECT_EQ(run.standardError, expected.word + " " + expected.message + kEnd);
    EXPECT_EQ(run.standardOutput, "");
  }
}

TEST_P(AdapterTest, TestlibWritesOutcomeToTheResultFile) {
  const Case& c = GetParam();
  const Verdict expected = TestlibVerdict(c);
  const std::string result = directory_.PathOf("result.txt");
  const CheckerOutcome plain = RunProgramWithArgv(
      Adapter("testlib"),
      {"checker-testlib", "--group", "g1", taskPath_, answerPath_, juryAnswerPath_, result});
  EXPECT_EQ(plain.exitStatus, expected.status);
  EXPECT_EQ(plain.standardError, kSeeFile);
  EXPECT_EQ(ContentsOf(result), expected.message);

  const char* const xmlOutcomes[] = {"accepted", "wrong-answer", "presentation-error", "fail"};
  for (const char* flag : {"-appes", "-APPES"}) {
    const CheckerOutcome xml = RunProgramWithArgv(
        Adapter("testlib"), {"checker-testlib", taskPath_, answerPath_, juryAnswerPath_, result,
                             flag, "--testset", "main"});
    EXPECT_EQ(xml.exitStatus, expected.status);
    EXPECT_EQ(xml.standardError, kSeeFile);
    EXPECT_EQ(ContentsOf(result),
              std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
                  xmlOutcomes[expected.status] + "\">" + expected.message + "</result>" + kEnd);
  }
}

// ejudge passes INPUT OUTPUT, the jury's answer third only with use_corr, and more arguments after
// it with use_info and use_tgz.
TEST_P(AdapterTest, EjudgeGetsExitStatusAndMessage) {
  const Case& c = GetParam();
  const Verdict testlib = TestlibVerdict(c);
  const std::vector<std::vector<std::string>> calls = {
      {"checker-ejudge", taskPath_, answerPath_},
      {"checker-ejudge", taskPath_, answerPath_, juryAnswerPath_},
      {"checker-ejudge", taskPath_, answerPath_, juryAnswerPath_, "info.txt", "tgz", "work"},
  };
  for (const auto& argv : calls) {
    const CheckerOutcome run = RunProgramWithArgv(Adapter("ejudge"), argv);
    EXPECT_EQ(run.exitStatus, StatusFor(JudgingSystem("Ejudge"), c.outcome)) << argv.size();
    EXPECT_EQ(run.standardError, testlib.message + "\n") << argv.size();
    EXPECT_EQ(run.standardOutput, "") << argv.size();
  }
}

INSTANTIATE_TEST_SUITE_P(JudgingSystems, AdapterTest, testing::ValuesIn(cases), NameOfCase());

// Kattis passes the contestant's output on standard input, so there is no answer file to miss.
class KattisAdapterTest : public AdapterTest {};

std::vector<Case> CasesWithAnAnswer() {
  std::vector<Case> withAnswer;
  for (const Case& c : cases) {
    if (c.answer != nullptr) withAnswer.push_back(c);
  }
  return withAnswer;
}

TEST_P(KattisAdapterTest, GetsExitStatusAndJudgeMessage) {
  const Case& c = GetParam();
  // The feedback directory with and without its slash, the validator flags after it.
  const std::vector<std::vector<std::string>> calls = {
      {"checker-kattis", taskPath_, juryAnswerPath_, directory_.path()},
      {"checker-kattis", taskPath_, juryAnswerPath_, directory_.path() + "/", "float_tolerance",
       "1e-6", "case_sensitive"},
  };
  for (const auto& argv : calls) {
    std::filesystem::remove(directory_.PathOf("judgemessage.txt"));
    const CheckerOutcome run = RunProgramWithArgv(Adapter("kattis"), argv, c.answer);
    const std::string message = ContentsOf(directory_.PathOf("judgemessage.txt"));
    EXPECT_EQ(run.exitStatus, StatusFor(JudgingSystem("Kattis"), c.outcome));
    switch (c.outcome) {
      case Outcome::Correct:
        EXPECT_EQ(message, "Korras\n");
        break;
      case Outcome::Wrong:
        EXPECT_EQ(message, kWrongLine + "\n");
        break;
      case Outcome::Malformed:
      case Outcome::Overflowing:
        EXPECT_EQ(message,
                  std::string("the answer is not a number that can be judged: ") + c.reason + "\n");
        break;
      case Outcome::TaskFault:
        EXPECT_EQ(message, std::string("the task file could not be judged: ") + c.reason + "\n");
        break;
    }
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, "");
  }
}

INSTANTIATE_TEST_SUITE_P(JudgingSystems, KattisAdapterTest, testing::ValuesIn(CasesWithAnAnswer()),
                         NameOfCase());

// On answers near the tolerance the adapters must agree with the checker to the last bit.
TEST(AdapterVerdicts, AgreeWithTheChecker) {
  const char* const answers[] = {"0.99",
                                 "1.01",
                                 "1.0099999999999998",
                                 "0.9900000000000001",
                                 "1",
                                 "-1",
                                 "0",
                                 "1.00999999999999999",
                                 "0.98999",
                                 "1e-5"};
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  for (const char* answer : answers) {
    const std::string answerPath = directory.Write("answer.txt", answer);
    const std::string line = RunChecker({task, answerPath}).standardOutput;
    const bool correct = line == "Korras\r\n";
    const std::string verdict = line.substr(0, line.size() - 2) + "\n";  // the line end as LF
    std::map<std::string, CheckerOutcome> runs;
    for (const JudgingSystemRow& row : JudgingSystems()) {
      const CheckerOutcome run = RunProgramWithArgv(Program(row.program),
                                                    ArgvWith(row, {{"TASK", task},
                                                                   {"ANSWER", answerPath},
                                                                   {"JURY", "-"},
                                                                   {"FEEDBACK", directory.path()}}),
                                                    row.answerOnStandardInput ? answer : "");
      EXPECT_EQ(run.exitStatus, correct ? row.correct : row.wrong) << row.name << ": " << answer;
      runs[row.name] = run;
    }
    EXPECT_EQ(runs["Cms"].standardOutput, correct ? "1.0\n" : "0.0\n") << answer;
    EXPECT_EQ(ContentsOf(directory.PathOf("judgemessage.txt")), verdict) << answer;
    EXPECT_EQ(runs["Testlib"].standardError,
              (correct ? "ok " : "wrong answer ") + verdict.substr(0, verdict.size() - 1) + kEnd)
        << answer;
    EXPECT_EQ(runs["Ejudge"].standardError, verdict) << answer;
  }
}

// What the judging system supplies or refuses is never the contestant's fault.
class JudgesFault : public testing::Test {
 protected:
  void SetUp() override {
    task_ = directory_.Write("task.txt", kTask);
    answer_ = directory_.Write("answer.txt", "1.5\n");
  }
  ScratchDirectory directory_;
  std::string task_, answer_;
};

TEST_F(JudgesFault, KattisWithoutAUsableFeedbackDirectory) {
  const std::string aFile = directory_.Write("not-a-directory", "");
  struct Feedback {
    std::string directory;
    std::string reason;
  };
  const Feedback feedbacks[] = {
      {directory_.PathOf("missing"), "the judge message could not be written: run-time error 3\n"},
      {aFile, "the judge message could not be written: run-time error 3\n"},
      {"", "the feedback directory is not given or its name is too long\n"},
  };
  for (const Feedback& feedback : feedbacks) {
    const CheckerOutcome run = RunProgramWithArgv(
        Adapter("kattis"), {"checker-kattis", task_, "-", feedback.directory}, "1\n");
    EXPECT_EQ(run.exitStatus, 1) << feedback.directory;
    EXPECT_EQ(run.standardOutput, "") << feedback.directory;
    EXPECT_EQ(run.standardError, feedback.reason) << feedback.directory;
  }
  EXPECT_FALSE(std::filesystem::exists("/judgemessage.txt"));
}

// When the judge message cannot take the reason of a failure, standard error gets both.
TEST_F(JudgesFault, KattisTaskFailureWithoutAFeedbackDirectory) {
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("kattis"),
      {"checker-kattis", directory_.PathOf("no-task.txt"), "-", directory_.PathOf("missing")},
      "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError,
            "the task file could not be judged: run-time error 2\n"
            "the judge message could not be written: run-time error 3\n");
  EXPECT_EQ(run.standardOutput, "");
}

// A judge message whose name would have to be cut would land in another file: the run refuses.
TEST_F(JudgesFault, KattisFeedbackDirectoryNameTooLongForAFileName) {
  std::string feedback = directory_.path();
  while (feedback.size() + std::string("/judgemessage.txt").size() <= 4095) {
    feedback += '/';
    feedback.append(feedback.size() < 4000 ? 49 : 1, 'd');
  }
  std::filesystem::create_directories(feedback);
  const CheckerOutcome run =
      RunProgramWithArgv(Adapter("kattis"), {"checker-kattis", task_, "-", feedback}, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "the feedback directory is not given or its name is too long\n");
  std::error_code tooLong;  // the message's own path is longer than the system takes
  EXPECT_FALSE(std::filesystem::exists(feedback + "/judgemessage.txt", tooLong));
}

// Kattis gives the contestant's output on standard input: a closed one is the system's fault.
TEST_F(JudgesFault, KattisWithStandardInputClosed) {
  const CheckerOutcome run = RunProgramWithStreamClosed(
      Adapter("kattis"), {"checker-kattis", task_, "-", directory_.path(), "case_sensitive"}, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(ContentsOf(directory_.PathOf("judgemessage.txt")),
            "the contestant's output could not be read: run-time error " +
                std::to_string(ClosedStandardInputError()) + "\n");
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
}

// Kattis and testlib write nothing to standard output: closed, it changes nothing, and no file
// they open takes its place.
TEST_F(JudgesFault, StandardOutputClosedWhereNothingGoesToIt) {
  const CheckerOutcome kattis = RunProgramWithStreamClosed(
      Adapter("kattis"), {"checker-kattis", task_, "-", directory_.path()}, 1, "1.5\n");
  EXPECT_EQ(kattis.exitStatus, 43);
  EXPECT_EQ(ContentsOf(directory_.PathOf("judgemessage.txt")), kWrongLine + "\n");
  EXPECT_EQ(kattis.standardError, "");

  const std::string result = directory_.PathOf("result.xml");
  const CheckerOutcome testlib = RunProgramWithStreamClosed(
      Adapter("testlib"), {"checker-testlib", task_, answer_, "-", result, "-appes"}, 1);
  EXPECT_EQ(testlib.exitStatus, 1);
  EXPECT_EQ(testlib.standardError, kSeeFile);
  EXPECT_EQ(ContentsOf(result),
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = "
            "\"wrong-answer\">" +
                kWrongLine + "</result>" + kEnd);
}

TEST_F(JudgesFault, CmsWithStandardOutputClosed) {
  const CheckerOutcome run =
      RunProgramWithStreamClosed(Adapter("cms"), {"checker-cms", task_, "-", answer_}, 1);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError.rfind("the score could not be written: run-time error ", 0), 0u)
      << run.standardError;
}

TEST_F(JudgesFault, MessageWithStandardErrorClosed) {
  const CheckerOutcome cms =
      RunProgramWithStreamClosed(Adapter("cms"), {"checker-cms", task_, "-", answer_}, 2);
  EXPECT_EQ(cms.exitStatus, 1);
  EXPECT_EQ(cms.standardOutput, "0.0\n");
  EXPECT_EQ(
      RunProgramWithStreamClosed(Adapter("testlib"), {"checker-testlib", task_, answer_, "-"}, 2)
          .exitStatus,
      3);
  const CheckerOutcome ejudge =
      RunProgramWithStreamClosed(Adapter("ejudge"), {"checker-ejudge", task_, answer_, "-"}, 2);
  EXPECT_EQ(ejudge.exitStatus, 6);
  EXPECT_EQ(ejudge.standardOutput, "");
}

TEST_F(JudgesFault, TestlibResultFileThatCannotBeWritten) {
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("testlib"),
      {"checker-testlib", task_, answer_, "-", directory_.PathOf("missing/result.xml"), "-appes"});
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.standardError,
            "FAIL the result file could not be written: run-time error 3" + kEnd);
  EXPECT_EQ(run.standardOutput, "");
}

// The number that the checker itself ends with on the file, from its report's first line.
int CheckersErrorNumber(const std::string& task, const std::string& answer) {
  const std::string report = RunChecker({task, answer}).standardOutput;
  const std::string start = "Runtime error ";
  if (report.rfind(start, 0) != 0) return 0;
  return std::stoi(report.substr(start.size()));
}

// A contestant's output that is there but cannot be read, whatever number the platform gives
// it (some above 255 on Windows), is the judging system's fault in every protocol; so is a task
// file of that kind for Kattis, which reads the output from standard input. An output that
// another process holds is so on Windows alone: on Linux the holder can only be the contestant's
// program, and the task file it holds is for Kattis only.
TEST_F(JudgesFault, AFileThatIsThereButCannotBeRead) {
  struct Unreadable {
    std::string what;
    std::string path;
  };
  const Unreadable unreadables[] = {
      {"a file a writer holds", directory_.Write("held.txt", "1\n")},
      {"a device", DeviceNamesIn(directory_.path()).front().name},
      {"a loop of symbolic links", directory_.LinkLoop("first", "second")},
      {"a socket", directory_.Socket("socket")},
  };
  const FileHeldElsewhere writer(unreadables[0].path, FileHeldElsewhere::Holder::Writer);
  ASSERT_TRUE(writer.held());
  for (const Unreadable& file : unreadables) {
    SCOPED_TRACE(file.what);
    const bool contestantsHold = &file == &unreadables[0] && HeldAnswerIsTheContestants();
    const int number = CheckersErrorNumber(task_, file.path);
    ASSERT_TRUE(number != 0 && number != 2 && number != 106 && number != 205) << number;
    const std::string reason =
        "the contestant's output could not be read: run-time error " + std::to_string(number);

    // The planted files' test has the contestant's lock.
    for (const JudgingSystemRow& row : JudgingSystems()) {
      if (row.answerOnStandardInput || contestantsHold) continue;
      const CheckerOutcome run = RunProgramWithArgv(
          Program(row.program),
          ArgvWith(row, {{"TASK", task_}, {"ANSWER", file.path}, {"JURY", "-"}}));
      EXPECT_EQ(run.exitStatus, row.judgeFault) << row.name;
      EXPECT_EQ(run.standardOutput, "") << row.name;
      EXPECT_EQ(run.standardError, row.judgeFaultWord + reason + LineEndOf(row)) << row.name;
    }

    const CheckerOutcome kattis = RunProgramWithArgv(
        Adapter("kattis"), {"checker-kattis", file.path, "-", directory_.path()}, "1\n");
    EXPECT_EQ(kattis.exitStatus, 1);
    EXPECT_EQ(ContentsOf(directory_.PathOf("judgemessage.txt")),
              "the task file could not be judged: run-time error " + std::to_string(number) + "\n");
  }
}

// A file argument that would have to be cut could name another file: whichever file it names, it
// is refused before any file is opened, as the judging system's fault.
TEST_F(JudgesFault, AFileNameTooLongIsRefused) {
  const std::string tooLong = directory_.PathOf(std::string(4096, 'n'));
  const std::string reason = "a file name is longer than 4095 bytes: run-time error 206";
  for (const auto& [input, output] : {std::pair(task_, tooLong), std::pair(tooLong, answer_)}) {
    for (const JudgingSystemRow& row : JudgingSystems()) {
      if (row.answerOnStandardInput) continue;
      const CheckerOutcome run =
          RunProgramWithArgv(Program(row.program),
                             ArgvWith(row, {{"TASK", input}, {"ANSWER", output}, {"JURY", "-"}}));
      EXPECT_EQ(run.exitStatus, row.judgeFault) << row.name;
      EXPECT_EQ(run.standardOutput, "") << row.name;
      EXPECT_EQ(run.standardError, row.judgeFaultWord + reason + LineEndOf(row)) << row.name;
    }
  }

  const CheckerOutcome kattis = RunProgramWithArgv(
      Adapter("kattis"), {"checker-kattis", tooLong, "-", directory_.path()}, "1\n");
  EXPECT_EQ(kattis.exitStatus, 1);
  EXPECT_EQ(ContentsOf(directory_.PathOf("judgemessage.txt")), reason + "\n");

  const CheckerOutcome result = RunProgramWithArgv(
      Adapter("testlib"), {"checker-testlib", task_, answer_, "-", tooLong, "-appes"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.standardError,
            "FAIL the result file could not be written: run-time error 206" + kEnd);
}

TEST(AdapterUsage, TooFewArgumentsAreTheJudgesFault) {
  for (const JudgingSystemRow& row : JudgingSystems()) {
    std::vector<std::string> argv = {row.program};
    argv.resize(row.fewestArguments, "a");
    const CheckerOutcome run = RunProgramWithArgv(Program(row.program), argv);
    EXPECT_EQ(run.exitStatus, row.judgeFault) << row.name;
    EXPECT_EQ(run.standardError.rfind("usage: ", 0), 0u) << row.name;
  }
  // The --testset and --group pairs are not among the arguments that count.
  EXPECT_EQ(RunProgramWithArgv(Adapter("testlib"), {"checker-testlib", "a", "b", "--testset", "c"})
                .exitStatus,
            JudgingSystem("Testlib").judgeFault);
  // The usage line names the call form.
  const CheckerOutcome ejudge = RunProgramWithArgv(Adapter("ejudge"), {"checker-ejudge", "a"});
  EXPECT_NE(ejudge.standardError.find(" INPUT OUTPUT [CORRECT [MORE...]]\n"), std::string::npos);
}

}  // namespace
