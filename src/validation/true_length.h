#pragma once
// The true length of the part of the task's segment that lies inside its circle (a closed disc),
// worked out independently of the checker's computation and its rounding places, for judging
// whether a task file lets the checker judge correct answers correctly.

#include "checker/checker_state.h"
#include "extended/extended_real.h"

// The length in extended precision by a formula that does not cancel: the distance of the line
// from the centre and the positions of the end points along the line come from cross and dot
// products taken exactly, so an end point or a line far from a small circle loses nothing. The
// error is a few units of 2^-64 of the coordinates' size, and near a tangent line the half-chord
// carries about the square root of that. A negative radius gives the empty disc, length 0.
ExtendedReal TrueLength(const TaskInput& task);
