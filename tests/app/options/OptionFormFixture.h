// An options dialog over records of its own, whose messages are recorded and whose colour
// dialog answers with NextColor; the controls found by name and worked as the user does.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "qvQuvexOptionForm.h"

namespace qv::test {

// Every field of the records, the ones the settings file keeps and the ones it does not.
TFieldList EveryField(const TPlot2DSetting& S);
TFieldList EveryField(const TPlot3DSetting& S);

// Brings the pages holding Control to the front, as the user turns to it.
void TurnTo(const TQuvexOptionForm& Form, QWidget* Control);
// Whether the control named Name shows once its pages are in front.
bool ShownIn(const TQuvexOptionForm& Form, const char* Name);

class OptionFormTest : public ::testing::Test {
 protected:
  OptionFormTest() = default;
  // The dialog opens on these records.
  OptionFormTest(const TPlot2DSetting& Start2D, const TPlot3DSetting& Start3D, bool StartParen)
      : S2(Start2D), S3(Start3D), UseWithParen(StartParen) {}

  // One thing the user does in the dialog, and what it must have written.
  struct TEdit {
    std::string Name;
    std::function<void()> Do;
    std::function<bool()> Written;
  };

  TOptionFormDialogs Dialogs();
  template <class T = QWidget>
  T* Child(const char* Name) {
    T* W = Form.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(W, nullptr) << Name;
    return W;
  }
  // The user picks entry Index of a combo box.
  void Pick(const char* Combo, int Index);
  void Click(const char* Button) { Child<QAbstractButton>(Button)->click(); }
  void SetSpin(const char* Spin, int Value) { Child<QSpinBox>(Spin)->setValue(Value); }
  bool Shown(const char* Name) { return ShownIn(Form, Name); }
  void ShowActive();
  // At least one edit of every kind of control on every page, each writing another value.
  std::vector<TEdit> EveryKindOfEdit();

  TPlot2DSetting S2;
  TPlot3DSetting S3;
  bool UseWithParen = true;
  QStringList Messages;
  std::optional<TColor> NextColor = 0x123456;
  TQuvexOptionForm Form{S2, S3, UseWithParen, Dialogs()};
};

}  // namespace qv::test
