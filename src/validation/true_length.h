#pragma once
// The true length of the part of the task's segment that lies inside its circle (a closed disc),
// exactly: worked out from the seven doubles in integers, with no rounding, independently of the
// checker's computation and its rounding places. It is kept as the integers of a closed form (a
// square root over a square root), so that it can be compared exactly with any double, rounded
// correctly to a double, and told apart from the checker's length at the border of the 0.1%
// allowance.
//
// The true length is the module's one value: SetTrueLength works it out, and the other
// operations speak of the last one set.

#include <cstdint>

#include "checker/checker_state.h"
#include "extended/extended_real.h"

// Works out the true length of the task. A negative radius gives the empty disc, length 0.
void SetTrueLength(const TaskInput& task);

// −1, 0 or 1 as the true length is below, equal to or above numerator × 2^exponent ÷ divisor;
// the divisor is at least 1.
int CompareTrueLength(std::uint64_t numerator, std::int32_t exponent, std::uint32_t divisor);

// The true length rounded to the nearest double, ties to the even one. False when it rounds
// beyond the largest double; the rounded value is then not written.
bool TrueLengthAsDouble(double& rounded);

// The true length within a few units of 2^-64 of itself; in range wherever the true length is.
ExtendedReal ApproximateTrueLength();

// True when the length lies within 0.1% of the true length: 0.999 × true ≤ length ≤ 1.001 × true,
// exactly. So 0 is within only of 0, and a length above 0 never is of 0.
bool WithinAThousandthOfTrueLength(double length);
