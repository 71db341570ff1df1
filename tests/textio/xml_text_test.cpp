// The text of an XML result file: entities for the bytes that would end or open markup, a dot for
// each control byte, everything else as it is.

#include "textio/xml_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "textio/text_file.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string pattern = (std::filesystem::temp_directory_path() / "xml-text-XXXXXX").string();
  const int descriptor = mkstemp(pattern.data());
  EXPECT_GE(descriptor, 0);
  close(descriptor);
  TextFile file;
  AssignText(file, pattern);
  OpenWithMode(file, ModeOutput);
  WriteXmlEscaped(file, MakeShortText(text));
  CloseText(file);
  EXPECT_EQ(IoStatus, 0);
  std::ifstream written(pattern, std::ios::binary);
  std::stringstream contents;
  contents << written.rdbuf();
  std::filesystem::remove(pattern);
  return contents.str();
}

struct Case {
  const char* text;
  const char* escaped;
};

const Case cases[] = {
    {"Vale vastus  1.5E+000", "Vale vastus  1.5E+000"},
    {"a & b", "a &amp; b"},
    {"<result>", "&lt;result&gt;"},
    {"say \"so\"", "say &quot;so&quot;"},
    {"it's", "it's"},
    {"tab\there\r\n", "tab.here.."},
    {"\x01\x1f\x20\x7f\xc4", ".. \x7f\xc4"},
};

TEST(WriteXmlEscaped, EntitiesAndControlBytes) {
  for (const Case& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.text;
}

}  // namespace
