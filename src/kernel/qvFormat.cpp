#include "qvFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qv {

std::string TFmtArg::Text() const { return FIsInt ? std::to_string(FInt) : FText; }

std::string FormatMessage(std::string_view Format, std::initializer_list<TFmtArg> Args) {
  std::string Out;
  Out.reserve(Format.size() + 16);
  auto Next = Args.begin();
  for (size_t i = 0; i < Format.size(); ++i) {
    char C = Format[i];
    if (C == '%' && i + 1 < Format.size()) {
      char K = Format[i + 1];
      if (K == 's' || K == 'd') {
        if (Next != Args.end()) Out += (Next++)->Text();
        ++i;
        continue;
      }
      if (K == '%') {
        Out += '%';
        ++i;
        continue;
      }
    }
    Out += C;
  }
  return Out;
}

std::string FormatReal(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  if (Value == 0) return "0";

  // Scientific with 14 decimals rounds to 15 significant digits: "-d.dddddddddddddde±xx".
  // to_chars ignores the process locale, which the window toolkit may have changed.
  char Buf[40];
  auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific, kPrintedDigits - 1);
  std::string_view S(Buf, static_cast<size_t>(Res.ptr - Buf));
  bool Negative = S[0] == '-';
  if (Negative) S.remove_prefix(1);
  size_t EPos = S.find('e');
  int Exp10 = std::atoi(std::string(S.substr(EPos + 1)).c_str());  // value = d.ddd × 10^Exp10
  std::string Digits;
  Digits += S[0];
  Digits.append(S.substr(2, EPos - 2));
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();

  std::string Out = Negative ? "-" : "";
  int P = Exp10 + 1;  // value = 0.d1d2... × 10^P
  if (P >= -3 && P <= 15) {
    if (P <= 0) {
      Out += "0.";
      Out.append(static_cast<size_t>(-P), '0');
      Out += Digits;
    } else if (static_cast<size_t>(P) >= Digits.size()) {
      Out += Digits;
      Out.append(P - Digits.size(), '0');
    } else {
      Out.append(Digits, 0, P);
      Out += '.';
      Out.append(Digits, P);
    }
  } else {
    Out += Digits[0];
    if (Digits.size() > 1) {
      Out += '.';
      Out.append(Digits, 1);
    }
    Out += 'E';
    Out += std::to_string(Exp10);
  }
  return Out;
}

double RoundToDigits(double Value, int Digits) {
  if (Digits >= kPrintedDigits || Value == 0 || !std::isfinite(Value)) return Value;
  // The decimal text rounded to Digits, read back: the double nearest to that decimal.
  char Buf[40];
  auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific, std::max(Digits, 1) - 1);
  double Rounded = Value;
  std::from_chars(Buf, Res.ptr, Rounded);
  return Rounded;
}

std::string FormatRealParseable(double Value) {
  // Exp has no result check, so Exp[1000] is an infinity wherever it is evaluated.
  if (std::isnan(Value)) return "(Exp[1000]-Exp[1000])";
  if (std::isinf(Value)) return Value > 0 ? "Exp[1000]" : "(-Exp[1000])";
  std::string Text = FormatReal(Value);
  size_t E = Text.find('E');
  if (E == std::string::npos) return Text;
  return "(" + Text.substr(0, E) + "*10^" + Text.substr(E + 1) + ")";
}

int Utf16Length(std::string_view S) {
  int N = 0;
  for (unsigned char C : S) {
    if ((C & 0xC0) != 0x80) ++N;       // a lead byte or an ASCII character
    if ((C & 0xF8) == 0xF0) ++N;       // four-byte sequences are surrogate pairs
  }
  return N;
}

}  // namespace qv
