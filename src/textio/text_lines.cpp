/*
 * Composes lines in ShortTexts and sends them through a TextFile's buffer; a failed write shows
 * only in IoStatus.
 */
#include "textio/text_lines.h"

#include "platform/os_files.h"
#include "textio/real_formatting.h"
#include "textio/text_writing.h"

void AppendText(ShortText& text, std::string_view more) {
  for (const char byte : more) AppendByte(text, byte);
}

void AppendReal(ShortText& text, ExtendedReal value) {
  ShortText number;
  // With -1 no decimals are asked for, which gives the scientific form.
  FormatReal(DefaultWidth, -1, value, DoubleKind, number, ShortText::kCapacity);
  AppendText(text, View(number));
}

void AppendInteger(ShortText& text, std::int32_t value) {
  AppendText(text, View(IntegerText(value)));
}

ShortText ReasonText(std::string_view what, std::uint32_t errorNumber) {
  ShortText text;
  AppendText(text, what);
  AppendText(text, ": run-time error ");
  AppendInteger(text, static_cast<std::int32_t>(errorNumber));
  return text;
}

std::string_view LineEndText(LineEnd end) {
  return end == LineEnd::kTextMode ? TextModeLineEnd() : "\n";
}

void WriteProtocolLine(TextFile& file, std::string_view text, LineEnd end) {
  WriteText(0, file, MakeShortText(text));
  // Written apart from the text, so a text cut at 255 bytes still gets its line end.
  WriteText(0, file, MakeShortText(LineEndText(end)));
  if (IoStatus == 0) WriteOutBuffer(file);
}

void WriteLineQuietly(TextFile& file, std::string_view text, LineEnd end) {
  WriteProtocolLine(file, text, end);
  // This also clears an error pending before the call, which kept the line from being written.
  IoStatus = 0;
}
