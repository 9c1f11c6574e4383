/*
 * Modal fills ShowMessage with QMessageBox::warning and ChooseColor with QColorDialog. The colour
 * dialog's invalid result on cancel becomes nullopt; any other result is converted with
 * FromQColor.
 */
#include "qvOptionFormDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>

#include "qvOptionPictures.h"

namespace qv {

TOptionFormDialogs TOptionFormDialogs::Modal() {
  return {
      [](QWidget* Parent, const QString& Text) {
        QMessageBox::warning(Parent, QApplication::applicationName(), Text);
      },
      [](QWidget* Parent, TColor Initial) -> std::optional<TColor> {
        const QColor Chosen = QColorDialog::getColor(ToQColor(Initial), Parent);
        if (!Chosen.isValid()) return std::nullopt;
        return FromQColor(Chosen);
      },
  };
}

}  // namespace qv
