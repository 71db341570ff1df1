#pragma once
// The checker's run: read the task, work out the correct length, read the contestant's answer
// and write the verdict.

#include "platform/extended_real.h"

// The extended real nearest to 0.01, about 2.0e-22 below it; never rounded to double.
inline constexpr ExtendedReal RelativeTolerance = ExtendedFromBits(0x3FF8, 0xA3D70A3D70A3D70A);

// The whole run; it ends the process itself.
[[noreturn]] void RunChecker();

// Fills the task input from the file named by the first argument.
void ReadTaskInput();

// Sets Answer from the file named by the second argument.
void ReadAnswer();
