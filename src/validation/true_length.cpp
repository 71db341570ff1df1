// The true length in closed form. With the task's doubles scaled to integers by a common power of
// two, and a = P1 − Centre, d = P2 − P1, the points of the line are a + t·d (t = 0 at P1, t = 1 at
// P2) and meet the circle where A·t² + 2h·t + c = 0:
//   A = d·d,  h = a·d,  c = a·a − r²,  c2 = (a + d)·(a + d) − r² = c + 2h + A,
//   disc = h² − A·c,  S = √disc,  t = (−h ± S) ÷ A.
// All of A, h, c, c2 and disc are integers. The part inside runs from max(0, t−) to min(1, t+),
// and its length is √A times that span. Written so that nothing cancels, it takes one of two
// forms, both of which the comparisons below square away exactly:
//   (α·S + k) ÷ √A  with α in {0, 1, 2} and k ≥ 0,  or  γ·√A ÷ (S + k′)  with γ > 0 and k′ > 0.

#include "validation/true_length.h"

#include <bit>

#include "validation/exact_integer.h"

namespace {

enum class LengthForm {
  Zero,
  OverRoot,  // (α·S + k) ÷ √A
  UnderSum,  // γ·√A ÷ (S + k′)
};

// The integers in use, in static storage: each is 4.4 KiB.
struct Integers {
  ExactInteger x1, y1, x2, y2, cx, cy, r;
  ExactInteger ax, ay, dx, dy, bx, by;
  ExactInteger A, h, c, c2, disc;
  ExactInteger k;      // k of the first form, or k′ of the second
  ExactInteger gamma;  // γ of the second form
  ExactInteger scratch1, scratch2, scratch3;
  ExactInteger M, N, P, Q, PP, QQ;
};

Integers work;

struct {
  LengthForm form = LengthForm::Zero;
  std::int32_t alpha = 0;
  // The integers count units of 2^-scale: the task's numbers are the integers times 2^-scale.
  std::int32_t scale = 0;
} trueLength;

// value × 2^scale, which the scale makes an integer.
void SetScaled(ExactInteger& result, double value, std::int32_t scale) {
  const DoubleParts parts = PartsOf(value);
  if (parts.significand == 0) {
    SetShifted(result, 0, false, 0);
    return;
  }
  const std::int32_t zeros = std::countr_zero(parts.significand);
  SetShifted(result, parts.significand >> zeros, parts.negative, parts.exponent + zeros + scale);
}

// The scale that makes integers of all the task's numbers: the place of the lowest bit set.
std::int32_t CommonScale(const TaskInput& task) {
  const double values[] = {task.P1.x,     task.P1.y,     task.P2.x,  task.P2.y,
                           task.Centre.x, task.Centre.y, task.Radius};
  bool any = false;
  std::int32_t lowest = 0;
  for (const double value : values) {
    const DoubleParts parts = PartsOf(value);
    if (parts.significand == 0) continue;
    const std::int32_t place = parts.exponent + std::countr_zero(parts.significand);
    if (!any || place < lowest) lowest = place;
    any = true;
  }
  return -lowest;
}

// result := u·v + w·z.
void SumOfProducts(ExactInteger& result, const ExactInteger& u, const ExactInteger& v,
                   const ExactInteger& w, const ExactInteger& z) {
  Multiply(work.scratch1, u, v);
  Multiply(work.scratch2, w, z);
  Add(result, work.scratch1, work.scratch2);
}

// The sign of P + Q·√disc, for disc ≥ 0.
int SignWithRoot(const ExactInteger& P, const ExactInteger& Q, const ExactInteger& disc) {
  const int signP = Sign(P);
  const int signQ = Sign(disc) == 0 ? 0 : Sign(Q);
  if (signQ == 0) return signP;
  if (signP == 0 || signP == signQ) return signQ;
  // Opposite signs: the larger of P² and Q²·disc decides.
  Multiply(work.PP, P, P);
  Multiply(work.scratch1, Q, Q);
  Multiply(work.QQ, work.scratch1, disc);
  return signP * Compare(work.PP, work.QQ);
}

}  // namespace

