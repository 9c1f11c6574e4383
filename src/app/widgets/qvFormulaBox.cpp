/*
 * A widget that lays out one or more typeset formulas in a row and paints them. The setters store
 * texts, variant or colour, and only a real change drops the cached pictures. Pictures() then
 * rebuilds them lazily from FTexts in the current font, so sizeHint and paintEvent share one
 * build. A font change goes through changeEvent to the same invalidation.
 */
#include "qvFormulaBox.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>

#include "qvFormulaFonts.h"

namespace qv {

TFormulaBox::TFormulaBox(QWidget* Parent) : QWidget(Parent) { setFont(DefaultFont()); }

TFormulaBox::~TFormulaBox() = default;

QFont TFormulaBox::DefaultFont() {
  QFont Font(InstalledFace(QStringLiteral("Times New Roman")));
  Font.setPointSize(13);
  return Font;
}

// ---- properties

void TFormulaBox::SetText(const QString& Value) {
  // An empty text becomes an empty list, so the box shows no formula instead of an empty one.
  SetTexts(Value.isEmpty() ? QStringList() : QStringList{Value});
}

void TFormulaBox::SetTexts(const QStringList& Values) {
  QStringList Texts;
  for (const QString& Value : Values)
    if (!Value.isEmpty()) Texts.push_back(Value);
  // Empty strings are dropped before comparing, so {"x", ""} after {"x"} changes nothing and keeps
  // the cached pictures.
  if (Texts == FTexts) return;
  FTexts = Texts;
  Changed();
}

void TFormulaBox::SetVariant(TFormulaVariant Value) {
  if (Value == FVariant) return;
  FVariant = Value;
  Changed();
}

void TFormulaBox::SetColor(const QColor& Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFormulaBox::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  // Transparency affects only the fill, not the size or the pictures, so a repaint is enough.
  update();
}

void TFormulaBox::Changed() {
  // Every picture depends on text, variant, font and colour; an empty cache makes Pictures()
  // rebuild all of them, and updateGeometry lets layouts ask sizeHint again.
  FPictures.clear();
  updateGeometry();
  update();
}

const std::vector<std::unique_ptr<TFormulaPicture>>& TFormulaBox::Pictures() const {
  if (FPictures.empty()) {
    for (const QString& Text : FTexts)
      FPictures.push_back(std::make_unique<TFormulaPicture>(Text, FVariant, font(), FColor));
    // There is always at least one picture, so Picture() can take front() without checking.
    if (FPictures.empty()) FPictures.push_back(std::make_unique<TFormulaPicture>(QString(), FVariant, font(), FColor));
  }
  return FPictures;
}

const TFormulaPicture& TFormulaBox::Picture() const { return *Pictures().front(); }

// Scales the 96-DPI gap, rounding to nearest: at 110 DPI, (2640 + 48) / 96 gives 28 for the exact
// 27.5.
int TFormulaBox::Spacing(int Dpi) { return (kSpacing * Dpi + 48) / 96; }

QSize TFormulaBox::sizeHint() const {
  // An empty formula measures 0 × 0 (TFormulaPicture::Size gives an invalid QSize for it).
  const int Dpi = logicalDpiY();
  QSize Row(0, 0);
  for (const auto& Picture : Pictures()) {
    if (Picture->IsEmpty()) continue;
    const QSize Formula = Picture->Size(Dpi);
    // The gap is added only once a formula is already in the row, so n non-empty formulas get n -
    // 1 gaps.
    Row = QSize(Row.width() + (Row.width() > 0 ? Spacing(Dpi) : 0) + Formula.width(),
                std::max(Row.height(), Formula.height()));
  }
  return Row + QSize(2 * kInset, 2 * kInset);
}

void TFormulaBox::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  if (!FTransparent) Painter.fillRect(rect(), Qt::white);
  const int Dpi = logicalDpiY();
  // Formulas are centred within the content height from sizeHint, not the widget's height, so a
  // taller widget keeps them at the top inset.
  const int Height = sizeHint().height() - 2 * kInset;
  int X = kInset;
  for (const auto& Picture : Pictures()) {
    if (Picture->IsEmpty()) continue;
    const QSize Formula = Picture->Size(Dpi);
    Picture->Paint(Painter, QPoint(X, kInset + (Height - Formula.height()) / 2));
    X += Formula.width() + Spacing(Dpi);
  }
}

void TFormulaBox::changeEvent(QEvent* Event) {
  // The pictures were built with the old font(), so a font change must drop them.
  if (Event->type() == QEvent::FontChange) Changed();
  QWidget::changeEvent(Event);
}

}  // namespace qv
