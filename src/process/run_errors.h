#pragma once
// Run-time errors: the checks and calls that fail the run with an error number. A failure ends
// the run through the exit sequence (exit_sequence.h), which writes the report.

#include <cstdint>

// The run-time error number of the failure under way; 0 while the run has not failed.
extern std::uint16_t ErrorNumber;

// Called first by FailRun when set, with the failure's number and place. The adapters for judging
// systems set it, to answer in their system's protocol before any report is written.
using ErrorHookOperation = void (*)(std::uint32_t error, std::uintptr_t address,
                                    std::uintptr_t frame);
extern ErrorHookOperation ErrorHook;

// Fails the run with the pending I/O error number, if there is one. The failure's address is the
// point just after the check in its caller: CheckIo reads the return address and the frame link
// from its own frame record, so it must keep one (the build keeps every routine's).
void CheckIo();

// Ends the run with the error number at the code address, the walk starting at the frame.
[[noreturn]] void FailRun(std::uint32_t error, std::uintptr_t address, std::uintptr_t frame);

// FailRun at the point just after this call in its caller, found as CheckIo finds it, from this
// routine's own frame record.
[[noreturn]] void FailRunHere(std::uint32_t error);
