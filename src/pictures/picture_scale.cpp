/*
 * Turns a view's scale into round lengths and draws them as a scale bar, grid lines and tick
 * labels. DrawGrid and DrawTickLabels both go through GridStep, TickRange and PanelPixel, so a
 * label always belongs to the line at the same multiple; a change to the step or range must stay
 * in those helpers. The grid is drawn in the panel's own pixels, whereas tick labels and the scale
 * bar use the picture's pixels and so belong outside the panel's nested svg element.
 */
#include "pictures/picture_scale.h"

#include <initializer_list>

#include "pictures/svg_text.h"
#include "textio/text_lines.h"
#include "textio/xml_text.h"

namespace {
// The grid lines stand at least this far apart, room for a label of eight characters.
constexpr int kGridSpacing = 70;
constexpr int kLongestBar = 100;
constexpr int kCornerRoom = 12;
// Bounds both the digits in a label and the integers that TickRange converts to. An axis that
// exceeds it gets neither labels nor grid lines.
constexpr std::int64_t kMostTickMultiple = 100000000;
constexpr std::string_view kGridColour = "#e0e0e0";
constexpr std::string_view kAxisColour = "#9e9e9e";
constexpr std::string_view kScaleColour = "#424242";

// The smallest round length that is at least the given positive length.
RoundLength RoundLengthAtLeast(ExtendedReal length) {
  RoundLength round = RoundLengthAtMost(length);
  if (round.value >= length) return round;
  if (round.digit == 1) return {2, round.exponent, round.value * 2};
  if (round.digit == 2) return {5, round.exponent, round.value / 2 * 5};
  return {1, round.exponent + 1, round.value * 2};
}

// The plane's coordinate at the panel's centre, along x (across) or y (up).
ExtendedReal CentreCoordinate(const PanelView& view, bool across) {
  return across ? view.base.x + view.pan.x : view.base.y + view.pan.y;
}

// The round multiples k × step that the panel shows along one axis: k from first to last; false
// when the multiples are too large to write in a few digits.
bool TickRange(const PanelView& view, const RoundLength& step, bool across, std::int64_t& first,
               std::int64_t& last) {
  // Half the panel in units of the plane. With size 400, scale 2 and centre 30 the panel shows -70
  // to 130; at a step of 50 that is -1.4 to 2.6, so k runs from -1 to 2.
  const ExtendedReal half = view.panel.size / 2 / view.scale;
  const ExtendedReal centre = CentreCoordinate(view, across);
  const ExtendedReal low = (centre - half) / step.value;
  const ExtendedReal high = (centre + half) / step.value;
  // Tested before the conversion, so that only values below the limit are truncated to integers.
  if (!(Magnitude(low) < kMostTickMultiple && Magnitude(high) < kMostTickMultiple)) return false;
  first = TruncateToInteger(low);
  // Truncation goes towards zero, which puts a positive low end outside the panel: 1.4 becomes 1
  // and is raised to 2. In the same way a high end of -1.4 becomes -1 and is lowered to -2. If no
  // multiple is in view, first ends up above last and the callers' loops do nothing.
  if (first < low) ++first;
  last = TruncateToInteger(high);
  if (last > high) --last;
  // The written number is k times the digit, so it needs its own test: k = 30000000 passes the
  // first one, but with digit 5 it would be written with nine digits.
  return Magnitude(ExtendedReal(first * step.digit)) < kMostTickMultiple &&
         Magnitude(ExtendedReal(last * step.digit)) < kMostTickMultiple;
}

// Where the coordinate falls in the panel's own pixels, along the axis.
ExtendedReal PanelPixel(const PanelView& view, bool across, ExtendedReal coordinate) {
  const ExtendedReal offset = (coordinate - CentreCoordinate(view, across)) * view.scale;
  // Pixels count downwards while y grows upwards, hence the change of sign.
  return view.panel.size / 2 + (across ? offset : -offset);
}

RoundLength GridStep(const PanelView& view) {
  // Neighbouring round lengths differ by a factor of at most 2.5, so the lines stand from 70 to
  // less than 175 pixels apart.
  return RoundLengthAtLeast(ExtendedReal(kGridSpacing) / view.scale);
}

// The flag names the axis whose coordinate is fixed, so a line with across set runs from top to
// bottom at x = at.
void DrawPanelLine(TextFile& file, std::string_view role, bool across, ExtendedReal at,
                   ExtendedReal size, std::string_view colour) {
  WriteMarkup(file, "<line class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePixelAttribute(file, "x1", across ? at : ExtendedReal(0));
  WritePixelAttribute(file, "y1", across ? ExtendedReal(0) : at);
  WritePixelAttribute(file, "x2", across ? at : size);
  WritePixelAttribute(file, "y2", across ? size : at);
  WriteMarkup(file, " stroke=\"");
  WriteMarkup(file, colour);
  WriteMarkup(file, "\" stroke-width=\"1\"/>\n");
}

void DrawTickText(TextFile& file, ExtendedReal x, ExtendedReal y, std::string_view anchor,
                  const ShortText& text) {
  WriteMarkup(file, "<text class=\"tick\"");
  WritePixelAttribute(file, "x", x);
  WritePixelAttribute(file, "y", y);
  WriteMarkup(file, " text-anchor=\"");
  WriteMarkup(file, anchor);
  WriteMarkup(file, "\" font-size=\"11\" fill=\"#424242\">");
  WriteXmlEscaped(file, View(text), XmlCharacters::kAscii);
  WriteMarkup(file, "</text>\n");
}
}  // namespace

// The length must be positive, since no power of ten is at or below zero. At most one of the two
// loops runs. For 0.03 the power falls to 0.01 with exponent -2; 0.05 is too long and 0.02 fits,
// so the digit is 2.
RoundLength RoundLengthAtMost(ExtendedReal length) {
  ExtendedReal power = 1;
  std::int32_t exponent = 0;
  while (power * 10 <= length) {
    power = power * 10;
    ++exponent;
  }
  while (power > length) {
    power = power / 10;
    --exponent;
  }
  if (power * 5 <= length) return {5, exponent, power * 5};
  if (power * 2 <= length) return {2, exponent, power * 2};
  return {1, exponent, power};
}

void AddRoundNumber(ShortText& text, std::int64_t multiple, std::int32_t exponent) {
  // Zero has to leave here, because the loop that strips trailing zeros would never end on it.
  if (multiple == 0) {
    AppendText(text, "0");
    return;
  }
  if (multiple < 0) AppendText(text, "-");
  // Negating as an unsigned number also works for the smallest 64-bit value, whose magnitude does
  // not fit the signed type.
  std::uint64_t magnitude = multiple < 0 ? 0 - static_cast<std::uint64_t>(multiple) : multiple;
  while (magnitude % 10 == 0) {
    magnitude /= 10;
    ++exponent;
  }
  char digits[20];
  int count = 0;
  for (; magnitude > 0; magnitude /= 10) digits[count++] = static_cast<char>('0' + magnitude % 10);
  // The number is d.ddd × 10^scientific, its digits most significant first from digits[count-1].
  const std::int32_t scientific = exponent + count - 1;
  // Plain notation covers 0.0001 up to 999999. The multiple 25 with exponent -3 has scientific =
  // -2, so "0." and one more zero come before the digits: 0.025.
  if (scientific >= -4 && scientific <= 5) {
    if (scientific < 0) {
      AppendText(text, "0.");
      for (std::int32_t i = -1; i > scientific; --i) AppendText(text, "0");
    }
    for (int i = count - 1; i >= 0; --i) {
      AppendByte(text, digits[i]);
      // For 125 with exponent -1, scientific is 1 and the point follows the second digit: 12.5.
      if (i > 0 && scientific >= 0 && count - 1 - i == scientific) AppendText(text, ".");
    }
    // Zeros up to the units place: 15 with exponent 4 gets four of them, giving 150000.
    for (std::int32_t i = count - 1; i < scientific; ++i) AppendText(text, "0");
    return;
  }
  AppendByte(text, digits[count - 1]);
  if (count > 1) AppendText(text, ".");
  for (int i = count - 2; i >= 0; --i) AppendByte(text, digits[i]);
  AppendText(text, scientific < 0 ? "E-" : "E+");
  AppendInteger(text, scientific < 0 ? -scientific : scientific);
}

void DrawScaleBar(TextFile& file, const PanelView& view, ExtendedReal x, ExtendedReal y) {
  const RoundLength length = RoundLengthAtMost(ExtendedReal(kLongestBar) / view.scale);
  // The bar is longer than 40 and at most 100 pixels. At scale 3 the limit is 33.3 units, the
  // round length 20, and the bar 60 pixels.
  const ExtendedReal pixels = length.value * view.scale;
  WriteMarkup(file, "<g class=\"scale-bar\" stroke=\"");
  WriteMarkup(file, kScaleColour);
  WriteMarkup(file, "\" stroke-width=\"1.5\">\n<path d=\"M ");
  WritePixels(file, x);
  WriteMarkup(file, " ");
  WritePixels(file, y - 4);
  WriteMarkup(file, " v 4 h ");
  WritePixels(file, pixels);
  WriteMarkup(file, " v -4\" fill=\"none\"/>\n");
  ShortText label;
  AddRoundNumber(label, length.digit, length.exponent);
  WriteMarkup(file, "<text class=\"scale\"");
  WritePixelAttribute(file, "x", x + pixels + 6);
  WritePixelAttribute(file, "y", y + 3);
  // The group's stroke would otherwise be inherited and outline the letters.
  WriteMarkup(file, " stroke=\"none\" fill=\"");
  WriteMarkup(file, kScaleColour);
  WriteMarkup(file, "\">");
  WriteXmlEscaped(file, View(label), XmlCharacters::kAscii);
  WriteMarkup(file, "</text>\n</g>\n");
}

void DrawGrid(TextFile& file, const PanelView& view) {
  const RoundLength step = GridStep(view);
  const ExtendedReal size = view.panel.size;
  for (const bool across : {true, false}) {
    std::int64_t first = 0;
    // An empty range until TickRange fills it in.
    std::int64_t last = -1;
    if (!TickRange(view, step, across, first, last)) continue;
    for (std::int64_t k = first; k <= last; ++k) {
      // Each position is computed from k itself, so rounding errors do not add up from line to
      // line.
      const ExtendedReal at = PanelPixel(view, across, step.value * ExtendedReal(k));
      DrawPanelLine(file, k == 0 ? "axis" : "grid", across, at, size,
                    k == 0 ? kAxisColour : kGridColour);
    }
  }
}

void DrawTickLabels(TextFile& file, const PanelView& view) {
  const RoundLength step = GridStep(view);
  const Panel& panel = view.panel;
  for (const bool across : {true, false}) {
    std::int64_t first = 0;
    std::int64_t last = -1;
    if (!TickRange(view, step, across, first, last)) continue;
    for (std::int64_t k = first; k <= last; ++k) {
      const ExtendedReal at = PanelPixel(view, across, step.value * ExtendedReal(k));
      // Near a corner the labels of the two axes would meet.
      if (at < kCornerRoom || at > panel.size - kCornerRoom) continue;
      ShortText label;
      // With a step of 5 × 10^-1, k = 3 is passed as 15 with exponent -1 and written as 1.5.
      AddRoundNumber(label, k * step.digit, step.exponent);
      if (across) {
        DrawTickText(file, panel.left + at, panel.top + panel.size + 13, "middle", label);
      } else {
        // The 4 pixels lower the baseline so that the digits stand about level with their grid
        // line.
        DrawTickText(file, panel.left - 5, panel.top + at + 4, "end", label);
      }
    }
  }
}
