#include "pictures/picture_facts.h"

#include "pictures/svg_text.h"

namespace {
// The task's numbers in the checker's own 23-character form, two to a line, as far as they were
// read.
void AddTaskNumbers(TextLines& text, const TaskFindings& findings) {
  const TaskInput& task = findings.task;
  const double numbers[7] = {task.P1.x,     task.P1.y,     task.P2.x,  task.P2.y,
                             task.Centre.x, task.Centre.y, task.Radius};
  constexpr std::string_view kLabels[4] = {"P1", "P2", "centre C", "radius r"};
  constexpr int kFirstNumber[5] = {0, 2, 4, 6, 7};
  for (int group = 0; group < 4; ++group) {
    text.AddLabelled(kLabels[group], "");
    for (int i = kFirstNumber[group]; i < kFirstNumber[group + 1]; ++i) {
      ShortText& column = i == kFirstNumber[group] ? text.lines[text.count - 1] : text.Second();
      if (i < findings.numbersRead) {
        AddFullReal(column, numbers[i]);
      } else {
        AddText(column, " not read");
      }
    }
  }
}

void AddLengths(TextLines& text, const TaskFindings& findings) {
  ShortText& checker = text.AddLabelled("checker's length", "");
  if (findings.standing != TaskStanding::CheckerFails) {
    AddFullReal(checker, findings.checkerLength);
  } else {
    AddText(checker, " none: run-time error ");
    AddInteger(checker, static_cast<std::int32_t>(findings.errorNumber));
  }
  AddFullReal(text.AddLabelled("true length", ""), findings.trueLength);
}

void AddReadingFailure(TextLines& text, const TaskFindings& findings) {
  ShortText& failure = text.Add("reading the task file ends with run-time error ");
  AddInteger(failure, static_cast<std::int32_t>(findings.errorNumber));
  AddText(failure, " after ");
  AddInteger(failure, findings.numbersRead);
  AddText(failure, " of its 7 numbers");
}

void AddNotes(TextLines& text, const TaskInput& task, const PictureLayout& layout) {
  const SegmentPart& inside = layout.inside;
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
      AddText(note, ": the gap between them is ");
      AddRoughReal(note, layout.gap.width);
    }
  } else if (inside.from == inside.to && !segmentIsPoint && task.Radius > 0) {
    text.Add("the segment only touches the circle: the part inside is a single point");
  }
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUpSubject subject = layout.closeUps[i].subject;
    const char letter = CloseUpLetter(i);
    ShortText& note = text.Add(std::string_view(&letter, 1));
    AddText(note, ": ");
    AddText(note, SubjectName(subject));
    AddText(note, " is too small to see in the whole task (");
    AddRoughReal(note, SubjectPixels(subject, layout.whole, task, layout));
    const bool across = subject == CloseUpSubject::Circle || subject == CloseUpSubject::Gap;
    AddText(note, across ? " pixels wide" : " pixels long");
    AddText(note, "): see close-up ");
    AddText(note, std::string_view(&letter, 1));
  }
}

// Where the numbers of labelled lines begin, in columns of their own: a renderer may fold the
// blanks inside a text element, and the sign place of each number is to stay visible.
constexpr int kLeftMargin = 14;
constexpr int kValueColumns[2] = {150, 330};

// The longest row that the picture's width holds, in characters of its monospaced font.
constexpr std::size_t kRowLength = 98;

void DrawText(TextFile& file, std::string_view role, ExtendedReal x, ExtendedReal y,
              std::string_view text) {
  WriteMarkup(file, "<text class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePixelAttribute(file, "x", x);
  WritePixelAttribute(file, "y", y);
  WriteMarkup(file, ">");
  WriteEscaped(file, text);
  WriteMarkup(file, "</text>\n");
}

// The first row of a text that may be too long for one: up to its last blank within a row.
std::string_view FirstRow(std::string_view text) {
  if (text.size() <= kRowLength) return text;
  const std::size_t blank = text.rfind(' ', kRowLength);
  return text.substr(0, blank == std::string_view::npos || blank == 0 ? kRowLength : blank);
}

int DrawRows(TextFile* file, std::string_view text, ExtendedReal y) {
  int rows = 0;
  do {
    const std::string_view row = FirstRow(text);
    if (file != nullptr) DrawText(*file, "fact", kLeftMargin, y + kRowHeight * rows, row);
    ++rows;
    text.remove_prefix(row.size());
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  } while (!text.empty());
  return rows;
}
}  // namespace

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

void ComposeFacts(TextLines& text, const TaskFindings& findings, const PictureLayout& layout) {
  const bool malformed = findings.standing == TaskStanding::Malformed;
  if (malformed) {
    AddReadingFailure(text, findings);
  } else {
    AddLengths(text, findings);
  }
  AddTaskNumbers(text, findings);
  AddText(text.Add("validator: "), findings.reason);
  if (!malformed) AddNotes(text, findings.task, layout);
}

int DrawFacts(TextFile* file, const TextLines& text, ExtendedReal top) {
  int rows = 0;
  for (int i = 0; i < text.count; ++i) {
    const ExtendedReal y = top + kRowHeight * rows;
    if (text.labels[i].length == 0) {
      rows += DrawRows(file, View(text.lines[i]), y);
      continue;
    }
    ++rows;
    if (file == nullptr) continue;
    DrawText(*file, "fact-label", kLeftMargin, y, View(text.labels[i]));
    DrawText(*file, "fact", kValueColumns[0], y, View(text.lines[i]));
    if (text.seconds[i].length > 0) {
      DrawText(*file, "fact", kValueColumns[1], y, View(text.seconds[i]));
    }
  }
  return rows;
}
