#include "textio/textio_state.h"

std::uint16_t IoStatus = 0;
std::int32_t OsErrorCode = 0;

HANDLE StandardInputHandle = 0;
HANDLE StandardOutputHandle = 0;
HANDLE StandardErrorHandle = 0;

std::uint32_t SharingSetting = 2;

TextFile ConsoleInput;
TextFile ConsoleOutput;
TextFile ReportOutput;
TextFile ErrorOutput;
