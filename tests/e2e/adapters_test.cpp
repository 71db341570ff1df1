// The adapters for judging systems, run as those systems run them, on the same cases as the
// checker: their verdicts must be the checker's, spoken in each system's protocol.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/checker_platform.h"
#include "e2e/checker_process.h"
#include "test_names.h"

namespace {

std::string Adapter(const std::string& system) {
  return std::string(ADAPTER_DIRECTORY) + "/" + ExecutableName("checker-" + system);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // expected length exactly 1
// Read whole or not at all: a cut text would be judged as another number.
const std::string kOverlongAnswer = std::string(4097, '1') + "\n";

enum class Outcome { Correct, Wrong, Malformed, Overflowing, TaskFault };

struct Case {
  const char* name;
  const char* task;    // nullptr: the task file is missing
  const char* answer;  // nullptr: the answer file is missing
  Outcome outcome;
};

const Case cases[] = {
    {"correct answer", kTask, "1.005\n", Outcome::Correct},
    {"wrong answer", kTask, "1.5\n", Outcome::Wrong},
    {"malformed answer", kTask, "1,5\n", Outcome::Malformed},
    {"answer longer than 4096 bytes", kTask, kOverlongAnswer.c_str(), Outcome::Malformed},
    {"empty answer", kTask, "", Outcome::Malformed},
    {"missing answer file", kTask, nullptr, Outcome::Malformed},
    {"answer beyond the double range", kTask, "1e400\n", Outcome::Overflowing},
    {"missing task file", nullptr, "1\n", Outcome::TaskFault},
    {"task beyond the double range", "0 0\n3 0\n0 0 1e400\n", "1\n", Outcome::TaskFault},
    {"malformed task", "0 0\n3 x\n0 0 1\n", "1\n", Outcome::TaskFault},
};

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

TEST_P(AdapterTest, CmsGetsScoreAndMessage) {
  const Case& c = GetParam();
  const CheckerOutcome run =
      RunProgramWithArgv(Adapter("cms"), {"checker-cms", taskPath_, juryAnswerPath_, answerPath_});
  if (c.outcome == Outcome::TaskFault) {
    EXPECT_EQ(run.exitStatus, 1) << c.name;
    EXPECT_EQ(run.standardOutput, "") << c.name;
    EXPECT_EQ(run.standardError.rfind("the task file could not be judged: run-time error ", 0), 0u)
        << c.name << ": " << run.standardError;
    return;
  }
  const bool correct = c.outcome == Outcome::Correct;
  EXPECT_EQ(run.exitStatus, 0) << c.name;
  EXPECT_EQ(run.standardOutput, correct ? "1.0\n" : "0.0\n") << c.name;
  EXPECT_EQ(run.standardError, correct ? "translate:success\n" : "translate:wrong\n") << c.name;
}

TEST_P(AdapterTest, TestlibGetsExitStatusAndMessage) {
  const Case& c = GetParam();
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("testlib"), {"checker-testlib", taskPath_, answerPath_, juryAnswerPath_});
  struct Expected {
    int status;
    const char* messageStart;
  };
  const Expected expected = [&]() -> Expected {
    switch (c.outcome) {
      case Outcome::Correct:
        return {0, "ok Korras\r\n"};
      case Outcome::Wrong:
        return {1, "wrong answer Vale vastus "};
      case Outcome::Overflowing:
        return {1, "wrong answer the answer is beyond the range of a double: run-time error 205"};
      case Outcome::Malformed:
        return {2, "wrong output format the answer could not be read: run-time error "};
      case Outcome::TaskFault:
        return {3, "FAIL the task file could not be judged: run-time error "};
    }
    return {-1, ""};
  }();
  EXPECT_EQ(run.exitStatus, expected.status) << c.name;
  EXPECT_EQ(run.standardError.rfind(expected.messageStart, 0), 0u)
      << c.name << ": " << run.standardError;
  EXPECT_EQ(run.standardOutput, "") << c.name;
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
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("kattis"), {"checker-kattis", taskPath_, juryAnswerPath_, directory_.path()},
      c.answer);
  const std::string message = ReadFile(directory_.PathOf("judgemessage.txt"));
  switch (c.outcome) {
    case Outcome::Correct:
      EXPECT_EQ(run.exitStatus, 42) << c.name;
      EXPECT_EQ(message, "Korras\r\n") << c.name;
      break;
    case Outcome::Wrong:
      EXPECT_EQ(run.exitStatus, 43) << c.name;
      EXPECT_EQ(message, WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000"));
      break;
    case Outcome::Malformed:
    case Outcome::Overflowing:
      EXPECT_EQ(run.exitStatus, 43) << c.name;
      EXPECT_EQ(message.rfind("the answer is not a number that can be judged: run-time error ", 0),
                0u)
          << c.name << ": " << message;
      break;
    case Outcome::TaskFault:
      EXPECT_EQ(run.exitStatus, 1) << c.name;
      EXPECT_EQ(message.rfind("the task file could not be judged: run-time error ", 0), 0u)
          << c.name << ": " << message;
      break;
  }
  EXPECT_EQ(run.standardOutput, "") << c.name;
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
    const bool correct = RunChecker({task, answerPath}).standardOutput == "Korras\r\n";
    EXPECT_EQ(
        RunProgramWithArgv(Adapter("cms"), {"checker-cms", task, "-", answerPath}).standardOutput,
        correct ? "1.0\n" : "0.0\n")
        << answer;
    EXPECT_EQ(RunProgramWithArgv(Adapter("kattis"), {"checker-kattis", task, "-", directory.path()},
                                 answer)
                  .exitStatus,
              correct ? 42 : 43)
        << answer;
    EXPECT_EQ(RunProgramWithArgv(Adapter("testlib"), {"checker-testlib", task, answerPath, "-"})
                  .exitStatus,
              correct ? 0 : 1)
        << answer;
  }
}

