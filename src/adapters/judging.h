#pragma once
// What the adapters for judging systems share: the checker's own reading, geometry and verdict,
// with every failure handed to the judging system's protocol instead of the failure report. The
// contestant is at fault only for an output that holds no number that can be judged (run-time
// error 106, 205, or a missing output file); a failure of anything the judging system supplies
// (the task file, the contestant's output that cannot be read, a write of the protocol's own
// output) is the judging system's.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

struct JudgeProtocol {
  // Each writes the judging system's lines and ends the run with its exit status.
  void (*answerFailed)(std::uint32_t errorNumber);
  // What failed, as a phrase ("the task file could not be judged"), and the run-time error.
  void (*judgeFailed)(std::string_view what, std::uint32_t errorNumber);
};

// The start of every adapter's run: modules initialised, and every later failure handed to the
// protocol.
void StartAdapter(const JudgeProtocol& protocol);

// With fewer arguments than the call needs, the usage line goes to standard error and the run
// ends with the given status; more are the judging system's options, and ignored.
void RequireArguments(std::int32_t given, std::int32_t least, std::string_view usage,
                      std::uint8_t usageStatus);

// The argument as the name of a file that the adapter opens. A name that does not fit whole
// would be cut and open another file: it is the judging system's fault, and the run ends through
// the protocol with 206 before any file is opened.
std::string_view JudgedFileName(std::int32_t index);

// Reads the task and the answer exactly as the checker does and returns the checker's verdict.
// The empty answer name is standard input.
bool JudgeSubmission(std::string_view taskFileName, std::string_view answerFileName);

// From here on a failed statement is the judging system's, described by what.
void BeginProtocolStep(std::string_view what);

// "Korras", or the wrong-answer line without its line end, exactly as the checker writes it.
ShortText VerdictText(bool correct);

// The text appended as far as it fits.
void AppendText(ShortText& text, std::string_view more);
void AppendReal(ShortText& text, ExtendedReal value);  // in the standard form of a double
void AppendInteger(ShortText& text, std::int32_t value);

// what, ": run-time error " and the number.
ShortText ReasonText(std::string_view what, std::uint32_t errorNumber);

// Writes the text and a bare LF, the line end of the judging systems, and writes it out at once.
void WriteProtocolLine(TextFile& file, std::string_view text);

// The same for a failure being reported: a refused write is dropped, never a new failure.
void WriteLineQuietly(TextFile& file, std::string_view text);
