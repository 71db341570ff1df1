#include "pictures/picture_layout.h"

namespace {
// The box of two points, grown on every side by the given share of its larger side.
void BoxAround(PlaneVector a, PlaneVector b, ExtendedReal share, PlaneVector& low,
               PlaneVector& high) {
  low = {Smaller(a.x, b.x), Smaller(a.y, b.y)};
  high = {Larger(a.x, b.x), Larger(a.y, b.y)};
  const ExtendedReal grow = Larger(high.x - low.x, high.y - low.y) * share;
  low = {low.x - grow, low.y - grow};
  high = {high.x + grow, high.y + grow};
}

PanelView WholeView(const TaskInput& task, Panel panel) {
  const PlaneVector toP2 = Difference(task.P2, task.P1);
  const PlaneVector toCentre = Difference(task.Centre, task.P1);
  const ExtendedReal r = Magnitude(task.Radius);
  PlaneVector low, high;
  BoxAround({0, 0}, toP2, 0, low, high);
  low = {Smaller(low.x, toCentre.x - r), Smaller(low.y, toCentre.y - r)};
  high = {Larger(high.x, toCentre.x + r), Larger(high.y, toCentre.y + r)};
  return FitView(panel, task.P1, low, high, kWholeMargin);
}

// The circle fills half of the panel.
PanelView CircleCloseUp(const TaskInput& task, Panel panel) {
  const ExtendedReal reach = Magnitude(task.Radius) * 2;
  return FitView(panel, task.Centre, {-reach, -reach}, {reach, reach}, 0);
}

// The segment fills two thirds of the panel.
PanelView SegmentCloseUp(const TaskInput& task, Panel panel) {
  PlaneVector low, high;
  BoxAround({0, 0}, Difference(task.P2, task.P1), ExtendedReal(1) / 4, low, high);
  return FitView(panel, task.P1, low, high, 0);
}

// The inside part fills half of the panel; seen from the centre, which lies close to it.
PanelView InsidePartCloseUp(const TaskInput& task, const SegmentPart& inside, Panel panel) {
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  PlaneVector low, high;
  BoxAround(PointAtDistance(line, inside.from), PointAtDistance(line, inside.to),
            ExtendedReal(1) / 2, low, high);
  return FitView(panel, task.Centre, low, high, 0);
}
}  // namespace

ExtendedReal CirclePixels(const PanelView& view, const TaskInput& task) {
  return Magnitude(task.Radius) * 2 * view.scale;
}

ExtendedReal SegmentPixels(const PanelView& view, const TaskInput& task) {
  return LengthOf(Difference(task.P2, task.P1)) * view.scale;
}

ExtendedReal InsidePixels(const PanelView& view, const SegmentPart& inside) {
  if (!inside.present) return 0;
  return (inside.to - inside.from) * view.scale;
}

ExtendedReal SubjectPixels(CloseUpSubject subject, const PanelView& view, const TaskInput& task,
                           const SegmentPart& inside) {
  switch (subject) {
    case CloseUpSubject::Circle:
      return CirclePixels(view, task);
    case CloseUpSubject::Segment:
      return SegmentPixels(view, task);
    case CloseUpSubject::InsidePart:
      break;
  }
  return InsidePixels(view, inside);
}

PlaneVector SubjectPlace(CloseUpSubject subject, const TaskInput& task, const SegmentPart& inside,
                         Point base) {
  const LineFromBase line = SeeLineFrom(task, base);
  switch (subject) {
    case CloseUpSubject::Circle:
      return Difference(task.Centre, base);
    case CloseUpSubject::Segment:
      return PointAtDistance(line, DistanceAtParameter(line, ExtendedReal(1) / 2));
    case CloseUpSubject::InsidePart:
      break;
  }
  const LineFromBase fromCentre = SeeLineFrom(task, task.Centre);
  return PointAtDistance(line, MeasureFrom(line, fromCentre, (inside.from + inside.to) / 2));
}

ExtendedReal Magnification(const CloseUp& closeUp, const PictureLayout& layout) {
  return closeUp.view.scale / layout.whole.scale;
}

bool TooSmallToSee(ExtendedReal pixels) {
  return pixels > 0 && pixels < kVisiblePixels;
}

PictureLayout LayOutTask(const TaskInput& task, Panel whole, const Panel (&closeUps)[2]) {
  PictureLayout layout{};
  layout.whole = WholeView(task, whole);
  layout.inside = InsidePart(task);
  const auto add = [&](CloseUpSubject subject, PanelView view) {
    layout.closeUps[layout.closeUpCount++] = {subject, view};
  };
  if (TooSmallToSee(CirclePixels(layout.whole, task))) {
    add(CloseUpSubject::Circle, CircleCloseUp(task, closeUps[layout.closeUpCount]));
  }
  if (TooSmallToSee(SegmentPixels(layout.whole, task))) {
    add(CloseUpSubject::Segment, SegmentCloseUp(task, closeUps[layout.closeUpCount]));
  }
  bool insideSeen = !TooSmallToSee(InsidePixels(layout.whole, layout.inside));
  for (int i = 0; i < layout.closeUpCount; ++i) {
    if (!TooSmallToSee(InsidePixels(layout.closeUps[i].view, layout.inside))) {
      insideSeen = true;
    }
  }
  if (!insideSeen && layout.closeUpCount < 2) {
    add(CloseUpSubject::InsidePart,
        InsidePartCloseUp(task, layout.inside, closeUps[layout.closeUpCount]));
  }
  return layout;
}
