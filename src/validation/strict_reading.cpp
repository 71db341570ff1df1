#include "validation/strict_reading.h"

namespace {
constexpr char kLineFeed = 0x0A;
constexpr char kCarriageReturn = 0x0D;
constexpr char kTab = 0x09;
constexpr char kSpace = 0x20;

// The reading position: the file, and the line and column of the next byte.
struct Cursor {
  TextFile& file;
  std::int32_t line;
  std::int32_t column;
};

// The next byte, or −1 at the end of the file or after a read error.
int Peek(Cursor& cursor) {
  TextFile& file = cursor.file;
  if (IoStatus != 0) return -1;
  if (file.bufferPos >= file.bufferEnd) file.transferSlot(file);
  if (IoStatus != 0 || file.bufferPos >= file.bufferEnd) return -1;
  return file.buffer[file.bufferPos];
}

void Take(Cursor& cursor) {
  ++cursor.file.bufferPos;
  ++cursor.column;
}

bool IsDigit(int byte) {
  return byte >= '0' && byte <= '9';
}

// Reading stops here: the place, the wanted, and the bytes found, without consuming any of them
// for the caller (the file is not read further).
void StopAt(Cursor& cursor, StrictReading& reading, std::string_view expected) {
  reading.line = cursor.line;
  reading.column = cursor.column;
  reading.expected = expected;
  reading.found = {};
  int byte = Peek(cursor);
  reading.atEndOfFile = byte < 0;
  while (byte >= 0 && reading.found.length < StrictReading::kFoundLength) {
    AppendByte(reading.found, static_cast<char>(byte));
    ++cursor.file.bufferPos;
    if (byte == kLineFeed) break;
    byte = Peek(cursor);
    if (byte == kLineFeed) break;
  }
}

constexpr std::string_view kTooLong = "the end of a number of at most 255 characters";

// One number as it is scanned: its literal, and whether reading stopped inside it.
struct Scan {
  Cursor& cursor;
  StrictReading& reading;
  ShortText& text;
  bool stopped = false;

  int Next() { return Peek(cursor); }

  // Takes the next byte into the literal; a literal that is full stops the reading.
  void Accept() {
    if (!AppendByte(text, static_cast<char>(Next()))) {
      Stop(kTooLong);
      return;
    }
    Take(cursor);
  }

  void Stop(std::string_view expected) {
    if (!stopped) StopAt(cursor, reading, expected);
    stopped = true;
  }

  // Takes the digits of a run, and stops the reading with expected when there is none.
  void Digits(std::string_view expected) {
    if (!IsDigit(Next())) {
      Stop(expected);
      return;
    }
    while (!stopped && IsDigit(Next())) Accept();
  }
};

// One number, ended by the byte that must follow it (a space or a LF), which is taken too.
// Returns false when reading stopped.
bool ReadLiteral(Cursor& cursor, StrictReading& reading, char separator) {
  NumberLiteral& literal = reading.numbers[reading.numbersRead];
  literal = {cursor.line, cursor.column, {}};
  Scan scan = {cursor, reading, literal.text};
  // The sign, and the integer part: 0, or digits that do not begin with 0.
  if (scan.Next() == '-') {
    scan.Accept();
    if (!IsDigit(scan.Next())) scan.Stop("a digit");
  } else if (!IsDigit(scan.Next())) {
    scan.Stop("a number");
  }
  if (!scan.stopped && scan.Next() == '0') {
    scan.Accept();
    if (IsDigit(scan.Next()))
      scan.Stop("a point, an exponent or the end of the number after a leading 0");
  } else if (!scan.stopped) {
    scan.Digits("a digit");
  }
  // The fraction: a point and at least one digit.
  if (!scan.stopped && scan.Next() == '.') {
    scan.Accept();
    if (!scan.stopped) scan.Digits("a digit after the point");
  }
  // The exponent: a letter e or E, a sign if any, and at least one digit.
  if (!scan.stopped && (scan.Next() == 'e' || scan.Next() == 'E')) {
    scan.Accept();
    if (!scan.stopped && (scan.Next() == '+' || scan.Next() == '-')) scan.Accept();
    if (!scan.stopped) scan.Digits("a digit of the exponent");
  }
  if (!scan.stopped && scan.Next() != separator) {
    scan.Stop(separator == kSpace ? "a space" : "a line end (LF)");
  }
  if (scan.stopped) return false;
  ++reading.numbersRead;
  Take(cursor);
  if (separator == kLineFeed) {
    ++cursor.line;
    cursor.column = 1;
  }
  return true;
}
}  // namespace

void ReadTaskStrictly(TextFile& file, StrictReading& reading) {
  reading = {};
  Cursor cursor = {file, 1, 1};
  // The numbers of each line: two, two and three, the last of each followed by the line end.
  constexpr std::int32_t kLineEnds = 0b1001010;  // after the second, the fourth and the seventh
  bool read = true;
  for (std::int32_t i = 0; read && i < StrictReading::kNumbers; ++i) {
    read = ReadLiteral(cursor, reading, (kLineEnds >> i) & 1 ? kLineFeed : kSpace);
  }
  if (read && Peek(cursor) >= 0) {
    StopAt(cursor, reading, "the end of the file");
    read = false;
  }
  reading.wellFormed = read && IoStatus == 0;
  reading.errorNumber = IoStatus;
  IoStatus = 0;
}

ShortText DescribeFound(const StrictReading& reading) {
  if (reading.atEndOfFile) return MakeShortText("the end of the file");
  switch (reading.found.bytes[0]) {
    case kLineFeed:
      return MakeShortText("a line end (LF)");
    case kCarriageReturn:
      return MakeShortText("a CR");
    case kTab:
      return MakeShortText("a tab");
    case kSpace:
      return MakeShortText("a space");
    default:
      break;
  }
  ShortText text = MakeShortText("\"");
  for (std::int32_t i = 0; i < reading.found.length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(reading.found.bytes[i]);
    if (byte == kSpace || byte == kTab || byte == kCarriageReturn || byte == kLineFeed) break;
    AppendByte(text, byte > kSpace && byte < 0x7F ? static_cast<char>(byte) : '?');
  }
  AppendByte(text, '"');
  return text;
}
