// The main window's questions answered from a script: each question takes the next answer, each
// file dialog the next file; what was asked is recorded. Running out of answers is a test fault.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "qvQuvexOptionForm.h"
#include "Graph3dEditForm.h"
#include "GraphEditDlg.h"
#include "qvUserDialogs.h"

namespace qv {

class TScriptedDialogs : public TUserDialogs {
 public:
  std::deque<QMessageBox::StandardButton> Answers;
  std::deque<TFileChoice> Files;  // an empty Path cancels the dialog
  QStringList Questions, Errors;
  std::vector<TFileRequest> Requests;
  // What the user does in the graph data form once it shows the record: true chooses OK.
  std::function<bool(TGraphDataForm&)> DataFormWork;
  std::vector<TGraphDataForm::TWorkMode> DataFormModes;
  std::function<void(TCreateGifForm&)> GifFormWork;
  // What the user does in the options dialog; it ends with the dialog's accept() or reject().
  std::function<void(TQuvexOptionForm&)> OptionFormWork;
  // What the user does in the graph edit dialog; it runs on the dialog shown.
  std::function<void(TGraphEditDlg&)> GraphEditWork;
  // What the user does in the 3D graph edit dialog; it runs on the dialog shown.
  std::function<void(TGraph3dEditForm&)> Graph3dEditWork;

  QMessageBox::StandardButton AskYesNoCancel(QWidget*, const QString& Text) override {
    Questions << Text;
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << Text.toStdString();
      return QMessageBox::Cancel;
    }
    QMessageBox::StandardButton Answer = Answers.front();
    Answers.pop_front();
    return Answer;
  }
  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
  TFileChoice OpenFile(QWidget*, const TFileRequest& Request) override { return NextFile(Request); }
  TFileChoice SaveFile(QWidget*, const TFileRequest& Request) override { return NextFile(Request); }
  bool RunGraphDataForm(TGraphDataForm& Form, TNodeData& Record, TGraphDataForm::TWorkMode Mode) override {
    DataFormModes.push_back(Mode);
    Form.Load(Record, Mode);
    if (!DataFormWork) {
      ADD_FAILURE() << "unexpected graph data form";
      return false;
    }
    return DataFormWork(Form);
  }
  void RunGifForm(TCreateGifForm& Form) override {
    if (!GifFormWork) {
      ADD_FAILURE() << "unexpected GIF form";
      return;
    }
    GifFormWork(Form);
  }
  bool RunOptionForm(TQuvexOptionForm& Form) override {
    if (!OptionFormWork) {
      ADD_FAILURE() << "unexpected options dialog";
      return false;
    }
    OptionFormWork(Form);
    return Form.result() == QDialog::Accepted;
  }

  void RunGraphEditDlg(TGraphEditDlg& Dlg) override { RunShown(Dlg, GraphEditWork, "graph edit dialog"); }
  void RunGraph3dEditForm(TGraph3dEditForm& Form) override {
    RunShown(Form, Graph3dEditWork, "3D graph edit dialog");
  }

 private:
  // A modeless stand-in for a modal dialog: shown, worked on, closed as the user closes it.
  template <class TDialog>
  static void RunShown(TDialog& Dialog, const std::function<void(TDialog&)>& Work, const char* What) {
    if (!Work) {
      ADD_FAILURE() << "unexpected " << What;
      return;
    }
    Dialog.show();
    Work(Dialog);
    Dialog.close();
  }
  TFileChoice NextFile(const TFileRequest& Request) {
    Requests.push_back(Request);
    if (Files.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return {};
    }
    TFileChoice Choice = Files.front();
    Files.pop_front();
    return Choice;
  }
};

}  // namespace qv
