/*
 * Supplies the GIF form's questions as the toolkit's modal dialogs: a save dialog that offers .gif
 * files, a yes/no/cancel question and an error box, both titled with the application name.
 */
#include "qvGifFormDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace qv {

namespace {

QString AskGifFileName(QWidget* Parent, const QString& Folder) {
  QFileDialog Dialog(Parent);
  Dialog.setObjectName(QStringLiteral("SaveGifDialog"));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setDirectory(Folder);
  Dialog.setNameFilter(QStringLiteral("GIF 画像 (*.gif)"));
  Dialog.setDefaultSuffix(QStringLiteral("gif"));
  // The form asks about an existing file in its own words.
  Dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // A cancelled dialog, or one with no file selected, gives an empty name, which the form reads as
  // nothing to save.
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  return Dialog.selectedFiles().first();
}

}  // namespace

TGifFormDialogs TGifFormDialogs::Modal() {
  return {
      AskGifFileName,
      [](QWidget* Parent, const QString& Text) {
        // Cancel is the default button, so Enter alone never answers Yes to overwriting.
        return QMessageBox::question(Parent, QApplication::applicationName(), Text,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
      },
      [](QWidget* Parent, const QString& Text) { QMessageBox::critical(Parent, QApplication::applicationName(), Text); },
  };
}

}  // namespace qv
