// The whole run on an arbitrary pair of task and answer files. The run ends its process, so each
// input runs the real checker binary (built with the sanitizers) on two files and judges what it
// wrote and how it ended: a verdict line with status 0, or a failure report with 106 or 205,
// never anything else. Where the reader model can tell the outcome in advance, it must be that.
//
// Input: the task file, the separator line "=====\n", the answer file (all of it the task file
// when there is no separator).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "reader_model.h"

extern char** environ;

namespace {

constexpr std::string_view kSeparator = "=====\n";
constexpr int kMalformedNumber = 106;
constexpr int kFloatOverflow = 205;

std::string Directory;

void WriteFile(const std::string& path, std::string_view bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  FUZZ_CHECK(descriptor >= 0);
  FUZZ_CHECK(write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  close(descriptor);
}

struct Outcome {
  std::string output;
  int status;  // the exit status, or 128 + the signal
};

Outcome RunChecker(const std::string& task, const std::string& answer) {
  int pipeEnds[2];
  FUZZ_CHECK(pipe(pipeEnds) == 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::string program = CHECKER_BINARY;
  char* argv[] = {program.data(), const_cast<char*>(task.c_str()),
                  const_cast<char*>(answer.c_str()), nullptr};
  pid_t child;
  FUZZ_CHECK(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  // libFuzzer's timer interrupts the calls now and then; they are simply made again.
  Outcome outcome;
  char block[4096];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    FUZZ_CHECK(got >= 0);
    if (got == 0) break;
    outcome.output.append(block, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status;
  pid_t ended;
  while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  FUZZ_CHECK(ended == child);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

bool IsHexDigits(std::string_view text) {
  for (const char byte : text) {
    if (!((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F'))) return false;
  }
  return true;
}

// A sign place or "-", a digit, ".", fifteen digits, "E", a sign and three digits: no value that
// the run prints lies beyond the double range.
bool IsRealText(std::string_view text) {
  if (text.size() != 23 || (text[0] != ' ' && text[0] != '-') || text[2] != '.' ||
      text[18] != 'E' || (text[19] != '+' && text[19] != '-')) {
    return false;
  }
  for (const std::size_t i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

bool IsVerdict(std::string_view output) {
  if (output == "Korras\r\n") return true;
  constexpr std::string_view head = "Vale vastus ", middle = ", peaks olema ";
  return output.size() == head.size() + 23 + middle.size() + 23 + 2 &&
         output.substr(0, head.size()) == head && IsRealText(output.substr(head.size(), 23)) &&
         output.substr(head.size() + 23, middle.size()) == middle &&
         IsRealText(output.substr(head.size() + 23 + middle.size(), 23)) &&
         output.substr(output.size() - 2) == "\r\n";
}

// "Runtime error N at 0x" and eight hexadecimal digits, back-trace lines, an empty line.
bool IsReport(std::string_view output, int status) {
  const std::string head = "Runtime error " + std::to_string(status) + " at 0x";
  if (output.substr(0, head.size()) != head) return false;
  output.remove_prefix(head.size());
  if (output.size() < 10 || !IsHexDigits(output.substr(0, 8)) || output.substr(8, 2) != "\r\n") {
    return false;
  }
  output.remove_prefix(10);
  for (; output.substr(0, 4) == "  0x"; output.remove_prefix(14)) {
    if (output.size() < 14 || !IsHexDigits(output.substr(4, 8)) || output.substr(12, 2) != "\r\n") {
      return false;
    }
  }
  return output == "\r\n";
}

struct Magnitude {
  int side;    // -1 within the double range, 1 beyond it, 0 when the text alone cannot tell
  bool plain;  // zero, or of a decimal order from -40 to 40: too plain to take the geometry
               // out of the double range
};

// Where an accepted number lies against the double range, from its text: the order of its first
// nonzero digit and the exponent.
Magnitude MagnitudeOf(const ModelRead& read) {
  const OverflowTrap trap = ExpectedOverflowTrap(read.match);
  if (trap == OverflowTrap::kAlways) return {1, false};
  if (trap == OverflowTrap::kEither) return {0, false};
  long digitsBeforePoint = 0, digits = 0, firstNonzero = -1;
  bool seenPoint = false;
  for (const char byte : read.token) {
    if (byte == 'e' || byte == 'E') break;
    if (byte == '.') seenPoint = true;
    if (byte < '0' || byte > '9') continue;
    if (!seenPoint) ++digitsBeforePoint;
    if (firstNonzero < 0 && byte != '0') firstNonzero = digits;
    ++digits;
  }
  if (firstNonzero < 0) return {-1, true};
  long exponent = 0;
  for (const char digit : read.match.exponentDigits) exponent = exponent * 10 + (digit - '0');
  const long order =
      digitsBeforePoint - 1 - firstNonzero + (read.match.negativeExponent ? -exponent : exponent);
  const bool plain = order >= -40 && order <= 40;
  if (order >= 309) return {1, plain};
  if (order <= 307) return {-1, plain};
  return {0, plain};
}

enum class Expect { kVerdict, kMalformed, kOverflow, kUnknown };

// One line statement of the model, each number stored as it is read; false when the statement
// ends the run (or the model cannot tell whether it does).
bool ModelStatement(ReaderModel& model, int reads, Expect& expect, bool& plain) {
  for (int i = 0; i < reads; ++i) {
    const ModelRead read = model.ReadReal();
    if (read.skipped) continue;
    // The power of ten is built before the rest of the text is looked at, so a malformed
    // number's exponent traps all the same.
    if (read.status == kMalformedNumber) {
      const OverflowTrap trap = ExpectedOverflowTrap(read.match);
      if (trap == OverflowTrap::kNever) continue;
      expect = trap == OverflowTrap::kAlways ? Expect::kOverflow : Expect::kUnknown;
      return false;
    }
    const Magnitude magnitude = MagnitudeOf(read);
    if (magnitude.side != -1) {
      expect = magnitude.side == 1 ? Expect::kOverflow : Expect::kUnknown;
      return false;
    }
    plain = plain && magnitude.plain;
  }
  model.SkipLineEnd();
  if (model.status() != 0) {
    expect = Expect::kMalformed;
    return false;
  }
  return true;
}

// The outcome that the reading alone decides: 106 or 205 where a statement ends the run, a
// verdict where none does and the task's numbers are plain.
Expect ExpectedOutcome(std::string_view task, std::string_view answer) {
  Expect expect = Expect::kVerdict;
  bool plain = true;
  ReaderModel taskModel(task);
  for (const int reads : {2, 2, 3}) {
    if (!ModelStatement(taskModel, reads, expect, plain)) return expect;
  }
  if (!plain) return Expect::kUnknown;
  ReaderModel answerModel(answer);
  if (!ModelStatement(answerModel, 1, expect, plain)) return expect;
  return Expect::kVerdict;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "whole_run_fuzzer.XXXXXX").string();
  FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
  Directory = pattern;
  std::atexit([] {
    unlink((Directory + "/task").c_str());
    unlink((Directory + "/answer").c_str());
    rmdir(Directory.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t separator = bytes.find(kSeparator);
  const std::string_view task = bytes.substr(0, separator);
  const std::string_view answer = separator == std::string_view::npos
                                      ? std::string_view()
                                      : bytes.substr(separator + kSeparator.size());
  const std::string taskPath = Directory + "/task", answerPath = Directory + "/answer";
  WriteFile(taskPath, task);
  WriteFile(answerPath, answer);

  const Outcome outcome = RunChecker(taskPath, answerPath);
  const bool verdict = outcome.status == 0 && IsVerdict(outcome.output);
  const bool report = (outcome.status == kMalformedNumber || outcome.status == kFloatOverflow) &&
                      IsReport(outcome.output, outcome.status);
  if (!verdict && !report) {
    std::fprintf(stderr, "status %d, output:\n%s\n", outcome.status, outcome.output.c_str());
  }
  FUZZ_CHECK(verdict || report);

  switch (ExpectedOutcome(task, answer)) {
    case Expect::kVerdict:
      FUZZ_CHECK(outcome.status == 0);
      break;
    case Expect::kMalformed:
      FUZZ_CHECK(outcome.status == kMalformedNumber);
      break;
    case Expect::kOverflow:
      FUZZ_CHECK(outcome.status == kFloatOverflow);
      break;
    case Expect::kUnknown:
      break;
  }
  return 0;
}
