// --help and --version: the usage and the manual page's name, or the name and the version, on
// standard output with exit status 0, for the validator and every judging program. The checker
// keeps its one command line: any other count of arguments gives its usage line.

#include <gtest/gtest.h>

#include <string>

#include "e2e/judging_programs.h"
#include "support/checker_process.h"

namespace {

struct Program {
  const char* name;
  std::string path;
  const char* usage;  // the first line of --help
};

TEST(ProgramHelp, EveryProgramButTheCheckerAnswersHelpAndVersion) {
  const Program programs[] = {
      {"checker-cms", Adapter("cms"),
       "usage: checker-cms INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [EXTRA]\n"},
      {"checker-kattis", Adapter("kattis"),
       "usage: checker-kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < CONTESTANT_OUTPUT\n"},
      {"checker-testlib", Adapter("testlib"),
       "usage: checker-testlib [--testset X] [--group X] INPUT OUTPUT ANSWER [RESULT_FILE "
       "[-appes]]\n"},
      {"checker-ejudge", Adapter("ejudge"),
       "usage: checker-ejudge INPUT OUTPUT [CORRECT [MORE...]]\n"},
      {"checker-validate", Validator(), "Usage: checker-validate [OPTIONS] [FILE...]\n"},
  };
  for (const Program& program : programs) {
    const CheckerOutcome help = RunProgramWithArgv(program.path, {program.name, "--help"});
    EXPECT_EQ(help.exitStatus, 0) << program.name;
    EXPECT_EQ(help.standardOutput.substr(0, std::string(program.usage).size()), program.usage);
    EXPECT_NE(help.standardOutput.find(program.name, 10), std::string::npos) << program.name;
    EXPECT_EQ(help.standardError, "") << program.name;
    const CheckerOutcome version = RunProgramWithArgv(program.path, {program.name, "--version"});
    EXPECT_EQ(version.exitStatus, 0) << program.name;
    EXPECT_EQ(version.standardOutput, std::string(program.name) + " " CHECKER_VERSION "\n");
    EXPECT_EQ(version.standardError, "") << program.name;
  }
  for (const char* argument : {"--help", "--version"}) {
    const CheckerOutcome checker = RunChecker({argument});
    EXPECT_EQ(checker.exitStatus, 1);
    EXPECT_EQ(checker.standardOutput.substr(0, 12), "Kasutamine: ");
  }
}

}  // namespace
