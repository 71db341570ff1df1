#include "pictures/picture_shapes.h"

#include <string_view>

#include "pictures/svg_text.h"
#include "textio/real_formatting.h"
#include "textio/text_writing.h"

namespace {
constexpr std::string_view kCircleColour = "#1565c0";
constexpr std::string_view kDiscFill = "#e3f2fd";
constexpr std::string_view kInsideColour = "#d81b60";
constexpr std::string_view kPointColour = "#212121";

void WritePointAttributes(TextFile& file, std::string_view x, std::string_view y,
                          PanelPoint point) {
  WritePixelAttribute(file, x, point.x);
  WritePixelAttribute(file, y, point.y);
}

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

void DrawLabel(TextFile& file, PanelPoint at, int dx, int dy, std::string_view text,
               std::string_view colour) {
  WriteMarkup(file, "<text class=\"label\"");
  WritePointAttributes(file, "x", "y", {at.x + dx, at.y + dy});
  WriteMarkup(file, " fill=\"");
  WriteMarkup(file, colour);
  WriteMarkup(file, "\">");
  WriteEscaped(file, text);
  WriteMarkup(file, "</text>\n");
}

void DrawDisc(TextFile& file, const TaskInput& task, const PanelView& view) {
  const PanelDisc disc = DiscInPanel(view, Difference(task.Centre, view.base), task.Radius);
  const bool negative = task.Radius < 0;
  const std::string_view fill = negative ? "none" : kDiscFill;
  const std::string_view dashes = negative ? " stroke-dasharray=\"6 4\"" : "";
  if (disc.shape == PanelDisc::Shape::Circle && disc.radius > 0) {
    WriteMarkup(file, "<circle class=\"circle\"");
    WritePointAttributes(file, "cx", "cy", disc.centre);
    WritePixelAttribute(file, "r", disc.radius);
    WriteMarkup(file, " fill=\"");
    WriteMarkup(file, fill);
    WriteMarkup(file, "\" stroke=\"");
    WriteMarkup(file, kCircleColour);
    WriteMarkup(file, "\" stroke-width=\"1.5\"");
    WriteMarkup(file, dashes);
    WriteMarkup(file, "/>\n");
  } else if (disc.shape == PanelDisc::Shape::Polygon) {
    WriteMarkup(file, "<polygon class=\"circle\" points=\"");
    for (int i = 0; i < disc.cornerCount; ++i) {
      WriteReal(DoubleKind, 2, 0, file, disc.corners[i].x);
      WriteMarkup(file, ",");
      WriteReal(DoubleKind, 2, 0, file, disc.corners[i].y);
      WriteMarkup(file, i + 1 < disc.cornerCount ? " " : "");
    }
    WriteMarkup(file, "\" fill=\"");
    WriteMarkup(file, fill);
    WriteMarkup(file, "\" stroke=\"none\"/>\n");
    if (disc.boundary.visible) {
      DrawStroke(file, "circle-boundary", disc.boundary,
                 negative ? " stroke=\"#1565c0\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\""
                          : " stroke=\"#1565c0\" stroke-width=\"1.5\"");
    }
  }
}
}  // namespace

void BeginPanel(TextFile& file, const Panel& panel) {
  WriteMarkup(file, "<svg");
  WritePixelAttribute(file, "x", panel.left);
  WritePixelAttribute(file, "y", panel.top);
  WritePixelAttribute(file, "width", panel.size);
  WritePixelAttribute(file, "height", panel.size);
  WriteMarkup(file, " viewBox=\"0 0 ");
  WriteReal(DoubleKind, 2, 0, file, panel.size);
  WriteMarkup(file, " ");
  WriteReal(DoubleKind, 2, 0, file, panel.size);
  WriteMarkup(file, "\" overflow=\"hidden\">\n");
  WriteMarkup(file, "<rect class=\"frame\" x=\"0.5\" y=\"0.5\"");
  WritePixelAttribute(file, "width", panel.size - 1);
  WritePixelAttribute(file, "height", panel.size - 1);
  WriteMarkup(file, " fill=\"#fafafa\" stroke=\"#9e9e9e\"/>\n");
}

void EndPanel(TextFile& file) {
  WriteMarkup(file, "</svg>\n");
}

void DrawTaskInView(TextFile& file, const TaskInput& task, const SegmentPart& inside,
                    const PanelView& view) {
  DrawDisc(file, task, view);

  const LineFromBase line = SeeLineFrom(task, view.base);
  const PanelStroke segment =
      LineInPanel(view, line, DistanceAtParameter(line, 0), DistanceAtParameter(line, 1));
  if (segment.visible && !line.isPoint) {
    DrawStroke(file, "segment", segment, " stroke=\"#424242\" stroke-width=\"1.5\"");
  }
  if (inside.present) {
    const LineFromBase fromCentre = SeeLineFrom(task, task.Centre);
    const PanelStroke part = LineInPanel(view, line, MeasureFrom(line, fromCentre, inside.from),
                                         MeasureFrom(line, fromCentre, inside.to));
    if (part.visible && inside.to > inside.from) {
      DrawStroke(file, "inside", part,
                 " stroke=\"#d81b60\" stroke-width=\"4\" stroke-linecap=\"round\"");
    } else if (part.visible) {
      DrawDot(file, "inside", part.start, "4", kInsideColour);
    }
  }

  const PanelPoint centre = ToPanel(view, Difference(task.Centre, view.base));
  const PanelPoint p1 = ToPanel(view, Difference(task.P1, view.base));
  const PanelPoint p2 = ToPanel(view, Difference(task.P2, view.base));
  if (InsidePanel(view, centre)) {
    DrawDot(file, "centre", centre, "2.5", kCircleColour);
    DrawLabel(file, centre, 5, 14, "C", kCircleColour);
  }
  if (InsidePanel(view, p1)) {
    DrawDot(file, "end-point", p1, "3.5", kPointColour);
    DrawLabel(file, p1, -18, -6, "P1", kPointColour);
  }
  if (InsidePanel(view, p2)) {
    DrawDot(file, "end-point", p2, "3.5", kPointColour);
    DrawLabel(file, p2, 6, -6, "P2", kPointColour);
  }
}

void DrawCloseUpMarker(TextFile& file, const PanelView& view, PlaneVector fromBase, int index) {
  const char letter = static_cast<char>('A' + index);
  const PanelPoint at = ToPanel(view, fromBase);
  WriteMarkup(file, "<circle class=\"close-up-marker\"");
  WritePointAttributes(file, "cx", "cy", at);
  WriteMarkup(file,
              " r=\"9\" fill=\"none\" stroke=\"#6a1b9a\" stroke-width=\"1.5\" "
              "stroke-dasharray=\"3 2\"/>\n");
  // The letters of two close-ups of nearly the same place stand one above the other.
  DrawLabel(file, at, 11, -8 + 16 * index, std::string_view(&letter, 1), "#6a1b9a");
}
