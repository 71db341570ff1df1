/*
 * Chooses the views for a picture by fitting the whole task first and then measuring each subject
 * at the resulting scale. LayOutTask drives this: it fills in the whole view, the inside part and
 * the gap, and the size functions then decide which close-ups to add. Boxes handed to FitView are
 * relative to a base point, P1 or the circle's centre, and each view keeps its own base, so a
 * place is meaningful only together with the base it was computed for.
 */
#include "pictures/picture_layout.h"

namespace {
// The box of two points, grown on every side by the given share of its larger side.
void BoxAround(PlaneVector a, PlaneVector b, ExtendedReal share, PlaneVector& low,
               PlaneVector& high) {
  low = {Smaller(a.x, b.x), Smaller(a.y, b.y)};
  high = {Larger(a.x, b.x), Larger(a.y, b.y)};
  // Both axes grow by the same amount, so a flat box gains height too. For the points (0, 0) and
  // (4, 1) with share 1/2, the growth is 2 on every side and the box becomes 8 by 5.
  const ExtendedReal grow = Larger(high.x - low.x, high.y - low.y) * share;
  low = {low.x - grow, low.y - grow};
  high = {high.x + grow, high.y + grow};
}

// The circle fills half of the panel.
PanelView CircleCloseUp(const TaskInput& task, Panel panel) {
  // The radius may be negative, so its magnitude gives the size. The box is four radii wide
  // against a diameter of two.
  const ExtendedReal reach = Magnitude(task.Radius) * 2;
  return FitView(panel, task.Centre, {-reach, -reach}, {reach, reach}, 0);
}

// The segment fills two thirds of the panel.
PanelView SegmentCloseUp(const TaskInput& task, Panel panel) {
  PlaneVector low, high;
  // Seen from P1, the segment runs from (0, 0) to P2 - P1. A quarter added at both ends makes the
  // longer side 1.5 times as long, which leaves two thirds for the segment.
  BoxAround({0, 0}, Difference(task.P2, task.P1), ExtendedReal(1) / 4, low, high);
  return FitView(panel, task.P1, low, high, 0);
}

// The inside part fills half of the panel; seen from the centre, which lies close to it.
PanelView InsidePartCloseUp(const TaskInput& task, const SegmentPart& inside, Panel panel) {
  const LineFromBase line = SeeLineFrom(task, task.Centre);
  PlaneVector low, high;
  // The distances in the inside part are measured along the line as seen from the circle's centre,
  // so they need a line with that base.
  BoxAround(PointAtDistance(line, inside.from), PointAtDistance(line, inside.to),
            ExtendedReal(1) / 2, low, high);
  return FitView(panel, task.Centre, low, high, 0);
}

// The gap fills half of the panel, with the segment's nearest point on one side of it and the
// circle on the other; seen from the centre, like the inside part.
PanelView GapCloseUp(const TaskInput& task, const GapToCircle& gap, Panel panel) {
  PlaneVector low, high;
  BoxAround(gap.segmentPoint, gap.circlePoint, ExtendedReal(1) / 2, low, high);
  return FitView(panel, task.Centre, low, high, 0);
}
}  // namespace

// Starts from the box of the segment, relative to P1, and widens it to hold the circle's box. With
// P2 at (10, 0), the centre at (5, 3) and radius 2, the box runs from (0, 0) to (10, 5).
PanelView WholeView(const TaskInput& task, Panel panel, ExtendedReal margin) {
  const PlaneVector toP2 = Difference(task.P2, task.P1);
  const PlaneVector toCentre = Difference(task.Centre, task.P1);
  const ExtendedReal r = Magnitude(task.Radius);
  PlaneVector low, high;
  BoxAround({0, 0}, toP2, 0, low, high);
  low = {Smaller(low.x, toCentre.x - r), Smaller(low.y, toCentre.y - r)};
  high = {Larger(high.x, toCentre.x + r), Larger(high.y, toCentre.y + r)};
  return FitView(panel, task.P1, low, high, margin);
}

ExtendedReal CirclePixels(const PanelView& view, const TaskInput& task) {
  return Magnitude(task.Radius) * 2 * view.scale;
}

ExtendedReal SegmentPixels(const PanelView& view, const TaskInput& task) {
  return LengthOf(Difference(task.P2, task.P1)) * view.scale;
}

ExtendedReal InsidePixels(const PanelView& view, const SegmentPart& inside) {
  // A size of 0 means there is nothing to show, and TooSmallToSee answers false for it, so an
  // absent part never asks for a close-up.
  if (!inside.present) return 0;
  return (inside.to - inside.from) * view.scale;
}

