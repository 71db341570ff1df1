/*
 * Draws the task into one panel as SVG. BeginPanel opens a nested svg element, DrawTaskInView
 * fills it, and EndPanel adds the frame and closes it, so the calls must come in that order. Later
 * elements cover earlier ones, which fixes the sequence inside: grid, disc, segment, inside part,
 * dots, rings and finally labels. Dots and rings are recorded in a shared LabelRoom as they are
 * drawn, and text waits until that record is complete.
 */
#include "pictures/picture_shapes.h"

#include <string_view>

#include "pictures/picture_labels.h"
#include "pictures/picture_scale.h"
#include "pictures/svg_text.h"

namespace {
// The ring itself is written with a literal r="9" in DrawTaskInView, which must change together
// with this.
constexpr int kMarkerRadius = 9;
constexpr int kCrowdedPixels = 8;

// Compares each axis by itself, so the neighbourhood is a square and not a disc.
bool Near(PanelPoint a, PanelPoint b, ExtendedReal distance) {
  return Magnitude(a.x - b.x) <= distance && Magnitude(a.y - b.y) <= distance;
}

// The style is inserted as it stands, so it must begin with a space and hold complete attributes.
void DrawStroke(TextFile& file, std::string_view role, const PanelStroke& stroke,
                std::string_view style) {
  WriteMarkup(file, "<line class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePointAttributes(file, "x1", "y1", stroke.start);
  WritePointAttributes(file, "x2", "y2", stroke.end);
  WriteMarkup(file, style);
  WriteMarkup(file, "/>\n");
}

void DrawDot(TextFile& file, std::string_view role, PanelPoint at, std::string_view radius,
             std::string_view colour) {
  WriteMarkup(file, "<circle class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePointAttributes(file, "cx", "cy", at);
  WriteMarkup(file, " r=\"");
  WriteMarkup(file, radius);
  WriteMarkup(file, "\" fill=\"");
  WriteMarkup(file, colour);
  WriteMarkup(file, "\"/>\n");
}

void DrawDisc(TextFile& file, const TaskInput& task, const PanelView& view) {
  const PanelDisc disc = DiscInPanel(view, Difference(task.Centre, view.base), task.Radius);
  // A negative radius is drawn by its magnitude's outline only: dashed and without a fill.
  const bool negative = task.Radius < 0;
  const std::string_view fill = negative ? "none" : kDiscFill;
  const std::string_view dashes = negative ? " stroke-dasharray=\"6 4\"" : "";
  // A circle of radius 0 in the panel draws nothing here; its centre dot still marks it.
  if (disc.shape == PanelDisc::Shape::Circle && disc.radius > 0) {
    WriteMarkup(file, "<circle class=\"circle\"");
    WritePointAttributes(file, "cx", "cy", disc.centre);
    WritePixelAttribute(file, "r", disc.radius);
    WriteMarkup(file, " fill=\"");
    WriteMarkup(file, fill);
    WriteMarkup(file, "\" fill-opacity=\"0.8\" stroke=\"");
    WriteMarkup(file, kCircleColour);
    WriteMarkup(file, "\" stroke-width=\"1.5\"");
    WriteMarkup(file, dashes);
    WriteMarkup(file, "/>\n");
  } else if (disc.shape == PanelDisc::Shape::Polygon) {
    WriteMarkup(file, "<polygon class=\"circle\" points=\"");
    WriteCorners(file, disc);
    WriteMarkup(file, "\" fill=\"");
    WriteMarkup(file, fill);
    // The polygon has no stroke of its own. Only the stroke in disc.boundary, when visible, is
    // drawn as the circle's line.
    WriteMarkup(file, "\" fill-opacity=\"0.8\" stroke=\"none\"/>\n");
    if (disc.boundary.visible) {
      DrawStroke(file, "circle-boundary", disc.boundary,
                 negative ? " stroke=\"#1565c0\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\""
                          : " stroke=\"#1565c0\" stroke-width=\"1.5\"");
    }
  }
}

// A named point of the view, drawn as a dot and labelled once every dot and ring is in place.
struct NamedPoint {
  PanelPoint at;
  // A view that owns nothing. The names passed in are string literals, so they outlast the
  // drawing.
  std::string_view name;
  std::string_view textColour;
  LabelPlace preferred;
  // The dot's radius plus 2, one pixel more than the half side of the square kept clear around it,
  // so a label does not collide with its own dot.
  ExtendedReal clearance;
};
}  // namespace

void WritePointAttributes(TextFile& file, std::string_view x, std::string_view y,
                          PanelPoint point) {
  WritePixelAttribute(file, x, point.x);
  WritePixelAttribute(file, y, point.y);
}

void WriteCorners(TextFile& file, const PanelDisc& disc) {
  for (int i = 0; i < disc.cornerCount; ++i) {
    WritePixels(file, disc.corners[i].x);
    WriteMarkup(file, ",");
    WritePixels(file, disc.corners[i].y);
    WriteMarkup(file, i + 1 < disc.cornerCount ? " " : "");
  }
}

// Gives the ends of the inside part that lie on the circle, relative to the circle's centre. An
// end that is merely an end of the segment inside the disc is left out, so the count is 0, 1 or 2.
Crossings CrossingsOf(const TaskInput& task, const SegmentPart& inside) {
  Crossings crossings{};
  if (!inside.present) return crossings;
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  if (inside.fromOnCircle) crossings.points[crossings.count++] = PointAtDistance(line, inside.from);
  // Where the line only touches the circle, both ends are the same point and it is listed once.
  if (inside.toOnCircle && !(inside.fromOnCircle && inside.from == inside.to)) {
    crossings.points[crossings.count++] = PointAtDistance(line, inside.to);
  }
  return crossings;
}

void BeginPanel(TextFile& file, const Panel& panel) {
  WriteMarkup(file, "<svg");
  WritePixelAttribute(file, "x", panel.left);
  WritePixelAttribute(file, "y", panel.top);
  WritePixelAttribute(file, "width", panel.size);
  WritePixelAttribute(file, "height", panel.size);
  // The viewBox has the same size as the element, so one unit inside is one pixel of the picture
  // and drawing starts from (0, 0) in every panel. Anything beyond the edges is clipped.
  WriteMarkup(file, " viewBox=\"0 0 ");
  WritePixels(file, panel.size);
  WriteMarkup(file, " ");
  WritePixels(file, panel.size);
  WriteMarkup(file, "\" overflow=\"hidden\">\n");
  WriteMarkup(file, "<rect class=\"background\"");
  WritePixelAttribute(file, "width", panel.size);
  WritePixelAttribute(file, "height", panel.size);
  WriteMarkup(file, " fill=\"#fafafa\"/>\n");
}

void EndPanel(TextFile& file, const Panel& panel) {
  // A stroke one pixel wide is centred on its path. The half pixel inset keeps all of it within
  // the clipped panel.
  WriteMarkup(file, "<rect class=\"frame\" x=\"0.5\" y=\"0.5\"");
  WritePixelAttribute(file, "width", panel.size - 1);
  WritePixelAttribute(file, "height", panel.size - 1);
  WriteMarkup(file, " fill=\"none\" stroke=\"#757575\"/>\n</svg>\n");
}

// The marker places must be relative to this view's base. The array is read only up to
// markerCount, so it is not touched when that is 0.
void DrawTaskInView(TextFile& file, const TaskInput& task, const SegmentPart& inside,
                    const PanelView& view, bool grid, const CloseUpMarker* markers,
                    int markerCount) {
  if (grid) DrawGrid(file, view);
  DrawDisc(file, task, view);

  const LineFromBase line = SeeLineFrom(task, view.base);
  const PanelStroke segment =
      LineInPanel(view, line, DistanceAtParameter(line, 0), DistanceAtParameter(line, 1));
  // When P1 and P2 coincide there is no line to draw, and the dot of P1 stands for the segment.
  if (segment.visible && !line.isPoint) {
    DrawStroke(file, "segment", segment, " stroke=\"#424242\" stroke-width=\"1.5\"");
  }
  bool insideIsPoint = false;
  PanelPoint insidePoint{};
  if (inside.present) {
    const LineFromBase fromCentre = SeeLineFrom(task, task.Centre);
    // The inside part is measured from the circle's centre, but this view's line may have another
    // base, so both ends are converted first.
    const PanelStroke part = LineInPanel(view, line, MeasureFrom(line, fromCentre, inside.from),
                                         MeasureFrom(line, fromCentre, inside.to));
    if (part.visible && inside.to > inside.from) {
      DrawStroke(file, "inside", part,
                 " stroke=\"#d81b60\" stroke-width=\"4\" stroke-linecap=\"round\"");
    } else if (part.visible) {
      // A part of no length cannot be drawn as a line. It is remembered here and drawn as a dot
      // after the end points, which would otherwise cover it.
      insideIsPoint = true;
      insidePoint = part.start;
    }
  }

  // Room for C, P1, P2 and two crossings, the only points added below. Another named point needs a
  // larger array.
  NamedPoint named[5];
  int namedCount = 0;
  LabelRoom room;
  // The size has no default value and must be set before any label is placed.
  room.size = view.panel.size;
  // A point in a close-up's ring, or where another named point already is, is named in the
  // close-up or by the other's label only: labels of points a few pixels apart cannot all stand
  // beside their points.
  const auto crowded = [&](PanelPoint at) {
    for (int i = 0; i < markerCount; ++i) {
      if (Near(at, ToPanel(view, markers[i].place), kMarkerRadius)) return true;
    }
    // Points named earlier win, so the order of the calls below is a ranking: C, P1, P2, Q1, Q2. A
    // crossing 5 pixels from P1 on both axes still gets its dot, but no name.
    for (int i = 0; i < namedCount; ++i) {
      if (Near(at, named[i].at, kCrowdedPixels)) return true;
    }
    return false;
  };
  // Returns whether the point is in the panel, and so whether to draw its dot. The square is kept
  // clear even when the point goes unnamed, since the dot is drawn all the same. For radius 4 the
  // square reaches 5 pixels from the point and the label starts at 6.
  const auto add = [&](PanelPoint at, std::string_view name, std::string_view colour,
                       LabelPlace preferred, int radius) {
    if (!InsidePanel(view, at)) return false;
    KeepClear(room, at, radius + 1);
    if (!crowded(at)) named[namedCount++] = {at, name, colour, preferred, ExtendedReal(radius + 2)};
    return true;
  };
  const PanelPoint centre = ToPanel(view, Difference(task.Centre, view.base));
  if (add(centre, "C", kCircleColour, LabelPlace::BelowRight, 3)) {
    DrawDot(file, "centre", centre, "2.5", kCircleColour);
  }
  const PanelPoint p1 = ToPanel(view, Difference(task.P1, view.base));
  const PanelPoint p2 = ToPanel(view, Difference(task.P2, view.base));
  if (add(p1, "P1", kPointColour, LabelPlace::AboveLeft, 4)) {
    DrawDot(file, "end-point", p1, "3.5", kPointColour);
  }
  // Testing isPoint first keeps a coinciding P2 from being recorded or drawn a second time.
  if (!line.isPoint && add(p2, "P2", kPointColour, LabelPlace::AboveRight, 4)) {
    DrawDot(file, "end-point", p2, "3.5", kPointColour);
  }
  // The crossings, and the single point of a part inside that is one, go over the end points in
  // the colour of the part inside.
  const Crossings crossings = CrossingsOf(task, inside);
  const PlaneVector centreFromBase = Difference(task.Centre, view.base);
  constexpr std::string_view kCrossingNames[2] = {"Q1", "Q2"};
  for (int i = 0; i < crossings.count; ++i) {
    // The crossings are relative to the circle's centre, so the centre's offset moves them to this
    // view's base.
    const PanelPoint at = ToPanel(
        view, {centreFromBase.x + crossings.points[i].x, centreFromBase.y + crossings.points[i].y});
    if (add(at, kCrossingNames[i], kCrossingTextColour, LabelPlace::Below, 4)) {
      DrawDot(file, "crossing", at, "3.5", kInsideColour);
    }
  }
  // Reached when the part is a single point off the circle, such as a segment of no length inside
  // the disc. A point on the circle already has its crossing dot.
  if (insideIsPoint && crossings.count == 0)
    DrawDot(file, "inside", insidePoint, "4", kInsideColour);

  for (int i = 0; i < markerCount; ++i) {
    const PanelPoint at = ToPanel(view, markers[i].place);
    // All rings are recorded before the next loop places a letter, so no letter is put over a ring
    // that comes later in the array.
    KeepClear(room, at, kMarkerRadius + 1);
    WriteMarkup(file, "<circle class=\"close-up-marker\"");
    WritePointAttributes(file, "cx", "cy", at);
    WriteMarkup(file,
                " r=\"9\" fill=\"none\" stroke=\"#6a1b9a\" stroke-width=\"1.5\" "
                "stroke-dasharray=\"3 2\"/>\n");
  }
  for (int i = 0; i < markerCount; ++i) {
    const PanelPoint at = ToPanel(view, markers[i].place);
    // The letters go before the names and so get first choice of place. The view covers exactly
    // one character, so no terminator is needed.
    DrawPlacedLabel(file, room, at, kMarkerRadius + 1, LabelPlace::AboveRight,
                    std::string_view(&markers[i].letter, 1), kMarkerColour);
  }
  for (int i = 0; i < namedCount; ++i) {
    DrawPlacedLabel(file, room, named[i].at, named[i].clearance, named[i].preferred, named[i].name,
                    named[i].textColour);
  }
}
