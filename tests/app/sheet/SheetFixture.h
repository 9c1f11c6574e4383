// A shown calculation sheet over its own kernel, with helpers that type and evaluate as the user
// does, and the sheet's lines in a comparable, printable form.
#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "qvCalcSheet.h"
#include "qvEditListBox.h"
#include "qvItemInplaceEdit.h"

namespace qv::test {

struct TRow {
  std::string Text;
  int Num;
  TFormatCode Code;
  bool operator==(const TRow&) const = default;
};

inline void PrintTo(const TRow& R, std::ostream* Os) {
  static const char* const Codes[] = {"fcUnknown", "fcInput", "fcOutput", "fcMessage", "fcHeader"};
  *Os << "{\"" << R.Text << "\", " << R.Num << ", " << Codes[R.Code] << "}";
}

inline std::vector<TSheetLine> AsLines(const std::vector<TRow>& Rows) {
  std::vector<TSheetLine> Lines;
  for (const TRow& R : Rows) Lines.push_back({R.Text, TItemData(R.Num, R.Code)});
  return Lines;
}

class SheetTest : public ::testing::Test {
 protected:
  SheetTest() : Sheet(Kernel) {}

  void SetUp() override {
    TQuvexParser::CancelRequested = false;
    QObject::connect(&Sheet, &TCalcSheet::Modified, [this] { ++ModifiedCount; });
    Sheet.resize(640, 480);
    Sheet.show();
    Sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Sheet));
  }

  TEditListBox& List() { return *Sheet.ListBox(); }
  TItemInplaceEdit* Editor() { return List().InplaceEditor(); }

  std::vector<TRow> Rows() const {
    std::vector<TRow> Result;
    for (const TSheetLine& L : Sheet.Lines()) Result.push_back({L.Text, L.Data.Num, L.Data.Code});
    return Result;
  }

  // Types Text into the open editor at its caret; '\n' is the Return key.
  void Type(const QString& Text) {
    for (QChar C : Text) {
      if (C == QLatin1Char('\n')) QTest::keyClick(Editor(), Qt::Key_Return);
      else QTest::keyClicks(Editor(), QString(C));
    }
  }

  // A new input line with Input typed after the prompt, evaluated.
  void Enter(const QString& Input) {
    Sheet.NewInputAction()->trigger();
    Type(Input);
    Sheet.EvalExprAction()->trigger();
  }

  void EvaluateLine(int Index) {
    List().SetItemIndex(Index);
    Sheet.EvalExprAction()->trigger();
  }

  // Opens the editor on line Index with the caret at the end of its text.
  void EditLine(int Index) {
    List().SetItemIndex(Index);
    List().SetEditorMode(true);
    ASSERT_EQ(List().InplaceIndex(), Index);
    Editor()->setFocus();
    Editor()->SetCaret(static_cast<int>(List().ItemText(Index).size()));
  }

  TQuvexKernel Kernel;
  TCalcSheet Sheet;
  int ModifiedCount = 0;
};

}  // namespace qv::test
