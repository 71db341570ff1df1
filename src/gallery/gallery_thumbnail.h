#pragma once
// The small picture of a task in the gallery's grid: the circle, the segment, the part inside and
// the end points of the whole task, drawn with the classes of the page's one style sheet and the
// page's shared definitions, so that a thousand of them stay small.

#include "checker/checker_state.h"
#include "textio/text_file.h"

// The side of the small picture, in pixels.
inline constexpr int kThumbnailSize = 120;

// The style rules and the definitions that every small picture uses, written once in the page.
void WriteThumbnailStyle(TextFile& file);
void WriteThumbnailDefinitions(TextFile& file);

// One small picture; a malformed task, which has nothing to draw, gets the shared mark of one.
void DrawThumbnail(TextFile& file, const TaskInput& task, bool malformed);
