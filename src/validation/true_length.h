#pragma once
// The true length of the part of the task's segment that lies inside its circle (a closed disc),
// worked out independently of the checker's computation and its rounding places, for judging
// whether a task file lets the checker judge correct answers correctly.

#include "checker/checker_state.h"
#include "extended/extended_real.h"

// The length, by a formula that does not cancel: the end points' positions along the line and
// the half-chord come from cross and dot products taken in wide arithmetic (an unevaluated sum of
// two extended reals, exact for every difference and product of two doubles), so neither an end
// point far from a small circle nor a line that nearly touches it loses digits. The result is
// within a few units of 2^-64 of the coordinates' size, and of the length itself when both end
// points lie outside. A negative radius gives the empty disc, length 0.
ExtendedReal TrueLength(const TaskInput& task);
