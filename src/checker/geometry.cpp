/*
 * Computes how much of the segment lies in the circle by putting the line P1 + t(P2 - P1) into the
 * circle's equation and solving the quadratic for t. The roots become points Q1 and Q2, and end
 * points outside the circle are replaced by one of them. The result goes to ExpectedLength, and
 * Task itself is altered on the way.
 */
#include "checker/geometry.h"

#include "extended/extended_real.h"

double Distance(Point a, Point b) {
  const ExtendedReal dx = ExtendedReal(b.x) - a.x;
  const ExtendedReal dy = ExtendedReal(b.y) - a.y;
  const ExtendedReal sumOfSquares = dx * dx + dy * dy;
  return StoreDouble(SquareRoot(sumOfSquares));
}

bool InsideCircle(Point p) {
  return Distance(p, Task.Centre) <= Task.Radius;
}

bool SolveQuadratic(double A, double B, double C, double& t1, double& t2) {
  // A is the squared segment length here, so zero means coinciding end points, and the expected
  // length becomes 0.
  if (A == 0) return false;
  const double D = StoreDouble(ExtendedReal(B) * B - (ExtendedReal(A) * 4) * C);
  if (D < 0) return false;
  const ExtendedReal w = SquareRoot(D);
  const ExtendedReal twiceA = ExtendedReal(A) * 2;
  t1 = StoreDouble((-ExtendedReal(B) - w) / twiceA);
  t2 = StoreDouble((-ExtendedReal(B) + w) / twiceA);
  return true;
}

namespace {
// The point of the segment's line at parameter t; each coordinate stored.
Point PointOnLine(double t) {
  const ExtendedReal fromP1 = 1 - ExtendedReal(t);
  return {StoreDouble(fromP1 * Task.P1.x + ExtendedReal(t) * Task.P2.x),
          StoreDouble(fromP1 * Task.P1.y + ExtendedReal(t) * Task.P2.y)};
}
}  // namespace

bool IntersectLineWithCircle(Point& Q1, Point& Q2) {
  const ExtendedReal x1 = Task.P1.x, y1 = Task.P1.y;
  const ExtendedReal x2 = Task.P2.x, y2 = Task.P2.y;
  const ExtendedReal cx = Task.Centre.x, cy = Task.Centre.y;
  const ExtendedReal r = Task.Radius;

  // For P1 (0,0), P2 (4,0), centre (2,0) and radius 1: A = 16, B = -16, C = 3, so D = 64, t1 =
  // 0.25, t2 = 0.75, and the points are (1,0) and (3,0).
  const double A = StoreDouble((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  const double B = StoreDouble(((x2 - x1) * 2) * (x1 - cx) + ((y2 - y1) * 2) * (y1 - cy));
  const double C = StoreDouble(((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy)) - r * r);

  double t1, t2;
  if (!SolveQuadratic(A, B, C, t1, t2)) return false;
  Q1 = PointOnLine(t1);
  Q2 = PointOnLine(t2);
  return true;
}

namespace {
// An end point outside the circle moves to the strictly nearer intersection point, and to Q2
// when both are equally far.
Point NearerIntersection(Point end, Point Q1, Point Q2) {
  const double d1 = Distance(end, Q1);
  const double d2 = Distance(end, Q2);
  return d2 > d1 ? Q1 : Q2;
}
}  // namespace

void ComputeExpectedLength() {
  Point Q1, Q2;
  if (!IntersectLineWithCircle(Q1, Q2)) {
    ExpectedLength = 0;
    return;
  }
  // When the segment lies on the line beyond the circle, both ends move to the same point and the
  // length is 0.
  if (!InsideCircle(Task.P1)) Task.P1 = NearerIntersection(Task.P1, Q1, Q2);
  if (!InsideCircle(Task.P2)) Task.P2 = NearerIntersection(Task.P2, Q1, Q2);
  ExpectedLength = Distance(Task.P1, Task.P2);
}
