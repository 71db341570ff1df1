/*
 * Writes the whole SVG picture of a task from top to bottom: a banner with the finding, then
 * either the legend and the views or a box saying why nothing is drawn, then the facts, and a
 * border unless the finding is Valid. DrawTask runs these steps, and a layout is computed only for
 * a task that is not malformed. The opening element states the picture's height, so the facts are
 * composed and their rows counted before anything is written.
 */
#include "pictures/task_picture.h"

#include "pictures/picture_facts.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_scale.h"
#include "pictures/picture_shapes.h"
#include "pictures/svg_text.h"
#include "textio/short_text.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "textio/xml_text.h"

namespace {
constexpr int kWidth = 750;
constexpr int kBannerHeight = 54;

// Left, top and size in the picture's pixels. The main panel ends at x = 500 and the close-ups at
// 540 + 190 = 730, inside the width of 750; the legend takes the space above the first close-up.
const Panel kWholePanel = {80, 84, 420};
const Panel kCloseUpPanels[2] = {{540, 258, 190}, {540, 496, 190}};
// Under a panel: the tick labels, then the scale bar.
constexpr int kScaleBarBelow = 18;
// Larger than a close-up's distance, because only the main panel has tick labels.
constexpr int kWholeScaleBarBelow = 34;

// Where a malformed file's drawing would be, the place where reading stopped.
struct {
  int left = 14;
  int top = 70;
  int width = 722;
  int height = 124;
} constexpr kUnreadableBox;

// Only the strict reading tells where in the file it stopped, and what the file holds there.
bool StopIsKnown(const TaskValidation& validation) {
  return validation.finding == TaskFinding::OutOfLayout;
}

// The box is lower when there is no text of the file's to show.
int UnreadableHeight(const TaskValidation& validation) {
  // The 48 pixels taken off are the room of the framed excerpt: the box then ends at 70 + 76 = 146
  // instead of 194, still below the second line of text at 122.
  return StopIsKnown(validation) ? kUnreadableBox.height : kUnreadableBox.height - 48;
}

// The first line of text stands below the lowest panel and its scale bar.
ExtendedReal FactsTop(const PictureLayout& layout, const TaskValidation& validation,
                      bool malformed) {
  if (malformed) return kUnreadableBox.top + UnreadableHeight(validation) + 28;
  const ExtendedReal whole = kWholePanel.top + kWholePanel.size + kWholeScaleBarBelow;
  if (layout.closeUpCount == 0) return whole + 28;
  // The count is at least 1 here and must not exceed the two panels. One close-up reaches down to
  // 258 + 190 + 18 = 466, less than the main panel's 538, so the facts start at 566; a second
  // reaches 704 and pushes them to 732.
  const Panel& lowest = kCloseUpPanels[layout.closeUpCount - 1];
  return Larger(whole, lowest.top + lowest.size + kScaleBarBelow) + 28;
}

// The members view string literals, so a look can be returned and copied freely. They are written
// through WriteMarkup, so a new word or meaning must hold no bare < or &.
struct FindingLook {
  std::string_view word;
  std::string_view mark;  // the class of the mark
  std::string_view colour;
  std::string_view meaning;
};

// A task read whole, one of whose numbers the statement's bounds exclude.
constexpr std::string_view kNotAllowed =
    "the task file is read, but the statement does not allow it";

// The band's colours all give white text a contrast of at least 4.5:1.
FindingLook LookOf(TaskFinding finding) {
  // Misjudged leaves the switch for the return below it, which also covers a value outside the
  // list. With no default, a compiler that checks switches over enumerations can point out a
  // finding added later.
  switch (finding) {
    case TaskFinding::Valid:
      return {"VALID", "valid", "#2e7d32", "fit for judging"};
    case TaskFinding::Unreadable:
    case TaskFinding::OutOfLayout:
    case TaskFinding::MalformedNumber:
    case TaskFinding::NumberTooLarge:
      return {"MALFORMED", "malformed", "#b71c1c", "the task file cannot be read"};
    case TaskFinding::OutOfBounds:
    case TaskFinding::NotAnInteger:
      return {"MALFORMED", "malformed", "#b71c1c", kNotAllowed};
    case TaskFinding::ComputationFailed:
      return {"CHECKER FAILS", "checker-fails", "#b71c1c",
              "the checker's computation ends with a run-time error"};
    case TaskFinding::NegativeRadius:
      return {"NEGATIVE RADIUS", "negative-radius", "#bf360c",
              "the disc is empty, yet the checker finds points inside"};
    case TaskFinding::Misjudged:
      break;
  }
  return {"ILL-CONDITIONED", "ill-conditioned", "#bf360c",
          "the checker's length is not the true length: answers could be misjudged"};
}

// The finding's word in large letters, the kind of test after it, and what the finding means.
void DrawBanner(TextFile& file, const FindingLook& look, std::string_view kind) {
  WriteMarkup(file, "<g class=\"mark ");
  WriteMarkup(file, look.mark);
  WriteMarkup(file, "\">\n<rect x=\"0\" y=\"0\"");
  WritePixelAttribute(file, "width", kWidth);
  WritePixelAttribute(file, "height", kBannerHeight);
  WriteMarkup(file, " fill=\"");
  WriteMarkup(file, look.colour);
  WriteMarkup(file,
              "\"/>\n<text class=\"standing\" x=\"14\" y=\"25\" fill=\"#ffffff\" "
              "font-size=\"20\" font-weight=\"bold\">");
  WriteMarkup(file, look.word);
  WriteMarkup(file, "</text>\n");
  if (!kind.empty()) {
    // After the word, in the bold font's advance of 0.6 of its size.
    WriteMarkup(file, "<text class=\"kind\"");
    // VALID has 5 characters, so its kind starts at 14 + 60 + 18 = 92.
    WritePixelAttribute(file, "x", 14 + 12 * static_cast<int>(look.word.size()) + 18);
    WriteMarkup(file, " y=\"25\" fill=\"#ffffff\" font-size=\"16\">");
    WriteMarkup(file, kind);
    WriteMarkup(file, "</text>\n");
  }
  WriteMarkup(file, "<text class=\"reason\" x=\"14\" y=\"45\" fill=\"#ffffff\" font-size=\"12\">");
  WriteMarkup(file, look.meaning);
  WriteMarkup(file, "</text>\n</g>\n");
}

void DrawCaption(TextFile& file, const Panel& panel, const ShortText& caption) {
  WriteTextElement(file, "caption", panel.left, panel.top - 6, "#424242", View(caption));
}
// Captions, tick labels and scale bars lie outside the panels and use the picture's coordinates,
// so they have to stay out of the BeginPanel and EndPanel pairs. The markers array holds two
// entries, which is the most close-ups a layout may have here.
void DrawViews(TextFile& file, const TaskInput& task, const PictureLayout& layout) {
  DrawCaption(file, kWholePanel, MakeShortText("the whole task"));
  CloseUpMarker markers[2];
  for (int i = 0; i < layout.closeUpCount; ++i) {
    // The places are taken from the main view's base because the rings are drawn in that view,
    // while each close-up view carries a base of its own. The letter comes from the same index as
    // in the loop below, which ties a ring to its caption.
    markers[i] = {SubjectPlace(layout.closeUps[i].subject, task, layout, layout.whole.base),
                  CloseUpLetter(i)};
  }
  BeginPanel(file, kWholePanel);
  DrawTaskInView(file, task, layout.inside, layout.whole, true, markers, layout.closeUpCount);
  EndPanel(file, kWholePanel);
  DrawTickLabels(file, layout.whole);
  DrawScaleBar(file, layout.whole, kWholePanel.left,
               kWholePanel.top + kWholePanel.size + kWholeScaleBarBelow);
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUp& closeUp = layout.closeUps[i];
    const Panel& panel = closeUp.view.panel;
    const char letter = CloseUpLetter(i);
    ShortText caption = MakeShortText(std::string_view(&letter, 1));
    AppendText(caption, ": ");
    AppendText(caption, SubjectName(closeUp.subject));
    AppendText(caption, ", x ");
    AddRoughReal(caption, Magnification(closeUp, layout));
    DrawCaption(file, panel, caption);
    BeginPanel(file, panel);
    DrawTaskInView(file, task, layout.inside, closeUp.view, false, nullptr, 0);
    EndPanel(file, panel);
    DrawScaleBar(file, closeUp.view, panel.left, panel.top + panel.size + kScaleBarBelow);
  }
}

