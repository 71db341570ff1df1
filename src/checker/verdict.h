#pragma once
// The verdict on the contestant's answer and the line that states it.

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// The extended real nearest to 0.01, about 2.0e-22 below it; never rounded to double.
inline constexpr ExtendedReal RelativeTolerance = ExtendedFromBits(0x3FF8, 0xA3D70A3D70A3D70A);

// True when Answer differs from ExpectedLength by no more than one hundredth of ExpectedLength,
// judged in extended precision throughout.
bool AnswerIsCorrect();

// "Korras", or the wrong-answer line with both numbers, and the line end.
void WriteVerdictLine(TextFile& file, bool correct);

// The same line without its line end, as a judging system's message carries it.
ShortText VerdictText(bool correct);
