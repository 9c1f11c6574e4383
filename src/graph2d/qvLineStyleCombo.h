// A combo of the five line styles (solid, dash, dot, dash-dot, dash-dot-dot), each item a
// drawn sample of its line; the index is the TPenStyle value.
#pragma once

#include <QComboBox>

namespace qv {

class TLineStyleCombo : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int StyleCount = 5;
  explicit TLineStyleCombo(QWidget* Parent = nullptr);
};

}  // namespace qv