// Moves the origin to (516, 88 + 20 * row), so that a swatch is drawn around y = 0 whatever its
// row. Row 7 lands at 228, clear of the first close-up's caption at 252. Swatch and text are both
// written unescaped.
void DrawLegendRow(TextFile& file, int row, std::string_view swatch, std::string_view text) {
  const int y = 88 + 20 * row;
  WriteMarkup(file, "<g");
  WriteMarkup(file, " transform=\"translate(516 ");
  WriteMarkup(file, View(IntegerText(y)));
  WriteMarkup(file, ")\">");
  WriteMarkup(file, swatch);
  WriteMarkup(file, "<text x=\"24\" y=\"4\" fill=\"#212121\">");
  WriteMarkup(file, text);
  WriteMarkup(file, "</text></g>\n");
}

// What the colours and shapes of the views stand for, beside the main panel.
void DrawLegend(TextFile& file, bool negativeRadius, bool closeUps) {
  WriteMarkup(file, "<g class=\"legend\">\n");
  DrawLegendRow(file, 0,
                "<rect x=\"0\" y=\"-6\" width=\"16\" height=\"12\" fill=\"#e3f2fd\" "
                "stroke=\"#1565c0\"/>",
                negativeRadius ? "dashed: a radius below 0" : "the circle (a closed disc)");
  DrawLegendRow(file, 1,
                "<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"#424242\" "
                "stroke-width=\"1.5\"/>",
                "the segment");
  DrawLegendRow(file, 2,
                "<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"#d81b60\" "
                "stroke-width=\"4\"/>",
                "the part inside the circle");
  DrawLegendRow(file, 3, "<circle cx=\"8\" cy=\"0\" r=\"3.5\" fill=\"#212121\"/>",
                "P1, P2: the end points");
  DrawLegendRow(file, 4, "<circle cx=\"8\" cy=\"0\" r=\"3.5\" fill=\"#d81b60\"/>",
                "Q1, Q2: the crossings");
  DrawLegendRow(file, 5, "<circle cx=\"8\" cy=\"0\" r=\"2.5\" fill=\"#1565c0\"/>", "C: the centre");
  DrawLegendRow(file, 6, "<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"#9e9e9e\"/>",
                "an axis through 0");
  // This row comes last so that leaving it out opens no gap between the others.
  if (closeUps) {
    DrawLegendRow(file, 7,
                  "<circle cx=\"8\" cy=\"0\" r=\"6\" fill=\"none\" stroke=\"#6a1b9a\" "
                  "stroke-width=\"1.5\" stroke-dasharray=\"3 2\"/>",
                  "A, B: shown in a close-up");
  }
  WriteMarkup(file, "</g>\n");
}

