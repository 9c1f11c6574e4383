#include "qvExprText.h"

#include "qvFormulaFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cstdio>

namespace qv {

namespace {
const QChar MinusSign(0x2212);
const QChar PlusMinus(0x00B1);
const QChar MinusPlus(0x2213);
const QChar Partial(0x2202);
const QChar TimesSign(0x00D7);
}  // namespace

// ---- TExprSimple

int TExprSimple::CalcWidth() const { return InkWidth(S); }
int TExprSimple::CalcHeight() const { return TextHeight(); }

void TExprSimple::Paint(int X, int Y) const {
  int Shift = 0;
  InkWidth(S, &Shift);
  PaintText(X + Shift, Y, S);
}

// ---- TExprVar

QFont TExprVar::TextFont() const {
  QFont Italic(Font());
  Italic.setItalic(true);
  return Italic;
}

// A superscript clears the overhang of an italic d, f or r; a subscript tucks under the
// slant, by amounts in design units found by eye for each letter.
int TExprVar::CalcPowerXPos() const {
  const QChar Last = S.isEmpty() ? QChar() : S.back();
  const double K = (Last == 'd' || Last == 'f') ? 2 : Last == 'r' ? 1 : 0;
  return Width() + RoundHalfEven(K * RWX());
}

int TExprVar::CalcIndexXPos() const {
  const QChar Last = S.isEmpty() ? QChar() : S.back();
  const double M = Last == 'R' ? 1.5 : Last == 'W' ? 6 : Last == 'x' ? 1 : 3;
  return Width() - RoundHalfEven(M * RWX());
}

// ---- TExprExtSymbol

int TExprExtSymbol::CalcWidth() const { return InkWidth(QString(Symbol)); }
int TExprExtSymbol::CalcHeight() const { return TextHeight(); }

int TExprExtSymbol::CalcPowerXPos() const {
  if (Symbol == Partial) return Width() + RoundHalfEven(2 * RWX());
  return TExprClass::CalcPowerXPos();
}

void TExprExtSymbol::Paint(int X, int Y) const {
  int Shift = 0;
  InkWidth(QString(Symbol), &Shift);
  PaintText(X + Shift, Y, QString(Symbol));
}

// ---- TExprSign

bool TExprSign::IsSignLike() const {
  return Symbol == '+' || Symbol == MinusSign || Symbol == PlusMinus || Symbol == MinusPlus;
}

int TExprSign::FTType() const {
  return (Symbol == MinusSign || Symbol == PlusMinus || Symbol == MinusPlus) ? 4 : 0;
}

int TExprSign::CalcWidth() const { return 4 * WX() + TExprExtSymbol::CalcWidth(); }

void TExprSign::Paint(int X, int Y) const { TExprExtSymbol::Paint(X + 2 * WX(), Y); }

// ---- TExprNumber

namespace {
// The number as the general format writes it: up to 15 significant digits, an exponent for
// 1E15 and above or below 1E-4; or the exponent form with 14 digits.
QString NumberText(double Number, bool ExpVal) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, ExpVal ? "%.13E" : "%.15G", Number);
  return QString::fromLatin1(Buffer);
}

// The shortest decimal form of a mantissa: no trailing zeros after the point, no lone point.
QString ShortestMantissa(QString M) {
  if (M.contains('.')) {
    while (M.endsWith('0')) M.chop(1);
    if (M.endsWith('.')) M.chop(1);
  }
  return M;
}

// An exponent without "+" and without leading zeros; one digit always stays.
QString PlainExponent(QString E) {
  QString Sign;
  if (E.startsWith('+')) E.remove(0, 1);
  if (E.startsWith('-')) {
    Sign = "-";
    E.remove(0, 1);
  }
  while (E.size() > 1 && E.front() == '0') E.remove(0, 1);
  return Sign + E;
}
}  // namespace

TExprNumber::TExprNumber(double Number, bool ExpVal) : FNumber(Number), ExpVal(ExpVal) {
  const QString Text = NumberText(Number, ExpVal);
  const qsizetype E = Text.indexOf('E');
  if (E < 0 || !std::isfinite(Number)) {
    SM = ShortestMantissa(Text);
    return;
  }
  SM = ShortestMantissa(Text.left(E));
  SE = PlainExponent(Text.mid(E + 1));
}

QString TExprNumber::MantissaLine() const {
  return SM == "1" ? QStringLiteral("10") : SM + TimesSign + QStringLiteral("10");
}

int TExprNumber::ExponentWidth() const {
  return RoundHalfEven(Metrics(SmallFormulaFont(Font())).horizontalAdvance(SE));
}

int TExprNumber::CalcWidth() const {
  if (SE.isEmpty()) return InkWidth(SM);
  return TextWidth(MantissaLine()) + ExponentWidth();
}

int TExprNumber::CalcHeight() const {
  if (SE.isEmpty()) return TextHeight();
  return RoundHalfEven(1.2 * TextHeight());
}

int TExprNumber::CalcMidLineUp() const {
  if (SE.isEmpty()) return TExprClass::CalcMidLineUp();
  const int H = TextHeight();
  return RoundHalfEven(0.2 * H) + H / 2;
}

int TExprNumber::CalcMidLineDn() const {
  if (SE.isEmpty()) return TExprClass::CalcMidLineDn();
  return -((TextHeight() - 1) / 2);
}

// The mantissa line sits 0.2 text heights low so that the exponent, at the top, is raised.
void TExprNumber::Paint(int X, int Y) const {
  if (SE.isEmpty()) {
    int Shift = 0;
    InkWidth(SM, &Shift);
    PaintText(X + Shift, Y, SM);
    return;
  }
  const QString Line = MantissaLine();
  PaintText(X, Y + RoundHalfEven(0.2 * TextHeight()), Line);
  const QFont Small = SmallFormulaFont(Font());
  Canvas()->setFont(Small);
  Canvas()->drawText(QPointF(X + TextWidth(Line), Y + Metrics(Small).ascent()), SE);
}

TExprPtr PlainTextIfTooDeep(TExprPtr Root, const QString& Text) {
  if (Root && NestingDepth(*Root) > FormulaNestingLimit) return MakeBox<TExprSimple>(Text);
  return Root;
}

}  // namespace qv
