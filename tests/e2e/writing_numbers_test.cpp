// The numbers of the wrong-answer line, as whole runs print them: answers over every decade,
// subnormals, the doubles just below powers of ten and exact ties at the last digit shown,
// written as a contestant's program prints them, against a task whose length is exactly 1. The
// texts come from an independent model of the reading and formatting steps
// (tests/textio/real_formatting_model.py, which also says how to regenerate writing_answers.txt).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

struct Answer {
  std::string text;      // as the contestant printed it
  std::string expected;  // its 23-character form
};

std::vector<Answer> LoadAnswers() {
  std::ifstream file(std::string(SOURCE_DIR) + "/tests/e2e/writing_answers.txt");
  std::vector<Answer> answers;
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || line.size() < blank + 3) continue;
    answers.push_back({line.substr(0, blank), line.substr(blank + 2, line.size() - blank - 3)});
  }
  return answers;
}

TEST(WrongAnswerLine, ShowsEveryAnswerInItsFixedForm) {
  const std::vector<Answer> answers = LoadAnswers();
  ASSERT_GT(answers.size(), 1000u);
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", "0 0\n3 0\n0 0 1\n");
  int mismatches = 0;
  for (const Answer& answer : answers) {
    const std::string answerFile = scratch.Write("answer.txt", answer.text + "\n");
    const CheckerOutcome outcome = RunChecker({task, answerFile});
    const std::string expected = WrongAnswerLine(answer.expected, " 1.000000000000000E+000");
    if ((outcome.standardOutput != expected || outcome.exitStatus != 0) && ++mismatches <= 20) {
      ADD_FAILURE() << "answer " << answer.text << ": exit status " << outcome.exitStatus
                    << ", output \"" << outcome.standardOutput << "\", expected \"" << expected
                    << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << answers.size() << " answers";
}

}  // namespace
