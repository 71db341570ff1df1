// Compares the software extended unit with the x87 unit of this machine, bit for bit: every
// result and every exception flag, over random operands weighted towards the hard cases.
//
//   extended_differential [--operations N] [--seconds S] [--seed X]
//
// Runs each kind of operation N times (ten million by default), or for S seconds in all, and
// prints the count of operations and of mismatches for each kind. The exit status is 0 only
// when no result differed.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "extended/soft_extended.h"
#include "hardware_unit.h"
#include "operands.h"

namespace {

// Draws random operands, gives each to the machine's x87 unit and to the software unit, and
// compares results as raw bits, together with the exception flags where the check covers them.
// Operands start as SoftExtended and are turned into long double for the hardware; both results
// come back as Bits80, so that NaNs and the sign of zero are compared exactly. Each check clears
// the software status word, runs one operation, reads the flags and records the outcome in a
// Tally. main repeats the checks in batches until a count or a time is reached, then prints the
// tallies.
struct Bits80 {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Bits80&) const = default;
};

// Only the ten bytes that hold the number are taken: eight of significand, then two of sign and
// exponent. The rest of a long double is padding with no fixed content, and comparing it would
// report false mismatches.
Bits80 BitsOf(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  Bits80 bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signAndExponent, bytes + 8, 2);
  return bits;
}

Bits80 BitsOf(SoftExtended value) {
  return {value.signAndExponent(), value.significand()};
}

// The inverse of BitsOf(long double): the bytes are laid out by hand, so no arithmetic conversion
// can change the encoding on its way to the hardware. The zeroed buffer gives the padding a
// defined value.
long double Hardware(SoftExtended value) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = value.significand();
  const std::uint16_t signAndExponent = value.signAndExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// Sign and exponent come first, then the significand: 1.0 is 3FFF:8000000000000000 and -2.0 is
// C000:8000000000000000.
std::string Text(Bits80 bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bits.signAndExponent, bits.significand);
  return text;
}

// An encoding that the unit accepts as an operand: not an unnormal, pseudo-infinity or
// pseudo-NaN, and not a pseudo-denormal.
bool Canonical(SoftExtended value) {
  // The integer bit must be clear when the exponent is 0 and set otherwise: 3FFF:8000000000000000
  // passes, while 3FFF:4000000000000000, an unnormal, does not.
  const unsigned exponent = value.signAndExponent() & 0x7FFF;
  const bool integerBit = (value.significand() >> 63) != 0;
  return exponent == 0 ? !integerBit : integerBit;
}

bool IsNaN(SoftExtended value) {
  // The shift drops the integer bit, so infinity, 7FFF:8000000000000000, leaves 0 and is not taken
  // for a NaN.
  return (value.signAndExponent() & 0x7FFF) == 0x7FFF && (value.significand() << 1) != 0;
}

// Counts for one kind of operation. Initialising it with a name alone leaves every count at zero.
struct Tally {
  const char* name;
  std::uint64_t operations = 0;
  std::uint64_t mismatches = 0;

  // How often the unit raised each exception, to show that the hard cases were reached.
  std::uint64_t raised[6] = {};

  // Flags are counted for matching and differing results alike. Only the first five mismatches of
  // a tally are printed, but all are counted, so a systematic error does not flood the output.
  void Record(bool same, const std::string& detail, std::uint16_t hardwareFlags = 0) {
    ++operations;
    for (int flag = 0; flag < 6; ++flag) raised[flag] += (hardwareFlags >> flag) & 1;
    if (same) return;
    if (++mismatches <= 5) std::printf("MISMATCH %s: %s\n", name, detail.c_str());
  }
};

// The software unit's flags for the operation just done: its status word starts clear.
void ClearSoftware() {
  // Needed directly before each software operation: flags left from an earlier one would otherwise
  // be read as its own.
  SoftFpuReset(kStartingControlWord);
}

std::uint16_t SoftwareFlags() {
  return SoftFpuStatusWord() & kAllExceptions;
}

