/*
 * Turns formula text into a tree of boxes, using a lexer and a parser of the chosen variant, and
 * keeps the root with its font and colour set once at construction. Measuring and painting each
 * attach a canvas to the root only for the call and detach it afterwards, so no painter stays
 * attached between calls. A null root makes both return at once.
 */
#include "qvFormula.h"

#include "qvExprLexer.h"
#include "qvExprParser.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace qv {

TExprPtr BuildFormula(const QString& Text, TFormulaVariant Variant) {
  TQVExprLexer Lexer;
  TQVExprParser Parser(Lexer, Variant);
  return Parser.BuildExpr(Text);
}

TFormulaPicture::TFormulaPicture(const QString& Text, TFormulaVariant Variant, const QFont& Font,
                                 const QColor& Color)
    : FRoot(BuildFormula(Text, Variant)) {
  if (!FRoot) return;
  FRoot->SetFont(Font);
  FRoot->SetColor(Color);
}

QSize TFormulaPicture::Size(int Dpi) const {
  if (!FRoot) return QSize(0, 0);
  // The boxes measure on a canvas; a one-pixel image of the wanted resolution is enough.
  QImage Device(1, 1, QImage::Format_ARGB32_Premultiplied);
  // Dots per inch become dots per metre: 96 / 0.0254 ≈ 3779.53, rounded to 3780.
  const int DotsPerMeter = int(std::lround(Dpi / 0.0254));
  Device.setDotsPerMeterX(DotsPerMeter);
  Device.setDotsPerMeterY(DotsPerMeter);
  QPainter Painter(&Device);
  FRoot->SetCanvas(&Painter);
  const QSize Result(FRoot->Width(), FRoot->Height());
  FRoot->SetCanvas(nullptr);
  return Result;
}

void TFormulaPicture::Paint(QPainter& Painter, QPoint TopLeft) const {
  if (!FRoot) return;
  FRoot->SetCanvas(&Painter);
  FRoot->Draw(TopLeft.x(), TopLeft.y(), evTop, ehLeft);
  FRoot->SetCanvas(nullptr);
}

}  // namespace qv
