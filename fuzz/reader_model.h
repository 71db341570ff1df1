#pragma once
// What reading numbers and line ends does to a whole file, modelled on the file's bytes as one
// string: no buffer, no refills. The fuzz targets run the real reader over the same bytes and
// compare.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "number_syntax.h"

// Whether a conversion may raise the floating-point overflow trap.
enum class OverflowTrap { kNever, kAlways, kEither };

// From the exponent alone: a power of ten from 4933 up to 2147483647 leaves the extended range,
// and none below 4933 − 4097 can, since a token's mantissa has at most 4096 digits. What exponents
// beyond the 32-bit range give is open, and so is the band between.
OverflowTrap ExpectedOverflowTrap(const SyntaxMatch& match);

struct ModelRead {
  bool skipped;          // nothing was done: an error was already pending
  std::uint16_t status;  // 0 or 106
  std::string token;
  SyntaxMatch match;
};

class ReaderModel {
 public:
  explicit ReaderModel(std::string_view bytes) : bytes_(bytes) {}

  ModelRead ReadReal();
  void SkipLineEnd();

  std::size_t position() const { return position_; }
  bool atEnd() const { return position_ == bytes_.size(); }
  std::uint16_t status() const { return status_; }
  void ClearStatus() { status_ = 0; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::uint16_t status_ = 0;
};
