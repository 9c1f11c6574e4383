/*
 * Fills a read-only plain-text view, in the sheet font, with the kernel's user definitions, one
 * per line; each Refresh call replaces the whole text with the current ones.
 */
#include "qvDefinedList.h"

#include <QStringList>

#include "qvSheetFonts.h"

namespace qv {

TDefinedList::TDefinedList(TQuvexKernel& Kernel, QWidget* Parent) : QPlainTextEdit(Parent), FKernel(Kernel) {
  setObjectName(QStringLiteral("DefinedMemo"));
  setReadOnly(true);
  setFont(SheetFont());
}

void TDefinedList::Refresh() {
  std::vector<std::string> Definitions;
  FKernel.GetUserDefinedStrings(&Definitions);
  QStringList Lines;
  for (const std::string& D : Definitions) Lines.push_back(QString::fromStdString(D));
  setPlainText(Lines.join(QLatin1Char('\n')));
}

}  // namespace qv