// Builds the text of a mismatch: the operands, then the hardware's result and flags, then the
// software's. The one buffer serves both halves, so the first must be appended to text before the
// second is formatted.
std::string Detail(std::initializer_list<Bits80> operands, Bits80 expected,
                   std::uint16_t expectedFlags, Bits80 got, std::uint16_t gotFlags) {
  std::string text;
  for (const Bits80& operand : operands) text += Text(operand) + " ";
  char flags[64];
  std::snprintf(flags, sizeof flags, "hardware %s flags %02X, software ", Text(expected).c_str(),
                expectedFlags);
  text += flags;
  std::snprintf(flags, sizeof flags, "%s flags %02X", Text(got).c_str(), gotFlags);
  return text + flags;
}

using SoftBinary = SoftExtended (*)(SoftExtended, SoftExtended);
using HardBinary = hardware::Result (*)(long double, long double);

// The operation's character only steers which operand pairs are drawn; soft and hard must be the
// matching functions for it.
void CheckBinary(OperandSource& source, char operation, SoftBinary soft, HardBinary hard,
                 Tally& tally) {
  const auto [a, b] = source.PairFor(operation);
  const hardware::Result expected = hard(Hardware(a), Hardware(b));
  ClearSoftware();
  const SoftExtended got = soft(a, b);
  const std::uint16_t flags = SoftwareFlags();
  const bool same = BitsOf(expected.value) == BitsOf(got) && expected.flags == flags;
  // The detail is formatted only on a mismatch, which keeps string building out of the millions of
  // matching operations.
  tally.Record(same,
               same ? std::string()
                    : Detail({BitsOf(a), BitsOf(b)}, BitsOf(expected.value), expected.flags,
                             BitsOf(got), flags),
               expected.flags);
}

void CheckSquareRoot(OperandSource& source, Tally& tally) {
  SoftExtended a = source.Any();
  // A negative non-zero operand has no real root and leads only to the invalid case, so the sign
  // is kept just when Below(4) gives 0.
  if (source.Below(4) != 0) a = SoftMagnitude(a);
  const hardware::Result expected = hardware::SquareRoot(Hardware(a));
  ClearSoftware();
  const SoftExtended got = SoftSquareRoot(a);
  const std::uint16_t flags = SoftwareFlags();
  const bool same = BitsOf(expected.value) == BitsOf(got) && expected.flags == flags;
  tally.Record(
      same,
      same ? std::string()
           : Detail({BitsOf(a)}, BitsOf(expected.value), expected.flags, BitsOf(got), flags),
      expected.flags);
}

void CheckNarrowing(OperandSource& source, Tally& tally) {
  const SoftExtended a = source.ForNarrowing();
  const hardware::DoubleResult expected = hardware::StoreDouble(Hardware(a));
  ClearSoftware();
  const std::uint64_t got = SoftNarrowToDouble(a);
  const std::uint16_t flags = SoftwareFlags();
  std::uint64_t expectedBits;
  std::memcpy(&expectedBits, &expected.value, 8);
  // The doubles are compared as integers, since == would call two equal NaNs different and 0.0 and
  // -0.0 the same. In the detail, a double's bits stand in the significand field behind a 0000
  // prefix.
  const bool same = expectedBits == got && expected.flags == flags;
  tally.Record(same,
               same ? std::string()
                    : Detail({BitsOf(a)}, {0, expectedBits}, expected.flags, {0, got}, flags),
               expected.flags);
}

void CheckWidening(OperandSource& source, Tally& tally) {
  const std::uint64_t bits = source.DoubleBits();
  double value;
  std::memcpy(&value, &bits, 8);
  const hardware::Result expected = hardware::LoadDouble(value);
  ClearSoftware();
  // The implicit conversion from double is itself the operation under test, so it has to stand
  // between the clearing and the reading of the flags.
  const SoftExtended got = value;
  const std::uint16_t flags = SoftwareFlags();
  bool same = BitsOf(expected.value) == BitsOf(got) && expected.flags == flags;
  tally.Record(
      same,
      same ? std::string()
           : Detail({{0, bits}}, BitsOf(expected.value), expected.flags, BitsOf(got), flags),
      expected.flags);
  // Integers of every size, signed and unsigned.
  const std::uint64_t integer = source.Bits() >> source.Below(64);
  // The same 64 bits are tried both ways: all ones is -1 as signed and 18446744073709551615 as
  // unsigned. Both fit the 64-bit significand exactly, so no rounding is involved.
  const auto signedInteger = static_cast<std::int64_t>(integer);
  same = BitsOf(hardware::LoadInteger(signedInteger)) == BitsOf(SoftExtended(signedInteger)) &&
         BitsOf(static_cast<long double>(integer)) == BitsOf(SoftExtended(integer));
  // The second record of this call: widening gains two operations a round. Only the values of the
  // integer conversions are compared, not the flags.
  tally.Record(same, same ? std::string() : "integer " + std::to_string(integer));
}

