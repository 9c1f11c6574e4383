// 80-bit extended reals: conversion from and to double, and exact decimal conversion through
// a small unsigned big integer (decimal text needs every digit of the binary value).
#include "qvExtended.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kTopBit = 0x8000000000000000ull;

// Unsigned integer of any size, 32-bit limbs, least significant first, no leading zero limbs.
class TBigUInt {
 public:
  TBigUInt() = default;
  explicit TBigUInt(std::uint64_t V) {
    while (V) {
      FLimbs.push_back(static_cast<std::uint32_t>(V));
      V >>= 32;
    }
  }
  bool IsZero() const { return FLimbs.empty(); }
  int BitLength() const {
    if (FLimbs.empty()) return 0;
    return static_cast<int>(32 * (FLimbs.size() - 1)) + std::bit_width(FLimbs.back());
  }
  bool Bit(int I) const {
    if (I < 0) return false;
    std::size_t L = static_cast<std::size_t>(I) / 32;
    return L < FLimbs.size() && (FLimbs[L] >> (I % 32) & 1);
  }
  // Whether any bit below position I is set.
  bool AnyBelow(int I) const {
    for (int K = 0; K < I && K < BitLength(); ++K)
      if (Bit(K)) return true;
    return false;
  }
  // The 64 bits from position I upwards (I >= 0).
  std::uint64_t Bits64(int I) const {
    std::uint64_t V = 0;
    for (int K = 63; K >= 0; --K) V = V << 1 | (Bit(I + K) ? 1 : 0);
    return V;
  }
  void MulSmall(std::uint32_t M) {
    std::uint64_t Carry = 0;
    for (std::uint32_t& L : FLimbs) {
      std::uint64_t P = std::uint64_t(L) * M + Carry;
      L = static_cast<std::uint32_t>(P);
      Carry = P >> 32;
    }
    if (Carry) FLimbs.push_back(static_cast<std::uint32_t>(Carry));
    Trim();
  }
  void AddSmall(std::uint32_t A) {
    std::uint64_t Carry = A;
    for (std::size_t I = 0; Carry && I < FLimbs.size(); ++I) {
      std::uint64_t S = std::uint64_t(FLimbs[I]) + Carry;
      FLimbs[I] = static_cast<std::uint32_t>(S);
      Carry = S >> 32;
    }
    if (Carry) FLimbs.push_back(static_cast<std::uint32_t>(Carry));
  }
  std::uint32_t DivSmall(std::uint32_t D) {
    std::uint64_t Rem = 0;
    for (std::size_t I = FLimbs.size(); I-- > 0;) {
      std::uint64_t Cur = Rem << 32 | FLimbs[I];
      FLimbs[I] = static_cast<std::uint32_t>(Cur / D);
      Rem = Cur % D;
    }
    Trim();
    return static_cast<std::uint32_t>(Rem);
  }
  TBigUInt Shifted(int Bits) const {
    TBigUInt R;
    if (IsZero()) return R;
    R.FLimbs.assign(static_cast<std::size_t>(Bits / 32), 0);
    const int S = Bits % 32;
    std::uint32_t Carry = 0;
    for (std::uint32_t L : FLimbs) {
      R.FLimbs.push_back(S ? (L << S | Carry) : L);
      Carry = S ? L >> (32 - S) : 0;
    }
    if (Carry) R.FLimbs.push_back(Carry);
    return R;
  }
  int Compare(const TBigUInt& O) const {
    if (FLimbs.size() != O.FLimbs.size()) return FLimbs.size() < O.FLimbs.size() ? -1 : 1;
    for (std::size_t I = FLimbs.size(); I-- > 0;)
      if (FLimbs[I] != O.FLimbs[I]) return FLimbs[I] < O.FLimbs[I] ? -1 : 1;
    return 0;
  }
  void Subtract(const TBigUInt& O) {  // requires *this >= O
    std::int64_t Borrow = 0;
    for (std::size_t I = 0; I < FLimbs.size(); ++I) {
      std::int64_t D = std::int64_t(FLimbs[I]) - Borrow - (I < O.FLimbs.size() ? O.FLimbs[I] : 0);
      Borrow = D < 0;
      FLimbs[I] = static_cast<std::uint32_t>(D + (Borrow << 32));
    }
    Trim();
  }
  void SetBit(int I) {
    std::size_t L = static_cast<std::size_t>(I) / 32;
    if (FLimbs.size() <= L) FLimbs.resize(L + 1, 0);
    FLimbs[L] |= 1u << (I % 32);
  }
  // Decimal digits, most significant first ("0" for zero).
  std::string Decimal() const {
    if (IsZero()) return "0";
    TBigUInt T = *this;
    std::string Rev;
    while (!T.IsZero()) {
      std::uint32_t Chunk = T.DivSmall(1000000000u);
      for (int K = 0; K < 9; ++K) {
        Rev.push_back(static_cast<char>('0' + Chunk % 10));
        Chunk /= 10;
      }
    }
    while (Rev.size() > 1 && Rev.back() == '0') Rev.pop_back();
    return std::string(Rev.rbegin(), Rev.rend());
  }
  void MulPow(std::uint32_t Base, int Exp) {  // *= Base^Exp for Base 5 or 10
    const std::uint32_t Chunk = Base == 5 ? 1220703125u : 1000000000u;  // 5^13, 10^9
    const int Per = Base == 5 ? 13 : 9;
    for (; Exp >= Per; Exp -= Per) MulSmall(Chunk);
    for (; Exp > 0; --Exp) MulSmall(Base);
  }

