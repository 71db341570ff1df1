/*
 * Composes the text under a drawing, then writes it or only measures it. ComposeFacts fills a
 * TextLines from the validation and the layout; a malformed task gets the reading failure in place
 * of lengths, crossings and notes. DrawFacts goes through the finished lines in the order they
 * were added and folds the plain ones into rows. Its row count comes from the same path with or
 * without a file, so a measuring call and a writing call agree.
 */
#include "pictures/picture_facts.h"

#include "checker/verdict.h"
#include "pictures/picture_shapes.h"
#include "pictures/svg_text.h"
#include "textio/real_formatting.h"
#include "textio/text_lines.h"

namespace {
// Where the numbers of labelled lines begin, in columns of their own: a renderer may fold the
// blanks inside a text element, and the sign place of each number is to stay visible.
constexpr int kLeftMargin = 14;
constexpr int kValueColumns[2] = {150, 380};
// The most characters of the first column that stay clear of the second.
constexpr std::size_t kFirstColumnLength = 30;
// A number written longer than a row is cut, and shown so.
constexpr std::size_t kLongestNumberText = 80;

// The task's numbers as the file writes them, two to a line when both fit their columns, as far
// as they were read.
void AddTaskNumbers(TextLines& text, const TaskValidation& validation) {
  constexpr std::string_view kLabels[4] = {"P1", "P2", "centre C", "radius r"};
  constexpr std::string_view kAxes[2] = {" x", " y"};
  // Group g holds the numbers from kFirstNumber[g] up to, but not including, kFirstNumber[g + 1]:
  // centre C is numbers 4 and 5, and the radius is number 6 alone, as 7 - 6 = 1.
  constexpr int kFirstNumber[5] = {0, 2, 4, 6, 7};
  for (int group = 0; group < 4; ++group) {
    ShortText numbers[2];
    const int first = kFirstNumber[group];
    const int count = kFirstNumber[group + 1] - first;
    bool fit = true;
    for (int i = 0; i < count; ++i) {
      if (first + i < validation.numbersRead) {
        AddNumberText(numbers[i], validation, first + i);
      } else {
        AppendText(numbers[i], "not read");
      }
      // One number over 30 characters is enough to split a pair: it then takes two lines, such as
      // "P1 x" and "P1 y", instead of sharing one.
      fit = fit && numbers[i].length <= kFirstColumnLength;
    }
    if (fit) {
      text.AddLabelled(kLabels[group], View(numbers[0]));
      // Second() means the line added last, so this has to follow AddLabelled directly.
      if (count == 2) text.Second() = numbers[1];
      continue;
    }
    for (int i = 0; i < count; ++i) {
      ShortText label = MakeShortText(kLabels[group]);
      AppendText(label, kAxes[i]);
      text.AddLabelled(View(label), View(numbers[i]));
    }
  }
}

// After a failed computation the error number stands in the place of the checker's length. The
// true length is still given, but the accepted range is left out, since it is derived from the
// checker's length.
void AddLengths(TextLines& text, const TaskValidation& validation) {
  const bool computed = validation.finding != TaskFinding::ComputationFailed;
  ShortText& checker = text.AddLabelled("checker's length", "");
  if (computed) {
    AppendReal(checker, validation.checkerLength);
  } else {
    AppendText(checker, " none: run-time error ");
    AppendInteger(checker, static_cast<std::int32_t>(validation.errorNumber));
  }
  AppendReal(text.AddLabelled("true length", ""), validation.trueLength);
  if (!computed) return;
  // The checker's own test: |answer - length| at most length x the tolerance, in extended
  // precision.
  const ExtendedReal length = validation.checkerLength;
  // The allowance grows with the length. Were the tolerance 0.01, a length of 10 would give "from
  // 9.9 to 10.1"; a length of 0 gives an allowance of 0, and both ends are 0.
  const ExtendedReal allowance = length * RelativeTolerance;
  ShortText& from = text.AddLabelled("accepts answers", "from");
  AppendReal(from, length - allowance);
  AppendText(text.Second(), "to");
  AppendReal(text.Second(), length + allowance);
}

// The crossing points are relative to the centre, so the centre is added back to show them in the
// task's own coordinates. The two names allow for at most two crossings.
void AddCrossings(TextLines& text, const TaskInput& task, const SegmentPart& inside) {
  const Crossings crossings = CrossingsOf(task, inside);
  constexpr std::string_view kNames[2] = {"crossing Q1", "crossing Q2"};
  for (int i = 0; i < crossings.count; ++i) {
    AppendReal(text.AddLabelled(kNames[i], ""), crossings.points[i].x + task.Centre.x);
    AppendReal(text.Second(), crossings.points[i].y + task.Centre.y);
  }
}

// The order of the cases matters: a broken bound is told first, because there all the numbers were
// read, and only then does an error number of 0 mean that the layout was left. Each Add returns
// the stored line, which the appends after it complete.
void AddReadingFailure(TextLines& text, const TaskValidation& validation) {
  if (BreaksBounds(validation)) {
    AppendBrokenBound(text.Add("all 7 numbers are read, but "), validation);
    return;
  }
  // A file that leaves the task's layout stops the strict reading without a run-time error.
  if (validation.errorNumber == 0) {
    ShortText& failure = text.Add("the task file leaves the task's layout after ");
    AppendInteger(failure, validation.numbersRead);
    AppendText(failure, " of its 7 numbers");
    return;
  }
  ShortText& failure = text.Add("reading the task file ends with run-time error ");
  AppendInteger(failure, static_cast<std::int32_t>(validation.errorNumber));
  AppendText(failure, " after ");
  AppendInteger(failure, validation.numbersRead);
  AppendText(failure, " of its 7 numbers");
}

// The finding's line, unless it is only the lengths and the banner's words.
bool ReasonSaysMore(TaskFinding finding) {
  return IsMalformed(finding) || finding == TaskFinding::ComputationFailed;
}

void AddNotes(TextLines& text, const TaskInput& task, const PictureLayout& layout) {
  const SegmentPart& inside = layout.inside;
  // Compared exactly on the task's doubles, as in KindOfTest, so a very short segment is not taken
  // for a point.
  const bool segmentIsPoint = task.P1.x == task.P2.x && task.P1.y == task.P2.y;
  if (task.Radius < 0) {
    text.Add("the radius is negative: no point is inside (drawn dashed with its magnitude)");
  } else if (task.Radius == 0) {
    text.Add("the radius is 0: the circle is its centre alone");
  }
  if (segmentIsPoint) text.Add("the segment is a single point");
  if (!inside.present) {
    ShortText& note = text.Add("no point of the segment lies inside the circle");
    if (layout.gap.present) {
      AppendText(note, ": the gap between them is ");
      AddRoughReal(note, layout.gap.width);
    }
  } else if (inside.from == inside.to && !segmentIsPoint && task.Radius > 0) {
    // A single-point segment and a radius of 0 also make from equal to to, but each has its own
    // note above, so both are kept out of this case.
    text.Add("the segment only touches the circle: the part inside is a single point");
  }
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUpSubject subject = layout.closeUps[i].subject;
    // The letter comes from the close-up's place in the layout, so the notes have to go through
    // the close-ups in that same order.
    const char letter = CloseUpLetter(i);
    ShortText& note = text.Add(std::string_view(&letter, 1));
    AppendText(note, ": ");
    AppendText(note, SubjectName(subject));
    AppendText(note, " is too small to see in the whole task (");
    AddRoughReal(note, SubjectPixels(subject, layout.whole, task, layout));
    // A circle or a gap is measured across, a segment or its inside part along its length.
    const bool across = subject == CloseUpSubject::Circle || subject == CloseUpSubject::Gap;
    AppendText(note, across ? " pixels wide" : " pixels long");
    AppendText(note, "): see close-up ");
    AppendText(note, std::string_view(&letter, 1));
  }
}

