// The questions and file dialogs the main window puts to the user, behind one interface: the
// program asks through the toolkit's modal dialogs, tests answer through a script of their own.
#pragma once

#include <QMessageBox>
#include <QString>

#include "qvGraphDataForm.h"

class QWidget;

namespace qv {

class TCreateGifForm;
class TQuvexOptionForm;
class TGraphEditDlg;
class TGraph3dEditForm;

// What a file dialog starts with. Filter is in the toolkit's syntax ("PNG (*.png);;GIF (*.gif)").
struct TFileRequest {
  QString Folder;
  QString FileName;       // the name the dialog proposes, may be empty
  QString Filter;
  QString DefaultSuffix;   // appended to a name typed without one
  QString SelectedFilter;  // the filter chosen at first; empty: the first one
};

// A file the user chose, and the filter that was chosen with it; Path is empty on cancel.
struct TFileChoice {
  QString Path;
  QString Filter;
};

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  // A question with the buttons Yes, No and Cancel; closing the box answers Cancel.
  virtual QMessageBox::StandardButton AskYesNoCancel(QWidget* Parent, const QString& Text) = 0;
  virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
  virtual TFileChoice OpenFile(QWidget* Parent, const TFileRequest& Request) = 0;
  virtual TFileChoice SaveFile(QWidget* Parent, const TFileRequest& Request) = 0;
  // The graph data form working on Record; true when the user built a graph and chose OK.
  virtual bool RunGraphDataForm(TGraphDataForm& Form, TNodeData& Record, TGraphDataForm::TWorkMode Mode) = 0;
  // The GIF form, until the user closes it.
  virtual void RunGifForm(TCreateGifForm& Form) = 0;
  // The options dialog; true when the user chose OK (on Cancel the form has put everything back).
  virtual bool RunOptionForm(TQuvexOptionForm& Form) = 0;
  // The 2D graph edit dialog, until the user closes it.
  virtual void RunGraphEditDlg(TGraphEditDlg& Dlg) = 0;
  // The 3D graph edit dialog, until the user closes it.
  virtual void RunGraph3dEditForm(TGraph3dEditForm& Form) = 0;
};

// The toolkit's modal message boxes and file dialogs.
class TModalDialogs : public TUserDialogs {
 public:
  QMessageBox::StandardButton AskYesNoCancel(QWidget* Parent, const QString& Text) override;
  void ShowError(QWidget* Parent, const QString& Text) override;
  TFileChoice OpenFile(QWidget* Parent, const TFileRequest& Request) override;
  TFileChoice SaveFile(QWidget* Parent, const TFileRequest& Request) override;
  bool RunGraphDataForm(TGraphDataForm& Form, TNodeData& Record, TGraphDataForm::TWorkMode Mode) override;
  void RunGifForm(TCreateGifForm& Form) override;
  bool RunOptionForm(TQuvexOptionForm& Form) override;
  void RunGraphEditDlg(TGraphEditDlg& Dlg) override;
  void RunGraph3dEditForm(TGraph3dEditForm& Form) override;
};

}  // namespace qv
