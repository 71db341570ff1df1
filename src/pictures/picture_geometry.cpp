/*
 * Works out how the segment lies to the circle: the part inside the disc, the kind of test and the
 * gap. SeeLineFrom describes the line relative to a base point, and InsidePart and GapOf build on
 * it with the centre as base. KindOfTest and GapOf need the SegmentPart that InsidePart gave for
 * the same task, as they do not check it.
 */
#include "pictures/picture_geometry.h"

PlaneVector Difference(Point to, Point from) {
  // Widened before the subtraction, so that 1e308 - (-1e308) does not overflow as it would in
  // double.
  return {ExtendedReal(to.x) - from.x, ExtendedReal(to.y) - from.y};
}

ExtendedReal LengthOf(PlaneVector v) {
  // No double is large enough for the squares to leave the extended range.
  return SquareRoot(v.x * v.x + v.y * v.y);
}

LineFromBase SeeLineFrom(const TaskInput& task, Point base) {
  LineFromBase line{};
  const PlaneVector along = Difference(task.P2, task.P1);
  line.length = LengthOf(along);
  // Leaving here avoids dividing by a zero length; direction and footParameter stay zero.
  if (line.length == 0) {
    line.isPoint = true;
    line.foot = Difference(task.P1, base);
    return line;
  }
  line.direction = {along.x / line.length, along.y / line.length};
  const PlaneVector fromP1 = Difference(base, task.P1);
  line.footParameter = (fromP1.x * along.x + fromP1.y * along.y) / (line.length * line.length);
  // The base's signed distance to the line, to the left of the direction P1 -> P2.
  const ExtendedReal distance = (along.x * fromP1.y - along.y * fromP1.x) / line.length;
  // With P1 (0, 0), P2 (10, 0) and base (3, 4), the parameter is 30 / 100 = 0.3, the distance 4
  // and the foot (0, -4), which leads to (3, 0).
  line.foot = {distance * line.direction.y, -distance * line.direction.x};
  return line;
}

ExtendedReal DistanceAtParameter(const LineFromBase& line, ExtendedReal t) {
  return (t - line.footParameter) * line.length;
}

PlaneVector PointAtDistance(const LineFromBase& line, ExtendedReal distance) {
  return {line.foot.x + distance * line.direction.x, line.foot.y + distance * line.direction.y};
}

ExtendedReal MeasureFrom(const LineFromBase& line, const LineFromBase& measuredFrom,
                         ExtendedReal distance) {
  // Both lines must come from the same segment. With length 10 and foot parameters 0.3 here and
  // 0.5 there, a distance of 1 becomes 3.
  return distance + (measuredFrom.footParameter - line.footParameter) * line.length;
}

SegmentPart InsidePart(const TaskInput& task) {
  const ExtendedReal r = task.Radius;
  if (r < 0) return {false, 0, 0, false, false};
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  const ExtendedReal distance = LengthOf(line.foot);
  if (line.isPoint) return {distance <= r, 0, 0, false, false};
  if (distance > r) return {false, 0, 0, false, false};
  // (r - h)(r + h) rather than r² - h²: a line that nearly touches keeps its short chord.
  const ExtendedReal halfChord = SquareRoot((r - distance) * (r + distance));
  const ExtendedReal atP1 = DistanceAtParameter(line, 0);
  const ExtendedReal atP2 = DistanceAtParameter(line, 1);
  const ExtendedReal from = Larger(atP1, -halfChord);
  const ExtendedReal to = Smaller(atP2, halfChord);
  // The line meets the disc, but only beyond an end of the segment.
  if (from > to) return {false, 0, 0, false, false};
  // Strict, so an end point exactly on the circle is no crossing: with P1 at -3, P2 at 7 and a
  // half chord of 3, the part runs from -3 to 3 and only its far end is a crossing.
  const bool entersDisc = atP1 < -halfChord;
  const bool leavesDisc = atP2 > halfChord;
  return {true, from, to, entersDisc, leavesDisc};
}

TestKind KindOfTest(const TaskInput& task, const SegmentPart& inside) {
  // Tested first, since a point inside has both flags false and would pass for BothInside.
  if (task.P1.x == task.P2.x && task.P1.y == task.P2.y) return TestKind::Point;
  if (!inside.present) return TestKind::Misses;
  if (inside.fromOnCircle && inside.toOnCircle) {
    return inside.from == inside.to ? TestKind::Touches : TestKind::Chord;
  }
  if (inside.fromOnCircle || inside.toOnCircle) return TestKind::OneEndInside;
  return TestKind::BothInside;
}

std::string_view KindWord(TestKind kind) {
  switch (kind) {
    case TestKind::Misses:
      return "misses";
    case TestKind::Touches:
      return "touches";
    case TestKind::OneEndInside:
      return "one end inside";
    case TestKind::BothInside:
      return "both inside";
    case TestKind::Chord:
      return "chord";
    case TestKind::Point:
      break;
  }
  return "point";
}

GapToCircle GapOf(const TaskInput& task, const SegmentPart& inside) {
  const ExtendedReal r = task.Radius;
  if (inside.present || r < 0) return {false, {0, 0}, {0, 0}, 0};
  // The segment's nearest point is the centre's foot on the line, or else the nearer end point.
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  PlaneVector nearest = line.foot;
  if (!line.isPoint && line.footParameter < 0) nearest = Difference(task.P1, task.Centre);
  if (!line.isPoint && line.footParameter > 1) nearest = Difference(task.P2, task.Centre);
  // Outside the disc, so farther than r from the centre, unless rounding says otherwise.
  const ExtendedReal distance = LengthOf(nearest);
  if (distance <= r) return {false, {0, 0}, {0, 0}, 0};
  // Here distance exceeds r, so it is not 0. With r 4 and distance 10, the share is 0.4 and the
  // gap 6 wide.
  const ExtendedReal share = r / distance;
  return {true, nearest, {nearest.x * share, nearest.y * share}, distance - r};
}