// int, frac and trunc on the encodings that the unit accepts. int and trunc work on the bits
// and raise nothing; the unit's chopping round and truncating store show what they must give.
void CheckIntegerParts(OperandSource& source, Tally& integerTally, Tally& fractionTally,
                       Tally& truncationTally) {
  const SoftExtended a = source.ForIntegerParts();
  // A rejected operand is recorded in none of the three tallies, so these can grow more slowly
  // than the number of calls.
  if (!Canonical(a)) return;
  const long double hardwareA = Hardware(a);
  // A NaN is expected back with its bits unchanged, so it does not go through the hardware's
  // rounding, which would turn a signalling NaN into a quiet one.
  const long double expectedInteger = IsNaN(a) ? hardwareA : hardware::IntegerPart(hardwareA).value;

  ClearSoftware();
  const SoftExtended integer = SoftIntegerPart(a);
  bool same = BitsOf(expectedInteger) == BitsOf(integer) && SoftwareFlags() == 0;
  integerTally.Record(same, same ? std::string()
                                 : Detail({BitsOf(a)}, BitsOf(expectedInteger), 0, BitsOf(integer),
                                          SoftwareFlags()));

  // The fraction is the operand less its integer part: 2.75 gives 2 and then 0.75. The software
  // flags cover both steps, so they match the hardware's subtraction only if SoftIntegerPart
  // raises nothing.
  const hardware::Result expectedFraction = hardware::Subtract(hardwareA, expectedInteger);
  ClearSoftware();
  const SoftExtended fraction = SoftSubtract(a, SoftIntegerPart(a));
  const std::uint16_t flags = SoftwareFlags();
  same = BitsOf(expectedFraction.value) == BitsOf(fraction) && expectedFraction.flags == flags;
  fractionTally.Record(same,
                       same ? std::string()
                            : Detail({BitsOf(a)}, BitsOf(expectedFraction.value),
                                     expectedFraction.flags, BitsOf(fraction), flags),
                       expectedFraction.flags);

  const hardware::IntegerResult expectedTruncation = hardware::Truncate(hardwareA);
  ClearSoftware();
  const std::int64_t truncation = SoftTruncateToInteger(a);
  // Only the value is taken from the hardware; the software must leave its flags clear whatever
  // the operand.
  same = expectedTruncation.value == truncation && SoftwareFlags() == 0;
  truncationTally.Record(
      same, same ? std::string()
                 : Detail({BitsOf(a)}, {0, static_cast<std::uint64_t>(expectedTruncation.value)}, 0,
                          {0, static_cast<std::uint64_t>(truncation)}, SoftwareFlags()));
}

// An unordered result sets all three flags, so it must be tested first: the carry test alone would
// report it as less.
SoftOrder OrderOf(const hardware::CompareResult& result) {
  if (result.zero && result.parity && result.carry) return SoftOrder::kUnordered;
  if (result.carry) return SoftOrder::kLess;
  if (result.zero) return SoftOrder::kEqual;
  return SoftOrder::kGreater;
}

