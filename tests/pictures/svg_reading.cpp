/*
 * Questions about XML structure go to xmllint, run through the shell on a file's path by
 * WellFormed and Count. Texts and numbers are instead picked out of the SVG source, such as
 * ReadFile returns, by pattern matching.
 */
#include "pictures/svg_reading.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

XmllintResult Xmllint(const std::string& arguments) {
  // Joins the error stream to the output, since complaints arrive there.
  const std::string command = "xmllint " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  return {output, pclose(pipe)};
}

bool WellFormed(const std::string& path, std::string& complaint) {
  const XmllintResult result = Xmllint("--noout --nonet " + path);
  complaint = result.output;
  return result.status == 0;
}

// The selection stands in double quotes on the command line, so its own string literals take
// single quotes. Output that does not start with a number makes std::stoi throw.
int Count(const std::string& path, const std::string& selection) {
  return std::stoi(Xmllint("--nonet --xpath \"count(" + selection + ")\" " + path).output);
}

std::vector<double> PixelNumbers(const std::string& svg) {
  static const std::regex attribute(
      R"re( (?:x|y|cx|cy|x1|y1|x2|y2|r|width|height|points)="([^"]*)")re");
  // Commas and spaces end a number, so a points list "1,2 3,4" yields four.
  static const std::regex number(R"([-+0-9.eE]+)");
  std::vector<double> numbers;
  for (std::sregex_iterator a(svg.begin(), svg.end(), attribute), end; a != end; ++a) {
    const std::string value = (*a)[1];
    for (std::sregex_iterator n(value.begin(), value.end(), number); n != end; ++n) {
      numbers.push_back(std::stod(n->str()));
    }
  }
  return numbers;
}

std::vector<std::string> TextsOf(const std::string& svg, const std::string& kinds) {
  // An element with child elements does not match, as its content must run to its own closing tag
  // without any <.
  const std::regex element("<(" + kinds + ")[^>]*>([^<]*)</(" + kinds + ")>");
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  std::vector<std::string> texts;
  for (std::sregex_iterator e(svg.begin(), svg.end(), element), end; e != end; ++e) {
    std::string text = (*e)[2];
    for (const auto& [entity, byte] : entities) {
      text = std::regex_replace(text, std::regex(entity), byte);
    }
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> TextsOfClass(const std::string& svg, const std::string& role) {
  std::vector<std::string> texts;
  // The class must be the tag's first attribute and its whole value.
  const std::string start = "<text class=\"" + role + "\"";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t open = svg.find('>', at) + 1;
    texts.push_back(svg.substr(open, svg.find('<', open) - open));
  }
  return texts;
}

// The text must lie within one element and be given unescaped, because TextsOf has already
// replaced the entities.
bool HoldsText(const std::string& svg, const std::string& text) {
  for (const std::string& element : TextsOf(svg, "text|title")) {
    if (element.find(text) != std::string::npos) return true;
  }
  return false;
}
