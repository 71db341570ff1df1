// Per-operation cost of the software extended unit beside the x87 unit's own long double, over
// operands of ordinary size that change from one iteration to the next.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "extended/soft_extended.h"

namespace {

// The loops wrap their index with & (kOperands - 1), which works only for a power of two: (1023 +
// 1) & 1023 is 0.
constexpr int kOperands = 1024;  // a power of two

// One set of values in three forms, index by index, so that the soft and hard loops work on equal
// operands.
struct Operands {
  SoftExtended soft[kOperands];
  long double hard[kOperands];
  double doubles[kOperands];

  Operands() {
    // The fixed seed gives every run the same operands; the generator's step wraps modulo 2^64.
    std::uint64_t state = 0x243F6A8885A308D3;
    for (int i = 0; i < kOperands; ++i) {
      state = state * 6364136223846793005 + 1442695040888963407;
      // Positive values from about 2^-20 to 2^20 with full significands.
      const auto exponent = static_cast<std::uint16_t>(16383 - 20 + (state >> 58) % 41);
      // The top bit is the explicit integer bit, which a normal extended value needs; the low bit
      // makes the significand odd, so all 64 bits are in use.
      const std::uint64_t significand = (state << 1) | (std::uint64_t{1} << 63) | 1;
      soft[i] = SoftExtended::FromBits(exponent, significand);
      // The x87 format takes ten bytes, significand first, then the sign and exponent word; the
      // remaining bytes of a long double are padding and stay zero.
      unsigned char bytes[sizeof(long double)] = {};
      std::memcpy(bytes, &significand, 8);
      std::memcpy(bytes + 8, &exponent, 2);
      std::memcpy(&hard[i], bytes, sizeof(long double));
      // Rounds to the 53 bits of a double, so this entry differs slightly from the other two.
      doubles[i] = static_cast<double>(hard[i]);
    }
  }
};

// Built on the first call; the benchmarks call it before their timed loop, so the set-up is not
// measured.
const Operands& Values() {
  static const Operands values;
  return values;
}

// Pairs each operand with its neighbour, the last with the first. The operation is a template
// parameter, so the lambda can be inlined; the index step is timed as well, equally in HardBinary.
template <typename Operation>
void SoftBinary(benchmark::State& state, Operation operation) {
  const Operands& values = Values();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(values.soft[i], values.soft[(i + 1) & (kOperands - 1)]));
    i = (i + 1) & (kOperands - 1);
  }
}

template <typename Operation>
void HardBinary(benchmark::State& state, Operation operation) {
  const Operands& values = Values();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(values.hard[i], values.hard[(i + 1) & (kOperands - 1)]));
    i = (i + 1) & (kOperands - 1);
  }
}

void BM_SoftAdd(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended b) { return a + b; });
}
void BM_HardAdd(benchmark::State& state) {
  HardBinary(state, [](long double a, long double b) { return a + b; });
}
// The operands are all positive, so this subtracts magnitudes where the addition adds them.
void BM_SoftSubtract(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended b) { return a - b; });
}
void BM_HardSubtract(benchmark::State& state) {
  HardBinary(state, [](long double a, long double b) { return a - b; });
}
void BM_SoftMultiply(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended b) { return a * b; });
}
void BM_HardMultiply(benchmark::State& state) {
  HardBinary(state, [](long double a, long double b) { return a * b; });
}
// No operand is zero, since each has its integer bit set, so the division never meets a zero
// divisor.
void BM_SoftDivide(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended b) { return a / b; });
}
void BM_HardDivide(benchmark::State& state) {
  HardBinary(state, [](long double a, long double b) { return a / b; });
}
void BM_SoftCompare(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended b) { return a <= b; });
}
void BM_HardCompare(benchmark::State& state) {
  HardBinary(state, [](long double a, long double b) { return a <= b; });
}

void BM_SoftSquareRoot(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended) { return SoftSquareRoot(a); });
}
void BM_HardSquareRoot(benchmark::State& state) {
  HardBinary(state, [](long double a, long double) {
    // Works in place on the top of the register stack, without a library call.
    asm("fsqrt" : "+t"(a));
    return a;
  });
}
void BM_SoftStoreDouble(benchmark::State& state) {
  SoftBinary(state, [](SoftExtended a, SoftExtended) { return SoftNarrowToDouble(a); });
}
void BM_HardStoreDouble(benchmark::State& state) {
  HardBinary(state, [](long double a, long double) {
    double stored;
    // The store must not pop: the compiler expects an input in the top register to be still there
    // afterwards. The wait makes a pending unmasked exception from the store surface here.
    asm volatile("fstl %0\n\tfwait" : "=m"(stored) : "t"(a));
    return stored;
  });
}

// Reads the doubles, which SoftBinary does not pass on, hence a loop of its own.
void BM_SoftWiden(benchmark::State& state) {
  const Operands& values = Values();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SoftExtended(values.doubles[i]));
    i = (i + 1) & (kOperands - 1);
  }
}
void BM_HardWiden(benchmark::State& state) {
  const Operands& values = Values();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(static_cast<long double>(values.doubles[i]));
    i = (i + 1) & (kOperands - 1);
  }
}

BENCHMARK(BM_SoftAdd);
BENCHMARK(BM_HardAdd);
BENCHMARK(BM_SoftSubtract);
BENCHMARK(BM_HardSubtract);
BENCHMARK(BM_SoftMultiply);
BENCHMARK(BM_HardMultiply);
BENCHMARK(BM_SoftDivide);
BENCHMARK(BM_HardDivide);
BENCHMARK(BM_SoftSquareRoot);
BENCHMARK(BM_HardSquareRoot);
BENCHMARK(BM_SoftStoreDouble);
BENCHMARK(BM_HardStoreDouble);
BENCHMARK(BM_SoftWiden);
BENCHMARK(BM_HardWiden);
BENCHMARK(BM_SoftCompare);
BENCHMARK(BM_HardCompare);

}  // namespace

BENCHMARK_MAIN();
