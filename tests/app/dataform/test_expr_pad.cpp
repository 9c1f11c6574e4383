// The expression pad in the form: what its buttons type into the active edit, the edit keys,
// the beep without an edit, and docking.
#include <QGridLayout>
#include <QLineEdit>
#include <map>
#include <QSignalSpy>


#include "DataFormFixture.h"
#include "qvExprPad.h"

namespace qv {
namespace {

using enum TGraphDataForm::TWorkMode;

class ExprPadTest : public DataFormTest {
 public:
  void SetUp() override {
    Rec.InputText = "x";
    Form.Load(Rec, wmChange);
    ShowActive();
  }
  TExprPad& Pad() { return *Form.ExprPad(); }
  // Clicks the pad button of Caption, as shown.
  void Click(const char* Caption) {
    QAbstractButton* B = Pad().Button(QString::fromUtf8(Caption));
    ASSERT_NE(B, nullptr) << Caption;
    QTest::mouseClick(B, Qt::LeftButton);
  }
  // Puts the caret of the input at its end.
  void FocusInputAtEnd() {
    Form.InputEdit()->SetCaret(static_cast<int>(InputText().size()));
    QApplication::processEvents();
  }
  int InputCaret() { return Form.InputEdit()->textCursor().position(); }
};

// The text a button types and where the caret lands: "@" marks the caret after the click.
TEST_F(ExprPadTest, ButtonsTypeTheirTextWithTheCaretInside) {
  struct TCase {
    const char *Caption, *Result;
  };
  const TCase Cases[] = {
      {"Sum", "xSum[@,{,,}]"},  {"Sin", "xSin[@]"},     {"If", "xIf[@,,]"},     {"D", "xD[@,]"},
      {"&&&&", "x&&@"},          {"||", "x || @"},       {"==", "x == @"},       {"{ }", "x{@,}"},
      {"Pi", "xPi @"},           {"^2", "x^2@"},         {"(空白)", "x @"},      {"7", "x7@"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Caption);
    Form.InputEdit()->SetUserText("x");
    FocusInputAtEnd();
    Click(C.Caption);
    QString Expected = QString::fromUtf8(C.Result);
    const int Caret = static_cast<int>(Expected.indexOf('@'));
    Expected.remove('@');
    EXPECT_EQ(Form.InputEdit()->toPlainText(), Expected);
    EXPECT_EQ(InputCaret(), Caret);
  }
}

TEST_F(ExprPadTest, WithoutAFocusedEditAButtonOnlyBeeps) {
  QSignalSpy Beeps(&Pad(), &TExprPad::Beeped);
  Child("ComboTmin")->setFocus();  // a combo box is no target of the pad
  QApplication::processEvents();
  const QString Combo = ComboText("ComboTmin");
  Click("Sum");
  Click("BS");
  EXPECT_EQ(Beeps.count(), 2);
  EXPECT_EQ(InputText(), "x");
  EXPECT_EQ(ComboText("ComboTmin"), Combo);
}

TEST_F(ExprPadTest, EditKeysActOnTheActiveEdit) {
  Child<QAbstractButton>("AnimationCheckBox")->setChecked(true);
  auto* Min = Child<QLineEdit>("EditPmin");
  Min->setFocus();
  Min->setText("123");
  Min->setCursorPosition(3);
  QApplication::processEvents();
  ASSERT_EQ(Pad().ActiveEdit(), Min);
  Click("BS");
  EXPECT_EQ(Min->text(), "12");
  Click("←");
  Click("DEL");
  EXPECT_EQ(Min->text(), "1");
  Click("5");
  EXPECT_EQ(Min->text(), "15");
  Click("戻す");
  EXPECT_EQ(Min->text(), "1");
  EXPECT_EQ(InputText(), "x");  // the input was not the target

  FocusInputAtEnd();
  Click("←");
  Click("9");
  EXPECT_EQ(InputText(), "9x");
}

TEST_F(ExprPadTest, ClosingThePadNarrowsTheFormAndTheCheckBoxDocksItAgain) {
  const int Wide = Form.width();
  const int Panel = Child("PadPanel")->width();
  auto* Dock = Child<QAbstractButton>("DockCheckBox");
  EXPECT_TRUE(Dock->isChecked());
  EXPECT_FALSE(Dock->isEnabled());
  Form.ClosePad();
  EXPECT_FALSE(Pad().isVisible());
  EXPECT_EQ(Form.width(), Wide - Panel);
  EXPECT_FALSE(Dock->isChecked());
  EXPECT_TRUE(Dock->isEnabled());
  Dock->click();
  EXPECT_TRUE(Form.PadDocked());
  EXPECT_TRUE(Pad().isVisible());
  EXPECT_EQ(Form.width(), Wide);
}

TEST_F(ExprPadTest, AFloatingPadStillTypesIntoTheForm) {
  Form.FloatPad();
  EXPECT_FALSE(Form.PadDocked());
  EXPECT_TRUE(Pad().isWindow());
  FocusInputAtEnd();
  Click("Cos");
  EXPECT_EQ(InputText(), "xCos[]");
  Form.hide();
  EXPECT_FALSE(Pad().isVisible());  // the pad belongs to the form
}

// Each group is a grid of buttons; none leaves a single button alone on its last row unless the
// group has only one (where the row is the group's), and the keypad keeps four to a row.
TEST_F(ExprPadTest, NoGroupLeavesOneButtonAloneOnItsLastRow) {
  for (QGridLayout* Grid : Pad().findChildren<QGridLayout*>()) {
    if (Grid->count() < 2) continue;
    std::map<int, int> PerRow;
    for (int I = 0; I < Grid->count(); ++I) {
      int Row = 0, Col = 0, RowSpan = 0, ColSpan = 0;
      Grid->getItemPosition(I, &Row, &Col, &RowSpan, &ColSpan);
      ++PerRow[Row];
    }
    const auto* First = qobject_cast<QAbstractButton*>(Grid->itemAt(0)->widget());
    ASSERT_NE(First, nullptr);
    SCOPED_TRACE(First->text().toStdString());
    EXPECT_GT(PerRow.rbegin()->second, 1);
    if (First->text() == QStringLiteral("7")) {
      EXPECT_EQ(PerRow.begin()->second, 4);
    }
  }
}

}  // namespace
}  // namespace qv
