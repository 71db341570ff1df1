#include "validation/true_length.h"

#include <cstdint>

namespace {
// A value and the rounding error of the operation that gave it: high + low is exact.
struct ExactSum {
  ExtendedReal high;
  ExtendedReal low;
};

// Splits a value into two halves of 32 significant bits each, whose products are exact.
ExactSum Split(ExtendedReal value) {
  const ExtendedReal splitter = ExtendedReal(std::int64_t{4294967297});  // 2^32 + 1
  const ExtendedReal scaled = splitter * value;
  const ExtendedReal high = scaled - (scaled - value);
  return {high, value - high};
}

// x × y exactly, as the rounded product and its error.
ExactSum MultiplyExactly(ExtendedReal x, ExtendedReal y) {
  const ExtendedReal product = x * y;
  const ExactSum xs = Split(x);
  const ExactSum ys = Split(y);
  const ExtendedReal error =
      ((xs.high * ys.high - product) + xs.high * ys.low + xs.low * ys.high) + xs.low * ys.low;
  return {product, error};
}

// p + q for two exact products, rounded once at the end: where the rounded products cancel, their
// difference is exact and the errors carry the rest.
ExtendedReal AddProducts(ExactSum p, ExactSum q) {
  return (p.high + q.high) + (p.low + q.low);
}

ExactSum Negated(ExactSum value) {
  return {-value.high, -value.low};
}

ExtendedReal Smaller(ExtendedReal a, ExtendedReal b) {
  return a < b ? a : b;
}
}  // namespace

ExtendedReal TrueLength(const TaskInput& task) {
  const ExtendedReal radius = task.Radius;
  // Step 1: the end points from the centre, and the segment's direction.
  const ExtendedReal ax = ExtendedReal(task.P1.x) - task.Centre.x;
  const ExtendedReal ay = ExtendedReal(task.P1.y) - task.Centre.y;
  const ExtendedReal bx = ExtendedReal(task.P2.x) - task.Centre.x;
  const ExtendedReal by = ExtendedReal(task.P2.y) - task.Centre.y;
  const ExtendedReal dx = ExtendedReal(task.P2.x) - task.P1.x;
  const ExtendedReal dy = ExtendedReal(task.P2.y) - task.P1.y;
  const ExtendedReal length = SquareRoot(dx * dx + dy * dy);
  if (length == 0 || radius < 0) return 0;

  // Step 2: the line's distance from the centre, by the cross product of the end points.
  const ExtendedReal cross = AddProducts(MultiplyExactly(ax, by), Negated(MultiplyExactly(ay, bx)));
  const ExtendedReal distance = Magnitude(cross) / length;
  if (distance > radius) return 0;

  // Step 3: the half-chord, without the cancellation of r² − h².
  const ExtendedReal halfChord = SquareRoot((radius - distance) * (radius + distance));

  // Step 4: how far the foot of the perpendicular lies ahead of P1 and behind P2, along the line.
  const ExtendedReal footAheadOfP1 =
      -AddProducts(MultiplyExactly(ax, dx), MultiplyExactly(ay, dy)) / length;
  const ExtendedReal footBehindP2 =
      AddProducts(MultiplyExactly(bx, dx), MultiplyExactly(by, dy)) / length;

  // Step 5: the segment and the chord, both measured from the foot, overlap by this much.
  const ExtendedReal overlap = Smaller(footAheadOfP1, halfChord) + Smaller(footBehindP2, halfChord);
  return overlap > 0 ? overlap : ExtendedReal(0);
}
