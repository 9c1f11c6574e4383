// TFormulaBox: shows the formula of a text, as the graph page shows the input of the current
// graph, or several formulas side by side (the members of a composite folder). The formulas
// are drawn from (5, 5), so the box wants their size plus 10 each way; a caller placing the box
// by hand sizes it with adjustSize() after SetText.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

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

  // Pixels between two formulas side by side, at 96 DPI.
  static constexpr int kSpacing = 24;

  // ---- properties
  // The texts joined by line feeds; empty when there is none.
  QString Text() const { return FTexts.join(u'\n'); }
  // One formula; none for an empty text.
  void SetText(const QString& Value);
  QStringList Texts() const { return FTexts; }
  // A formula for each text, in a row, each centred on the row's height; empty texts are skipped.
  void SetTexts(const QStringList& Values);
  TFormulaVariant Variant() const { return FVariant; }
  void SetVariant(TFormulaVariant Value);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& Value);
  // A transparent box lets its parent show through instead of filling white.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // The first formula in the box's font and colour (empty when there is none), built on first
  // use after a change.
  const TFormulaPicture& Picture() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void Changed();
  // The pictures of the texts, at least one (empty when there are no texts).
  const std::vector<std::unique_ptr<TFormulaPicture>>& Pictures() const;
  // The gap between two formulas at Dpi.
  static int Spacing(int Dpi);

  // ---- data
  QStringList FTexts;
  TFormulaVariant FVariant = TFormulaVariant::fvGraphPage;
  QColor FColor = Qt::blue;
  bool FTransparent = false;
  mutable std::vector<std::unique_ptr<TFormulaPicture>> FPictures;  // empty while out of date
};

}  // namespace qv
