// A formula from the text of an input: parsed into boxes by the formula parser of the chosen
// variant, given its font and colour, measured and drawn on any paint device. This is what the
// windows and quvex-cli use; the boxes and the parsers stay behind it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include "qvExprClass.h"

class QPainter;

namespace qv {

// The two parser variants differ only in the iterator forms of sums and products: the graph
// page shows {i, n} as "i = n" below the sign, the graph data form as "i = 1" below and n above.
enum class TFormulaVariant { fvGraphPage, fvDataForm };

// The boxes that display Text, or null when there is nothing to show. Never throws: text the
// parser does not understand becomes plain text or "?", and input nested too deep to measure
// becomes the plain text of the whole input.
TExprPtr BuildFormula(const QString& Text, TFormulaVariant Variant);

// A built formula in a font and colour, ready to be measured and painted.
class TFormulaPicture {
 public:
  TFormulaPicture(const QString& Text, TFormulaVariant Variant, const QFont& Font,
                  const QColor& Color = Qt::black);

  bool IsEmpty() const { return !FRoot; }
  // Width and height in pixels of a device with Dpi dots per inch (the empty formula is 0 × 0).
  QSize Size(int Dpi = 96) const;
  // Draws the formula with its top-left corner at TopLeft.
  void Paint(QPainter& Painter, QPoint TopLeft) const;

 private:
  TExprPtr FRoot;
};

}  // namespace qv