 private:
  void Trim() {
    while (!FLimbs.empty() && FLimbs.back() == 0) FLimbs.pop_back();
  }
  std::vector<std::uint32_t> FLimbs;
};

std::uint64_t DoubleBits(double D) {
  std::uint64_t B;
  std::memcpy(&B, &D, 8);
  return B;
}

double BitsDouble(std::uint64_t B) {
  double D;
  std::memcpy(&D, &B, 8);
  return D;
}

// Rounds Q × 2^Exp2 (Q > 0; Sticky: the true value is a little above) to an extended with
// sign Negative: one rounding, to nearest with ties to even, at the precision of the result
// (64 bits for normal values, fewer for denormals).
TExtended RoundToExtended(const TBigUInt& Q, bool Sticky, long Exp2, bool Negative) {
  const std::uint16_t Sign = Negative ? 0x8000 : 0;
  const int QBits = Q.BitLength();
  long Biased = (QBits - 1) + Exp2 + kBias;  // exponent of the leading bit
  if (Biased >= 0x7FFF) return {kTopBit, static_cast<std::uint16_t>(Sign | 0x7FFF)};
  long Keep = 64;
  if (Biased < 1) Keep = 64 - (1 - Biased);  // denormal: fewer significant bits
  if (Keep < 0) return {0, Sign};
  const long Drop = QBits - Keep;
  std::uint64_t M;
  bool Guard = false, Rest = Sticky;
  if (Drop <= 0) {
    M = Keep == 0 ? 0 : Q.Bits64(0) << -Drop;
  } else {
    M = Keep == 0 ? 0 : Q.Bits64(static_cast<int>(Drop));
    if (Keep < 64) M &= (std::uint64_t(1) << Keep) - 1;
    Guard = Q.Bit(static_cast<int>(Drop - 1));
    Rest = Rest || Q.AnyBelow(static_cast<int>(Drop - 1));
  }
  if (Guard && (Rest || (M & 1))) {
    ++M;
    if (Keep == 64 && M == 0) {  // carried out of 64 bits
      M = kTopBit;
      ++Biased;
      if (Biased >= 0x7FFF) return {kTopBit, static_cast<std::uint16_t>(Sign | 0x7FFF)};
    }
  }
  if (Biased < 1) {
    // Denormal (biased exponent 0, value M × 2^(1 - bias - 63)); a carry into bit 63 makes it
    // the smallest normal.
    if (M & kTopBit) return {M, static_cast<std::uint16_t>(Sign | 1)};
    return {M, Sign};
  }
  return {M, static_cast<std::uint16_t>(Sign | Biased)};
}

}  // namespace

TExtended ExtendedFromDouble(double Value) {
  const std::uint64_t B = DoubleBits(Value);
  const auto Sign = static_cast<std::uint16_t>(B >> 63 << 15);
  const int Exp = static_cast<int>(B >> 52 & 0x7FF);
  const std::uint64_t Frac = B & ((std::uint64_t(1) << 52) - 1);
  if (Exp == 0x7FF) return {kTopBit | Frac << 11, static_cast<std::uint16_t>(Sign | 0x7FFF)};
  if (Exp == 0) {
    if (Frac == 0) return {0, Sign};
    const int Shift = std::countl_zero(Frac);
    return {Frac << Shift, static_cast<std::uint16_t>(Sign | (-1074 - Shift + kBias + 63))};
  }
  return {kTopBit | Frac << 11, static_cast<std::uint16_t>(Sign | (Exp - 1023 + kBias))};
}

