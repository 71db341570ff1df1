#pragma once
// How the plane appears in a square panel of the picture: where a point of the plane falls in
// the panel's own pixels, and the parts of the segment's line and of the disc that fall inside
// the panel, cut to it so that no coordinate written into the picture is far outside it.

#include "checker/checker_state.h"
#include "extended/extended_real.h"
#include "pictures/picture_geometry.h"

// A square drawing area, in the picture's pixels.
struct Panel {
  ExtendedReal left;
  ExtendedReal top;
  ExtendedReal size;
};

// The panel's centre shows the point base + pan of the plane, and one unit of the plane is
// scale pixels long. The base is a point of the task, so that the positions drawn are
// differences of nearby numbers.
struct PanelView {
  Panel panel;
  Point base;
  PlaneVector pan;
  ExtendedReal scale;
};

// A position in a panel's own pixels: x to the right and y downwards from its top left corner.
struct PanelPoint {
  ExtendedReal x;
  ExtendedReal y;
};

// The view in which the box (relative to the base) fills the panel less a margin on every side.
// A box of a single point gets one pixel per unit.
PanelView FitView(Panel panel, Point base, PlaneVector boxLow, PlaneVector boxHigh,
                  ExtendedReal margin);

PanelPoint ToPanel(const PanelView& view, PlaneVector fromBase);
bool InsidePanel(const PanelView& view, PanelPoint point);

// The part of the segment's line between two distances from the base's foot point that falls
// within the panel, the line seen from the view's base.
struct PanelStroke {
  bool visible;
  PanelPoint start;
  PanelPoint end;
};
PanelStroke LineInPanel(const PanelView& view, const LineFromBase& line, ExtendedReal from,
                        ExtendedReal to);

// The disc as the panel shows it: a circle, or, when its radius is so large that the panel
// shows its boundary as straight, the polygon of the panel that lies on the disc's side of that
// boundary, with the boundary's stroke.
struct PanelDisc {
  enum class Shape { Hidden, Circle, Polygon };
  Shape shape;
  PanelPoint centre;  // Circle
  ExtendedReal radius;
  PanelPoint corners[5];  // Polygon: the panel cut by one straight line has at most five corners
  int cornerCount;
  PanelStroke boundary;
};
PanelDisc DiscInPanel(const PanelView& view, PlaneVector centreFromBase, ExtendedReal radius);

// The largest radius in pixels drawn as a circle: beyond it the boundary's sagitta across a
// panel is below a fifth of a pixel.
inline constexpr int kLargestCircleRadius = 100000;
