// Character conversions of the document: UTF-8 and UTF-16 by hand, code page 932 via iconv.
#include <iconv.h>

#include <cerrno>

#include "qvStreamData.h"

namespace qv {

namespace {
// U+FFFD, the Unicode replacement character, stands for every sequence that cannot be decoded.
constexpr char32_t kReplacement = 0xFFFD;

// One code point of S starting at I (advancing I); kReplacement for an invalid sequence, which
// consumes a single byte so that decoding resumes at the next one.
char32_t NextUtf8(std::string_view S, std::size_t& I) {
  const auto B0 = static_cast<unsigned char>(S[I]);
  if (B0 < 0x80) {
    ++I;
    return B0;
  }
  // The lead byte alone fixes the length. 0xC0 and 0xC1 could only start overlong forms, and leads
  // above 0xF4 would pass U+10FFFF, so these give the replacement, as do stray continuation bytes
  // and a sequence cut off by the end of S.
  const int Len = B0 >= 0xC2 && B0 <= 0xDF ? 2 : B0 >= 0xE0 && B0 <= 0xEF ? 3 : B0 >= 0xF0 && B0 <= 0xF4 ? 4 : 0;
  if (Len == 0 || I + Len > S.size()) {
    ++I;
    return kReplacement;
  }
  // The lead byte keeps 7 - Len payload bits. For "é" = C3 A9 this gives 0x03, then 0x03 << 6 |
  // 0x29 = 0xE9.
  char32_t C = B0 & (0x7F >> Len);
  for (int K = 1; K < Len; ++K) {
    const auto B = static_cast<unsigned char>(S[I + K]);
    if ((B & 0xC0) != 0x80) {
      ++I;
      return kReplacement;
    }
    C = C << 6 | (B & 0x3F);
  }
  // Rejects overlong forms such as E0 80 80, which decodes to 0, below the three-byte minimum
  // 0x800. Surrogates are rejected too, since UTF-8 may not carry them.
  const char32_t Min = Len == 2 ? 0x80 : Len == 3 ? 0x800 : 0x10000;
  if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) {
    ++I;
    return kReplacement;
  }
  I += Len;
  return C;
}
}  // namespace

void AppendUtf8(std::string& Out, char32_t C) {
  // Lone surrogates from UTF-16 input are written as U+FFFD, so the output stays valid UTF-8.
  if (C >= 0xD800 && C <= 0xDFFF) C = kReplacement;
  if (C < 0x80) {
    Out.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | C >> 6));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | C >> 12));
    Out.push_back(static_cast<char>(0x80 | (C >> 6 & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    if (C > 0x10FFFF) C = kReplacement;
    Out.push_back(static_cast<char>(0xF0 | C >> 18));
    Out.push_back(static_cast<char>(0x80 | (C >> 12 & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C >> 6 & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view S) {
  std::u16string Out;
  // Each input byte yields at most one UTF-16 unit (four bytes give two), so the byte count is an
  // upper bound.
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size();) {
    char32_t C = NextUtf8(S, I);
    // Code points above the BMP become a surrogate pair. U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD800 | 0x3D = 0xD83D and 0xDC00 | 0x200 = 0xDE00.
    if (C >= 0x10000) {
      C -= 0x10000;
      Out.push_back(static_cast<char16_t>(0xD800 | C >> 10));
      Out.push_back(static_cast<char16_t>(0xDC00 | (C & 0x3FF)));
    } else {
      Out.push_back(static_cast<char16_t>(C));
    }
  }
  return Out;
}

std::string ValidUtf8(std::string_view S) {
  std::string Out;
  Out.reserve(S.size());
  // Each undecodable byte becomes the three bytes of U+FFFD, so the result can be longer than S.
  for (std::size_t I = 0; I < S.size();) AppendUtf8(Out, NextUtf8(S, I));
  return Out;
}

std::string Utf16ToUtf8(std::u16string_view S) {
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    // Only a high surrogate followed directly by a low one is combined. D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    }
    AppendUtf8(Out, C);  // a lone surrogate becomes U+FFFD
  }
  return Out;
}

namespace {

// Owns one iconv descriptor for its lifetime. Copying is deleted, so the descriptor is closed
// exactly once.
class TIconv {
 public:
  TIconv(const char* To, const char* From) : FCd(iconv_open(To, From)) {
    if (FCd == reinterpret_cast<iconv_t>(-1)) throw EStreamError(std::string("no iconv conversion from ") + From);
  }
  ~TIconv() { iconv_close(FCd); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // Converts In; on an invalid or unconvertible sequence calls OnBad(Out), skips one input byte
  // when Skip says so, and goes on; returns false when OnBad asks to stop.
  template <class F>
  bool Convert(std::string_view In, std::string& Out, F OnBad) {
    char* Src = const_cast<char*>(In.data());
    std::size_t SrcLeft = In.size();
    char Buf[256];
    while (SrcLeft > 0) {
      char* Dst = Buf;
      std::size_t DstLeft = sizeof Buf;
      // Output passes through a fixed 256-byte buffer. iconv stops with E2BIG when it fills, the
      // converted part is appended, and the loop calls again.
      std::size_t R = iconv(FCd, &Src, &SrcLeft, &Dst, &DstLeft);
      Out.append(Buf, Dst - Buf);
      // Any other failure is an invalid sequence or one cut off at the end of In. It skips exactly
      // one input byte and resets the shift state before resuming.
      if (R == static_cast<std::size_t>(-1) && errno != E2BIG) {
        if (!OnBad(Out)) return false;
        ++Src;
        --SrcLeft;
        iconv(FCd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return true;
  }

 private:
  iconv_t FCd;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view S) {
  TIconv Cd("UTF-8", "CP932");
  std::string Out;
  // Each byte that is not valid code page 932 becomes U+FFFD, so decoding never fails.
  Cd.Convert(S, Out, [](std::string& O) {
    AppendUtf8(O, kReplacement);
    return true;
  });
  return Out;
}

std::optional<std::string> Utf8ToCp932(std::string_view S) {
  TIconv Cd("CP932", "UTF-8");
  std::string Out;
  // The round trip first turns invalid UTF-8 into U+FFFD. The callback then stops at the first
  // character with no code in 932, which yields nullopt.
  if (!Cd.Convert(Utf16ToUtf8(Utf8ToUtf16(S)), Out, [](std::string&) { return false; }))
    return std::nullopt;
  return Out;
}

}  // namespace qv
