// The calculation sheet of a shown main window, for the benchmarks that evaluate sheet lines.
#pragma once

#include <QString>

#include "MainForm.h"
#include "qvCalcSheet.h"
#include "qvEditListBox.h"

namespace bench {

// Shows the sheet's page of Form and puts Input on a new input line after the prompt; returns
// that line, which evaluates when Sheet.EvalExprAction() is triggered with it current.
inline int NewSheetLine(qv::TMainForm& Form, const QString& Input) {
  Form.show();
  Form.PageControl().setCurrentWidget(&Form.CalcSheet());
  qv::TCalcSheet& Sheet = Form.CalcSheet();
  Sheet.NewInputAction()->trigger();
  qv::TEditListBox& List = *Sheet.ListBox();
  List.SetEditorMode(false);
  const int Line = List.ItemIndex();
  List.SetItemText(Line, QString::fromUtf8(qv::kSheetPrompt) + Input);
  return Line;
}

}  // namespace bench
