// Text inside XML: entities for the bytes that would end or open markup; in a result file of a
// single-byte code page a dot for each control byte and everything else as it is, in a picture's
// UTF-8 a question mark for every byte outside printable ASCII.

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

std::string Escaped(const std::string& text, XmlCharacters characters) {
  std::string pattern = (std::filesystem::temp_directory_path() / "xml-text-XXXXXX").string();
  const int descriptor = mkstemp(pattern.data());
  EXPECT_GE(descriptor, 0);
  close(descriptor);
  TextFile file;
  AssignText(file, pattern);
  OpenWithMode(file, ModeOutput);
  WriteXmlEscaped(file, text, characters);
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
  XmlCharacters characters;
  const char* escaped;
};

constexpr XmlCharacters kSingleByte = XmlCharacters::kSingleByte;
constexpr XmlCharacters kAscii = XmlCharacters::kAscii;

const Case cases[] = {
    {"Vale vastus  1.5E+000", kSingleByte, "Vale vastus  1.5E+000"},
    {"a & b", kSingleByte, "a &amp; b"},
    {"<result>", kSingleByte, "&lt;result&gt;"},
    {"say \"so\"", kSingleByte, "say &quot;so&quot;"},
    {"it's", kSingleByte, "it's"},
    {"tab\there\r\n", kSingleByte, "tab.here.."},
    {"\x01\x1f\x20\x7f\xc4", kSingleByte, ".. \x7f\xc4"},
    {"a & <b> \"c\" it's ~", kAscii, "a &amp; &lt;b&gt; &quot;c&quot; it's ~"},
    {"tab\there\r\n", kAscii, "tab?here??"},
    {"\x01\x1f\x20\x7f\xc4\x80", kAscii, "?? ???"},
};

TEST(WriteXmlEscaped, EntitiesAndTheBytesThatTheCharactersLeaveOut) {
  for (const Case& c : cases) EXPECT_EQ(Escaped(c.text, c.characters), c.escaped) << c.text;
}

}  // namespace
