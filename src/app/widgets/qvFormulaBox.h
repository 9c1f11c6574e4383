// TFormulaBox: shows the formula of a text, as the graph page shows the input of the current
// graph. The formula is drawn at (5, 5), so the box wants the formula's size plus 10 each way;
// a caller placing the box by hand sizes it with adjustSize() after SetText.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

#include "qvFormula.h"

namespace qv {

class TFormulaBox : public QWidget {
  Q_OBJECT

 public:
  // ---- construction
  explicit TFormulaBox(QWidget* Parent = nullptr);
  ~TFormulaBox() override;

  static constexpr int kInset = 5;  // pixels between the box's edge and the formula

  // The formula's font is the widget's font: 13-point "Times New Roman" (as installed) unless
  // set otherwise. The formula is blue, in the graph page's variant, on white.
  static QFont DefaultFont();

  // ---- properties
  QString Text() const { return FText; }
  void SetText(const QString& Value);
  TFormulaVariant Variant() const { return FVariant; }
  void SetVariant(TFormulaVariant Value);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& Value);
  // A transparent box lets its parent show through instead of filling white.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // The formula in the box's font and colour, built on first use after a change.
  const TFormulaPicture& Picture() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void Changed();

  // ---- data
  QString FText;
  TFormulaVariant FVariant = TFormulaVariant::fvGraphPage;
  QColor FColor = Qt::blue;
  bool FTransparent = false;
  mutable std::unique_ptr<TFormulaPicture> FPicture;  // null while out of date
};

}  // namespace qv
