#include "qvFormulaBox.h"

#include <QEvent>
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
  if (Value == FText) return;
  FText = Value;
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
  update();
}

void TFormulaBox::Changed() {
  FPicture.reset();
  updateGeometry();
  update();
}

const TFormulaPicture& TFormulaBox::Picture() const {
  if (!FPicture) FPicture = std::make_unique<TFormulaPicture>(FText, FVariant, font(), FColor);
  return *FPicture;
}

QSize TFormulaBox::sizeHint() const {
  // An empty formula measures 0 × 0 (TFormulaPicture::Size gives an invalid QSize for it).
  const QSize Formula = Picture().Size(logicalDpiY()).expandedTo(QSize(0, 0));
  return Formula + QSize(2 * kInset, 2 * kInset);
}

void TFormulaBox::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  if (!FTransparent) Painter.fillRect(rect(), Qt::white);
  Picture().Paint(Painter, QPoint(kInset, kInset));
}

void TFormulaBox::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange) Changed();
  QWidget::changeEvent(Event);
}

}  // namespace qv
