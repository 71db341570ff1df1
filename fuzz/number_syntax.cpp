#include "number_syntax.h"

#include <cstdint>

namespace {

enum State : std::uint8_t {
  kBlanks,         // nothing but blanks so far
  kSign,           // a sign, no digit yet
  kIntegerDigits,  // digits before any point (accepting)
  kPointAfter,     // digits, then the point (accepting)
  kPointAlone,     // a point with no digit before it
  kFraction,       // digits after the point (accepting)
  kExponentLetter,
  kExponentSign,
  kExponentDigits,  // (accepting)
  kDead,
  kStateCount
};

enum Class : std::uint8_t { kBlank, kSignChar, kDigit, kPoint, kLetterE, kOther, kClassCount };

Class ClassOf(unsigned char byte) {
  if (byte == '\t' || byte == ' ') return kBlank;
  if (byte == '+' || byte == '-') return kSignChar;
  if (byte >= '0' && byte <= '9') return kDigit;
  if (byte == '.') return kPoint;
  if (byte == 'E' || byte == 'e') return kLetterE;
  return kOther;
}

// The transitions, one row per state, one column per class of byte.
constexpr State kNext[kStateCount][kClassCount] = {
    // blank, sign, digit, point, E, other
    {kBlanks, kSign, kIntegerDigits, kPointAlone, kDead, kDead},          // kBlanks
    {kDead, kDead, kIntegerDigits, kPointAlone, kDead, kDead},            // kSign
    {kDead, kDead, kIntegerDigits, kPointAfter, kExponentLetter, kDead},  // kIntegerDigits
    {kDead, kDead, kFraction, kDead, kExponentLetter, kDead},             // kPointAfter
    {kDead, kDead, kFraction, kDead, kDead, kDead},                       // kPointAlone
    {kDead, kDead, kFraction, kDead, kExponentLetter, kDead},             // kFraction
    {kDead, kExponentSign, kExponentDigits, kDead, kDead, kDead},         // kExponentLetter
    {kDead, kDead, kExponentDigits, kDead, kDead, kDead},                 // kExponentSign
    {kDead, kDead, kExponentDigits, kDead, kDead, kDead},                 // kExponentDigits
    {kDead, kDead, kDead, kDead, kDead, kDead},                           // kDead
};

bool Accepting(State state) {
  return state == kIntegerDigits || state == kPointAfter || state == kFraction ||
         state == kExponentDigits;
}

}  // namespace

SyntaxMatch MatchNumberSyntax(std::string_view text) {
  SyntaxMatch match{false, 0, {}, false};
  State state = kBlanks;
  std::size_t exponentStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const State next = kNext[state][ClassOf(byte)];
    if (next == kDead) break;
    if (next == kExponentSign && byte == '-') match.negativeExponent = true;
    if (next == kExponentDigits && state != kExponentDigits) exponentStart = i;
    if (next == kExponentDigits)
      match.exponentDigits = text.substr(exponentStart, i + 1 - exponentStart);
    state = next;
    match.viablePrefix = i + 1;
  }
  match.accepted = match.viablePrefix == text.size() && Accepting(state);
  return match;
}
