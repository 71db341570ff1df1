#include "reader_model.h"

namespace {

constexpr std::size_t kTokenLimit = 4096;

bool IsReadingBlank(char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
}

// The exponent's value, held at 2^32 when it is larger.
std::uint64_t ExponentValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char digit : digits) {
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    if (value > 0xFFFFFFFFu) return 0x100000000u;
  }
  return value;
}

}  // namespace

OverflowTrap ExpectedOverflowTrap(const SyntaxMatch& match) {
  const std::uint64_t exponent = ExponentValue(match.exponentDigits);
  if (exponent > 2147483647u) return OverflowTrap::kEither;
  if (exponent >= 4933) return OverflowTrap::kAlways;
  if (exponent >= 4933 - (kTokenLimit + 1) && !match.negativeExponent) return OverflowTrap::kEither;
  return OverflowTrap::kNever;
}

ModelRead ReaderModel::ReadReal() {
  ModelRead read{false, 0, {}, {}};
  if (status_ != 0) {
    read.skipped = true;
    return read;
  }
  // A read at the very end converts the empty token; one that passes over blanks to the end has
  // found no number either.
  if (position_ < bytes_.size()) {
    while (position_ < bytes_.size() && IsReadingBlank(bytes_[position_])) ++position_;
    if (position_ == bytes_.size()) {
      status_ = read.status = 106;
      return read;
    }
    while (position_ < bytes_.size() && !IsReadingBlank(bytes_[position_]) &&
           read.token.size() < kTokenLimit) {
      read.token += bytes_[position_++];
    }
    // A longer text is refused as it stands; the rest of it is not read.
    if (position_ < bytes_.size() && !IsReadingBlank(bytes_[position_])) {
      status_ = read.status = 106;
      return read;
    }
  }
  read.match = MatchNumberSyntax(read.token);
  if (!read.match.accepted) status_ = read.status = 106;
  return read;
}

void ReaderModel::SkipLineEnd() {
  if (status_ != 0) return;
  while (position_ < bytes_.size()) {
    const char byte = bytes_[position_++];
    if (byte == '\n' || position_ == bytes_.size()) return;
    if (byte == '\r') {
      if (bytes_[position_] == '\n') ++position_;
      return;
    }
  }
}
