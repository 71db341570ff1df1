#pragma once
// The sense of scale in a picture: round lengths of the task's own units (1, 2 or 5 times a power
// of ten), written as the file would write them; the scale bar under every panel, and the grid
// and tick labels of the whole task's panel, with the axes through the origin when it is in view.

#include <cstdint>

#include "pictures/picture_views.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// digit × 10^exponent, digit 1, 2 or 5, and its value.
struct RoundLength {
  std::int32_t digit;
  std::int32_t exponent;
  ExtendedReal value;
};

// The largest round length that is at most the given positive length.
RoundLength RoundLengthAtMost(ExtendedReal length);

// Appends multiple × 10^exponent: plainly (-0.05, 150000) when that takes few digits, and else in
// the shortest scientific form (1E-9, -2.5E+300).
void AddRoundNumber(ShortText& text, std::int64_t multiple, std::int32_t exponent);

// A bar of a round length of the view, at most 100 pixels, with its length beside it; x and y
// are its left end, in the picture's pixels.
void DrawScaleBar(TextFile& file, const PanelView& view, ExtendedReal x, ExtendedReal y);

// The grid lines of the view at round multiples, and the axes where the origin's lines cross the
// panel, in the panel's own pixels: drawn first, under the task.
void DrawGrid(TextFile& file, const PanelView& view);

// The values of the grid lines, under the panel and to its left, in the picture's pixels; none
// when they would take more than eight digits (a view far from the origin compared with its
// size, which the scale bar still measures).
void DrawTickLabels(TextFile& file, const PanelView& view);

// The font size of the tick labels, and how far to the left of the panel they reach at most.
inline constexpr int kTickFontSize = 11;
inline constexpr int kTickLabelReach = 66;
