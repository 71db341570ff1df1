// Per-call cost of the number reader, the real formatter and the geometry.

#include <benchmark/benchmark.h>

#include "checker/checker_state.h"
#include "checker/geometry.h"
#include "textio/parse_real.h"
#include "textio/real_formatting.h"
#include "textio/short_text.h"
#include "textio/text_reading.h"

namespace {

void BM_ParseReal(benchmark::State& state) {
  const std::string_view text = "-12345.678901234e-17";
  std::int32_t errorPosition = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseReal(text, errorPosition));
  }
}
BENCHMARK(BM_ParseReal);

void BM_FormatReal(benchmark::State& state) {
  ShortText text;
  ExtendedReal value = ExtendedReal(1) / 3;
  for (auto _ : state) {
    // Handing over the non-const value makes the compiler assume it may have changed, so the
    // formatting below cannot be folded or moved out of the loop.
    benchmark::DoNotOptimize(value);
    FormatReal(DefaultWidth, -1, value, DoubleKind, text, ShortText::kCapacity);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatReal);

void BM_ComputeExpectedLength(benchmark::State& state) {
  for (auto _ : state) {
    // ComputeExpectedLength takes no arguments: input goes in through Task and the result comes
    // out in ExpectedLength. Refilling Task is inside the timed loop, so its cost is counted too.
    Task = {{-3, 0.5}, {3, 0.25}, {0.125, 0}, 1};
    ComputeExpectedLength();
    benchmark::DoNotOptimize(ExpectedLength);
  }
}
BENCHMARK(BM_ComputeExpectedLength);

}  // namespace

BENCHMARK_MAIN();