double ExtendedToDouble(TExtended X) {
  const std::uint64_t Sign = std::uint64_t(X.SignExponent >> 15) << 63;
  const int E = X.SignExponent & 0x7FFF;
  std::uint64_t M = X.Mantissa;
  if (E == 0x7FFF) {
    if ((M << 1) == 0) return BitsDouble(Sign | std::uint64_t(0x7FF) << 52);
    std::uint64_t Frac = (M >> 11) & ((std::uint64_t(1) << 52) - 1);
    return BitsDouble(Sign | std::uint64_t(0x7FF) << 52 | Frac | std::uint64_t(1) << 51);
  }
  if (M == 0) return BitsDouble(Sign);
  long E2 = (E == 0 ? 1 : E) - kBias - 63;  // value = M × 2^E2
  const int Lz = std::countl_zero(M);
  M <<= Lz;
  E2 -= Lz;
  long X2 = E2 + 63;  // value = 1.f × 2^X2
  if (X2 > 1023) return BitsDouble(Sign | std::uint64_t(0x7FF) << 52);
  int Shift = X2 >= -1022 ? 11 : static_cast<int>(11 + (-1022 - X2));
  if (Shift > 64) return BitsDouble(Sign);
  std::uint64_t K = Shift == 64 ? 0 : M >> Shift;
  const std::uint64_t Rem = Shift == 64 ? M : M & ((std::uint64_t(1) << Shift) - 1);
  const std::uint64_t Half = std::uint64_t(1) << (Shift - 1);
  if (Rem > Half || (Rem == Half && (K & 1))) ++K;
  if (X2 >= -1022) {
    if (K == std::uint64_t(1) << 53) {
      K >>= 1;
      ++X2;
      if (X2 > 1023) return BitsDouble(Sign | std::uint64_t(0x7FF) << 52);
    }
    return BitsDouble(Sign | std::uint64_t(X2 + 1023) << 52 | (K & ((std::uint64_t(1) << 52) - 1)));
  }
  return BitsDouble(Sign | K);  // a subnormal; K == 2^52 is the smallest normal
}

void ExtendedToBytes(TExtended V, std::uint8_t B[10]) {
  for (int I = 0; I < 8; ++I) B[I] = static_cast<std::uint8_t>(V.Mantissa >> (8 * I));
  B[8] = static_cast<std::uint8_t>(V.SignExponent);
  B[9] = static_cast<std::uint8_t>(V.SignExponent >> 8);
}

TExtended ExtendedFromBytes(const std::uint8_t B[10]) {
  TExtended V;
  for (int I = 7; I >= 0; --I) V.Mantissa = V.Mantissa << 8 | B[I];
  V.SignExponent = static_cast<std::uint16_t>(B[8] | B[9] << 8);
  return V;
}

std::string ExtendedToText(TExtended X) {
  const bool Negative = X.SignExponent & 0x8000;
  const int E = X.SignExponent & 0x7FFF;
  if (E == 0x7FFF) return (X.Mantissa << 1) == 0 ? (Negative ? "-INF" : "INF") : "NAN";
  std::string Sign = Negative ? "-" : "";
  if (X.Mantissa == 0) return Sign + "0.000000000000000000";
  // Exact decimal digits D and the position P of the decimal point: value = 0.D × 10^P.
  const long E2 = (E == 0 ? 1 : E) - kBias - 63;
  TBigUInt N(X.Mantissa);
  long P;
  if (E2 >= 0) {
    N = N.Shifted(static_cast<int>(E2));
    P = 0;
  } else {
    N.MulPow(5, static_cast<int>(-E2));  // M / 2^k = M × 5^k / 10^k
    P = E2;
  }
  std::string D = N.Decimal();
  P += static_cast<long>(D.size());
  // Round to 16 significant digits, halves away from zero.
  if (D.size() > 16) {
    const bool Up = D[16] >= '5';
    D.resize(16);
    if (Up) {
      int I = 15;
      while (I >= 0 && D[I] == '9') D[I--] = '0';
      if (I < 0) {
        D.insert(D.begin(), '1');
        D.pop_back();
        ++P;
      } else {
        ++D[I];
      }
    }
  }
  while (D.size() > 1 && D.back() == '0') D.pop_back();
  // Fixed notation unless more than 16 digits stand before the point, or the digits would not
  // all fit into the 18 places after it (fixed notation would lose them).
  const long LastPlace = static_cast<long>(D.size()) - P;  // decimal places the digits need
  if (P > 16 || LastPlace > 18) {
    std::string S = Sign + D.substr(0, 1);
    if (D.size() > 1) S += "." + D.substr(1);
    return S + "E" + std::to_string(P - 1);
  }
  std::string S = Sign;
  if (P <= 0) {
    S += "0";
  } else {
    for (long I = 0; I < P; ++I) S += I < static_cast<long>(D.size()) ? D[I] : '0';
  }
  S += '.';
  for (long I = 0; I < 18; ++I) {
    const long Pos = P + I;
    S += Pos >= 0 && Pos < static_cast<long>(D.size()) ? D[Pos] : '0';
  }
  return S;
}

