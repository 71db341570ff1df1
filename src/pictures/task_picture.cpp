#include "pictures/task_picture.h"

#include "pictures/picture_layout.h"
#include "pictures/picture_shapes.h"
#include "pictures/svg_text.h"
#include "textio/short_text.h"
#include "textio/text_writing.h"

namespace {
constexpr int kWidth = 740;
constexpr int kBannerHeight = 44;
constexpr int kLineHeight = 17;
constexpr int kMostLines = 14;

const Panel kWholePanel = {10, 70, 440};
const Panel kCloseUpPanels[2] = {{470, 186, 210}, {470, 426, 210}};

// The first line of text stands below the lowest panel.
ExtendedReal FactsTop(const PictureLayout& layout) {
  const Panel& lowest = layout.closeUpCount == 2 ? kCloseUpPanels[1] : kWholePanel;
  return lowest.top + lowest.size + 26;
}

// Where the numbers of labelled lines begin, in columns of their own: a renderer may fold the
// blanks inside a text element, and the sign place of each number is to stay visible.
constexpr int kValueColumns[2] = {150, 330};

// The lines of text under the drawing, composed before any is written; a labelled line holds one
// or two numbers.
struct TextLines {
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

struct StandingLook {
  std::string_view word;
  std::string_view mark;  // the class of the mark
  std::string_view colour;
  std::string_view meaning;
};

StandingLook LookOf(TaskStanding standing) {
  switch (standing) {
    case TaskStanding::Valid:
      return {"VALID", "valid", "#2e7d32", "fit for judging"};
    case TaskStanding::Malformed:
      return {"MALFORMED", "malformed", "#b71c1c", "the task file cannot be read"};
    case TaskStanding::CheckerFails:
      return {"CHECKER FAILS", "checker-fails", "#b71c1c",
              "the checker's computation ends with a run-time error"};
    case TaskStanding::NegativeRadius:
      return {"NEGATIVE RADIUS", "negative-radius", "#e65100",
              "the disc is empty, yet the checker finds points inside"};
    case TaskStanding::IllConditioned:
      break;
  }
  return {"ILL-CONDITIONED", "ill-conditioned", "#e65100",
          "the checker's length is not the true length: answers could be misjudged"};
}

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

const char kCloseUpLetters[2] = {'A', 'B'};

std::string_view SubjectName(CloseUpSubject subject) {
  switch (subject) {
    case CloseUpSubject::Circle:
      return "the circle";
    case CloseUpSubject::Segment:
      return "the segment";
    case CloseUpSubject::InsidePart:
      break;
  }
  return "the part inside";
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

// Where the subject lies, from the base of the whole view.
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
    text.Add("no point of the segment lies inside the circle");
  } else if (inside.from == inside.to && !segmentIsPoint && task.Radius > 0) {
    text.Add("the segment only touches the circle: the part inside is a single point");
  }
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUp& closeUp = layout.closeUps[i];
    ShortText& note = text.Add("");
    AddText(note, std::string_view(&kCloseUpLetters[i], 1));
    AddText(note, ": ");
    AddText(note, SubjectName(closeUp.subject));
    AddText(note, " is too small to see in the whole task (");
    AddRoughReal(note, SubjectPixels(closeUp.subject, layout.whole, task, inside));
    AddText(note, closeUp.subject == CloseUpSubject::Circle ? " pixels wide" : " pixels long");
    AddText(note, "): see close-up ");
    AddText(note, std::string_view(&kCloseUpLetters[i], 1));
  }
}

void DrawBanner(TextFile& file, const StandingLook& look) {
  WriteMarkup(file, "<g class=\"mark ");
  WriteMarkup(file, look.mark);
  WriteMarkup(file, "\">\n<rect x=\"0\" y=\"0\" width=\"740\" height=\"44\" fill=\"");
  WriteMarkup(file, look.colour);
  WriteMarkup(file,
              "\"/>\n<text class=\"standing\" x=\"14\" y=\"30\" fill=\"#ffffff\" "
              "font-size=\"20\" font-weight=\"bold\">");
  WriteMarkup(file, look.word);
  WriteMarkup(file,
              "</text>\n<text class=\"reason\" x=\"200\" y=\"28\" fill=\"#ffffff\" "
              "font-size=\"12\">");
  WriteMarkup(file, look.meaning);
  WriteMarkup(file, "</text>\n</g>\n");
}

