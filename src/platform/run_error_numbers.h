#pragma once
// The run-time error numbers that the code names, each once. The number is what a failure report
// and an exit status show, and what the checker's manual page lists under "Run-time error
// numbers"; the operating system's other errors of a file come from the platform's mapping.

#include <cstdint>

namespace RunError {
// A file's errors, as the platform reports them for the system's own errors.
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kAccessDenied = 5;   // also a directory or a device given as a file
inline constexpr std::uint16_t kInvalidName = 123;  // also a name the code page cannot hold
inline constexpr std::uint16_t kFileNameTooLong = 206;  // also a name longer than 4095 bytes

// The text files' own errors.
inline constexpr std::uint16_t kShortWrite = 101;       // fewer bytes put out than the line held
inline constexpr std::uint16_t kFileNotAssigned = 102;  // a text file never given a name
inline constexpr std::uint16_t kFileNotOpen = 103;
inline constexpr std::uint16_t kMalformedNumber = 106;

// The memory of the command line and the argument list.
inline constexpr std::uint16_t kMemoryExhausted = 203;
inline constexpr std::uint16_t kInvalidRelease = 204;

// The processor's faults.
inline constexpr std::uint16_t kDivisionByZero = 200;
inline constexpr std::uint16_t kArrayBounds = 201;
inline constexpr std::uint16_t kStackOverflow = 202;
inline constexpr std::uint16_t kFloatingOverflow = 205;  // also a number beyond a double's range
inline constexpr std::uint16_t kFloatingUnderflow = 206;
inline constexpr std::uint16_t kInvalidOperation = 207;
inline constexpr std::uint16_t kIntegerOverflow = 215;
inline constexpr std::uint16_t kAccessViolation = 216;
inline constexpr std::uint16_t kOtherProcessorFault = 217;  // an illegal instruction, a bus error
}  // namespace RunError
