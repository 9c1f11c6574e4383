// The questions the GIF form puts to the user, as functions: the program asks through the
// toolkit's modal dialogs, tests answer with functions of their own.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace qv {

struct TGifFormDialogs {
  // The file an animation is saved to, the dialog starting in Folder; empty on cancel.
  std::function<QString(QWidget* Parent, const QString& Folder)> AskSaveFileName;
  // Yes, No or Cancel; closing the box answers Cancel.
  std::function<QMessageBox::StandardButton(QWidget* Parent, const QString& Text)> AskYesNoCancel;
  std::function<void(QWidget* Parent, const QString& Text)> ShowError;

  // The picture save dialog (default extension "gif") and the toolkit's message boxes.
  static TGifFormDialogs Modal();
};

}  // namespace qv
