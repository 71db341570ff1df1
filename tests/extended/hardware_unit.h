#pragma once
// The x87 unit's own instructions, one per operation that the software unit imitates, each with
// the exception flags it raised. The process runs with every exception masked, so each
// instruction delivers the unit's masked answer.

#include <cstdint>

namespace hardware {

struct Result {
  long double value;
  std::uint16_t flags;  // the exception flags of the status word
};

inline constexpr std::uint16_t kFlagBits = 0x3F;

inline Result Add(long double a, long double b) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfadd %%st(1), %%st\n\tfnstsw %1"
               : "=t"(result), "=m"(status)
               : "0"(a), "u"(b));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline Result Subtract(long double a, long double b) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfsub %%st(1), %%st\n\tfnstsw %1"
               : "=t"(result), "=m"(status)
               : "0"(a), "u"(b));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline Result Multiply(long double a, long double b) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfmul %%st(1), %%st\n\tfnstsw %1"
               : "=t"(result), "=m"(status)
               : "0"(a), "u"(b));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline Result Divide(long double a, long double b) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfdiv %%st(1), %%st\n\tfnstsw %1"
               : "=t"(result), "=m"(status)
               : "0"(a), "u"(b));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline Result SquareRoot(long double a) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfsqrt\n\tfnstsw %1" : "=t"(result), "=m"(status) : "0"(a));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

// The chopping round to an integer: the rounding field set to toward zero for one instruction.
inline Result IntegerPart(long double a) {
  long double result;
  std::uint16_t status, saved;
  asm volatile("fnstcw %0" : "=m"(saved));
  const auto chopping = static_cast<std::uint16_t>(saved | 0x0C00);
  asm volatile("fnclex\n\tfldcw %2\n\tfrndint\n\tfldcw %3\n\tfnstsw %1"
               : "=t"(result), "=m"(status)
               : "m"(chopping), "m"(saved), "0"(a));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

struct IntegerResult {
  std::int64_t value;
  std::uint16_t flags;
};

inline IntegerResult Truncate(long double a) {
  std::int64_t result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfld %%st(0)\n\tfisttpll %0\n\tfnstsw %1"
               : "=m"(result), "=m"(status)
               : "t"(a));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

struct DoubleResult {
  double value;
  std::uint16_t flags;
};

inline DoubleResult StoreDouble(long double a) {
  double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(result), "=m"(status) : "t"(a));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline Result LoadDouble(double a) {
  long double result;
  std::uint16_t status;
  asm volatile("fnclex\n\tfldl %2\n\tfnstsw %1" : "=t"(result), "=m"(status) : "m"(a));
  return {result, static_cast<std::uint16_t>(status & kFlagBits)};
}

inline long double LoadInteger(std::int64_t a) {
  long double result;
  asm volatile("fildll %1" : "=t"(result) : "m"(a));
  return result;
}

struct CompareResult {
  bool zero, parity, carry;  // the flags that the comparing instruction sets
  std::uint16_t flags;
};

// The ordered comparison (invalid for any NaN) or the quiet one (invalid for a signalling NaN).
inline CompareResult Compare(long double a, long double b, bool ordered) {
  CompareResult result;
  std::uint16_t status;
  if (ordered) {
    asm volatile("fnclex\n\tfcomi %%st(1), %%st\n\tfnstsw %3"
                 : "=@ccz"(result.zero), "=@ccp"(result.parity), "=@ccc"(result.carry), "=m"(status)
                 : "t"(a), "u"(b));
  } else {
    asm volatile("fnclex\n\tfucomi %%st(1), %%st\n\tfnstsw %3"
                 : "=@ccz"(result.zero), "=@ccp"(result.parity), "=@ccc"(result.carry), "=m"(status)
                 : "t"(a), "u"(b));
  }
  result.flags = static_cast<std::uint16_t>(status & kFlagBits);
  return result;
}

}  // namespace hardware
