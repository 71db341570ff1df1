#pragma once
// Where an SVG picture puts its texts and its filled shapes, in the picture's own pixels: the
// offsets of nested viewports and of translated groups applied, and each text's box measured
// from its font size and its characters in the monospaced font the pictures use.

#include <string>
#include <vector>

struct Box {
  double left;
  double top;
  double right;
  double bottom;
};

bool Overlap(const Box& a, const Box& b);

struct PlacedText {
  std::string text;
  std::string colour;  // its fill, #rrggbb
  Box box;
  int order;  // its place among the picture's elements
};

struct FilledShape {
  std::string kind;  // rect, circle or polygon
  std::string colour;
  double opacity;
  Box box;  // the shape's bounding box
  int order;
};

std::vector<PlacedText> PlacedTexts(const std::string& svg);
std::vector<FilledShape> FilledShapes(const std::string& svg);

// The contrast ratio of two colours, #rrggbb, from their relative luminances (1 to 21).
double ContrastRatio(const std::string& first, const std::string& second);

// The colour seen where a colour of the given opacity lies over another.
std::string Blend(const std::string& top, double opacity, const std::string& under);
