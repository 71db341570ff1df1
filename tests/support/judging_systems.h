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
  bool answerOnStandardInput;  // the contestant's output comes on standard input, not by name
  const char* writtenFile;     // the protocol's own file, under FEEDBACK; null: only the streams
  int correct;                 // the exit status of each outcome
  int wrong;
  int noNumber;
  int judgeFault;
  const char* judgeFaultWord;  // what the line of a judge fault starts with, "FAIL " for testlib
};

inline const std::vector<JudgingSystemRow>& JudgingSystems() {
  static const std::vector<JudgingSystemRow> rows = {
      {"Cms", "checker-cms", {"TASK", "JURY", "ANSWER"}, false, nullptr, 0, 0, 0, 1, ""},
      {"Kattis",
       "checker-kattis",
       {"TASK", "JURY", "FEEDBACK"},
       true,
       "judgemessage.txt",
       42,
       43,
       43,
       1,
       ""},
      {"Testlib",
       "checker-testlib",
       {"TASK", "ANSWER", "JURY"},
       false,
       nullptr,
       0,
       1,
       2,
       3,
       "FAIL "},
      {"Ejudge", "checker-ejudge", {"TASK", "ANSWER", "JURY"}, false, nullptr, 0, 5, 4, 6, ""},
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

// The statuses that tell a verdict, of any kind, to the judging system.
inline std::set<int> VerdictStatuses(const JudgingSystemRow& row) {
  return {row.correct, row.wrong, row.noNumber};
}