ExtendedReal GapPixels(const PanelView& view, const GapToCircle& gap) {
  if (!gap.present) return 0;
  return gap.width * view.scale;
}

ExtendedReal SubjectPixels(CloseUpSubject subject, const PanelView& view, const TaskInput& task,
                           const PictureLayout& layout) {
  switch (subject) {
    case CloseUpSubject::Circle:
      return CirclePixels(view, task);
    case CloseUpSubject::Segment:
      return SegmentPixels(view, task);
    case CloseUpSubject::InsidePart:
      return InsidePixels(view, layout.inside);
    case CloseUpSubject::Gap:
      break;
  }
  return GapPixels(view, layout.gap);
}

PlaneVector SubjectPlace(CloseUpSubject subject, const TaskInput& task, const PictureLayout& layout,
                         Point base) {
  const LineFromBase line = SeeLineFrom(task, base);
  switch (subject) {
    case CloseUpSubject::Circle:
      return Difference(task.Centre, base);
    case CloseUpSubject::Segment:
      return PointAtDistance(line, DistanceAtParameter(line, ExtendedReal(1) / 2));
    case CloseUpSubject::InsidePart: {
      const LineFromBase fromCentre = SeeLineFrom(task, task.Centre);
      const SegmentPart& inside = layout.inside;
      // The middle of the part is a distance seen from the centre; MeasureFrom turns it into the
      // distance seen from the requested base before the point is taken.
      return PointAtDistance(line, MeasureFrom(line, fromCentre, (inside.from + inside.to) / 2));
    }
    case CloseUpSubject::Gap:
      break;
  }
  // The gap's two points are relative to the circle's centre, so the centre's own offset from the
  // base is added to their midpoint.
  const PlaneVector centre = Difference(task.Centre, base);
  const GapToCircle& gap = layout.gap;
  return {centre.x + (gap.segmentPoint.x + gap.circlePoint.x) / 2,
          centre.y + (gap.segmentPoint.y + gap.circlePoint.y) / 2};
}

ExtendedReal Magnification(const CloseUp& closeUp, const PictureLayout& layout) {
  // Scales are pixels per unit of the plane: 50 in the close-up against 0.5 in the whole view
  // gives 100.
  return closeUp.view.scale / layout.whole.scale;
}

bool TooSmallToSee(ExtendedReal pixels) {
  return pixels > 0 && pixels < kVisiblePixels;
}

// The order of the steps matters: the sizes need the whole view, the gap needs the inside part,
// and the last two tests look at close-ups added by the first two.
PictureLayout LayOutTask(const TaskInput& task, Panel whole, const Panel (&closeUps)[2]) {
  PictureLayout layout{};
  layout.whole = WholeView(task, whole, kWholeMargin);
  layout.inside = InsidePart(task);
  layout.gap = GapOf(task, layout.inside);
  // Does not check the array's bound. The first two calls cannot exceed two entries, and the later
  // ones test the count first. Callers fit the view into closeUps[closeUpCount] before the count
  // goes up, so panel and entry share an index.
  const auto add = [&](CloseUpSubject subject, PanelView view) {
    layout.closeUps[layout.closeUpCount++] = {subject, view};
  };
  if (TooSmallToSee(CirclePixels(layout.whole, task))) {
    add(CloseUpSubject::Circle, CircleCloseUp(task, closeUps[layout.closeUpCount]));
  }
  if (TooSmallToSee(SegmentPixels(layout.whole, task))) {
    add(CloseUpSubject::Segment, SegmentCloseUp(task, closeUps[layout.closeUpCount]));
  }
  // The inside part, or the gap when the segment misses the circle, is seen when some view
  // already shows it large enough.
  const auto seenSomewhere = [&](CloseUpSubject subject) {
    // An absent subject has size 0 and counts as seen. A chord of 1 pixel here that measures 40 in
    // the circle's close-up is also seen, by the loop below, and gets no close-up of its own.
    if (!TooSmallToSee(SubjectPixels(subject, layout.whole, task, layout))) return true;
    for (int i = 0; i < layout.closeUpCount; ++i) {
      if (!TooSmallToSee(SubjectPixels(subject, layout.closeUps[i].view, task, layout))) {
        return true;
      }
    }
    return false;
  };
  if (layout.closeUpCount < 2 && !seenSomewhere(CloseUpSubject::InsidePart)) {
    add(CloseUpSubject::InsidePart,
        InsidePartCloseUp(task, layout.inside, closeUps[layout.closeUpCount]));
  }
  if (layout.closeUpCount < 2 && !seenSomewhere(CloseUpSubject::Gap)) {
    add(CloseUpSubject::Gap, GapCloseUp(task, layout.gap, closeUps[layout.closeUpCount]));
  }
  return layout;
}
