// The lexer: one token per NextToken call, with the source position of the token for errors.
#include "qvMessages.h"
#include "qvParser.h"

namespace qv {

namespace {
constexpr char32_t kInvalidByte = 0x110000;  // a byte that starts no valid UTF-8 sequence

bool IsLetter(char32_t C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char32_t C) { return C >= '0' && C <= '9'; }
// Characters between tokens: controls and blanks, and the private-use / full-width block the
// original input method produced, which the language treats as blank.
bool IsBlank(char32_t C) { return (C >= 1 && C <= 32) || (C >= 0xF8F4 && C <= 0xFFFF); }
}  // namespace

// Decodes the code point at Pos (0 at the end of the text); Len receives its byte length.
char32_t TQuvexParser::PeekChar(size_t Pos, size_t* Len) const {
  *Len = 1;
  if (Pos >= FSource.size()) return 0;
  auto B0 = static_cast<unsigned char>(FSource[Pos]);
  if (B0 < 0x80) return B0;
  int Extra;
  char32_t C;
  if ((B0 & 0xE0) == 0xC0) { Extra = 1; C = B0 & 0x1F; }
  else if ((B0 & 0xF0) == 0xE0) { Extra = 2; C = B0 & 0x0F; }
  else if ((B0 & 0xF8) == 0xF0) { Extra = 3; C = B0 & 0x07; }
  else return kInvalidByte;
  if (Pos + Extra >= FSource.size()) return kInvalidByte;
  for (int i = 1; i <= Extra; ++i) {
    auto B = static_cast<unsigned char>(FSource[Pos + i]);
    if ((B & 0xC0) != 0x80) return kInvalidByte;
    C = (C << 6) | (B & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (C < kMin[Extra] || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return kInvalidByte;
  *Len = static_cast<size_t>(Extra) + 1;
  return C;
}

// Moves past Bytes bytes of ASCII text, or past the one character C of Bytes bytes.
void TQuvexParser::Advance(size_t Bytes, char32_t C) {
  FSourcePtr += Bytes;
  if (C < 0x80) FPtrCol += static_cast<int>(Bytes);
  else FPtrCol += (C >= 0x10000 && C != kInvalidByte) ? 2 : 1;
}

void TQuvexParser::StartScan(const std::string& Source) {
  // The text ends at the first NUL, as a terminated string would.
  FSource = Source.substr(0, Source.find('\0'));
  FSourcePtr = 0;
  FTokenStart = 0;
  FPtrCol = 0;
  FLineStartCol = 0;
  FSourceLine = 0;
  FSourceIndex = 0;
  FToken = tkEnd;
  FTokenStr.clear();
}

void TQuvexParser::SkipBlanks() {
  for (;;) {
    size_t Len;
    char32_t C = PeekChar(FSourcePtr, &Len);
    if (C == 0) return;
    if (C == '\n') {
      ++FSourceLine;
      FLineStartCol = FPtrCol;
    } else if (!IsBlank(C)) {
      return;
    }
    Advance(Len, C);
  }
}

// Skips a comment whose opening has been consumed: "(*" up to "*)", or "//" up to the end of
// its line (before CR LF or a lone LF). Line feeds inside count like those between tokens.
void TQuvexParser::ScanComment(bool Block) {
  for (;;) {
    size_t Len;
    char32_t C = PeekChar(FSourcePtr, &Len);
    if (C == 0) return;
    if (Block) {
      if (C == '*' && FSourcePtr + 1 < FSource.size() && FSource[FSourcePtr + 1] == ')') {
        Advance(2, ')');
        return;
      }
    } else if (C == '\n' || (C == '\r' && FSourcePtr + 1 < FSource.size() && FSource[FSourcePtr + 1] == '\n')) {
      return;
    }
    if (C == '\n') {
      ++FSourceLine;
      FLineStartCol = FPtrCol;
    }
    Advance(Len, C);
  }
}

void TQuvexParser::NextToken() {
  for (;;) {
    SkipBlanks();
    FTokenStart = FSourcePtr;
    FSourceIndex = FPtrCol - FLineStartCol;
    size_t Len;
    char32_t C = PeekChar(FSourcePtr, &Len);
    auto At = [&](size_t Offset) -> char {
      return FSourcePtr + Offset < FSource.size() ? FSource[FSourcePtr + Offset] : '\0';
    };
    auto Take = [&](TTokenID Token, size_t Bytes) {
      FToken = Token;
      FTokenStr.assign(FSource, FSourcePtr, Bytes);
      Advance(Bytes, ' ');  // tokens other than bad characters are ASCII
    };

    if (C == 0) {
      FToken = tkEnd;
      FTokenStr.clear();
      return;
    }
    if (IsLetter(C)) {
      size_t End = FSourcePtr;
      while (End < FSource.size() && (IsLetter(static_cast<unsigned char>(FSource[End])) ||
                                      IsDigit(static_cast<unsigned char>(FSource[End]))))
        ++End;
      bool SpaceAfter = End < FSource.size() && FSource[End] == ' ' && UseWithParen;
      Take(SpaceAfter ? tkSpace : tkIdent, End - FSourcePtr);
      return;
    }
    if (IsDigit(C)) {
      size_t End = FSourcePtr;
      while (End < FSource.size() && IsDigit(static_cast<unsigned char>(FSource[End]))) ++End;
      bool Float = End < FSource.size() && FSource[End] == '.';
      if (Float)
        while (End < FSource.size() && (FSource[End] == '.' || IsDigit(static_cast<unsigned char>(FSource[End])))) ++End;
      Take(Float ? tkFloat : tkInteger, End - FSourcePtr);
      return;
    }
    switch (C) {
      case '+': return Take(tkPlus, 1);
      case '-': return Take(tkMinus, 1);
      case '*': return Take(tkTimes, 1);
      case '^': return Take(tkPower, 1);
      case ')': return Take(tkRP, 1);
      case '[': return Take(tkLS, 1);
      case ']': return Take(tkRS, 1);
      case '{': return Take(tkLB, 1);
      case '}': return Take(tkRB, 1);
      case ',': return Take(tkComma, 1);
      case ';': return Take(tkSemiColon, 1);
      case '(':
        if (At(1) != '*') return Take(tkLP, 1);
        Advance(2, '*');
        ScanComment(true);
        continue;
      case '/':
        if (At(1) != '/') return Take(tkDivide, 1);
        Advance(2, '/');
        ScanComment(false);
        continue;
      case '=':
        if (At(1) == '=') return Take(tkEq, 2);
        if (At(1) == '.') return Take(tkUnSet, 2);
        return Take(tkAssign, 1);
      case ':':
        if (At(1) == '=') return Take(tkSetDelayed, 2);
        break;
      case '<':
        if (At(1) == '=') return Take(tkLessEq, 2);
        if (At(1) == '>') return Take(tkNotEq, 2);
        return Take(tkLess, 1);
      case '>':
        if (At(1) == '=') return Take(tkGreaterEq, 2);
        return Take(tkGreater, 1);
      case '!':
        if (At(1) == '=') return Take(tkNotEq, 2);
        return Take(tkExplamation, 1);
      case '&':
        if (At(1) == '&') return Take(tkAnd, 2);
        break;
      case '|':
        if (At(1) == '|') return Take(tkOr, 2);
        break;
      default:
        break;
    }
    // A bad character: one character of the text (an undecodable byte shows as U+FFFD).
    FToken = tkBad;
    FTokenStr = C == kInvalidByte ? std::string("\xEF\xBF\xBD") : FSource.substr(FSourcePtr, Len);
    ErrorAtToken(msg::Undefined, {FTokenStr});
  }
}

bool TQuvexParser::IsBlankSource(const std::string& Source) {
  StartScan(Source);
  try {
    NextToken();
  } catch (const EQuvexError&) {
    return false;
  }
  return FToken == tkEnd;
}

void TQuvexParser::ErrorAtToken(const char* Format, std::initializer_list<TFmtArg> Args) {
  throw EQuvexError(FormatMessage(Format, Args), 0, FSourceLine, FSourceIndex, true);
}

void TQuvexParser::Expected(TTokenID Token) {
  switch (Token) {
    case tkRP: ErrorAtToken(msg::RParenExpected);
    case tkRB: ErrorAtToken(msg::RBraceExpected);
    case tkIdent: ErrorAtToken(msg::IdentExpected);
    case tkInteger:
    case tkFloat: ErrorAtToken(msg::NumberExpected);
    case tkLS: ErrorAtToken(msg::LBracketExpected);
    case tkRS: ErrorAtToken(msg::RBracketExpected);
    case tkComma: ErrorAtToken(msg::CommaExpected);
    default: ErrorAtToken(msg::ExprExpected);
  }
}

}  // namespace qv
