#pragma once
// Reading an SVG picture back in the tests: well-formedness and XPath counts through xmllint, and
// the texts and pixel numbers it holds.

#include <string>
#include <vector>

#include "support/required_tool.h"

// Ends the test unless xmllint is there: every test that reads a picture back through WellFormed
// or Count starts with it.
#define REQUIRE_XMLLINT() REQUIRE_TOOL("xmllint", "libxml2-utils")

std::string ReadFile(const std::string& path);

// What xmllint (the first on the PATH) prints for the command's arguments, and its exit status.
struct XmllintResult {
  std::string output;
  int status;
};
XmllintResult Xmllint(const std::string& arguments);

// Whether the file is well-formed XML; xmllint's complaint when not.
bool WellFormed(const std::string& path, std::string& complaint);

// The number of nodes of the selection, an XPath expression over the file.
int Count(const std::string& path, const std::string& selection);

// Every number of a coordinate or size attribute, and of the polygons' corner lists.
std::vector<double> PixelNumbers(const std::string& svg);

// The character data of every element of the named kinds ("text|title"), its entities replaced.
std::vector<std::string> TextsOf(const std::string& svg, const std::string& kinds);

// The character data of every text element of the class, as written (entities and all).
std::vector<std::string> TextsOfClass(const std::string& svg, const std::string& role);

// Whether one of the picture's text or title elements holds the text.
bool HoldsText(const std::string& svg, const std::string& text);
