// The lexer of the formula parser: splits the text of an input (the kernel's bracket syntax)
// into tokens. It is lenient and loses no character: what the grammar does not know is a token
// of its own (tkBad) that the parser shows as text: a run of characters outside ASCII (a
// Japanese word, a zero-width space), a quoted text with its quotes, or any other single
// character. Names start with an ASCII letter and may go on with letters of any script and
// combining marks. Comments are skipped, and an unterminated "(*" comment runs to the end of
// the text.
#pragma once

#include <QString>

namespace qv {

enum TTokenID {
  tkIdent, tkInteger, tkFloat, tkBad, tkEnd, tkComment, tkPower, tkUnder, tkExplamation,
  tkSetDelayed, tkUnSet, tkPlus, tkMinus, tkTimes, tkDivide, tkMod, tkLP, tkRP, tkLS, tkRS,
  tkLWS, tkLB, tkRB, tkRWS, tkComma, tkSemiColon, tkAssign, tkEq, tkGreater, tkLess,
  tkGreaterEq, tkLessEq, tkNotEq, tkAnd, tkOr, tkXor,
};

class TQVExprLexer {
 public:
  TQVExprLexer() = default;
  explicit TQVExprLexer(const QString& Source) { SetSource(Source); }

  // Starts over on Source: position, line and column back to the beginning.
  void SetSource(const QString& Source);
  // Reads the next token (never tkComment: comments are skipped) and returns it.
  TTokenID NextToken();

  TTokenID Token() const { return FToken; }
  const QString& TokenStr() const { return FTokenStr; }
  // 0-based line of the current token and its column within that line.
  int SourceLine() const { return FSourceLine; }
  int SourceIndex() const { return FSourceIndex; }

 private:
  QChar At(qsizetype I) const { return I < FSource.size() ? FSource[I] : QChar(); }
  // Skips blanks and control characters, counting line feeds.
  void SkipBlanks();
  // Skips a comment that starts at the current position; false when there is none.
  bool SkipComment();
  // The token of the operator or bracket at the current position, consuming it.
  TTokenID ReadSymbol();

  QString FSource;
  qsizetype FSourcePtr = 0;
  qsizetype FStartPtr = 0;  // start of the current line
  int FSourceLine = 0;
  int FSourceIndex = 0;
  QString FTokenStr;
  TTokenID FToken = tkEnd;
};

}  // namespace qv
