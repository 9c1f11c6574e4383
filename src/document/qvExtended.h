// 80-bit x87 extended reals as they are stored in component streams, converted by our own code
// so that the result does not depend on what `long double` is on the build machine.
//
// Layout of the 10 stored bytes (little-endian): bytes 0..7 the 64-bit significand with its
// explicit integer bit (bit 63), bytes 8..9 the sign (bit 15) and the biased exponent (bias
// 16383, 0x7FFF for infinities and NaNs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct TExtended {
  std::uint64_t Mantissa = 0;
  std::uint16_t SignExponent = 0;
  bool operator==(const TExtended&) const = default;
};

// Exact: every double is an extended.
TExtended ExtendedFromDouble(double Value);
// Rounds to the nearest double, ties to even; beyond the double range gives ±infinity, below it
// a subnormal or ±0. Unnormal encodings are read by their value, pseudo-NaNs as NaN.
double ExtendedToDouble(TExtended Value);

void ExtendedToBytes(TExtended Value, std::uint8_t Bytes[10]);
TExtended ExtendedFromBytes(const std::uint8_t Bytes[10]);

// Fixed-point text with 18 digits after the point, the value rounded to 16 significant digits
// ("3.000000000000000000"); scientific ("1.5E20") when more than 16 digits stand before the
// point; "NAN", "INF", "-INF" for the non-finite values.
std::string ExtendedToText(TExtended Value);
// The extended nearest to a decimal literal ("-12.5", "1E-7", "3."); ties to even. False when
// Text is not a decimal literal.
bool ExtendedFromText(std::string_view Text, TExtended& Value);

}  // namespace qv
