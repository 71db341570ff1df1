#pragma once
// The task's figure as a drawing sees it: the segment's line and the part of the segment inside
// the circle, worked out in extended precision relative to a chosen point of the plane. Positions
// are taken relative to a point near what is drawn, never as absolute coordinates, so that a
// close-up of a small circle far from the origin still lands on the right pixels.

#include <string_view>

#include "checker/checker_state.h"
#include "extended/extended_real.h"

// A point or a displacement of the plane, in extended precision.
struct PlaneVector {
  ExtendedReal x;
  ExtendedReal y;
};

PlaneVector Difference(Point to, Point from);

inline ExtendedReal Larger(ExtendedReal a, ExtendedReal b) {
  return a > b ? a : b;
}

inline ExtendedReal Smaller(ExtendedReal a, ExtendedReal b) {
  return a < b ? a : b;
}
ExtendedReal LengthOf(PlaneVector v);

// The segment's line seen from a point of the plane (the base): the base's foot point on the
// line and the line's unit direction. The foot comes from a cross product of the task's own
// differences, not from P1 + t (P2 - P1), so that it stays exact in the cases a jury writes
// (an axis-parallel or diagonal segment through a tiny circle at 1e300) however far the end
// points lie.
struct LineFromBase {
  bool isPoint;                // P1 = P2: no direction; the segment is P1 itself
  PlaneVector foot;            // from the base to the nearest point of the line
  PlaneVector direction;       // unit vector from P1 towards P2
  ExtendedReal footParameter;  // t of the foot point
  ExtendedReal length;         // |P2 - P1|
};
LineFromBase SeeLineFrom(const TaskInput& task, Point base);

// Places on the line are signed distances in the direction P1 -> P2 from the base's foot point:
// a short stretch near the foot keeps its precision however long the segment is, where a
// parameter between 0 and 1 would lose it.
ExtendedReal DistanceAtParameter(const LineFromBase& line, ExtendedReal t);
PlaneVector PointAtDistance(const LineFromBase& line, ExtendedReal distance);

// A place given as a distance from the foot of measuredFrom's base, as a distance from the
// foot of the line's own base.
ExtendedReal MeasureFrom(const LineFromBase& line, const LineFromBase& measuredFrom,
                         ExtendedReal distance);

// The part of the segment that lies in the closed disc, as distances from the centre's foot
// point on the line. Empty for a negative radius; a single point (from = to) when the segment
// only touches the circle or is a single point inside it.
// Each end of the part is a crossing of the circle or an end point of the segment in the disc.
struct SegmentPart {
  bool present;
  ExtendedReal from;
  ExtendedReal to;
  bool fromOnCircle;  // from is where the segment enters the disc, not P1
  bool toOnCircle;    // to is where it leaves, not P2
};
SegmentPart InsidePart(const TaskInput& task);

// What a test is, as a jury tells tests apart: the segment misses the disc, touches its boundary
// at one point, has one end point or both in the disc, crosses it as a chord with both end
// points outside, or is a single point.
enum class TestKind { Misses, Touches, OneEndInside, BothInside, Chord, Point };
TestKind KindOfTest(const TaskInput& task, const SegmentPart& inside);
std::string_view KindWord(TestKind kind);

// Where a segment that misses the disc comes nearest to it: its nearest point and the circle's
// point nearest to that, both from the centre, and the width of the gap between them. Absent
// when the segment reaches the disc or the radius is negative.
struct GapToCircle {
  bool present;
  PlaneVector segmentPoint;
  PlaneVector circlePoint;
  ExtendedReal width;
};
GapToCircle GapOf(const TaskInput& task, const SegmentPart& inside);