// In place of a drawing, where reading stopped: the line and the column, and the text there; or
// for a task the statement does not allow, the number that breaks its bounds.
void DrawUnreadable(TextFile& file, const TaskValidation& validation) {
  // The box holds 96 characters a row.
  constexpr std::size_t kRowCharacters = 96;
  const int left = kUnreadableBox.left;
  const int top = kUnreadableBox.top;
  WriteMarkup(file, "<rect class=\"unreadable\"");
  WritePixelAttribute(file, "x", left);
  WritePixelAttribute(file, "y", top);
  WritePixelAttribute(file, "width", kUnreadableBox.width);
  WritePixelAttribute(file, "height", UnreadableHeight(validation));
  WriteMarkup(file, " fill=\"#fafafa\" stroke=\"#757575\"/>\n");
  // This has to be asked first: such a task has no stopping place to report, and the return skips
  // the lines about one.
  if (BreaksBounds(validation)) {
    ShortText notAllowed = MakeShortText(kNotAllowed);
    AppendText(notAllowed, ": nothing to draw");
    WriteTextElement(file, "unreadable", left + 14, top + 26, "#b71c1c", View(notAllowed));
    ShortText broken;
    AppendBrokenBound(broken, validation);
    WriteTextElement(file, "stop", left + 14, top + 52, "#212121", View(broken));
    return;
  }
  WriteTextElement(file, "unreadable", left + 14, top + 26, "#b71c1c",
                   "the task file cannot be read: nothing to draw");
  const StrictReading& strict = validation.strict;
  ShortText where = MakeShortText("reading stopped ");
  if (StopIsKnown(validation)) {
    AppendText(where, "at line ");
    AppendInteger(where, strict.line);
    AppendText(where, ", column ");
    AppendInteger(where, strict.column);
    AppendText(where, ", where the file holds:");
  } else {
    AppendText(where, "at number ");
    // The number that failed is the one after those read: with 3 read, the line says number 4 of
    // 7.
    AppendInteger(where, validation.numbersRead + 1);
    AppendText(where, " of 7");
  }
  WriteTextElement(file, "stop", left + 14, top + 52, "#212121", View(where));
  if (StopIsKnown(validation)) {
    std::string_view found = View(strict.found);
    if (found.empty()) found = "(the end of the file)";
    // Four characters of the row are kept back for the dots: a text of more than 92 characters is
    // cut to 92 and gets three dots, 95 at most. The test that follows has to look at found,
    // because shown is already cut.
    ShortText shown = MakeShortText(found.substr(0, kRowCharacters - 4));
    if (found.size() > kRowCharacters - 4) AppendText(shown, "...");
    WriteMarkup(file, "<rect");
    WritePixelAttribute(file, "x", left + 10);
    WritePixelAttribute(file, "y", top + 66);
    WritePixelAttribute(file, "width", kUnreadableBox.width - 20);
    WriteMarkup(file, " height=\"26\" fill=\"#ffebee\" stroke=\"#b71c1c\"/>\n");
    WriteTextElement(file, "stop-text", left + 18, top + 84, "#b71c1c", View(shown));
  }
}

}  // namespace