// The longest row that the picture's width holds, in characters of its monospaced font.
constexpr std::size_t kRowLength = 98;

// The first row of a text that may be too long for one: up to its last blank within a row.
std::string_view FirstRow(std::string_view text) {
  // The search starts at index 98, so a blank just after 98 characters still allows a full row.
  // Without a blank, or with one only at index 0, which would give an empty row, the text is cut
  // hard at 98.
  if (text.size() <= kRowLength) return text;
  const std::size_t blank = text.rfind(' ', kRowLength);
  return text.substr(0, blank == std::string_view::npos || blank == 0 ? kRowLength : blank);
}

// The loop body runs before the test, so an empty text still takes one row. Blanks at a fold are
// dropped: 150 characters folded at a blank at index 90 give rows of 90 and 59.
int DrawRows(TextFile* file, std::string_view text, ExtendedReal y) {
  int rows = 0;
  do {
    const std::string_view row = FirstRow(text);
    if (file != nullptr) {
      WriteTextElement(*file, "fact", kLeftMargin, y + kRowHeight * rows, "", row);
    }
    ++rows;
    text.remove_prefix(row.size());
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  } while (!text.empty());
  return rows;
}
}  // namespace

// Holds for indexes 0 to 25; 2 gives C.
char CloseUpLetter(int index) {
  return static_cast<char>('A' + index);
}

