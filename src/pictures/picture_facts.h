#pragma once
// The lines of text under a task's drawing: the two lengths and the answers the checker accepts,
// the task's numbers as the file writes them, the crossings of the circle, the validator's
// finding when the banner does not say it all, and notes on what the drawing cannot show at its
// scale. They are composed before any
// is written, so that the picture's height is known first.

#include <string_view>

#include "pictures/picture_layout.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "validation/task_validation.h"

// A line is plain text, or a label with one or two numbers in columns of their own.
struct TextLines {
  static constexpr int kMostLines = 24;
  ShortText lines[kMostLines];
  ShortText labels[kMostLines];
  ShortText seconds[kMostLines];
  int count = 0;

  ShortText& Add(std::string_view text) { return AddLabelled("", text); }

  ShortText& AddLabelled(std::string_view label, std::string_view text) {
    const int at = count < kMostLines ? count++ : kMostLines - 1;
    labels[at] = MakeShortText(label);
    lines[at] = MakeShortText(text);
    seconds[at] = ShortText{};
    return lines[at];
  }

  // The second number of the line added last.
  ShortText& Second() { return seconds[count - 1]; }
};

// The letter that names a close-up, A for the first.
char CloseUpLetter(int index);
std::string_view SubjectName(CloseUpSubject subject);

// The lines of the validator's finding, its line among them when the banner does not say it all.
void ComposeFacts(TextLines& text, const TaskValidation& validation, std::string_view findingLine,
                  const PictureLayout& layout);

// Writes the lines from the given top, a long plain line folded into rows that the picture's
// width holds; without a file only counts the rows. Returns how many rows they take.
int DrawFacts(TextFile* file, const TextLines& text, ExtendedReal top);

// The distance from one row of text to the next.
inline constexpr int kRowHeight = 17;

// The text of the task's number (0 to 6) in the picture: as the file writes it when that is
// known, else as read.
void AddNumberText(ShortText& text, const TaskValidation& validation, int index);

// Whether the task is read whole but one of its numbers breaks the statement's bounds (a range,
// or integers only); which number that is, and how.
bool BreaksBounds(const TaskValidation& validation);
void AppendBrokenBound(ShortText& text, const TaskValidation& validation);
