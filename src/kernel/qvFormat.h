// Text helpers of the kernel: filling message formats and the printed form of reals.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

// One argument of a message format: "%s" takes the text, "%d" the integer.
class TFmtArg {
 public:
  TFmtArg(const char* S) : FText(S), FInt(0), FIsInt(false) {}
  TFmtArg(std::string S) : FText(std::move(S)), FInt(0), FIsInt(false) {}
  TFmtArg(std::string_view S) : FText(S), FInt(0), FIsInt(false) {}
  TFmtArg(int I) : FInt(I), FIsInt(true) {}
  TFmtArg(long I) : FInt(I), FIsInt(true) {}
  TFmtArg(long long I) : FInt(I), FIsInt(true) {}

  std::string Text() const;

 private:
  std::string FText;
  long long FInt;
  bool FIsInt;
};

// Replaces each "%s" / "%d" of Format by the next argument, in order; "%%" is a percent sign.
// Missing arguments leave the placeholder empty, so a wrong call never crashes.
std::string FormatMessage(std::string_view Format, std::initializer_list<TFmtArg> Args = {});

// The significant digits a real prints with: what a double holds reliably.
inline constexpr int kPrintedDigits = 15;

// The kernel's text of a double: at most kPrintedDigits significant digits, shortest form,
// fixed notation for magnitudes from 1E-4 to below 1E15, otherwise "d.dddE±n"; "NAN", "INF",
// "-INF".
std::string FormatReal(double Value);

// Value rounded to Digits significant digits (1 or more), so that it prints with at most that
// many; unchanged from kPrintedDigits on, and for zero, NaN and the infinities.
double RoundToDigits(double Value, int Digits);

// The same value as text the parser reads back: scientific notation becomes "(m*10^e)", and
// the infinities and NaN become expressions that evaluate to them.
std::string FormatRealParseable(double Value);

// Length of S in UTF-16 code units: the column unit of parser positions.
int Utf16Length(std::string_view S);

}  // namespace qv