// A judge message whose name would have to be cut would land in another file: the run refuses.
TEST(AdapterUsage, KattisRefusesAFeedbackDirectoryNameTooLongForAFileName) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  std::string feedback = directory.path();
  while (feedback.size() + std::string("/judgemessage.txt").size() <= 255) feedback += "/d";
  std::filesystem::create_directories(feedback);
  const CheckerOutcome run =
      RunProgramWithArgv(Adapter("kattis"), {"checker-kattis", task, "-", feedback}, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "the feedback directory's name is too long\n");
  EXPECT_FALSE(std::filesystem::exists(feedback + "/judgemessage.txt"));
}

// A file argument that would have to be cut is the judging system's fault, never the
// contestant's, whichever file it names; nothing is opened.
TEST(AdapterUsage, AFileNameTooLongIsTheJudgesFault) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  const std::string tooLong = directory.PathOf(std::string(300, 'n'));
  const std::string taskFault = "the task file could not be judged: run-time error 206\n";

  for (const auto& [input, output] : {std::pair(task, tooLong), std::pair(tooLong, answer)}) {
    const CheckerOutcome cms =
        RunProgramWithArgv(Adapter("cms"), {"checker-cms", input, "-", output});
    EXPECT_EQ(cms.exitStatus, 1);
    EXPECT_EQ(cms.standardOutput, "");
    EXPECT_EQ(cms.standardError, taskFault);

    const CheckerOutcome testlib =
        RunProgramWithArgv(Adapter("testlib"), {"checker-testlib", input, output, "-"});
    EXPECT_EQ(testlib.exitStatus, 3);
    EXPECT_EQ(testlib.standardError, "FAIL " + taskFault);
  }

  const CheckerOutcome kattis = RunProgramWithArgv(
      Adapter("kattis"), {"checker-kattis", tooLong, "-", directory.path()}, "1\n");
  EXPECT_EQ(kattis.exitStatus, 1);
  EXPECT_EQ(ReadFile(directory.PathOf("judgemessage.txt")), taskFault);
}

TEST(AdapterUsage, WrongArgumentCountIsTheJudgesFault) {
  EXPECT_EQ(RunProgramWithArgv(Adapter("cms"), {"checker-cms", "a"}).exitStatus, 1);
  EXPECT_EQ(RunProgramWithArgv(Adapter("kattis"), {"checker-kattis"}).exitStatus, 1);
  EXPECT_EQ(RunProgramWithArgv(Adapter("testlib"), {"checker-testlib", "a", "b"}).exitStatus, 3);
}

}  // namespace
