/*
 * Reads the report of a failed run back into numbers and turns its return addresses into routine
 * names. FailedWithReport compares the exit status first, then the form of the output through
 * ParseFailureReport, then the number in the report, so its message tells the first mismatch.
 * WalkRoutines needs a report already parsed, and goes through RoutineReturnedTo to RoutineAt,
 * which the platform's own source defines.
 */
#include "support/failure_report.h"

#include <regex>

namespace {
// Callers pass eight digits that a pattern has matched, so the conversion cannot fail and the
// value fits 32 bits.
std::uint32_t HexValue(const std::string& digits) {
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}
}  // namespace

bool ParseFailureReport(const std::string& text, FailureReport& report, std::string& problem) {
  static const std::regex firstLine("Runtime error ([1-9][0-9]*) at 0x([0-9A-F]{8})");
  static const std::regex traceLine("  0x([0-9A-F]{8})");
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each CR LF closes one entry, so the closing empty line is kept as an empty last entry.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      problem = "the text after the last CR LF is not empty";
      return false;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // The least is the report line, the repeated address and the empty line, which leaves the walk
  // empty.
  if (lines.size() < 3) {
    problem = "fewer than three lines";
    return false;
  }
  std::smatch match;
  if (!std::regex_match(lines[0], match, firstLine)) {
    problem = "first line is not a report line: " + lines[0];
    return false;
  }
  // From here on report is being filled, so a later false leaves it partly written.
  report.errorNumber = std::stoi(match[1]);
  report.failureAddress = HexValue(match[2]);
  if (lines[1] != "  0x" + match[2].str()) {
    problem = "second line does not repeat the failure address: " + lines[1];
    return false;
  }
  if (!lines.back().empty()) {
    problem = "the last line is not empty";
    return false;
  }
  report.walk.clear();
  // Stops before the empty last line: of five lines, indexes 2 and 3 are the walk.
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    if (!std::regex_match(lines[i], match, traceLine)) {
      problem = "line " + std::to_string(i + 1) + " is not a back-trace line: " + lines[i];
      return false;
    }
    report.walk.push_back(HexValue(match[1]));
  }
  return true;
}

std::string RoutineReturnedTo(const std::string& program, std::uint32_t returnAddress) {
  return RoutineAt(program, returnAddress - 1);
}

std::vector<std::string> WalkRoutines(const std::string& program, const FailureReport& report) {
  std::vector<std::string> routines;
  for (const std::uint32_t address : report.walk) {
    routines.push_back(RoutineReturnedTo(program, address));
  }
  return routines;
}

testing::AssertionResult FailedWithReport(const CheckerOutcome& outcome, int errorNumber,
                                          FailureReport& report) {
  if (outcome.exitStatus != errorNumber) {
    return testing::AssertionFailure() << "exit status " << outcome.exitStatus << ", not "
                                       << errorNumber << "; standard output:\n"
                                       << outcome.standardOutput;
  }
  std::string problem;
  if (!ParseFailureReport(outcome.standardOutput, report, problem)) {
    return testing::AssertionFailure() << problem << "\n" << outcome.standardOutput;
  }
  if (report.errorNumber != errorNumber) {
    return testing::AssertionFailure()
           << "the report names error " << report.errorNumber << ", not " << errorNumber;
  }
  return testing::AssertionSuccess();
}