bool ExtendedFromText(std::string_view T, TExtended& Value) {
  std::size_t I = 0;
  bool Negative = false;
  if (I < T.size() && (T[I] == '-' || T[I] == '+')) Negative = T[I++] == '-';
  std::string Digits;  // significant digits, leading zeros dropped
  long Exp10 = 0;      // value = Digits × 10^Exp10
  bool Sticky = false, AnyDigit = false, Point = false;
  constexpr std::size_t kMaxDigits = 800;
  for (; I < T.size(); ++I) {
    const char C = T[I];
    if (C == '.' && !Point) {
      Point = true;
      continue;
    }
    if (C < '0' || C > '9') break;
    AnyDigit = true;
    if (Digits.empty() && C == '0') {
      if (Point) --Exp10;
      continue;
    }
    if (Digits.size() < kMaxDigits) {
      Digits.push_back(C);
      if (Point) --Exp10;
    } else {
      Sticky = Sticky || C != '0';
      if (!Point) ++Exp10;
    }
  }
  if (!AnyDigit) return false;
  if (I < T.size() && (T[I] == 'e' || T[I] == 'E')) {
    ++I;
    bool ExpNeg = false;
    if (I < T.size() && (T[I] == '-' || T[I] == '+')) ExpNeg = T[I++] == '-';
    if (I >= T.size()) return false;
    long Ex = 0;
    for (; I < T.size() && T[I] >= '0' && T[I] <= '9'; ++I) Ex = std::min(Ex * 10 + (T[I] - '0'), 1000000L);
    Exp10 += ExpNeg ? -Ex : Ex;
  }
  if (I != T.size()) return false;
  const std::uint16_t Sign = Negative ? 0x8000 : 0;
  if (Digits.empty()) {
    Value = {0, Sign};
    return true;
  }
  const long Magnitude = static_cast<long>(Digits.size()) + Exp10;  // value < 10^Magnitude
  if (Magnitude > 4934) {
    Value = {kTopBit, static_cast<std::uint16_t>(Sign | 0x7FFF)};
    return true;
  }
  if (Magnitude < -4952) {
    Value = {0, Sign};
    return true;
  }
  TBigUInt D;
  for (char C : Digits) {
    D.MulSmall(10);
    D.AddSmall(static_cast<std::uint32_t>(C - '0'));
  }
  if (Sticky) {  // dropped digits: a trailing 1 keeps the value off any exact tie
    D.MulSmall(10);
    D.AddSmall(1);
    --Exp10;
  }
  if (Exp10 >= 0) {
    D.MulPow(10, static_cast<int>(Exp10));
    Value = RoundToExtended(D, false, 0, Negative);
    return true;
  }
  TBigUInt Den(1);
  Den.MulPow(10, static_cast<int>(-Exp10));
  // Quotient with at least 66 significant bits: 64 kept, a guard bit, and more for ties.
  const int Scale = std::max(0, Den.BitLength() - D.BitLength() + 66);
  TBigUInt Rem = D.Shifted(Scale);
  TBigUInt Q;
  for (int B = Rem.BitLength() - Den.BitLength(); B >= 0; --B) {
    TBigUInt Part = Den.Shifted(B);
    if (Rem.Compare(Part) >= 0) {
      Rem.Subtract(Part);
      Q.SetBit(B);
    }
  }
  Value = RoundToExtended(Q, !Rem.IsZero(), -static_cast<long>(Scale), Negative);
  return true;
}

}  // namespace qv
