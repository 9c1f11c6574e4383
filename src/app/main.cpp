// quvex: the desktop program. The window opens the document named on the command line.
#include <QApplication>
#include <QStringList>

#include "MainForm.h"
#include "qvToolkitTranslation.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  qv::InstallToolkitTranslation(App);
  qv::TMainForm Form;
  Form.ShowAsLastTime();
  if (const QStringList Args = QApplication::arguments(); Args.size() > 1) Form.OpenDocument(Args.at(1));
  return QApplication::exec();
}
