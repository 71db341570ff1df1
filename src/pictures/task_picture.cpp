#include "pictures/task_picture.h"

#include "pictures/picture_facts.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_shapes.h"
#include "pictures/svg_text.h"
#include "textio/short_text.h"
#include "textio/text_writing.h"

namespace {
constexpr int kWidth = 740;
constexpr int kBannerHeight = 44;

const Panel kWholePanel = {10, 70, 440};
const Panel kCloseUpPanels[2] = {{470, 186, 210}, {470, 426, 210}};

// The first line of text stands below the lowest panel.
ExtendedReal FactsTop(const PictureLayout& layout) {
  const Panel& lowest = layout.closeUpCount == 2 ? kCloseUpPanels[1] : kWholePanel;
  return lowest.top + lowest.size + 26;
}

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

void DrawBanner(TextFile& file, const StandingLook& look) {
  WriteMarkup(file, "<g class=\"mark ");
  WriteMarkup(file, look.mark);
  WriteMarkup(file, "\">\n<rect x=\"0\" y=\"0\"");
  WritePixelAttribute(file, "width", kWidth);
  WritePixelAttribute(file, "height", kBannerHeight);
  WriteMarkup(file, " fill=\"");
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
    DrawCloseUpMarker(file, layout.whole,
                      SubjectPlace(layout.closeUps[i].subject, task, layout, layout.whole.base), i);
  }
  EndPanel(file);
  for (int i = 0; i < layout.closeUpCount; ++i) {
    const CloseUp& closeUp = layout.closeUps[i];
    const char letter = CloseUpLetter(i);
    ShortText caption = MakeShortText(std::string_view(&letter, 1));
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

}  // namespace

void DrawTask(TextFile& file, const TaskFindings& findings) {
  const TaskStanding standing = findings.standing;
  const StandingLook look = LookOf(standing);

  PictureLayout layout{};
  if (standing != TaskStanding::Malformed) {
    layout = LayOutTask(findings.task, kWholePanel, kCloseUpPanels);
  }
  TextLines text;
  ComposeFacts(text, findings, layout);

  const ExtendedReal factsTop = FactsTop(layout);
  const ExtendedReal height = factsTop + kRowHeight * DrawFacts(nullptr, text, factsTop);
  WriteMarkup(file,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\"");
  WritePixelAttribute(file, "width", kWidth);
  WritePixelAttribute(file, "height", height);
  WriteMarkup(file, " viewBox=\"0 0 ");
  WriteReal(DoubleKind, 2, 0, file, kWidth);
  WriteMarkup(file, " ");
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
  DrawFacts(&file, text, factsTop);
  if (standing != TaskStanding::Valid) {
    WriteMarkup(file, "<rect class=\"mark-border\" x=\"2\" y=\"2\"");
    WritePixelAttribute(file, "width", kWidth - 4);
    WritePixelAttribute(file, "height", height - 4);
    WriteMarkup(file, " fill=\"none\" stroke=\"");
    WriteMarkup(file, look.colour);
    WriteMarkup(file, "\" stroke-width=\"4\"/>\n");
  }
  WriteMarkup(file, "</svg>\n");
}
