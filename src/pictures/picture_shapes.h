#pragma once
// The shapes of one view of the task in its panel: the grid, the disc, the segment, the part
// inside, the points and their labels, all cut to the panel.

#include <string_view>

#include "checker/checker_state.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_views.h"
#include "textio/text_file.h"

// A nested SVG viewport for the panel: its background, and at its end the frame, over
// everything drawn inside, whose coordinates are the panel's own pixels and nothing of which
// reaches beyond it.
void BeginPanel(TextFile& file, const Panel& panel);
void EndPanel(TextFile& file, const Panel& panel);

// The point's pixel numbers as the two attributes named, each after a blank.
void WritePointAttributes(TextFile& file, std::string_view x, std::string_view y, PanelPoint point);

// The corners of a disc cut to its panel as a polygon's points: x,y pairs between blanks.
void WriteCorners(TextFile& file, const PanelDisc& disc);

// A ring with a letter around a point too small to see, naming the close-up that shows it.
struct CloseUpMarker {
  PlaneVector place;  // from the view's base
  char letter;
};

// Everything of the task that falls within the view, the grid under it when asked for, and the
// close-up markers; the labels keep clear of one another, of the dots and of the rings.
void DrawTaskInView(TextFile& file, const TaskInput& task, const SegmentPart& inside,
                    const PanelView& view, bool grid, const CloseUpMarker* markers,
                    int markerCount);

// The points where the segment crosses the circle, from the centre; count is 0 to 2 and the
// names are Q1 and Q2 in the order P1 to P2.
struct Crossings {
  int count;
  PlaneVector points[2];
};
Crossings CrossingsOf(const TaskInput& task, const SegmentPart& inside);

// The colours the legend shares with the shapes.
inline constexpr std::string_view kCircleColour = "#1565c0";
inline constexpr std::string_view kDiscFill = "#e3f2fd";
inline constexpr std::string_view kInsideColour = "#d81b60";
inline constexpr std::string_view kCrossingTextColour = "#ad1457";
inline constexpr std::string_view kPointColour = "#212121";
inline constexpr std::string_view kMarkerColour = "#6a1b9a";
