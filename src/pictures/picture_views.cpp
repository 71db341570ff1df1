#include "pictures/picture_views.h"

namespace {
// Strokes and polygons reach a little beyond the panel's edges, which then cut them cleanly.
constexpr int kOverhang = 2;

// Narrows [low, high], the parameters s of position + s * step, to those within -half..half.
bool KeepWithin(ExtendedReal position, ExtendedReal step, ExtendedReal half, ExtendedReal& low,
                ExtendedReal& high) {
  if (step == 0) return Magnitude(position) <= half;
  ExtendedReal first = (-half - position) / step;
  ExtendedReal second = (half - position) / step;
  if (first > second) {
    const ExtendedReal swap = first;
    first = second;
    second = swap;
  }
  low = Larger(low, first);
  high = Smaller(high, second);
  return low <= high;
}

// The points start + s * step, s from low to high, that lie in the square of half side half
// around the panel's centre; start and step are from the panel's centre, in pixels.
PanelStroke CutToSquare(const PanelView& view, PanelPoint start, PanelPoint step, ExtendedReal low,
                        ExtendedReal high, ExtendedReal half) {
  if (!KeepWithin(start.x, step.x, half, low, high) ||
      !KeepWithin(start.y, step.y, half, low, high)) {
    return {false, {0, 0}, {0, 0}};
  }
  const ExtendedReal middle = view.panel.size / 2;
  return {true,
          {middle + start.x + low * step.x, middle + start.y + low * step.y},
          {middle + start.x + high * step.x, middle + start.y + high * step.y}};
}

// From the panel's centre, in pixels with y downwards.
PanelPoint FromPanelCentre(const PanelView& view, PlaneVector fromBase) {
  return {(fromBase.x - view.pan.x) * view.scale, -(fromBase.y - view.pan.y) * view.scale};
}
}  // namespace

PanelView FitView(Panel panel, Point base, PlaneVector boxLow, PlaneVector boxHigh,
                  ExtendedReal margin) {
  const PlaneVector pan = {(boxLow.x + boxHigh.x) / 2, (boxLow.y + boxHigh.y) / 2};
  const ExtendedReal extent = Larger(boxHigh.x - boxLow.x, boxHigh.y - boxLow.y);
  const ExtendedReal scale = extent > 0 ? (panel.size - margin * 2) / extent : ExtendedReal(1);
  return {panel, base, pan, scale};
}

PanelPoint ToPanel(const PanelView& view, PlaneVector fromBase) {
  const PanelPoint offset = FromPanelCentre(view, fromBase);
  const ExtendedReal middle = view.panel.size / 2;
  return {middle + offset.x, middle + offset.y};
}

bool InsidePanel(const PanelView& view, PanelPoint point) {
  return point.x >= 0 && point.x <= view.panel.size && point.y >= 0 && point.y <= view.panel.size;
}

PanelStroke LineInPanel(const PanelView& view, const LineFromBase& line, ExtendedReal from,
                        ExtendedReal to) {
  const ExtendedReal half = view.panel.size / 2 + kOverhang;
  const PanelPoint foot = FromPanelCentre(view, line.foot);
  if (line.isPoint) return CutToSquare(view, foot, {0, 0}, 0, 0, half);
  const PanelPoint step = {line.direction.x, -line.direction.y};
  return CutToSquare(view, foot, step, from * view.scale, to * view.scale, half);
}

PanelDisc DiscInPanel(const PanelView& view, PlaneVector centreFromBase, ExtendedReal radius) {
  PanelDisc disc{};
  const ExtendedReal size = view.panel.size;
  const ExtendedReal half = size / 2 + kOverhang;
  const ExtendedReal pixels = Magnitude(radius) * view.scale;
  if (pixels <= kLargestCircleRadius) {
    const PanelPoint centre = FromPanelCentre(view, centreFromBase);
    if (Magnitude(centre.x) > half + pixels || Magnitude(centre.y) > half + pixels) return disc;
    disc.shape = PanelDisc::Shape::Circle;
    disc.centre = {size / 2 + centre.x, size / 2 + centre.y};
    disc.radius = pixels;
    return disc;
  }

  // The boundary is straight at this scale: the side of the line q . n = k towards the circle's
  // centre, where n points from the centre towards the panel's centre.
  const PlaneVector towardsPanel = {view.pan.x - centreFromBase.x, view.pan.y - centreFromBase.y};
  const ExtendedReal distance = LengthOf(towardsPanel);
  PanelPoint normal = {1, 0};
  ExtendedReal offset = half * 2;  // the panel's centre is the circle's: all of it is inside
  if (distance > 0) {
    normal = {towardsPanel.x / distance, -towardsPanel.y / distance};
    offset = (Magnitude(radius) - distance) * view.scale;
  }
  const PanelPoint square[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int i = 0; i < 4; ++i) {
    const PanelPoint p = square[i];
    const PanelPoint q = square[(i + 1) % 4];
    const ExtendedReal beyondP = p.x * normal.x + p.y * normal.y - offset;
    const ExtendedReal beyondQ = q.x * normal.x + q.y * normal.y - offset;
    if (beyondP <= 0) disc.corners[disc.cornerCount++] = {size / 2 + p.x, size / 2 + p.y};
    if ((beyondP < 0 && beyondQ > 0) || (beyondP > 0 && beyondQ < 0)) {
      const ExtendedReal share = beyondP / (beyondP - beyondQ);
      disc.corners[disc.cornerCount++] = {size / 2 + p.x + (q.x - p.x) * share,
                                          size / 2 + p.y + (q.y - p.y) * share};
    }
  }
  if (disc.cornerCount < 3) return PanelDisc{};
  disc.shape = PanelDisc::Shape::Polygon;
  const PanelPoint onBoundary = {normal.x * offset, normal.y * offset};
  disc.boundary = CutToSquare(view, onBoundary, {-normal.y, normal.x}, -half * 4, half * 4, half);
  return disc;
}
