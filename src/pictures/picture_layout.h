#pragma once
// Which views a picture of the task needs: the whole task fitted into the main panel, and a
// close-up of each thing that is too small to see there (a tiny circle beside a long segment, a
// short segment beside a huge circle, a short chord, a narrow gap between segment and circle).

#include "checker/checker_state.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_views.h"

// Below this size, in pixels, a circle's diameter or a length cannot be made out.
inline constexpr int kVisiblePixels = 3;

enum class CloseUpSubject { Circle, Segment, InsidePart, Gap };

struct CloseUp {
  CloseUpSubject subject;
  PanelView view;
};

struct PictureLayout {
  PanelView whole;
  SegmentPart inside;
  GapToCircle gap;
  int closeUpCount;
  // A tiny circle and a tiny segment are far apart, with no inside part and no narrow gap between
  // them: two close-ups at most.
  CloseUp closeUps[2];
};

PictureLayout LayOutTask(const TaskInput& task, Panel whole, const Panel (&closeUps)[2]);

// The view of the whole task: the segment and the circle fitted into the panel less the margin.
PanelView WholeView(const TaskInput& task, Panel panel, ExtendedReal margin);

// The sizes in a view, in pixels: the circle's diameter, the segment's length, the inside part's
// length, the gap's width.
ExtendedReal CirclePixels(const PanelView& view, const TaskInput& task);
ExtendedReal SegmentPixels(const PanelView& view, const TaskInput& task);
ExtendedReal InsidePixels(const PanelView& view, const SegmentPart& inside);
ExtendedReal GapPixels(const PanelView& view, const GapToCircle& gap);

// The size of a close-up's subject in a view, in pixels, and where the subject lies, from the
// view's base.
ExtendedReal SubjectPixels(CloseUpSubject subject, const PanelView& view, const TaskInput& task,
                           const PictureLayout& layout);
PlaneVector SubjectPlace(CloseUpSubject subject, const TaskInput& task, const PictureLayout& layout,
                         Point base);

// How many times larger the close-up shows the plane than the whole view.
ExtendedReal Magnification(const CloseUp& closeUp, const PictureLayout& layout);

// Something there (not of size 0) that the view shows smaller than can be seen.
bool TooSmallToSee(ExtendedReal pixels);

// The margin of the main panel, room for the labels of the points on its edge.
inline constexpr int kWholeMargin = 28;