void SetTrueLength(const TaskInput& task) {
  trueLength = {};
  if (task.Radius < 0) return;
  const std::int32_t scale = CommonScale(task);
  trueLength.scale = scale;
  SetScaled(work.x1, task.P1.x, scale);
  SetScaled(work.y1, task.P1.y, scale);
  SetScaled(work.x2, task.P2.x, scale);
  SetScaled(work.y2, task.P2.y, scale);
  SetScaled(work.cx, task.Centre.x, scale);
  SetScaled(work.cy, task.Centre.y, scale);
  SetScaled(work.r, task.Radius, scale);

  // The coefficients, exactly.
  Subtract(work.ax, work.x1, work.cx);
  Subtract(work.ay, work.y1, work.cy);
  Subtract(work.bx, work.x2, work.cx);
  Subtract(work.by, work.y2, work.cy);
  Subtract(work.dx, work.x2, work.x1);
  Subtract(work.dy, work.y2, work.y1);
  SumOfProducts(work.A, work.dx, work.dx, work.dy, work.dy);
  if (Sign(work.A) == 0) return;  // a point: nothing of length
  SumOfProducts(work.h, work.ax, work.dx, work.ay, work.dy);
  Multiply(work.scratch3, work.r, work.r);
  SumOfProducts(work.c, work.ax, work.ax, work.ay, work.ay);
  Subtract(work.c, work.c, work.scratch3);
  SumOfProducts(work.c2, work.bx, work.bx, work.by, work.by);
  Subtract(work.c2, work.c2, work.scratch3);
  Multiply(work.scratch3, work.h, work.h);
  Multiply(work.P, work.A, work.c);
  Subtract(work.disc, work.scratch3, work.P);
  // A line that misses the circle, or only touches it, has nothing inside.
  if (Sign(work.disc) <= 0) return;

  // Where the part inside begins and ends. t− < 0 (the part begins at P1) exactly when h > 0 or
  // c < 0, that is −h < S; t+ > 1 (it ends at P2) exactly when A + h < 0 or c2 < 0.
  Add(work.scratch3, work.A, work.h);  // A + h
  const bool beginsAtP1 = Sign(work.h) > 0 || Sign(work.c) < 0;
  const bool endsAtP2 = Sign(work.scratch3) < 0 || Sign(work.c2) < 0;
  if (beginsAtP1 && endsAtP2) {
    // The whole segment: √A = A ÷ √A.
    trueLength.form = LengthForm::OverRoot;
    trueLength.alpha = 0;
    Copy(work.k, work.A);
  } else if (!beginsAtP1 && !endsAtP2) {
    // The chord, from t− to t+: 2S ÷ √A.
    trueLength.form = LengthForm::OverRoot;
    trueLength.alpha = 2;
    work.k.size = 0;
    work.k.negative = false;
  } else if (beginsAtP1) {
    // From P1 to t+, which must lie beyond 0: (S − h) ÷ √A, or −c·√A ÷ (S + h) when h > 0.
    if (Sign(work.h) <= 0) {
      trueLength.form = LengthForm::OverRoot;
      trueLength.alpha = 1;
      Copy(work.k, work.h);
      work.k.negative = false;  // −h
    } else {
      if (Sign(work.c) >= 0) return;  // the circle lies behind P1
      trueLength.form = LengthForm::UnderSum;
      Copy(work.gamma, work.c);
      work.gamma.negative = false;
      Copy(work.k, work.h);
    }
  } else {
    // From t− to P2, which must lie before 1: (A + h + S) ÷ √A, or −c2·√A ÷ (S − A − h) when
    // A + h < 0.
    if (Sign(work.scratch3) >= 0) {
      trueLength.form = LengthForm::OverRoot;
      trueLength.alpha = 1;
      Copy(work.k, work.scratch3);
    } else {
      if (Sign(work.c2) >= 0) return;  // the circle lies beyond P2
      trueLength.form = LengthForm::UnderSum;
      Copy(work.gamma, work.c2);
      work.gamma.negative = false;
      Copy(work.k, work.scratch3);
      work.k.negative = false;
    }
  }
}

int CompareTrueLength(std::uint64_t numerator, std::int32_t exponent, std::uint32_t divisor) {
  if (trueLength.form == LengthForm::Zero) return numerator == 0 ? 0 : -1;
  // The bound in units of the integers: N ÷ M.
  const std::int32_t shift = exponent + trueLength.scale;
  SetShifted(work.N, numerator, false, shift > 0 ? shift : 0);
  SetShifted(work.M, divisor, false, shift < 0 ? -shift : 0);
  if (trueLength.form == LengthForm::OverRoot) {
    // (α·S + k) ÷ √A against N ÷ M, both sides squared: the sign of
    // M²·(α²·disc + k²) − N²·A + 2α·k·M²·S.
    Multiply(work.scratch3, work.M, work.M);  // M²
    Multiply(work.P, work.k, work.k);         // k²
    SetShifted(work.scratch1, trueLength.alpha * trueLength.alpha, false, 0);
    Multiply(work.scratch2, work.scratch1, work.disc);  // α²·disc
    Add(work.scratch2, work.scratch2, work.P);          // α²·disc + k²
    Multiply(work.P, work.scratch3, work.scratch2);     // M²·(α²·disc + k²)
    Multiply(work.scratch1, work.N, work.N);            // N²
    Multiply(work.scratch2, work.scratch1, work.A);     // N²·A
    Subtract(work.P, work.P, work.scratch2);
    SetShifted(work.scratch1, 2 * trueLength.alpha, false, 0);
    Multiply(work.scratch2, work.scratch1, work.k);  // 2α·k
    Multiply(work.Q, work.scratch2, work.scratch3);  // 2α·k·M²
    return SignWithRoot(work.P, work.Q, work.disc);
  }
  // γ·√A ÷ (S + k′) against N ÷ M, both sides squared: the sign of
  // M²·γ²·A − N²·(disc + k′²) − 2k′·N²·S.
  Multiply(work.scratch1, work.M, work.M);
  Multiply(work.scratch2, work.gamma, work.gamma);
  Multiply(work.scratch3, work.scratch1, work.scratch2);
  Multiply(work.P, work.scratch3, work.A);  // M²·γ²·A
  Multiply(work.scratch3, work.N, work.N);  // N²
  Multiply(work.scratch1, work.k, work.k);
  Add(work.scratch1, work.scratch1, work.disc);  // disc + k′²
  Multiply(work.scratch2, work.scratch3, work.scratch1);
  Subtract(work.P, work.P, work.scratch2);
  SetShifted(work.scratch1, 2, true, 0);
  Multiply(work.scratch2, work.scratch1, work.k);  // −2k′
  Multiply(work.Q, work.scratch2, work.scratch3);  // −2k′·N²
  return SignWithRoot(work.P, work.Q, work.disc);
}

