#include "qvUserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "Graph3dEditForm.h"
#include "GraphEditDlg.h"
#include "qvCreateGifForm.h"
#include "qvQuvexOptionForm.h"

namespace qv {

namespace {

// The program's title bar text doubles as the title of its boxes.
QString BoxTitle(QWidget* Parent) {
  return Parent ? Parent->window()->windowTitle() : QApplication::applicationDisplayName();
}

// The folder itself when it exists, else its nearest existing parent, else the home folder. A
// folder given to the dialog that does not exist would be taken as a file name in its parent
// (the name box showing "Pictures" when there is no pictures folder yet).
QString ExistingFolder(const QString& Folder) {
  QDir Dir(Folder.isEmpty() ? QDir::homePath() : Folder);
  while (!Dir.exists() && !Dir.isRoot() && Dir.cdUp()) {
  }
  return Dir.exists() ? Dir.absolutePath() : QDir::homePath();
}

// The toolkit's own dialog, not the desktop's: it speaks the toolkit's translations, as the
// rest of the program does, and behaves alike on every desktop. Overwriting is asked by the
// window in its own words, so the dialog does not ask again.
TFileChoice RunFileDialog(QWidget* Parent, const TFileRequest& Request, QFileDialog::AcceptMode Mode) {
  QFileDialog Dialog(Parent);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setOption(QFileDialog::DontConfirmOverwrite);
  Dialog.setAcceptMode(Mode);
  Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  Dialog.setNameFilter(Request.Filter);
  Dialog.setDirectory(ExistingFolder(Request.Folder));
  if (!Request.SelectedFilter.isEmpty()) Dialog.selectNameFilter(Request.SelectedFilter);
  Dialog.setDefaultSuffix(Request.DefaultSuffix);
  if (!Request.FileName.isEmpty()) Dialog.selectFile(Request.FileName);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
  return {Dialog.selectedFiles().constFirst(), Dialog.selectedNameFilter()};
}

}  // namespace

QMessageBox::StandardButton TModalDialogs::AskYesNoCancel(QWidget* Parent, const QString& Text) {
  return QMessageBox::question(Parent, BoxTitle(Parent), Text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void TModalDialogs::ShowError(QWidget* Parent, const QString& Text) {
  QMessageBox::critical(Parent, BoxTitle(Parent), Text);
}

TFileChoice TModalDialogs::OpenFile(QWidget* Parent, const TFileRequest& Request) {
  return RunFileDialog(Parent, Request, QFileDialog::AcceptOpen);
}

TFileChoice TModalDialogs::SaveFile(QWidget* Parent, const TFileRequest& Request) {
  return RunFileDialog(Parent, Request, QFileDialog::AcceptSave);
}

bool TModalDialogs::RunGraphDataForm(TGraphDataForm& Form, TNodeData& Record, TGraphDataForm::TWorkMode Mode) {
  return Form.Execute(Record, Mode);
}

void TModalDialogs::RunGifForm(TCreateGifForm& Form) { Form.exec(); }

bool TModalDialogs::RunOptionForm(TQuvexOptionForm& Form) { return Form.exec() == QDialog::Accepted; }
void TModalDialogs::RunGraphEditDlg(TGraphEditDlg& Dlg) { Dlg.exec(); }
void TModalDialogs::RunGraph3dEditForm(TGraph3dEditForm& Form) { Form.exec(); }

}  // namespace qv