void DrawCaption(TextFile& file, const Panel& panel, const ShortText& caption) {
  WriteMarkup(file, "<text class=\"caption\"");
  WritePixelAttribute(file, "x", panel.left);
  WritePixelAttribute(file, "y", panel.top - 6);
  WriteMarkup(file, " fill=\"#424242\">");
  WriteEscaped(file, View(caption));
  WriteMarkup(file, "</text>\n");
}

void DrawViews(TextFile& file, const TaskInput& task, const PictureLayout& layout) {
  DrawCaption(file, kWholePanel, MakeShortText("the whole task"));
  BeginPanel(file, kWholePanel);
  DrawTaskInView(file, task, layout.inside, layout.whole);
  for (int i = 0; i < layout.closeUpCount; ++i) {
    DrawCloseUpMarker(
        file, layout.whole,
        SubjectPlace(layout.closeUps[i].subject, task, layout.inside, layout.whole.base), i);
  }
  EndPanel(file);
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUp& closeUp = layout.closeUps[i];
    ShortText caption = MakeShortText(std::string_view(&kCloseUpLetters[i], 1));
    AddText(caption, ": ");
    AddText(caption, SubjectName(closeUp.subject));
    AddText(caption, ", x ");
    AddRoughReal(caption, Magnification(closeUp, layout));
    DrawCaption(file, closeUp.view.panel, caption);
    BeginPanel(file, closeUp.view.panel);
    DrawTaskInView(file, task, layout.inside, closeUp.view);
    EndPanel(file);
  }
}

// What the colours and shapes of the views stand for, beside the main panel.
void DrawLegend(TextFile& file, bool negativeRadius) {
  WriteMarkup(file,
              "<g class=\"legend\">\n"
              "<rect x=\"470\" y=\"70\" width=\"16\" height=\"12\" fill=\"#e3f2fd\" "
              "stroke=\"#1565c0\"/><text x=\"494\" y=\"80\">");
  WriteMarkup(file, negativeRadius ? "dashed: a radius below 0" : "the circle (a closed disc)");
  WriteMarkup(file,
              "</text>\n"
              "<line x1=\"470\" y1=\"96\" x2=\"486\" y2=\"96\" stroke=\"#424242\" "
              "stroke-width=\"1.5\"/><text x=\"494\" y=\"100\">the segment</text>\n"
              "<line x1=\"470\" y1=\"116\" x2=\"486\" y2=\"116\" stroke=\"#d81b60\" "
              "stroke-width=\"4\"/><text x=\"494\" y=\"120\">the part inside the circle</text>\n"
              "<circle cx=\"478\" cy=\"136\" r=\"3.5\" fill=\"#212121\"/>"
              "<text x=\"494\" y=\"140\">P1, P2: the end points</text>\n"
              "<circle cx=\"478\" cy=\"156\" r=\"2.5\" fill=\"#1565c0\"/>"
              "<text x=\"494\" y=\"160\">C: the centre</text>\n</g>\n");
}

void DrawUnreadable(TextFile& file) {
  BeginPanel(file, kWholePanel);
  WriteMarkup(file,
              "<path class=\"unreadable\" d=\"M 20 20 L 420 420 M 420 20 L 20 420\" "
              "stroke=\"#ef9a9a\" stroke-width=\"6\"/>\n"
              "<rect x=\"70\" y=\"190\" width=\"300\" height=\"58\" fill=\"#ffffff\" "
              "stroke=\"#ef9a9a\"/>\n"
              "<text x=\"220\" y=\"214\" text-anchor=\"middle\" font-size=\"18\" "
              "fill=\"#b71c1c\">the task file cannot be read</text>\n"
              "<text x=\"220\" y=\"238\" text-anchor=\"middle\" fill=\"#b71c1c\">"
              "nothing to draw: see below</text>\n");
  EndPanel(file);
}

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

