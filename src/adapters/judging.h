#pragma once
// What the adapters for judging systems share: the checker's own reading, geometry and verdict,
// with a failure of the run handed to the judging system's protocol instead of the report. A
// failure while the task is read or its length computed is the jury's; a failure while the
// contestant's answer is read is the contestant's.

#include <cstdint>
#include <string_view>

#include "textio/short_text.h"
#include "textio/text_file.h"

struct JudgeProtocol {
  // Each writes the judging system's lines and ends the run with its exit status.
  void (*answerFailed)(std::uint32_t errorNumber);
  void (*taskFailed)(std::uint32_t errorNumber);
};

// Reads the task and the answer exactly as the checker does and returns the checker's verdict.
// A failure on the way goes to the protocol and does not return; so does an error left pending
// while the file names were taken (FileNameArgument).
bool JudgeSubmission(const ShortText& taskFileName, const ShortText& answerFileName,
                     const JudgeProtocol& protocol);

// Writes the text and a bare LF, the line end of the judging systems, and writes it out at once.
void WriteProtocolLine(TextFile& file, std::string_view text);

// Writes the text, the run-time error number and a bare LF, at once.
void WriteErrorLine(TextFile& file, std::string_view text, std::uint32_t errorNumber);

// The start of every adapter's run: modules initialised, and the argument count checked; with
// the wrong count the usage line goes to standard error and the run ends with the given status.
void StartAdapter(std::int32_t argumentCount, std::string_view usage, std::uint8_t usageStatus);
