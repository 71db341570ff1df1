#include "process/failure_report.h"

#include "platform/frame_records.h"
#include "process/exit_sequence.h"
#include "process/run_errors.h"
#include "textio/text_file_handles.h"
#include "textio/text_writing.h"

BackTraceLineOperation BackTraceLineHook = BackTraceLine;
std::uint16_t DeviceFrameLimit = 8;

namespace {
// The walk stops after this many frames, whatever the file.
constexpr int kFrameLimit = 256;

// Code addresses are shown in eight digits: the program's code lies below 4 GiB.
std::uint32_t ShownAddress(std::uintptr_t address) {
  return static_cast<std::uint32_t>(address);
}
}  // namespace

void WriteFailureReport() {
  // The error number and the failure's address.
  WriteText(0, ReportOutput, MakeShortText("Runtime error "));
  WriteInteger(0, ReportOutput, ErrorNumber);
  WriteText(0, ReportOutput, MakeShortText(" at 0x"));
  WriteText(0, ReportOutput, HexText(ShownAddress(FailureAddress), 8));
  WriteLineEnd(ReportOutput);
  // The failure's address again, as the walk's first line.
  WriteText(0, ReportOutput, BackTraceLineHook(FailureAddress));
  WriteLineEnd(ReportOutput);
  // One line for each calling routine, up to the run.
  WriteBackTrace(ReportOutput, FailureFrame);
  // The empty line that ends the report.
  WriteText(0, ReportOutput, ShortText{});
  WriteLineEnd(ReportOutput);
}

void WriteBackTrace(TextFile& file, std::uintptr_t frame) {
  // The walk goes up while each frame lies above the one before it. Frames are compared
  // as signed numbers: the frame before the first is then below it even when the first is 0, and
  // a link into the upper half of the address space, where no stack of the program lies, is below
  // every frame and ends the walk as a link that goes down does.
  auto current = static_cast<std::intptr_t>(frame);
  auto previous = static_cast<std::intptr_t>(frame - 1);
  int count = 0;
  const bool device = OnCharacterDevice(file);

  // A line for each frame's return address, up the frame links.
  while (current > previous) {
    const std::uintptr_t here = static_cast<std::uintptr_t>(current);
    const std::uintptr_t returnAddress = here == 0 ? 0 : FrameAt(here).returnAddress;
    if (returnAddress != 0) {
      WriteText(0, file, BackTraceLineHook(returnAddress));
      WriteLineEnd(file);
    }
    ++count;
    // The limits are tested after the frame is written.
    if (device && count > DeviceFrameLimit) break;
    if (count > kFrameLimit) break;
    previous = current;
    current = static_cast<std::intptr_t>(here == 0 ? 0 : FrameAt(here).link);
  }
}

ShortText BackTraceLine(std::uintptr_t address) {
  ShortText line = MakeShortText("  0x");
  const ShortText digits = HexText(ShownAddress(address), 8);
  for (char digit : View(digits)) AppendByte(line, digit);
  return line;
}

ShortText HexText(std::uint32_t value, std::uint8_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  ShortText text;
  text.length = digits;
  for (int position = digits; position >= 1; --position) {
    text.bytes[position - 1] = kDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}