ExtendedReal ApproximateTrueLength() {
  if (trueLength.form == LengthForm::Zero) return ExtendedReal(0);
  // Sums of values of one sign only, so each step adds no more than its own rounding.
  const std::int32_t scale = trueLength.scale;
  const ExtendedReal rootOfA = SquareRoot(ApproximateExtended(work.A, -2 * scale));
  const ExtendedReal root = SquareRoot(ApproximateExtended(work.disc, -4 * scale));
  const ExtendedReal k = ApproximateExtended(work.k, -2 * scale);
  if (trueLength.form == LengthForm::OverRoot) {
    return (ExtendedReal(std::int64_t{trueLength.alpha}) * root + k) / rootOfA;
  }
  return ApproximateExtended(work.gamma, -2 * scale) * rootOfA / (root + k);
}

namespace {
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000u;

// The point halfway between the doubles of bit patterns below and below + 1 (the latter may be
// the infinity, taken as 2^1024), as numerator × 2^exponent.
void Midpoint(std::uint64_t below, std::uint64_t& numerator, std::int32_t& exponent) {
  const DoubleParts low = PartsOf(std::bit_cast<double>(below));
  const DoubleParts high = below + 1 == kInfinityBits ? DoubleParts{0x0010000000000000u, 972, false}
                                                      : PartsOf(std::bit_cast<double>(below + 1));
  // The exponents differ by at most one.
  if (high.exponent == low.exponent) {
    numerator = low.significand + high.significand;
  } else {
    numerator = low.significand + (high.significand << 1);
  }
  exponent = low.exponent - 1;
}

int CompareWithMidpoint(std::uint64_t below) {
  std::uint64_t numerator;
  std::int32_t exponent;
  Midpoint(below, numerator, exponent);
  return CompareTrueLength(numerator, exponent, 1);
}
}  // namespace

bool TrueLengthAsDouble(double& rounded) {
  if (trueLength.form == LengthForm::Zero) {
    rounded = 0;
    return true;
  }
  // A first guess from the approximation, then a step to a neighbour for as long as the true
  // length lies beyond the midpoint on that side: the midpoints are compared exactly.
  const ExtendedReal approximation = ApproximateTrueLength();
  const ExtendedReal largest = ExtendedFromBits(0x3FFF + 1023, 0xFFFFFFFFFFFFF800u);
  std::uint64_t bits = approximation >= largest
                           ? kInfinityBits - 1
                           : std::bit_cast<std::uint64_t>(StoreDouble(approximation));
  for (;;) {
    const int above = CompareWithMidpoint(bits);
    if (above > 0 || (above == 0 && (bits & 1) != 0)) {
      ++bits;
      if (bits == kInfinityBits) return false;
      continue;
    }
    if (bits == 0) break;
    const int below = CompareWithMidpoint(bits - 1);
    if (below < 0 || (below == 0 && (bits & 1) != 0)) {
      --bits;
      continue;
    }
    break;
  }
  rounded = std::bit_cast<double>(bits);
  return true;
}

bool WithinAThousandthOfTrueLength(double length) {
  const DoubleParts parts = PartsOf(length);
  const std::uint64_t numerator = parts.significand * 1000;
  // length ≥ 0.999 × true and length ≤ 1.001 × true.
  return CompareTrueLength(numerator, parts.exponent, 999) <= 0 &&
         CompareTrueLength(numerator, parts.exponent, 1001) >= 0;
}
