/*
 * Defines the state shared by the text operations, starting with no error pending and handles 0.
 */
#include "textio/textio_state.h"

std::uint16_t IoStatus = 0;
std::int32_t OsErrorCode = 0;

OsHandle StandardInputHandle = 0;
OsHandle StandardOutputHandle = 0;
OsHandle StandardErrorHandle = 0;

std::uint32_t SharingSetting = 2;

TextFile ConsoleInput;
TextFile ConsoleOutput;
TextFile ReportOutput;
TextFile ErrorOutput;
