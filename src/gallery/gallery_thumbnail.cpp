/*
 * Writes a task as a 120-pixel SVG picture straight into the page's file. DrawThumbnail sets up
 * one view of the whole task, and the shapes are placed through it, relative to its base point.
 * Later elements cover earlier ones, so the order of drawing matters. Elements carry only class
 * names and references, so the page also needs the output of WriteThumbnailStyle and
 * WriteThumbnailDefinitions.
 */
#include "gallery/gallery_thumbnail.h"

#include "pictures/picture_geometry.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_shapes.h"
#include "pictures/picture_views.h"
#include "pictures/svg_text.h"

namespace {
constexpr int kMargin = 10;

// The role is the class name; colour and width come from the style sheet, and without a rule for
// its role the line would be invisible.
void DrawLine(TextFile& file, std::string_view role, const PanelStroke& stroke) {
  WriteMarkup(file, "<line class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePointAttributes(file, "x1", "y1", stroke.start);
  WritePointAttributes(file, "x2", "y2", stroke.end);
  WriteMarkup(file, "/>");
}

// No radius is written: the style rule of the role sets r, and a role without one would show no
// dot.
void DrawDot(TextFile& file, std::string_view role, PanelPoint at) {
  WriteMarkup(file, "<circle class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePointAttributes(file, "cx", "cy", at);
  WriteMarkup(file, "/>");
}

// Writes a circle or a polygon, as DiscInPanel decides; a circle of radius 0 or another shape
// writes nothing.
void DrawDisc(TextFile& file, const TaskInput& task, const PanelView& view) {
  const PanelDisc disc = DiscInPanel(view, Difference(task.Centre, view.base), task.Radius);
  // A negative radius gets its own class, drawn dashed and unfilled.
  const std::string_view role = task.Radius < 0 ? "dn" : "d";
  if (disc.shape == PanelDisc::Shape::Circle && disc.radius > 0) {
    WriteMarkup(file, "<circle class=\"");
    WriteMarkup(file, role);
    WriteMarkup(file, "\"");
    WritePointAttributes(file, "cx", "cy", disc.centre);
    WritePixelAttribute(file, "r", disc.radius);
    WriteMarkup(file, "/>");
  } else if (disc.shape == PanelDisc::Shape::Polygon) {
    WriteMarkup(file, "<polygon class=\"");
    WriteMarkup(file, role);
    WriteMarkup(file, "\" points=\"");
    WriteCorners(file, disc);
    WriteMarkup(file, "\"/>");
  }
}
}  // namespace

// The rules apply only inside an element of class "thumb", which the page must put around the
// pictures.
void WriteThumbnailStyle(TextFile& file) {
  WriteMarkup(file,
              ".thumb svg { display: block; }\n"
              ".thumb .d { fill: #e3f2fd; stroke: #1565c0; stroke-width: 1.5; }\n"
              ".thumb .dn { fill: none; stroke: #1565c0; stroke-width: 1.5; "
              "stroke-dasharray: 4 3; }\n"
              ".thumb .s { stroke: #424242; stroke-width: 1.5; }\n"
              ".thumb .i { stroke: #d81b60; stroke-width: 4; stroke-linecap: round; }\n"
              ".thumb .ip { fill: #d81b60; r: 3.5px; }\n"
              ".thumb .e { fill: #212121; r: 3px; }\n"
              ".thumb .c { fill: #1565c0; r: 2px; }\n");
}

void WriteThumbnailDefinitions(TextFile& file) {
  // The half-pixel offset makes the one-pixel border fill whole pixels and stay within the
  // 120-pixel box.
  WriteMarkup(file,
              "<svg class=\"definitions\" width=\"0\" height=\"0\" aria-hidden=\"true\">"
              "<defs>\n<symbol id=\"frame\" viewBox=\"0 0 120 120\"><rect x=\"0.5\" y=\"0.5\" "
              "width=\"119\" height=\"119\" fill=\"#fafafa\" stroke=\"#9e9e9e\"/></symbol>\n"
              "<symbol id=\"unreadable\" viewBox=\"0 0 120 120\"><rect x=\"0.5\" y=\"0.5\" "
              "width=\"119\" height=\"119\" fill=\"#ffebee\" stroke=\"#b71c1c\"/>"
              "<path d=\"M 35 35 L 85 85 M 85 35 L 35 85\" stroke=\"#b71c1c\" "
              "stroke-width=\"6\"/></symbol>\n</defs></svg>\n");
}

void DrawThumbnail(TextFile& file, const TaskInput& task, bool malformed) {
  WriteMarkup(file, "<svg width=\"120\" height=\"120\" viewBox=\"0 0 120 120\">");
  // Returns before the task is read, so its fields need not hold anything meaningful here.
  if (malformed) {
    WriteMarkup(file, "<use href=\"#unreadable\"/></svg>");
    return;
  }
  WriteMarkup(file, "<use href=\"#frame\"/>");
  const PanelView view = WholeView(task, {0, 0, kThumbnailSize}, kMargin);
  DrawDisc(file, task, view);
  const LineFromBase line = SeeLineFrom(task, view.base);
  const PanelStroke segment =
      LineInPanel(view, line, DistanceAtParameter(line, 0), DistanceAtParameter(line, 1));
  // A segment that is a single point gets no line; the end dots stand for it.
  if (segment.visible && !line.isPoint) DrawLine(file, "s", segment);
  const SegmentPart inside = InsidePart(task);
  // Starts out empty, so that with nothing inside the later test of part.visible fails.
  PanelStroke part{};
  if (inside.present) {
    const LineFromBase fromCentre = SeeLineFrom(task, task.Centre);
    // The inside part is measured from the circle's centre but the line from the view's base, so
    // both distances are converted first.
    part = LineInPanel(view, line, MeasureFrom(line, fromCentre, inside.from),
                       MeasureFrom(line, fromCentre, inside.to));
    // A part of no length is left for the dot drawn after the end points, which would otherwise
    // cover it.
    if (part.visible && inside.to > inside.from) DrawLine(file, "i", part);
  }
  for (const Point end : {task.P1, task.P2}) {
    const PanelPoint at = ToPanel(view, Difference(end, view.base));
    if (InsidePanel(view, at)) DrawDot(file, "e", at);
  }
  // A part inside that is a single point goes over the end points.
  if (part.visible && inside.from == inside.to) DrawDot(file, "ip", part.start);
  // The centre comes last and so stays visible over whatever lies there.
  const PanelPoint centre = ToPanel(view, Difference(task.Centre, view.base));
  if (InsidePanel(view, centre)) DrawDot(file, "c", centre);
  WriteMarkup(file, "</svg>");
}
