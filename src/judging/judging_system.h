#pragma once
// A judging system as a row: how it calls the checker, what it is told for each outcome, and,
// where its protocol needs a file, the writer of that file. Judge runs the checker's reading,
// geometry and verdict under the row; every failure is handed to the row's outcome instead of the
// failure report.

#include <cstdint>
#include <string_view>

#include "judging/outcome.h"
#include "textio/short_text.h"
#include "textio/text_lines.h"

// What the judging system is told for one outcome. The message of the outcome (the verdict line,
// or why the answer or the judging failed) goes to standard error after the word and a blank;
// nothing is written for an empty message.
struct OutcomeWords {
  std::uint8_t status = 0;           // the exit status
  std::string_view word = {};        // before the message
  std::string_view score = {};       // a line of its own on standard output, first, when not empty
  std::string_view notice = {};      // a line of its own on standard error, before the message
  std::string_view xmlOutcome = {};  // the outcome attribute of an XML result file
};

// Where the two files' names stand among the arguments; 0 for the answer is standard input.
struct CallForm {
  std::int32_t count;  // the arguments that count
  std::int32_t task;
  std::int32_t answer;
};

struct JudgingSystem {
  std::string_view program;  // the program's name, for --help and --version
  std::string_view usage;    // the call form after the program's name, on the usage line
  CallForm (*readCallForm)();
  std::int32_t fewestArguments = 3;    // a call with fewer gets the usage line
  LineEnd lineEnd = LineEnd::kBareLf;  // of the lines on standard output and standard error
  // What the system's protocol needs before anything is judged; may end the run. Null: nothing.
  void (*prepare)() = nullptr;
  OutcomeWords correct;
  OutcomeWords wrong;
  OutcomeWords noNumber;
  OutcomeWords judgeFault;
  std::string_view noNumberReason;  // an answer with no number to judge
  std::string_view overflowReason;  // an answer whose number is beyond the range of a double
  ShortText (*verdictMessage)(bool correct);
  // Writes the outcome where the protocol wants it; the run then ends with the status. Null: on
  // standard output and standard error (WriteOnStreams).
  void (*writeOutcome)(const OutcomeWords& words, Outcome outcome,
                       const ShortText& message) = nullptr;
};

// The judging systems this build speaks to.
extern const JudgingSystem kCms;
extern const JudgingSystem kKattis;
extern const JudgingSystem kTestlib;
extern const JudgingSystem kEjudge;

// The whole run of a judging program: the arguments, the task and the answer read and judged as
// the checker does, and the outcome in the system's protocol.
[[noreturn]] void Judge(const JudgingSystem& system);

// The outcome as most systems are told it: the score, the notice and the message line, each
// ended by the system's line end.
void WriteOnStreams(const OutcomeWords& words, Outcome outcome, const ShortText& message);

// The argument as the name of a file that the program opens, whole. A name longer than a file
// name can be would be cut and open another file, and one whose characters the code page lacks
// would open a look-alike: it is the judging system's fault, and the run ends through the
// protocol with 206 or 123 before any file is opened.
std::string_view JudgedFileName(std::int32_t index);

// From here on a failed statement is the judging system's, described by what.
void BeginProtocolStep(std::string_view what);

// What failed, as a phrase ("the task file could not be judged"), while a judge fault is being
// written: a writer whose own file failed tells it elsewhere.
std::string_view FailedStep();
