#pragma once
// The shapes of one view of the task in its panel: the disc, the segment, the part inside, the
// points and their labels, all cut to the panel.

#include "checker/checker_state.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_views.h"
#include "textio/text_file.h"

// A nested SVG viewport for the panel, with its frame; its coordinates are the panel's own
// pixels and nothing drawn inside reaches beyond it.
void BeginPanel(TextFile& file, const Panel& panel);
void EndPanel(TextFile& file);

// Everything of the task that falls within the view.
void DrawTaskInView(TextFile& file, const TaskInput& task, const SegmentPart& inside,
                    const PanelView& view);

// A ring with a letter around a point too small to see, naming the close-up that shows it: A for
// the first, B for the second.
void DrawCloseUpMarker(TextFile& file, const PanelView& view, PlaneVector fromBase, int index);