std::string_view SubjectName(CloseUpSubject subject) {
  switch (subject) {
    case CloseUpSubject::Circle:
      return "the circle";
    case CloseUpSubject::Segment:
      return "the segment";
    case CloseUpSubject::InsidePart:
      return "the part inside";
    case CloseUpSubject::Gap:
      break;
  }
  return "the gap";
}

// The strict reading's own text is preferred. When it has none for this index, the number is
// formatted from the task's value, and the blanks that pad it on the left are removed.
void AddNumberText(ShortText& text, const TaskValidation& validation, int index) {
  const StrictReading& strict = validation.strict;
  const std::string_view written =
      index < strict.numbersRead ? View(strict.numbers[index].text) : "";
  if (written.empty()) {
    ShortText number;
    FormatReal(DefaultWidth, -1, TaskNumber(validation.task, index), DoubleKind, number,
               ShortText::kCapacity);
    std::string_view shown = View(number);
    while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
    AppendText(text, shown);
  } else if (written.size() > kLongestNumberText) {
    // The dots count towards the limit: a number of 100 characters shows its first 77 and "...",
    // 80 in all.
    AppendText(text, written.substr(0, kLongestNumberText - 3));
    AppendText(text, "...");
  } else {
    AppendText(text, written);
  }
}

bool BreaksBounds(const TaskValidation& validation) {
  return validation.finding == TaskFinding::OutOfBounds ||
         validation.finding == TaskFinding::NotAnInteger;
}

void AppendBrokenBound(ShortText& text, const TaskValidation& validation) {
  AppendText(text, "number ");
  // offendingNumber counts from 0 and the text from 1, so 6 is shown as "number 7".
  AppendInteger(text, validation.offendingNumber + 1);
  AppendText(text, validation.finding == TaskFinding::NotAnInteger
                       ? " is not an integer, and the statement wants integers"
                       : " lies outside the statement's bounds");
}

// The order of the calls is the order of the lines in the picture. The task's numbers are listed
// even for a malformed task, where those missing are marked as not read; crossings and notes are
// left out there, as they are worked out from the whole task.
void ComposeFacts(TextLines& text, const TaskValidation& validation, std::string_view findingLine,
                  const PictureLayout& layout) {
  const bool malformed = IsMalformed(validation.finding);
  if (malformed) {
    AddReadingFailure(text, validation);
  } else {
    AddLengths(text, validation);
  }
  AddTaskNumbers(text, validation);
  if (!malformed) AddCrossings(text, validation.task, layout.inside);
  if (ReasonSaysMore(validation.finding)) AppendText(text.Add("validator: "), findingLine);
  if (!malformed) AddNotes(text, validation.task, layout);
}

int DrawFacts(TextFile* file, const TextLines& text, ExtendedReal top) {
  int rows = 0;
  for (int i = 0; i < text.count; ++i) {
    // The top of each line follows from the rows used so far, so a line folded into two rows puts
    // the next one 34 below its own top.
    const ExtendedReal y = top + kRowHeight * rows;
    if (text.labels[i].length == 0) {
      rows += DrawRows(file, View(text.lines[i]), y);
      continue;
    }
    // A labelled line takes exactly one row and is never folded. It is counted before the test for
    // a file, which keeps the measured height equal to the written one.
    ++rows;
    if (file == nullptr) continue;
    WriteTextElement(*file, "fact-label", kLeftMargin, y, "", View(text.labels[i]));
    WriteTextElement(*file, "fact", kValueColumns[0], y, "", View(text.lines[i]));
    if (text.seconds[i].length > 0) {
      WriteTextElement(*file, "fact", kValueColumns[1], y, "", View(text.seconds[i]));
    }
  }
  return rows;
}
