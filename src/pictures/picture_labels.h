#pragma once
// Where the labels of one panel go: each beside its point, at the first of eight places around it
// where its box meets neither another label nor a dot or ring, and inside the panel.

#include <string_view>

#include "pictures/picture_views.h"
#include "textio/text_file.h"

// A box in the panel's own pixels.
struct LabelBox {
  ExtendedReal left;
  ExtendedReal top;
  ExtendedReal right;
  ExtendedReal bottom;
};

// The boxes taken in a panel so far.
struct LabelRoom {
  static constexpr int kMostBoxes = 32;
  ExtendedReal size;  // the panel's
  LabelBox boxes[kMostBoxes];
  int count = 0;
};

// The labels' font size, and the width of one character of their monospaced font in it.
inline constexpr int kLabelFontSize = 12;
inline constexpr double kLabelCharacterWidth = 7.25;

// Keeps the square around a dot or a ring clear of labels.
void KeepClear(LabelRoom& room, PanelPoint centre, ExtendedReal radius);

// The places around a point, counted clockwise from above right.
enum class LabelPlace { AboveRight, BelowRight, BelowLeft, AboveLeft, Right, Below, Left, Above };

// Writes the text beside the point, at least clearance pixels from it, trying the places from
// the preferred one on; the box it takes is kept clear of later labels.
void DrawPlacedLabel(TextFile& file, LabelRoom& room, PanelPoint at, ExtendedReal clearance,
                     LabelPlace preferred, std::string_view text, std::string_view colour);
