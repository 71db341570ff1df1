/*
 * Puts a piece of text beside a point by testing candidate boxes against those already recorded in
 * a LabelRoom, then writes it. KeepClear and DrawPlacedLabel both add to that shared room and
 * nothing leaves it, so order matters: squares around dots and rings must be recorded before the
 * first label is placed, and earlier labels get first choice.
 */
#include "pictures/picture_labels.h"

#include "pictures/svg_text.h"

namespace {
// The box of a line of label text: from the top of its capitals to below its baseline.
constexpr int kAscent = 9;
constexpr int kDescent = 3;
// Must equal the number of LabelPlace values, because place numbers are taken modulo this and cast
// back.
constexpr int kPlaceCount = 8;

// Strict comparisons let boxes share an edge, so a label that just touches a kept square still
// counts as free.
bool Overlap(const LabelBox& a, const LabelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool InRoom(const LabelRoom& room, const LabelBox& box) {
  return box.left >= 1 && box.top >= 1 && box.right <= room.size - 1 && box.bottom <= room.size - 1;
}

bool Free(const LabelRoom& room, const LabelBox& box) {
  for (int i = 0; i < room.count; ++i) {
    if (Overlap(room.boxes[i], box)) return false;
  }
  return true;
}

void Take(LabelRoom& room, const LabelBox& box) {
  if (room.count < LabelRoom::kMostBoxes) room.boxes[room.count++] = box;
}

// y grows downwards. For a point at (100, 100), clearance 5 and width 14.5, AboveRight gives left
// 105 and top 100 - 5 - 12 = 83, while Right keeps the centred top of 94 and gives left 107.
LabelBox BoxAt(PanelPoint at, ExtendedReal clearance, int place, ExtendedReal width) {
  const ExtendedReal height = kAscent + kDescent;
  const ExtendedReal r = clearance;
  ExtendedReal left = at.x - width / 2;
  ExtendedReal top = at.y - height / 2;
  switch (static_cast<LabelPlace>(place)) {
    case LabelPlace::AboveRight:
      left = at.x + r;
      top = at.y - r - height;
      break;
    case LabelPlace::BelowRight:
      left = at.x + r;
      top = at.y + r;
      break;
    case LabelPlace::BelowLeft:
      left = at.x - r - width;
      top = at.y + r;
      break;
    case LabelPlace::AboveLeft:
      left = at.x - r - width;
      top = at.y - r - height;
      break;
    case LabelPlace::Right:
      left = at.x + r + 2;
      break;
    case LabelPlace::Below:
      top = at.y + r + 2;
      break;
    case LabelPlace::Left:
      left = at.x - r - 2 - width;
      break;
    case LabelPlace::Above:
      top = at.y - r - 2 - height;
      break;
  }
  return {left, top, left + width, top + height};
}
}  // namespace

void KeepClear(LabelRoom& room, PanelPoint centre, ExtendedReal radius) {
  Take(room, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

void DrawPlacedLabel(TextFile& file, LabelRoom& room, PanelPoint at, ExtendedReal clearance,
                     LabelPlace preferred, std::string_view text, std::string_view colour) {
  const ExtendedReal width = ExtendedReal(kLabelCharacterWidth) * static_cast<int>(text.size());
  const int first = static_cast<int>(preferred);
  LabelBox chosen = BoxAt(at, clearance, first, width);
  bool placed = false;
  // A place that is free and in the panel; failing that, one in the panel; failing that, the
  // preferred one.
  for (int pass = 0; pass < 2 && !placed; ++pass) {
    for (int i = 0; i < kPlaceCount && !placed; ++i) {
      // The numbers wrap round: after Above (7) comes AboveRight (0).
      const LabelBox box = BoxAt(at, clearance, (first + i) % kPlaceCount, width);
      if (InRoom(room, box) && (pass == 1 || Free(room, box))) {
        chosen = box;
        placed = true;
      }
    }
  }
  Take(room, chosen);
  // SVG places text by its baseline, which lies kAscent below the top of the box.
  WriteTextElement(file, "label", chosen.left, chosen.top + kAscent, colour, text);
}
