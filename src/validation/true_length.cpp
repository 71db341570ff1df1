#include "validation/true_length.h"

#include <cstdint>

namespace {
// An unevaluated sum high + low with |low| at most half a unit of high's last place: a number
// with twice the significand of an extended real, about 128 bits.
struct WideReal {
  ExtendedReal high;
  ExtendedReal low;
};

// a + b exactly, for |a| ≥ |b|.
WideReal AddOrdered(ExtendedReal a, ExtendedReal b) {
  const ExtendedReal sum = a + b;
  return {sum, b - (sum - a)};
}

// a + b exactly, whatever their sizes.
WideReal AddExactly(ExtendedReal a, ExtendedReal b) {
  const ExtendedReal sum = a + b;
  const ExtendedReal bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// Splits a value into two halves of 32 significant bits each, whose products are exact.
WideReal Split(ExtendedReal value) {
  const ExtendedReal splitter = ExtendedReal(std::int64_t{4294967297});  // 2^32 + 1
  const ExtendedReal scaled = splitter * value;
  const ExtendedReal high = scaled - (scaled - value);
  return {high, value - high};
}

// x × y exactly.
WideReal MultiplyExactly(ExtendedReal x, ExtendedReal y) {
  const ExtendedReal product = x * y;
  const WideReal xs = Split(x);
  const WideReal ys = Split(y);
  const ExtendedReal error =
      ((xs.high * ys.high - product) + xs.high * ys.low + xs.low * ys.high) + xs.low * ys.low;
  return {product, error};
}

WideReal Add(WideReal x, WideReal y) {
  const WideReal highs = AddExactly(x.high, y.high);
  const WideReal lows = AddExactly(x.low, y.low);
  const WideReal partial = AddOrdered(highs.high, highs.low + lows.high);
  return AddOrdered(partial.high, partial.low + lows.low);
}

WideReal Negated(WideReal x) {
  return {-x.high, -x.low};
}

WideReal Multiply(WideReal x, WideReal y) {
  const WideReal product = MultiplyExactly(x.high, y.high);
  return AddOrdered(product.high, product.low + (x.high * y.low + x.low * y.high));
}

// u × v − w × z, the form of cross products and, with w negated, of dot products.
WideReal ProductsDifference(WideReal u, WideReal v, WideReal w, WideReal z) {
  return Add(Multiply(u, v), Negated(Multiply(w, z)));
}

ExtendedReal Rounded(WideReal x) {
  return x.high + x.low;
}

ExtendedReal Smaller(ExtendedReal a, ExtendedReal b) {
  return a < b ? a : b;
}
}  // namespace

ExtendedReal TrueLength(const TaskInput& task) {
  if (task.Radius < 0) return 0;
  // Step 1: the end points seen from the centre, and the segment's direction, exactly.
  const WideReal ax = AddExactly(task.P1.x, -ExtendedReal(task.Centre.x));
  const WideReal ay = AddExactly(task.P1.y, -ExtendedReal(task.Centre.y));
  const WideReal bx = AddExactly(task.P2.x, -ExtendedReal(task.Centre.x));
  const WideReal by = AddExactly(task.P2.y, -ExtendedReal(task.Centre.y));
  const WideReal dx = AddExactly(task.P2.x, -ExtendedReal(task.P1.x));
  const WideReal dy = AddExactly(task.P2.y, -ExtendedReal(task.P1.y));
  const WideReal squaredLength = ProductsDifference(dx, dx, Negated(dy), dy);
  if (squaredLength.high == 0) return 0;
  const ExtendedReal length = SquareRoot(Rounded(squaredLength));

  // Step 2: the half-chord w from w² L² = r² L² − (a × b)², where a × b is the cross product of
  // the end points, L times the line's distance from the centre. Near a tangent line the two
  // terms cancel; in wide arithmetic their difference keeps its digits.
  const WideReal cross = ProductsDifference(ax, by, ay, bx);
  const WideReal squaredRadius = MultiplyExactly(task.Radius, task.Radius);
  const WideReal chordTerm = ProductsDifference(squaredRadius, squaredLength, cross, cross);
  if (chordTerm.high < 0) return 0;
  const ExtendedReal halfChord = SquareRoot(Rounded(chordTerm)) / length;

  // Step 3: how far the foot of the perpendicular from the centre lies ahead of P1 and behind
  // P2, along the line: the dot products of the end points with the direction, over L.
  const ExtendedReal footAheadOfP1 = -Rounded(ProductsDifference(ax, dx, Negated(ay), dy)) / length;
  const ExtendedReal footBehindP2 = Rounded(ProductsDifference(bx, dx, Negated(by), dy)) / length;

  // Step 4: the segment and the chord, both measured from the foot, overlap by this much.
  const ExtendedReal overlap = Smaller(footAheadOfP1, halfChord) + Smaller(footBehindP2, halfChord);
  return overlap > 0 ? overlap : ExtendedReal(0);
}
