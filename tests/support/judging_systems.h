#pragma once
// The judging systems as the end-to-end suites call them: each program's call form, its exit
// status for each outcome, and the words its messages start with. One row a system; a suite that
// goes through every system goes through this table.

#include <map>
#include <set>
#include <string>
#include <vector>

struct JudgingSystemRow {
  const char* name;     // "Cms": the cases' name
  const char* program;  // "checker-cms"
  // The call as the judging system makes it, after the program: the words TASK, ANSWER (the
  // contestant's output), JURY (the jury's answer, which is never opened) and FEEDBACK (the
  // feedback directory) stand for the files.
  std::vector<std::string> call;
  bool answerOnStandardInput = false;  // the contestant's output comes on standard input
  const char* writtenFile = nullptr;   // the protocol's own file, under FEEDBACK; null: none
  int correct = 0;                     // the exit status of each outcome
  int wrong = 0;
  int noNumber = 0;
  int judgeFault = 0;
  const char* judgeFaultWord = "";  // what the line of a judge fault starts with
  int fewestArguments = 3;          // a call with fewer gets the usage line and the judge fault
  bool textModeLineEnds = false;    // its lines end as text-mode writes end them (CR LF on Windows)
};

inline const std::vector<JudgingSystemRow>& JudgingSystems() {
  static const std::vector<JudgingSystemRow> rows = {
      {.name = "Cms",
       .program = "checker-cms",
       .call = {"TASK", "JURY", "ANSWER"},
       .judgeFault = 1},
      {.name = "Kattis",
       .program = "checker-kattis",
       .call = {"TASK", "JURY", "FEEDBACK"},
       .answerOnStandardInput = true,
       .writtenFile = "judgemessage.txt",
       .correct = 42,
       .wrong = 43,
       .noNumber = 43,
       .judgeFault = 1},
      {.name = "Testlib",
       .program = "checker-testlib",
       .call = {"TASK", "ANSWER", "JURY"},
       .wrong = 1,
       .noNumber = 2,
       .judgeFault = 3,
       .judgeFaultWord = "FAIL ",
       .textModeLineEnds = true},
      {.name = "Ejudge",
       .program = "checker-ejudge",
       .call = {"TASK", "ANSWER", "JURY"},
       .wrong = 5,
       .noNumber = 4,
       .judgeFault = 6,
       .fewestArguments = 2},
  };
  return rows;
}

inline const JudgingSystemRow& JudgingSystem(const std::string& name) {
  for (const JudgingSystemRow& row : JudgingSystems()) {
    if (row.name == name) return row;
  }
  return JudgingSystems().front();
}

// The row's call with its words replaced by the files; a word that is not given stays as it is.
inline std::vector<std::string> CallWith(const JudgingSystemRow& row,
                                         const std::map<std::string, std::string>& files) {
  std::vector<std::string> arguments;
  for (const std::string& word : row.call) {
    arguments.push_back(files.count(word) ? files.at(word) : word);
  }
  return arguments;
}

// The program's argument vector: its name, then the call with the files.
inline std::vector<std::string> ArgvWith(const JudgingSystemRow& row,
                                         const std::map<std::string, std::string>& files) {
  std::vector<std::string> argv = {row.program};
  for (const std::string& argument : CallWith(row, files)) argv.push_back(argument);
  return argv;
}

// The statuses that tell a verdict, of any kind, to the judging system.
inline std::set<int> VerdictStatuses(const JudgingSystemRow& row) {
  return {row.correct, row.wrong, row.noNumber};
}
