// A data form over a graph manager of its own, with the preferences it takes new sample counts
// from, and the record it works on.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "QPGraphMgr.h"
#include "qvFormInput.h"
#include "qvGraphDataForm.h"

namespace qv {

class DataFormTest : public ::testing::Test {
 public:
  template <class T = QWidget>
  T* Child(const char* Name) {
    T* W = Form.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(W, nullptr) << Name;
    return W;
  }
  QString ComboText(const char* Name) { return Child<QComboBox>(Name)->currentText(); }
  void SetCombo(const char* Name, const char* Text) { Child<QComboBox>(Name)->setCurrentText(QString::fromUtf8(Text)); }
  int SpinValue(const char* Name) { return Child<QSpinBox>(Name)->value(); }
  QString InputText() { return Form.InputEdit()->UserText(); }
  void SetInput(const char* Text) { Form.InputEdit()->SetUserText(QString::fromUtf8(Text)); }
  // The page of the field control that holds the focus.
  QString CurrentPage() {
    auto* Pages = Child<QTabWidget>("PageControl");
    return Pages->tabText(Pages->currentIndex());
  }
  // Whether Name (or its line edit) is the widget the form focused last.
  bool Focused(const char* Name) {
    QWidget* Field = Child(Name);
    QWidget* Focus = Form.focusWidget();
    return Focus && (Focus == Field || Field->isAncestorOf(Focus));
  }
  void ShowActive() {
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  }

  TQuvexKernel K;
  TGraphManager M{K};
  TPlot2DSetting S2;
  TPlot3DSetting S3;
  TGraphDataForm Form{M, S2, S3};
  TNodeData Rec;
};

}  // namespace qv
