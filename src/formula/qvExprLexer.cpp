#include "qvExprLexer.h"

namespace qv {

namespace {

bool IsAsciiLetter(QChar C) {
  const char16_t U = C.unicode();
  return (U >= 'a' && U <= 'z') || (U >= 'A' && U <= 'Z');
}
bool IsAsciiDigit(QChar C) { return C.unicode() >= '0' && C.unicode() <= '9'; }
bool IsOutsideAscii(QChar C) { return C.unicode() >= 0x80; }
// What continues a name or a number beyond ASCII: letters of any script (café) and the
// combining marks typed after a letter or digit (e + U+0301), which belong to it.
bool ContinuesWord(QChar C) {
  return IsOutsideAscii(C) && (C.isLetterOrNumber() || C.isMark() || C.isSurrogate());
}

}  // namespace

void TQVExprLexer::SetSource(const QString& Source) {
  FSource = Source;
  FSourcePtr = 0;
  FStartPtr = 0;
  FSourceLine = 0;
  FSourceIndex = 0;
  FTokenStr.clear();
  FToken = tkEnd;
}

void TQVExprLexer::SkipBlanks() {
  while (FSourcePtr < FSource.size() && FSource[FSourcePtr].unicode() < 33) {
    if (FSource[FSourcePtr] == u'\n') {
      ++FSourceLine;
      FStartPtr = FSourcePtr + 1;
    }
    ++FSourcePtr;
  }
}

bool TQVExprLexer::SkipComment() {
  const QChar C = At(FSourcePtr), D = At(FSourcePtr + 1);
  if (C == u'(' && D == u'*') {
    const qsizetype Close = FSource.indexOf(QStringLiteral("*)"), FSourcePtr + 2);
    const qsizetype End = Close < 0 ? FSource.size() : Close + 2;
    for (qsizetype I = FSourcePtr; I < End; ++I)
      if (FSource[I] == u'\n') {
        ++FSourceLine;
        FStartPtr = I + 1;
      }
    FSourcePtr = End;
    return true;
  }
  if (C == u'/' && D == u'/') {
    while (FSourcePtr < FSource.size() && FSource[FSourcePtr] != u'\r' &&
           FSource[FSourcePtr] != u'\n')
      ++FSourcePtr;
    return true;
  }
  return false;
}

TTokenID TQVExprLexer::NextToken() {
  do SkipBlanks();
  while (SkipComment());

  const qsizetype Start = FSourcePtr;
  FSourceIndex = int(Start - FStartPtr);
  if (Start >= FSource.size()) {
    FTokenStr.clear();
    return FToken = tkEnd;
  }
  const QChar C = FSource[Start];
  if (IsAsciiLetter(C)) {
    while (IsAsciiLetter(At(FSourcePtr)) || IsAsciiDigit(At(FSourcePtr)) ||
           ContinuesWord(At(FSourcePtr)))
      ++FSourcePtr;
    FToken = tkIdent;
  } else if (IsOutsideAscii(C)) {
    // Text the grammar does not know (Japanese words, accents, zero-width characters) is one
    // token, so that it shows as written instead of being cut at its first character.
    while (IsOutsideAscii(At(FSourcePtr))) ++FSourcePtr;
    FToken = tkBad;
  } else if (C == u'"') {
    // A quoted text is shown whole, blanks and closing quote included; an unclosed one runs
    // to the end of its line.
    ++FSourcePtr;
    while (FSourcePtr < FSource.size() && FSource[FSourcePtr] != u'"' &&
           FSource[FSourcePtr] != u'\n' && FSource[FSourcePtr] != u'\r')
      ++FSourcePtr;
    if (At(FSourcePtr) == u'"') ++FSourcePtr;
    FToken = tkBad;
  } else if (IsAsciiDigit(C)) {
    while (IsAsciiDigit(At(FSourcePtr))) ++FSourcePtr;
    FToken = tkInteger;
    if (At(FSourcePtr) == u'.') {
      while (IsAsciiDigit(At(FSourcePtr)) || At(FSourcePtr) == u'.') ++FSourcePtr;
      FToken = tkFloat;
    }
    while (At(FSourcePtr).isMark()) ++FSourcePtr;  // not a number any more: shown as text
  } else {
    FToken = ReadSymbol();
  }
  FTokenStr = FSource.mid(Start, FSourcePtr - Start);
  return FToken;
}

TTokenID TQVExprLexer::ReadSymbol() {
  const QChar C = FSource[FSourcePtr++];
  const QChar D = At(FSourcePtr);
  // Consumes the second character of a two-character token.
  auto Pair = [this](TTokenID Token) {
    ++FSourcePtr;
    return Token;
  };
  switch (C.unicode()) {
    case '^': return tkPower;
    case '_': return tkUnder;
    case '!': return D == u'=' ? Pair(tkNotEq) : tkExplamation;
    case ':': return D == u'=' ? Pair(tkSetDelayed) : tkBad;
    case '=':
      if (D == u'=') return Pair(tkEq);
      return D == u'.' ? Pair(tkUnSet) : tkAssign;
    case '+': return tkPlus;
    case '-': return tkMinus;
    case '*': return tkTimes;
    case '/': return tkDivide;  // "//" starts a comment and never gets here
    case '(': return tkLP;      // so does "(*"
    case ')': return tkRP;
    case '[': return tkLS;
    case ']': return tkRS;
    case '{': return tkLB;
    case '}': return tkRB;
    case ',': return tkComma;
    case ';': return tkSemiColon;
    case '>': return D == u'=' ? Pair(tkGreaterEq) : tkGreater;
    case '<':
      if (D == u'=') return Pair(tkLessEq);
      return D == u'>' ? Pair(tkNotEq) : tkLess;
    case '&': return D == u'&' ? Pair(tkAnd) : tkBad;
    case '|': return D == u'|' ? Pair(tkOr) : tkBad;
    default: return tkBad;
  }
}

}  // namespace qv
