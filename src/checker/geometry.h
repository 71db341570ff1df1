#pragma once
// The length of the part of the task's segment that lies inside its circle (a closed disc).
// Every step is computed in ExtendedReal and rounded to double only where a value is stored;
// the verdict near the tolerance depends on those places and on the order of the operations.

#include "checker/checker_state.h"

double Distance(Point a, Point b);

// True when the point lies in the closed disc of the task.
bool InsideCircle(Point p);

// The roots of A t² + B t + C = 0, when there are any; t1 ≤ t2.
bool SolveQuadratic(double A, double B, double C, double& t1, double& t2);

// Where the line through the segment meets the circle: Q1 first, going from P1 towards P2.
bool IntersectLineWithCircle(Point& Q1, Point& Q2);

// Sets ExpectedLength, moving each end point that lies outside the circle to its nearer
// intersection point.
void ComputeExpectedLength();
