#include "qvColorButton.h"

#include "qvOptionPictures.h"

namespace qv {

namespace {
// The swatch is as tall as a line of the caption and a little wider than tall.
constexpr QSize kSwatchSize{24, 14};
}  // namespace

TColorButton::TColorButton(const QString& Caption, TChooser Chooser, QWidget* Parent)
    : QPushButton(Caption, Parent), FChooser(std::move(Chooser)) {
  setIconSize(kSwatchSize);
  SetColor(FColor);
  connect(this, &QPushButton::clicked, this, &TColorButton::Choose);
}

void TColorButton::SetColor(TColor Value) {
  FColor = Value;
  setIcon(ColorSwatch(Value, kSwatchSize));
}

void TColorButton::Choose() {
  if (!FChooser) return;
  const std::optional<TColor> Chosen = FChooser(this, FColor);
  if (!Chosen) return;
  SetColor(*Chosen);
  emit ColorChosen(*Chosen);
}

}  // namespace qv
