// The version box.
#include <QMessageBox>

#include "qvDocument.h"
#include "qvHelp.h"

namespace qv {

// The program's version is the one its documents are written with.
QString AboutVersionText() {
  return QStringLiteral("Version  ") + QString::fromLatin1(kDocumentVersion);
}

void ShowAboutBox(QWidget* Parent) {
  QMessageBox Box(Parent);
  Box.setWindowTitle(QStringLiteral("バージョン情報"));
  Box.setText(QStringLiteral("<b>Quvex</b>"));
  Box.setInformativeText(AboutVersionText());
  Box.setStandardButtons(QMessageBox::Ok);
  Box.exec();
}

}  // namespace qv
