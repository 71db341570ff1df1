/*
 * Shifts one range of system codes, replaces one code and narrows the rest unchanged.
 */
#include "platform/win32/error_numbers.h"

#include "platform/run_error_numbers.h"

namespace {
constexpr std::int32_t kWriteProtect = 19;
constexpr std::int32_t kGeneralFailure = 31;
constexpr std::int32_t kSharingViolation = 32;
constexpr std::int32_t kDeviceErrorOffset = 131;
}  // namespace

OsError RunErrorFromSystemCode(std::uint32_t code) {
  // A code with its top bit set turns negative, misses the range and is only narrowed: 0x80070005
  // gives 5.
  const auto signedCode = static_cast<std::int32_t>(code);
  if (signedCode >= kWriteProtect && signedCode <= kGeneralFailure) {
    return static_cast<OsError>(signedCode + kDeviceErrorOffset);
  }
  if (signedCode == kSharingViolation) return RunError::kAccessDenied;
  return static_cast<OsError>(code);
}
