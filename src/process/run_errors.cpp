#include "process/run_errors.h"

#include "platform/frame_records.h"
#include "process/exit_sequence.h"
#include "textio/text_file.h"

std::uint16_t ErrorNumber = 0;
ErrorHookOperation ErrorHook = nullptr;

namespace {
// The frame of the routine that called the one whose frame this is.
std::uintptr_t CallerFrameOf(void* frame) {
  return FrameAt(reinterpret_cast<std::uintptr_t>(frame)).link;
}

std::uintptr_t CodeAddress(void* address) {
  return reinterpret_cast<std::uintptr_t>(address);
}
}  // namespace

void CheckIo() {
  // Nothing pending, nothing to do.
  if (IoStatus == 0) return;
  // The number is taken, so that the report's own writing is not stopped by it.
  const std::uint16_t error = IoStatus;
  IoStatus = 0;
  // The failure lies at the return point of this check, in the caller's frame.
  FailRun(error, CodeAddress(__builtin_return_address(0)),
          CallerFrameOf(__builtin_frame_address(0)));
}

void FailRunHere(std::uint32_t error) {
  FailRun(error, CodeAddress(__builtin_return_address(0)),
          CallerFrameOf(__builtin_frame_address(0)));
}

void FailRun(std::uint32_t error, std::uintptr_t address, std::uintptr_t frame) {
  if (ErrorHook != nullptr) ErrorHook(error, address, frame);
  ErrorNumber = static_cast<std::uint16_t>(error);
  EndRunAt(static_cast<std::uint16_t>(error), address, frame);
}