// The longest row that the picture's width holds, in characters of its monospaced font.
constexpr std::size_t kRowLength = 98;

// The first row of a text that may be too long for one: up to its last blank within a row.
std::string_view FirstRow(std::string_view text) {
  if (text.size() <= kRowLength) return text;
  const std::size_t blank = text.rfind(' ', kRowLength);
  return text.substr(0, blank == std::string_view::npos || blank == 0 ? kRowLength : blank);
}

// The rows of a line, one row after another from the first; returns how many.
int DrawRows(TextFile* file, std::string_view text, ExtendedReal y) {
  int rows = 0;
  do {
    const std::string_view row = FirstRow(text);
    if (file != nullptr) DrawText(*file, "fact", 14, y + kLineHeight * rows, row);
    ++rows;
    text.remove_prefix(row.size());
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  } while (!text.empty());
  return rows;
}

// Writes the lines when a file is given; returns how many rows they take.
int DrawTextLines(TextFile* file, const TextLines& text, ExtendedReal top) {
  int rows = 0;
  for (int i = 0; i < text.count; ++i) {
    const ExtendedReal y = top + kLineHeight * rows;
    if (text.labels[i].length == 0) {
      rows += DrawRows(file, View(text.lines[i]), y);
      continue;
    }
    ++rows;
    if (file == nullptr) continue;
    DrawText(*file, "fact-label", 14, y, View(text.labels[i]));
    DrawText(*file, "fact", kValueColumns[0], y, View(text.lines[i]));
    if (text.seconds[i].length > 0) {
      DrawText(*file, "fact", kValueColumns[1], y, View(text.seconds[i]));
    }
  }
  return rows;
}
}  // namespace

void DrawTask(TextFile& file, const TaskFindings& findings) {
  const TaskStanding standing = findings.standing;
  const StandingLook look = LookOf(standing);

  TextLines text;
  PictureLayout layout{};
  if (standing == TaskStanding::Malformed) {
    AddReadingFailure(text, findings);
  } else {
    layout = LayOutTask(findings.task, kWholePanel, kCloseUpPanels);
    AddLengths(text, findings);
  }
  AddTaskNumbers(text, findings);
  AddText(text.Add("validator: "), findings.reason);
  if (standing != TaskStanding::Malformed) AddNotes(text, findings.task, layout);

  const ExtendedReal factsTop = FactsTop(layout);
  const ExtendedReal height = factsTop + kLineHeight * DrawTextLines(nullptr, text, factsTop);
  WriteMarkup(file,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"740\"");
  WritePixelAttribute(file, "height", height);
  WriteMarkup(file, " viewBox=\"0 0 740 ");
  WriteReal(DoubleKind, 2, 0, file, height);
  WriteMarkup(file, "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"12\">\n<title>");
  WriteMarkup(file, look.word);
  WriteMarkup(file, ": ");
  WriteEscaped(file, findings.reason);
  WriteMarkup(file, "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
  DrawBanner(file, look);
  if (standing == TaskStanding::Malformed) {
    DrawUnreadable(file);
  } else {
    DrawLegend(file, findings.task.Radius < 0);
    DrawViews(file, findings.task, layout);
  }
  DrawTextLines(&file, text, factsTop);
  if (standing != TaskStanding::Valid) {
    WriteMarkup(file, "<rect class=\"mark-border\" x=\"2\" y=\"2\" width=\"736\"");
    WritePixelAttribute(file, "height", height - 4);
    WriteMarkup(file, " fill=\"none\" stroke=\"");
    WriteMarkup(file, look.colour);
    WriteMarkup(file, "\" stroke-width=\"4\"/>\n");
  }
  WriteMarkup(file, "</svg>\n");
}