void CheckComparison(OperandSource& source, Tally& tally) {
  const auto [a, b] = source.PairFor('<');
  // Two random operands are seldom equal, so now and then the operand is compared with itself; a
  // NaN must then still come out unordered.
  const SoftExtended second = source.Below(8) == 0 ? a : b;
  for (const bool ordered : {false, true}) {
    const hardware::CompareResult expected =
        hardware::Compare(Hardware(a), Hardware(second), ordered);
    ClearSoftware();
    const SoftOrder got = SoftCompare(a, second, ordered);
    const std::uint16_t flags = SoftwareFlags();
    const bool same = OrderOf(expected) == got && expected.flags == flags;
    // Each of the two forms is recorded, so a call adds two operations. In the detail, the
    // hardware side carries the ordered switch before the colon and the SoftOrder value after it.
    tally.Record(same,
                 same ? std::string()
                      : Detail({BitsOf(a), BitsOf(second)},
                               {static_cast<std::uint16_t>(ordered),
                                static_cast<std::uint64_t>(OrderOf(expected))},
                               expected.flags, {0, static_cast<std::uint64_t>(got)}, flags),
                 expected.flags);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t operations = 10'000'000;
  double seconds = 0;
  std::uint64_t seed = 0x5EED5EED5EED5EED;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--operations") {
      operations = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (option == "--seconds") {
      seconds = std::strtod(argv[i + 1], nullptr);
      // The count goes to its maximum so that time alone ends the run. An --operations given later
      // lowers it again, and the limit reached first then applies.
      operations = ~std::uint64_t{0};
    } else if (option == "--seed") {
      // Base 0 accepts hexadecimal with 0x, so the seed printed at the start can be passed back as
      // it stands.
      seed = std::strtoull(argv[i + 1], nullptr, 0);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::printf("seed 0x%016" PRIX64 "\n", seed);

  // All checks draw from this one source, so adding, removing or reordering checks changes the
  // operands that a given seed produces.
  OperandSource source(seed);
  Tally add{"add"}, subtract{"sub"}, multiply{"mul"}, divide{"div"}, squareRoot{"sqrt"},
      narrowing{"store double"}, widening{"widen"}, integerPart{"int"}, fractionPart{"frac"},
      truncation{"trunc"}, comparison{"compare"};
  // The loop's stopping test and the final report go through this array, so a new tally has to be
  // listed here to be counted.
  Tally* tallies[] = {&add,      &subtract,    &multiply,     &divide,     &squareRoot, &narrowing,
                      &widening, &integerPart, &fractionPart, &truncation, &comparison};

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto fewest = [&] {
    std::uint64_t least = ~std::uint64_t{0};
    for (const Tally* tally : tallies) least = std::min(least, tally->operations);
    return least;
  };
  // The limits are looked at only between batches, so a run overshoots: ten million operations
  // take 2442 batches, or 10,002,432 additions. The slowest tally decides when the count is
  // reached.
  while (fewest() < operations && (seconds == 0 || elapsed() < seconds)) {
    for (int round = 0; round < 4096; ++round) {
      CheckBinary(source, '+', SoftAdd, hardware::Add, add);
      CheckBinary(source, '-', SoftSubtract, hardware::Subtract, subtract);
      CheckBinary(source, '*', SoftMultiply, hardware::Multiply, multiply);
      CheckBinary(source, '/', SoftDivide, hardware::Divide, divide);
      CheckSquareRoot(source, squareRoot);
      CheckNarrowing(source, narrowing);
      CheckWidening(source, widening);
      // Called twice a round to make up for operands that are rejected as non-canonical.
      CheckIntegerParts(source, integerPart, fractionPart, truncation);
      CheckIntegerParts(source, integerPart, fractionPart, truncation);
      CheckComparison(source, comparison);
    }
  }

  std::uint64_t totalOperations = 0, totalMismatches = 0;
  for (const Tally* tally : tallies) {
    std::printf("%-13s %12" PRIu64 " operations %10" PRIu64 " mismatches   raised:", tally->name,
                tally->operations, tally->mismatches);
    static const char* const kFlagNames[] = {"invalid",  "denormal",  "zero-divide",
                                             "overflow", "underflow", "inexact"};
    // Bit 0 of the flags is invalid and bit 5 inexact; the names must stay in that order.
    // Exceptions never raised are left out of the line, which shows a case the operands did not
    // reach.
    for (int flag = 0; flag < 6; ++flag) {
      if (tally->raised[flag] != 0)
        std::printf(" %s %" PRIu64, kFlagNames[flag], tally->raised[flag]);
    }
    std::printf("\n");
    totalOperations += tally->operations;
    totalMismatches += tally->mismatches;
  }
  std::printf("%-13s %12" PRIu64 " operations %10" PRIu64 " mismatches in %.1f s\n", "all",
              totalOperations, totalMismatches, elapsed());
  // A run that compared nothing counts as a failure: --operations 0 ends with 1.
  return totalMismatches == 0 && totalOperations > 0 ? 0 : 1;
}
