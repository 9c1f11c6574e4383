/*
 * Checks the conversions between double and the 80-bit extended value: exact widening, rounding
 * back to nearest even, the ten-byte layout, and the decimal text form in both directions.
 * TExtended holds a 64-bit mantissa whose top bit is explicit, and a 16-bit field with the sign in
 * bit 15 and an exponent biased by 16383, as the tables below show. The round-trip tests push
 * random doubles through both directions and compare bits, so signed zeros and exact mantissas are
 * checked, not just equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "qvExtended.h"

using namespace qv;

namespace {

// One row of exact expectations: a double and the mantissa and sign-exponent word that widening it
// must produce.
struct TDoubleCase {
  double Value;
  std::uint64_t Mantissa;
  std::uint16_t SignExponent;
};

// Bit patterns of the x87 format worked out by hand: value = Mantissa × 2^(exp - 16383 - 63).
const TDoubleCase kDoubleCases[] = {
    {1.0, 0x8000000000000000ull, 0x3FFF},
    {3.0, 0xC000000000000000ull, 0x4000},
    {-2.0, 0x8000000000000000ull, 0xC000},
    {0.5, 0x8000000000000000ull, 0x3FFE},
    {0.1, 0xCCCCCCCCCCCCD000ull, 0x3FFB},  // the double 0.1 widened: 53 bits, then zeros
    {0.0, 0, 0},
    {-0.0, 0, 0x8000},
    {std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0x7FFF},
    {-std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0xFFFF},
    {std::numeric_limits<double>::denorm_min(), 0x8000000000000000ull, 16383 - 1074},
    {std::numeric_limits<double>::max(), 0xFFFFFFFFFFFFF800ull, 16383 + 1023},
};

// Worked row: 3.0 is 1.5 × 2^1, so the mantissa is 0xC000000000000000 and the exponent is 16383 +
// 1 = 0x4000. The smallest subnormal comes back normalized, with mantissa 2^63 and exponent 16383
// - 1074, because the extended format has room for it.
TEST(Extended, FromDoubleIsExactAndReadsBack) {
  for (const auto& C : kDoubleCases) {
    TExtended X = ExtendedFromDouble(C.Value);
    EXPECT_EQ(X.Mantissa, C.Mantissa) << C.Value;
    EXPECT_EQ(X.SignExponent, C.SignExponent) << C.Value;
    const double Back = ExtendedToDouble(X);
    // Compared with memcmp rather than ==, so -0.0 must come back as -0.0 and not as 0.0.
    EXPECT_EQ(std::memcmp(&Back, &C.Value, sizeof Back), 0) << C.Value;
  }
  // NaN is only checked to stay NaN; its payload bits are not compared.
  EXPECT_TRUE(std::isnan(ExtendedToDouble(ExtendedFromDouble(std::nan("")))));
}

TEST(Extended, RandomDoublesRoundTripBitForBit) {
  std::mt19937_64 Rng(5);
  for (int I = 0; I < 100000; ++I) {
    std::uint64_t Bits = Rng();
    double D;
    std::memcpy(&D, &Bits, 8);
    // NaNs are skipped here because the check above covers them, and == on bits would not apply to
    // them.
    if (std::isnan(D)) continue;
    const double Back = ExtendedToDouble(ExtendedFromDouble(D));
    ASSERT_EQ(std::memcmp(&Back, &D, 8), 0) << std::hexfloat << D;
  }
}

// A double keeps the top 53 of the 64 mantissa bits, so 11 bits are dropped. In 0x400, bit 10 is
// set: that is exactly half of the lowest kept bit. 0xC00 also sets bit 11, which makes the kept
// value odd, so the tie rounds up to 0x1000, that is 1 + 2^-51.
TEST(Extended, ToDoubleRoundsToNearestEven) {
  struct TCase {
    TExtended X;
    double Expected;
  } Cases[] = {
      // 1 + 2^-53 is halfway between 1 and the next double: ties to the even 1.
      {{0x8000000000000400ull, 0x3FFF}, 1.0},
      // just above halfway rounds up
      {{0x8000000000000401ull, 0x3FFF}, 1.0 + std::ldexp(1.0, -52)},
      // 1 + 3 × 2^-53 is halfway with an odd lower neighbour: up to 1 + 2^-51
      {{0x8000000000000C00ull, 0x3FFF}, 1.0 + std::ldexp(1.0, -51)},
      // all ones carry into the next binade
      {{0xFFFFFFFFFFFFFFFFull, 0x3FFF}, 2.0},
      // beyond the double range
      {{0x8000000000000000ull, 16383 + 1024}, std::numeric_limits<double>::infinity()},
      // far below: zero; just above half the smallest subnormal: the smallest subnormal
      {{0x8000000000000000ull, 1}, 0.0},
      {{0x8000000000000001ull, 16383 - 1075}, std::numeric_limits<double>::denorm_min()},
      {{0x8000000000000000ull, 16383 - 1075}, 0.0},
  };
  for (const auto& C : Cases) EXPECT_EQ(ExtendedToDouble(C.X), C.Expected) << std::hex << C.X.Mantissa;
}

// 3.0 gives the mantissa bytes in little-endian order, top byte 0xC0 last, then 0x4000 as 0x00,
// 0x40.
TEST(Extended, BytesAreLittleEndianMantissaThenSignExponent) {
  std::uint8_t B[10];
  ExtendedToBytes(ExtendedFromDouble(3.0), B);
  const std::uint8_t Expected[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40};
  EXPECT_EQ(std::memcmp(B, Expected, 10), 0);
  EXPECT_EQ(ExtendedFromBytes(Expected), ExtendedFromDouble(3.0));
}

// Fixed notation with 18 decimals and 16 significant digits is used while the integer part has at
// most 16 digits and no significant digit falls past the 18th place. Otherwise the form is a
// mantissa with E, trailing zeros trimmed. For example, 1/3 keeps 16 threes and pads with zeros,
// and 1e16 has 17 integer digits and so becomes 1E16.
TEST(Extended, TextHas18DecimalsAnd16SignificantDigits) {
  struct TCase {
    double Value;
    const char* Text;
  } Cases[] = {
      {3.0, "3.000000000000000000"},
      {-2.5, "-2.500000000000000000"},
      {0.1, "0.100000000000000000"},  // 0.1000000000000000055511... rounded to 16 digits
      {1.0 / 3.0, "0.333333333333333300"},
      {123456.75, "123456.750000000000000000"},
      {1e15, "1000000000000000.000000000000000000"},
      {9999999999999998.0, "9999999999999998.000000000000000000"},
      {1e16, "1E16"},  // 17 digits before the point
      {1e17, "1E17"},
      {123456789012345678.0, "1.234567890123457E17"},
      {0.0, "0.000000000000000000"},
      // digits beyond the 18th place would be lost in fixed notation
      {1e-30, "1E-30"},
      {1.25e-17, "1.25E-17"},
      {0.001, "0.001000000000000000"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ExtendedToText(ExtendedFromDouble(C.Value)), C.Text) << C.Value;
  EXPECT_EQ(ExtendedToText(ExtendedFromDouble(std::numeric_limits<double>::infinity())), "INF");
  EXPECT_EQ(ExtendedToText(ExtendedFromDouble(-std::numeric_limits<double>::infinity())), "-INF");
  EXPECT_EQ(ExtendedToText(ExtendedFromDouble(std::nan(""))), "NAN");
}

// Text is read to the nearest extended, not through a double: "0.1" ends in ...CCCD, while
// widening the double 0.1 gives ...D000. Magnitudes beyond the range become infinity (0x7FFF) or
// zero.
TEST(Extended, TextIsReadToTheNearestExtended) {
  struct TCase {
    const char* Text;
    std::uint64_t Mantissa;
    std::uint16_t SignExponent;
  } Cases[] = {
      {"0.1", 0xCCCCCCCCCCCCCCCDull, 0x3FFB},
      {"3", 0xC000000000000000ull, 0x4000},
      {"-3.000000000000000000", 0xC000000000000000ull, 0xC000},
      {"1E17", 0xB1A2BC2EC5000000ull, 0x4037},  // 10^17 = 1.28E19 × 2^-7
      {"1e-1", 0xCCCCCCCCCCCCCCCDull, 0x3FFB},
      {"0", 0, 0},
      {"1E5000", 0x8000000000000000ull, 0x7FFF},
      {"1E-5000", 0, 0},
  };
  for (const auto& C : Cases) {
    TExtended X;
    ASSERT_TRUE(ExtendedFromText(C.Text, X)) << C.Text;
    EXPECT_EQ(X.Mantissa, C.Mantissa) << C.Text;
    EXPECT_EQ(X.SignExponent, C.SignExponent) << C.Text;
  }
  TExtended X;
  // Empty text, a lone sign, two points, an exponent with no digits on either side, and trailing
  // letters are all refused.
  for (const char* Bad : {"", "-", "1.2.3", "e5", "1e", "12a"}) EXPECT_FALSE(ExtendedFromText(Bad, X)) << Bad;
}

// The literals have at most 15 digits, because Rng() % 10^15 is below 10^15, and exponents between
// -290 and 290. So the 16 digits of the text pin down the double, and every value stays a normal
// finite double.
TEST(Extended, TextOfDoublesReadsBackToTheSameDouble) {
  std::mt19937_64 Rng(7);
  std::uniform_real_distribution<double> Exp(-290, 290);
  for (int I = 0; I < 2000; ++I) {
    // 16 significant digits identify a double only when it has no more; use such values.
    const std::string Literal =
        std::to_string(Rng() % 1000000000000000ull) + "E" + std::to_string(static_cast<int>(Exp(Rng)));
    const double D = std::strtod(Literal.c_str(), nullptr);
    TExtended X;
    ASSERT_TRUE(ExtendedFromText(ExtendedToText(ExtendedFromDouble(D)), X));
    ASSERT_EQ(ExtendedToDouble(X), D) << ExtendedToText(ExtendedFromDouble(D));
  }
}

}  // namespace
