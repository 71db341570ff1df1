#pragma once
// Reading a "Runtime error " report back, and naming the routine that a code address of a
// program lies in.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/checker_process.h"

struct FailureReport {
  int errorNumber = -1;
  std::uint32_t failureAddress = 0;
  std::vector<std::uint32_t> walk;  // the addresses of the back-trace lines after the second
};

// Parses the report's exact form: "Runtime error N at 0x" and eight upper-case hexadecimal
// digits, the same address as a back-trace line, the walk's back-trace lines ("  0x" and eight
// digits), and an empty line, each line ended by CR LF with nothing after the empty line.
// Returns false, and says why in the problem text, when the text is not such a report.
bool ParseFailureReport(const std::string& text, FailureReport& report, std::string& problem);

// Whether the run failed with the error number: its exit status, and a well-formed report of that
// number as the whole of its standard output. The report read back is left in report.
testing::AssertionResult FailedWithReport(const CheckerOutcome& outcome, int errorNumber,
                                          FailureReport& report);

// The name of the routine (without its parameter list) whose code holds the address; empty when
// the address lies in no routine. The platform's tools give it (checker_platform.h): on Linux
// the program's symbol table, on Windows its debugging information, read by
// i686-w64-mingw32-addr2line, where the routine is the one that holds any routine expanded inline
// at the address.
std::string RoutineAt(const std::string& program, std::uint32_t address);

// The routine that a return address returns into. A return point lies just after its call, which
// may be the routine's last instruction, so the byte before it is looked up.
std::string RoutineReturnedTo(const std::string& program, std::uint32_t returnAddress);

// The routines that the report's walk returns into, in order.
std::vector<std::string> WalkRoutines(const std::string& program, const FailureReport& report);
