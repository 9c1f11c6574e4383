// A button that shows a colour beside its caption and lets the user choose another one.
#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "qvSettings.h"

namespace qv {

class TColorButton : public QPushButton {
  Q_OBJECT

 public:
  // Chooser asks for a colour starting from the current one; nothing means cancelled.
  using TChooser = std::function<std::optional<TColor>(QWidget* Parent, TColor Initial)>;

  TColorButton(const QString& Caption, TChooser Chooser, QWidget* Parent = nullptr);

  TColor Color() const { return FColor; }
  // Shows Value without telling anyone (loading the controls).
  void SetColor(TColor Value);

 signals:
  // The user chose a colour.
  void ColorChosen(TColor Value);

 private:
  void Choose();

  TChooser FChooser;
  TColor FColor = 0;
};

}  // namespace qv
