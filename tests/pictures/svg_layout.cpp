/*
 * Scans the SVG source with regular expressions and turns it into boxes in the picture's pixels.
 * PlacedTexts and FilledShapes each hand a visitor to Walk, which keeps a stack of offsets and
 * font sizes and numbers the opening tags. Both lists count the same tags, so an order from one
 * can be compared with an order from the other. ContrastRatio and Blend work on #rrggbb colours
 * alone and need no walk.
 */
#include "pictures/svg_layout.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace {
// DejaVu Sans Mono: every character advances 0.602 of the font size; capitals and digits reach
// 0.73 above the baseline, descenders 0.24 below it.
constexpr double kAdvance = 0.602;
constexpr double kAscent = 0.73;
constexpr double kDescent = 0.24;

struct Frame {
  double dx;
  double dy;
  double fontSize;
};

// The name must follow white space or the start, so that asking for "x" does not find "cx". A
// missing attribute and an empty one both give "".
std::string Attribute(const std::string& attributes, const std::string& name) {
  const std::regex pattern("(?:^|\\s)" + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(attributes, match, pattern) ? match[1].str() : "";
}

double Number(const std::string& attributes, const std::string& name, double otherwise = 0) {
  const std::string value = Attribute(attributes, name);
  return value.empty() ? otherwise : std::stod(value);
}

std::string Unescaped(std::string text) {
  // The ampersand comes last: "&amp;lt;" must end as "&lt;", not as "<".
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, byte] : entities) {
    text = std::regex_replace(text, std::regex(entity), byte);
  }
  return text;
}

// Walks the picture's elements in order, keeping the offsets and font size in force.
template <typename Visit>
void Walk(const std::string& svg, Visit visit) {
  // The groups are the closing slash, the name, the attributes, the slash of a self-closed tag and
  // the character data up to the next tag. Quoted values are taken whole, so a > inside one does
  // not end the tag.
  static const std::regex tag(R"re(<(/?)([a-zA-Z]+)((?:[^>"]|"[^"]*")*?)(/?)>([^<]*))re");
  // The bottom frame is never popped, so frames.back() stays valid even after a surplus closing
  // tag.
  std::vector<Frame> frames = {{0, 0, 16}};
  int order = 0;
  for (std::sregex_iterator t(svg.begin(), svg.end(), tag), end; t != end; ++t) {
    const bool closing = !(*t)[1].str().empty();
    const std::string name = (*t)[2];
    const std::string attributes = (*t)[3];
    const bool empty = !(*t)[4].str().empty();
    const bool container = name == "svg" || name == "g";
    if (closing) {
      if (container && frames.size() > 1) frames.pop_back();
      continue;
    }
    // A copy: what an element changes reaches others only if the frame is pushed below.
    Frame frame = frames.back();
    frame.fontSize = Number(attributes, "font-size", frame.fontSize);
    if (name == "svg") {
      frame.dx += Number(attributes, "x");
      frame.dy += Number(attributes, "y");
    }
    std::smatch translate;
    const std::string transform = Attribute(attributes, "transform");
    if (std::regex_search(transform, translate,
                          std::regex(R"(translate\(([-0-9.]+)[ ,]+([-0-9.]+)\))"))) {
      // Offsets add up: a group translated by 20 inside an svg at x 100 puts its children's origin
      // at 120.
      frame.dx += std::stod(translate[1]);
      frame.dy += std::stod(translate[2]);
    }
    visit(name, attributes, frame, Unescaped((*t)[5]), order++);
    // A self-closed container has no closing tag to pop its frame, so it must not push one.
    if (container && !empty) frames.push_back(frame);
  }
}
}  // namespace

// The comparisons are strict: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<PlacedText> PlacedTexts(const std::string& svg) {
  std::vector<PlacedText> texts;
  Walk(svg, [&](const std::string& name, const std::string& attributes, const Frame& frame,
                const std::string& content, int order) {
    if (name != "text") return;
    const double size = frame.fontSize;
    // Ten characters at size 10 are 60.2 pixels wide; anchored "middle" at x 100 they start at
    // 69.9.
    const double width = kAdvance * size * static_cast<double>(content.size());
    double left = frame.dx + Number(attributes, "x");
    const std::string anchor = Attribute(attributes, "text-anchor");
    if (anchor == "middle") left -= width / 2;
    if (anchor == "end") left -= width;
    const double baseline = frame.dy + Number(attributes, "y");
    texts.push_back({content,
                     Attribute(attributes, "fill"),
                     {left, baseline - kAscent * size, left + width, baseline + kDescent * size},
                     order});
  });
  return texts;
}

std::vector<FilledShape> FilledShapes(const std::string& svg) {
  std::vector<FilledShape> shapes;
  Walk(svg, [&](const std::string& name, const std::string& attributes, const Frame& frame,
                const std::string&, int order) {
    const std::string fill = Attribute(attributes, "fill");
    // Only a hexadecimal fill on the element itself counts; one inherited from a group is not
    // looked up.
    if (fill.empty() || fill[0] != '#') return;
    const double opacity = Number(attributes, "fill-opacity", 1);
    Box box{};
    if (name == "rect") {
      const double x = frame.dx + Number(attributes, "x");
      const double y = frame.dy + Number(attributes, "y");
      const std::string width = Attribute(attributes, "width");
      if (width.empty() || width.back() == '%') return;  // the whole picture's background
      box = {x, y, x + std::stod(width), y + Number(attributes, "height")};
    } else if (name == "circle") {
      const double x = frame.dx + Number(attributes, "cx");
      const double y = frame.dy + Number(attributes, "cy");
      const double r = Number(attributes, "r");
      box = {x - r, y - r, x + r, y + r};
    } else if (name == "polygon") {
      // Starts inside out, so that the first corner sets all four sides.
      box = {1e300, 1e300, -1e300, -1e300};
      const std::string points = Attribute(attributes, "points");
      static const std::regex pair(R"(([-0-9.]+),([-0-9.]+))");
      for (std::sregex_iterator p(points.begin(), points.end(), pair), end; p != end; ++p) {
        const double x = frame.dx + std::stod((*p)[1]);
        const double y = frame.dy + std::stod((*p)[2]);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    } else {
      return;
    }
    shapes.push_back({name, fill, opacity, box, order});
  });
  return shapes;
}

namespace {
// Index 0, 1 or 2 picks the digit pair at position 1, 3 or 5: index 1 of "#ff8000" is 0x80, giving
// 128 / 255.
double Channel(const std::string& colour, int index) {
  return std::stoi(colour.substr(1 + 2 * index, 2), nullptr, 16) / 255.0;
}

double Luminance(const std::string& colour) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = Channel(colour, i);
    // Each channel is made linear before weighting; the weights sum to 1, so black gives 0 and
    // white 1.
    sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}
}  // namespace

double ContrastRatio(const std::string& first, const std::string& second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  // Larger over smaller makes the order of the arguments irrelevant; black and white give 1.05 /
  // 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Mixes channel by channel and rounds to nearest: black at opacity 0.25 over white gives 191.25,
// so "#bfbfbf". The opacity must lie from 0 to 1 to keep each channel within two digits.
std::string Blend(const std::string& top, double opacity, const std::string& under) {
  char colour[8];
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    channels[i] = static_cast<int>(
        std::lround(255 * (opacity * Channel(top, i) + (1 - opacity) * Channel(under, i))));
  }
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
  return colour;
}