void DrawTask(TextFile& file, const TaskValidation& validation, std::string_view findingLine) {
  const FindingLook look = LookOf(validation.finding);
  const TaskInput& task = validation.task;
  const bool malformed = IsMalformed(validation.finding);
  // Value-initialised, so that for a malformed task ComposeFacts and FactsTop still receive a
  // layout with no close-ups.
  PictureLayout layout{};
  if (!malformed) layout = LayOutTask(task, kWholePanel, kCloseUpPanels);
  TextLines text;
  ComposeFacts(text, validation, findingLine, layout);

  const ExtendedReal factsTop = FactsTop(layout, validation, malformed);
  // This call gets no file and only its result is used, as a number of rows. The call after the
  // drawing must get the same text and top, or the rows drawn would not match the height already
  // written.
  const ExtendedReal height = factsTop + kRowHeight * DrawFacts(nullptr, text, factsTop);
  WriteMarkup(file,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\"");
  WritePixelAttribute(file, "width", kWidth);
  WritePixelAttribute(file, "height", height);
  WriteMarkup(file, " viewBox=\"0 0 ");
  WritePixels(file, kWidth);
  WriteMarkup(file, " ");
  WritePixels(file, height);
  WriteMarkup(file, "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"12\">\n<title>");
  WriteMarkup(file, look.word);
  WriteMarkup(file, ": ");
  WriteXmlEscaped(file, findingLine, XmlCharacters::kAscii);
  WriteMarkup(file, "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
  // KindOfTest is evaluated only when the task has been laid out; an empty kind makes DrawBanner
  // leave that text out.
  DrawBanner(file, look, malformed ? "" : KindWord(KindOfTest(task, layout.inside)));
  if (malformed) {
    DrawUnreadable(file, validation);
  } else {
    const bool closeUps = layout.closeUpCount > 0;
    DrawLegend(file, task.Radius < 0, closeUps);
    DrawViews(file, task, layout);
  }
  DrawFacts(&file, text, factsTop);
  // Drawn last, so that it lies over everything else. A stroke of 4 is centred on its path: from x
  // = 2 with a width of 746 it covers 0 to 4 and 746 to 750, ending exactly at the picture's
  // edges.
  if (validation.finding != TaskFinding::Valid) {
    WriteMarkup(file, "<rect class=\"mark-border\" x=\"2\" y=\"2\"");
    WritePixelAttribute(file, "width", kWidth - 4);
    WritePixelAttribute(file, "height", height - 4);
    WriteMarkup(file, " fill=\"none\" stroke=\"");
    WriteMarkup(file, look.colour);
    WriteMarkup(file, "\" stroke-width=\"4\"/>\n");
  }
  WriteMarkup(file, "</svg>\n");
}
