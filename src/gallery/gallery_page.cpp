/*
 * Streams the gallery's HTML page into a text file, section after section, and leaves failures to
 * the caller's check of IoStatus. A test goes by its place in the array plus one: table rows and
 * small pictures link to #tN, the full picture carries that id, and its way back leads to #gN, the
 * small picture. The group of a test's finding gives both the wording shown and the CSS class. The
 * tests must arrive validated, with those of one folder side by side, since the grid starts a
 * section wherever the folder's name changes.
 */
#include "gallery/gallery_page.h"

#include "gallery/gallery_thumbnail.h"
#include "pictures/svg_text.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "textio/xml_text.h"
#include "validation/task_validation.h"

namespace {
constexpr int kKindCount = 6;

// The page counts and marks the findings in five groups, the malformed ones together.
struct FindingGroup {
  std::string_view word;
  std::string_view role;  // the class of its rows and small pictures
};
constexpr int kGroupCount = 5;
// GroupOf returns places in this list, so the order of the two must change together. A role has
// hyphens where the word has spaces, because it serves as a single CSS class and as part of an id.
constexpr FindingGroup kGroups[kGroupCount] = {
    {"valid", "valid"},
    {"ill-conditioned", "ill-conditioned"},
    {"negative radius", "negative-radius"},
    {"checker fails", "checker-fails"},
    {"malformed", "malformed"},
};
// The order here is the order of the rows in the count of kinds. A kind left out of the list would
// be tallied in no row.
constexpr TestKind kKinds[kKindCount] = {TestKind::Misses,       TestKind::Touches,
                                         TestKind::OneEndInside, TestKind::BothInside,
                                         TestKind::Chord,        TestKind::Point};

// Findings without a case of their own fall into the malformed group, so a new kind of finding
// needs a case here to be counted apart. The result must agree with Malformed, or a row marked as
// malformed would still show a kind and lengths.
int GroupOf(const GalleryTest& test) {
  switch (test.validation.finding) {
    case TaskFinding::Valid:
      return 0;
    case TaskFinding::Misjudged:
      return 1;
    case TaskFinding::NegativeRadius:
      return 2;
    case TaskFinding::ComputationFailed:
      return 3;
    default:
      return 4;
  }
}

bool Malformed(const GalleryTest& test) {
  return IsMalformed(test.validation.finding);
}

void WriteNumber(TextFile& file, std::int32_t value) {
  WriteMarkup(file, View(IntegerText(value)));
}

// The texts go out as markup without escaping, so they must hold no character special to HTML; the
// callers pass fixed words and ids built from them.
void WriteCountRow(TextFile& file, std::string_view id, std::string_view role,
                   std::string_view word, std::int32_t count) {
  WriteMarkup(file, "<tr class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"><td>");
  WriteMarkup(file, word);
  WriteMarkup(file, "</td><td class=\"count\" id=\"");
  WriteMarkup(file, id);
  WriteMarkup(file, "\">");
  WriteNumber(file, count);
  WriteMarkup(file, "</td></tr>\n");
}

// One pass fills both tables, and each adds up to the number of tests. With 10 tests of which 2
// are malformed, the five groups sum to 10, and the six kinds sum to 8 beside 2 not read.
void WriteCounts(TextFile& file, const GalleryTests& tests) {
  std::int32_t groups[kGroupCount] = {};
  std::int32_t kinds[kKindCount] = {};
  std::int32_t unread = 0;
  for (std::int32_t i = 0; i < tests.count; ++i) {
    const GalleryTest& test = tests.tests[i];
    ++groups[GroupOf(test)];
    if (Malformed(test)) {
      // A malformed test was never given a kind, so looking at the field would add it to whichever
      // kind the unset value happens to equal.
      ++unread;
      continue;
    }
    for (int k = 0; k < kKindCount; ++k) {
      if (kKinds[k] == test.kind) ++kinds[k];
    }
  }
  WriteMarkup(file, "<div class=\"counts\">\n<table>\n<tr><th>finding</th><th>tests</th></tr>\n");
  for (int g = 0; g < kGroupCount; ++g) {
    ShortText id = MakeShortText("count-");
    AppendText(id, kGroups[g].role);
    WriteCountRow(file, View(id), kGroups[g].role, kGroups[g].word, groups[g]);
  }
  WriteMarkup(file, "</table>\n<table>\n<tr><th>kind of test</th><th>tests</th></tr>\n");
  for (int k = 0; k < kKindCount; ++k) {
    ShortText id = MakeShortText("count-");
    // An id may not contain a space, so a kind's word of two parts is joined by a hyphen.
    for (const char byte : KindWord(kKinds[k])) AppendByte(id, byte == ' ' ? '-' : byte);
    WriteCountRow(file, View(id), "kind", KindWord(kKinds[k]), kinds[k]);
  }
  WriteCountRow(file, "count-not-read", "kind", "not read (malformed)", unread);
  WriteMarkup(file, "</table>\n</div>\n");
}

void WriteLength(TextFile& file, ExtendedReal length) {
  ShortText text;
  AppendReal(text, length);
  WriteMarkup(file, View(text));
}

void WriteTestRow(TextFile& file, const GalleryTests& tests, std::int32_t index) {
  const GalleryTest& test = tests.tests[index];
  const FindingGroup& group = kGroups[GroupOf(test)];
  WriteMarkup(file, "<tr class=\"");
  WriteMarkup(file, group.role);
  WriteMarkup(file, "\"><td><a href=\"#t");
  WriteNumber(file, index + 1);
  WriteMarkup(file, "\">");
  // The path comes from the file system and may hold characters such as & or <, which would break
  // the markup if written as they are.
  WriteXmlEscaped(file, View(test.path), XmlCharacters::kAscii);
  WriteMarkup(file, "</a></td><td>");
  WriteMarkup(file, group.word);
  WriteMarkup(file, "</td><td>");
  WriteMarkup(file, Malformed(test) ? "" : KindWord(test.kind));
  WriteMarkup(file, "</td><td class=\"length\">");
  // A failed computation has no length to show, so its error number takes the place of the
  // checker's length. The true length in the next column depends on Malformed alone.
  if (test.validation.finding == TaskFinding::ComputationFailed) {
    WriteMarkup(file, "run-time error ");
    WriteNumber(file, static_cast<std::int32_t>(test.validation.errorNumber));
  } else if (!Malformed(test)) {
    WriteLength(file, test.validation.checkerLength);
  }
  WriteMarkup(file, "</td><td class=\"length\">");
  if (!Malformed(test)) WriteLength(file, test.validation.trueLength);
  WriteMarkup(file, "</td></tr>\n");
}

void WriteTable(TextFile& file, const GalleryTests& tests) {
  WriteMarkup(file,
              "<table class=\"tests\">\n<tr><th>test</th><th>finding</th><th>kind</th>"
              "<th>checker's length</th><th>true length</th></tr>\n");
  // Two passes put the tests that are not valid first and keep the array's order within each half.
  // The row is still written with the array's index, so its link stays right although the rows are
  // rearranged.
  for (const bool valid : {false, true}) {
    for (std::int32_t i = 0; i < tests.count; ++i) {
      if (TestIsValid(tests.tests[i]) == valid) WriteTestRow(file, tests, i);
    }
  }
  WriteMarkup(file, "</table>\n");
}

// The id gN is where the full picture's link back lands, and the link to #tN is what opens that
// picture, so both numbers must come from the same index.
void WriteThumbnail(TextFile& file, const GalleryTests& tests, std::int32_t index) {
  const GalleryTest& test = tests.tests[index];
  WriteMarkup(file, "<a class=\"thumb ");
  WriteMarkup(file, kGroups[GroupOf(test)].role);
  WriteMarkup(file, "\" id=\"g");
  WriteNumber(file, index + 1);
  WriteMarkup(file, "\" href=\"#t");
  WriteNumber(file, index + 1);
  WriteMarkup(file, "\">");
  DrawThumbnail(file, test.validation.task, Malformed(test));
  WriteMarkup(file, "<span>");
  WriteXmlEscaped(file, NameOf(test), XmlCharacters::kAscii);
  WriteMarkup(file, "</span></a>\n");
}

// The small pictures of each folder under its name, the problem tests first.
void WriteGrid(TextFile& file, const GalleryTests& tests) {
  // Each round handles one run of neighbours and then jumps to its end. For folders A, A, B the
  // runs are 0 to 2 and 2 to 3. A test always matches its own folder, so end passes first and the
  // loop moves on.
  for (std::int32_t first = 0; first < tests.count;) {
    const std::int32_t folder = tests.tests[first].folder;
    // Names are compared, not folder indices, so neighbouring entries of the same name share one
    // heading.
    std::int32_t end = first;
    while (end < tests.count &&
           View(tests.folders[tests.tests[end].folder]) == View(tests.folders[folder])) {
      ++end;
    }
    WriteMarkup(file, "<h2>");
    WriteXmlEscaped(file, View(tests.folders[folder]), XmlCharacters::kAscii);
    WriteMarkup(file, "</h2>\n<div class=\"grid\">\n");
    for (const bool valid : {false, true}) {
      for (std::int32_t i = first; i < end; ++i) {
        if (TestIsValid(tests.tests[i]) == valid) WriteThumbnail(file, tests, i);
      }
    }
    WriteMarkup(file, "</div>\n");
    first = end;
  }
}

// Each full picture, shown over the page while its link is the page's target; its image is
// loaded only then.
void WriteFullPictures(TextFile& file, const GalleryTests& tests, std::string_view folder) {
  for (std::int32_t i = 0; i < tests.count; ++i) {
    // PictureName also names the files as they are written, which keeps the links and the files in
    // step. The folder here is relative to the page.
    const ShortText source = PictureName(folder, i + 1);
    WriteMarkup(file, "<div class=\"full\" id=\"t");
    WriteNumber(file, i + 1);
    WriteMarkup(file, "\"><div class=\"sheet\"><a class=\"close\" href=\"#g");
    WriteNumber(file, i + 1);
    WriteMarkup(file, "\">back to the page</a> <a href=\"");
    WriteXmlEscaped(file, View(source), XmlCharacters::kAscii);
    WriteMarkup(file, "\">the picture alone</a><img loading=\"lazy\" width=\"750\" src=\"");
    WriteXmlEscaped(file, View(source), XmlCharacters::kAscii);
    WriteMarkup(file, "\" alt=\"");
    WriteXmlEscaped(file, View(tests.tests[i].path), XmlCharacters::kAscii);
    WriteMarkup(file, "\"/></div></div>\n");
  }
}

// The class names must match the roles in kGroups. The green border of .thumb is the one for valid
// tests, and the rules after it override the colour for the other groups.
void WriteStyle(TextFile& file) {
  WriteMarkup(
      file,
      "<style>\n"
      "body { font-family: \"DejaVu Sans\", sans-serif; margin: 16px; background: #eeeeee;"
      " color: #212121; }\n"
      "h1 { font-size: 20px; margin: 0 0 12px; }\n"
      "h2 { font-size: 16px; font-family: \"DejaVu Sans Mono\", monospace; "
      "margin: 20px 0 8px; }\n"
      ".counts { display: flex; gap: 16px; align-items: flex-start; margin-bottom: 16px; }\n"
      "table { border-collapse: collapse; background: #ffffff; font-size: 13px; }\n"
      "th, td { border: 1px solid #bdbdbd; padding: 2px 8px; text-align: left; }\n"
      "td.count { text-align: right; }\n"
      ".tests td { font-family: \"DejaVu Sans Mono\", monospace; white-space: pre; }\n"
      "tr.ill-conditioned td, tr.negative-radius td { background: #fbe9e7; }\n"
      "tr.checker-fails td, tr.malformed td { background: #ffebee; }\n"
      "a { color: #0d47a1; }\n"
      ".grid { display: flex; flex-wrap: wrap; gap: 8px; }\n"
      ".thumb { display: block; width: 120px; padding: 3px; background: #ffffff; "
      "border: 3px solid #2e7d32; text-decoration: none; color: #212121; }\n"
      ".thumb.ill-conditioned, .thumb.negative-radius { border-color: #bf360c; }\n"
      ".thumb.checker-fails, .thumb.malformed { border-color: #b71c1c; }\n"
      ".thumb span { display: block; font-size: 12px; overflow: hidden; "
      "text-overflow: ellipsis; white-space: nowrap; }\n"
      ".definitions { position: absolute; }\n"
      ".full { display: none; position: fixed; top: 0; left: 0; right: 0; bottom: 0; "
      "overflow: auto; background: rgba(33, 33, 33, 0.7); }\n"
      ".full:target { display: block; }\n"
      ".sheet { width: 750px; margin: 16px auto; padding: 8px; background: #ffffff; "
      "font-size: 13px; }\n"
      ".sheet img { display: block; margin-top: 6px; }\n");
  // Writes further rules into the same style element, so it has to come before the closing tag.
  WriteThumbnailStyle(file);
  WriteMarkup(file, "</style>\n");
}
}  // namespace

// Any finding but Valid counts as not valid, malformed files and failed computations included. The
// order of the table and grid, the summary line and the program's exit status all rest on this.
bool TestIsValid(const GalleryTest& test) {
  return test.validation.finding == TaskFinding::Valid;
}

std::int32_t InvalidCount(const GalleryTests& tests) {
  std::int32_t invalid = 0;
  for (std::int32_t i = 0; i < tests.count; ++i) invalid += TestIsValid(tests.tests[i]) ? 0 : 1;
  return invalid;
}

ShortText CountsLine(const GalleryTests& tests) {
  ShortText line;
  AppendInteger(line, tests.count);
  AppendText(line, tests.count == 1 ? " test, " : " tests, ");
  AppendInteger(line, InvalidCount(tests));
  AppendText(line, " not valid");
  return line;
}

// Folder "a-pictures" and place 3 give "a-pictures/3.svg". The number is the place after sorting,
// so the array must not be reordered between writing the pictures and writing the page.
ShortText PictureName(std::string_view folder, std::int32_t place) {
  ShortText name = MakeShortText(folder);
  AppendText(name, "/");
  AppendInteger(name, place);
  AppendText(name, ".svg");
  return name;
}

void WriteGalleryPage(TextFile& file, const GalleryTests& tests, std::string_view picturesFolder) {
  // Serves as both title and heading. It holds just digits and fixed words, so it needs no
  // escaping.
  const ShortText heading = CountsLine(tests);
  WriteMarkup(file,
              "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
              "<title>Task files: ");
  WriteMarkup(file, View(heading));
  WriteMarkup(file, "</title>\n");
  WriteStyle(file);
  WriteMarkup(file, "</head>\n<body>\n<h1 id=\"summary\">");
  WriteMarkup(file, View(heading));
  WriteMarkup(file, "</h1>\n");
  WriteCounts(file, tests);
  WriteTable(file, tests);
  WriteThumbnailDefinitions(file);
  WriteGrid(file, tests);
  WriteFullPictures(file, tests, picturesFolder);
  WriteMarkup(file, "</body>\n</html>\n");
}
