// Editing the sheet: new inputs, the prompt guard, edited inputs, range selection and deletion,
// multi-line inputs, and the modified signal.
#include <QApplication>
#include <QAction>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>

#include "SheetFixture.h"

namespace qv::test {
namespace {

// These short aliases keep the expected row lists readable.
constexpr TFormatCode U = fcUnknown, In = fcInput, Out = fcOutput;

// A second NewInput does not add another prompt while the empty one is open. Caret 7 is the length
// of "Quvex> ". After an evaluation, the next prompt is numbered 2.
TEST_F(SheetTest, NewInputTwiceGivesOnePrompt) {
  Sheet.NewInputAction()->trigger();
  Sheet.NewInputAction()->trigger();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> ", 1, U}}));
  ASSERT_EQ(List().InplaceIndex(), 0);
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->Caret(), 7);
  Type(QStringLiteral("1"));
  Sheet.EvalExprAction()->trigger();
  Sheet.NewInputAction()->trigger();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1", 1, In}, {"1", 1, Out}, {"Quvex> ", 2, U}}));
  EXPECT_EQ(List().ItemIndex(), 2);
}

TEST_F(SheetTest, AClickBelowTheLastLineStartsANewInput) {
  Enter(QStringLiteral("1"));
  const QPoint Below(20, List().ItemRect(1).bottom() + 10);
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, Below);
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(List().InplaceIndex(), 2);
}

TEST_F(SheetTest, KeysMoveTheCurrentLineAndF2OpensTheEditor) {
  Enter(QStringLiteral("1"));
  Enter(QStringLiteral("2"));
  Enter(QStringLiteral("3"));
  ASSERT_EQ(List().ItemIndex(), 6) << "the new input line below the last result";
  List().SetEditorMode(false);
  List().setFocus();
  struct TKey {
    Qt::Key Key;
    int Current;
  } Keys[] = {{Qt::Key_Down, 6}, {Qt::Key_Up, 5}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
              {Qt::Key_Down, 1}, {Qt::Key_End, 6}, {Qt::Key_Up, 5}};
  for (const TKey& K : Keys) {
    QTest::keyClick(&List(), K.Key);
    EXPECT_EQ(List().ItemIndex(), K.Current) << QKeySequence(K.Key).toString().toStdString();
    EXPECT_EQ(List().InplaceIndex(), -1) << "the editor stays closed while its mode is off";
  }
  QTest::keyClick(&List(), Qt::Key_F2);
  EXPECT_EQ(List().InplaceIndex(), -1) << "a result line is not edited";
  QTest::keyClick(&List(), Qt::Key_Up);
  EXPECT_EQ(List().InplaceIndex(), 4);
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("Quvex> 3"));
}

TEST_F(SheetTest, AClickOnAResultLineSelectsItWithoutEditing) {
  Enter(QStringLiteral("1"));
  Enter(QStringLiteral("2"));
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().ItemRect(1).center());
  EXPECT_EQ(List().ItemIndex(), 1);
  EXPECT_EQ(List().InplaceIndex(), -1);
  // A point 40 pixels into the input line is clicked, so the caret must land past the prompt's
  // first character.
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().ItemRect(0).topLeft() + QPoint(40, 2));
  ASSERT_EQ(List().InplaceIndex(), 0);
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_GT(Editor()->Caret(), 0) << "the caret goes to the clicked character";
}

TEST_F(SheetTest, ShiftEnterInTheEditorEvaluates) {
  Sheet.NewInputAction()->trigger();
  Type(QStringLiteral("3*3"));
  // Shift+Return gives the same rows as the EvalExpr action.
  QTest::keyClick(Editor(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 3*3", 1, In}, {"9", 1, Out}, {"Quvex> ", 2, U}}));
}

// After Shift+Enter on the last line what the user types goes on into a new input line (it was
// dropped), and so does text typed at the list while no line is being edited: at the end of
// the current line when that is an input, else into the input line at the end.
TEST_F(SheetTest, TypedTextIsNeverDropped) {
  Sheet.NewInputAction()->trigger();
  // The keys go to the focus widget, because after each evaluation the focus moves to the editor
  // on the new prompt.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1+1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2*3"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1+1", 1, In}, {"2", 1, Out}, {"Quvex> 2*3", 2, In}, {"6", 2, Out},
                                       {"Quvex> ", 3, U}}));
  struct TCase {
    const char* Name;
    int Current;  // the line made current with the editor closed
    const char* Typed;
    int Edited;  // the line the text goes to
    const char* After;
  };
  const TCase Cases[] = {
      {"at a result", 1, "5", 4, "Quvex> 5"},
      {"at an evaluated input", 2, "7", 2, "Quvex> 2*37"},
      {"at an input typed before", 4, "7", 4, "Quvex> 57"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    List().SetItemIndex(C.Current);
    List().SetEditorMode(false);
    List().setFocus();
    ASSERT_EQ(List().InplaceIndex(), -1);
    QTest::keyClicks(&List(), QString::fromUtf8(C.Typed));
    EXPECT_EQ(List().InplaceIndex(), C.Edited);
    EXPECT_EQ(List().ItemText(C.Edited), QString::fromUtf8(C.After));
    EXPECT_TRUE(Editor()->hasFocus());
  }
}

// The buttons' letters work: Alt+N presses "新規(&N)", Alt+R "評価(&R)", Alt+M "選択モード(&M)". A
// button pressed by its letter clicks a moment later, as it shows itself pressed first.
TEST_F(SheetTest, AltAndTheLetterPressesAButton) {
  QTest::keyClick(&Sheet, Qt::Key_N, Qt::AltModifier);
  // A button pressed by its letter clicks a moment later, so the test waits for the line count
  // instead of checking at once.
  ASSERT_TRUE(QTest::qWaitFor([this] { return List().Count() == 1; }));
  EXPECT_EQ(List().InplaceIndex(), 0);
  QTest::keyClicks(Editor(), QStringLiteral("4*4"));
  QTest::keyClick(Editor(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return List().Count() == 3; }));
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 4*4", 1, In}, {"16", 1, Out}, {"Quvex> ", 2, U}}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return List().RangeSelect(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
  // The second Alt+M only works if the renamed caption still carries the letter M.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !List().RangeSelect(); })) << "the letter stays with the new caption";
}

// Each edit touches the prompt; each is undone with a beep and cannot be redone.
struct TDamage {
  const char* Name;
  // The caret is set in "Quvex> 12", where 7 is just after the prompt and 9 is the end of the
  // text.
  int Caret;
  std::function<void(QWidget*)> Edit;
};

TEST_F(SheetTest, ThePromptCannotBeDamaged) {
  const TDamage Damages[] = {
      {"backspace after the prompt", 7, [](QWidget* E) { QTest::keyClick(E, Qt::Key_Backspace); }},
      {"delete at the start", 0, [](QWidget* E) { QTest::keyClick(E, Qt::Key_Delete); }},
      {"typing inside it", 3, [](QWidget* E) { QTest::keyClicks(E, QStringLiteral("x")); }},
      {"typing over everything", 9, [](QWidget* E) {
         QTest::keyClick(E, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(E, QStringLiteral("y"));
       }},
      {"backspace after typing", 9, [](QWidget* E) {
         // Three backspaces from 9 remove "2" and "1", and the third would remove the prompt's
         // space.
         for (int I = 0; I < 3; ++I) QTest::keyClick(E, Qt::Key_Backspace);
       }},
  };
  for (const TDamage& D : Damages) {
    Sheet.Clear();
    Sheet.NewInputAction()->trigger();
    Type(QStringLiteral("12"));
    Editor()->SetCaret(D.Caret);
    D.Edit(Editor());
    EXPECT_TRUE(List().ItemText(0).startsWith(QStringLiteral("Quvex> "))) << D.Name << ": " << List().ItemText(0).toStdString();
    // After the damaging edit is undone, the editor text and the stored line must still be the
    // same.
    EXPECT_EQ(Editor()->toPlainText(), List().ItemText(0)) << D.Name;
    EXPECT_FALSE(Editor()->document()->isRedoAvailable()) << D.Name;
  }
  // The guard undoes the damaging edit only.
  Sheet.Clear();
  Sheet.NewInputAction()->trigger();
  Type(QStringLiteral("12"));
  Editor()->SetCaret(7);
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  EXPECT_EQ(List().ItemText(0), QStringLiteral("Quvex> 12"));
}

TEST_F(SheetTest, EditingAnEvaluatedInputMakesItUnevaluated) {
  Enter(QStringLiteral("1+1"));
  const int Before = ModifiedCount;
  EditLine(0);
  EXPECT_EQ(List().ItemData(0).Code, In) << "opening the editor is no edit";
  Type(QStringLiteral("+1"));
  EXPECT_EQ(Rows()[0], (TRow{"Quvex> 1+1+1", 1, U}));
  // The two typed characters raise two Modified signals, one for each keystroke. Opening the
  // editor raises none.
  EXPECT_EQ(ModifiedCount, Before + 2);
  List().SetItemIndex(1);  // closes the editor; the line keeps its state
  EXPECT_EQ(Rows()[0], (TRow{"Quvex> 1+1+1", 1, U}));
}

TEST_F(SheetTest, RangeSelectDeletesAnInputWithItsResult) {
  Enter(QStringLiteral("1+1"));
  Enter(QStringLiteral("2+2"));
  Enter(QStringLiteral("3+3"));
  Sheet.RangeSelectAction()->trigger();
  EXPECT_EQ(Sheet.RangeSelectAction()->text(), QStringLiteral("編集モード(&M)"));
  EXPECT_FALSE(Sheet.EvalExprAction()->isEnabled());
  EXPECT_FALSE(Sheet.NewInputAction()->isEnabled());
  EXPECT_EQ(List().InplaceIndex(), -1);
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().ItemRect(2).center());
  QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::ShiftModifier, List().ItemRect(3).center());
  EXPECT_EQ(List().SelCount(), 2);
  const int Before = ModifiedCount;
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(Rows(), (std::vector<TRow>{
                        {"Quvex> 1+1", 1, In}, {"2", 1, Out}, {"Quvex> 3+3", 3, In}, {"6", 3, Out}, {"Quvex> ", 4, U}}));
  EXPECT_EQ(ModifiedCount, Before + 1);
  EXPECT_EQ(List().SelCount(), 0);
  // A drag from the last line upwards selects the block it passes over.
  QTest::mousePress(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().ItemRect(3).center());
  QTest::mouseMove(List().viewport(), List().ItemRect(1).center());
  QTest::mouseRelease(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().ItemRect(1).center());
  EXPECT_EQ(List().Selection().Lower, 1);
  EXPECT_EQ(List().Selection().Upper, 3);
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1+1", 1, In}, {"Quvex> ", 4, U}}));
  Sheet.RangeSelectAction()->trigger();
  EXPECT_EQ(Sheet.RangeSelectAction()->text(), QStringLiteral("選択モード(&M)"));
  EXPECT_TRUE(Sheet.EvalExprAction()->isEnabled());
  EXPECT_TRUE(Sheet.NewInputAction()->isEnabled());
}

TEST_F(SheetTest, DeleteOutsideRangeSelectGoesToTheEditor) {
  // With range select off, Delete at caret 7 removes the "1" after the prompt instead of deleting
  // lines.
  Sheet.NewInputAction()->trigger();
  Type(QStringLiteral("12"));
  Editor()->SetCaret(7);
  QTest::keyClick(Editor(), Qt::Key_Delete);
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 2", 1, U}}));
}

TEST_F(SheetTest, AMultiLineInputGrowsItsLineAndMovesTheNext) {
  // LoadLines fills the sheet directly. Both lines are unevaluated, each one line high.
  Sheet.LoadLines(AsLines({{"Quvex> 1+", 1, U}, {"Quvex> 5", 2, U}}));
  const int H = List().LineHeight();
  ASSERT_EQ(List().ItemInfo(1).Top, H);
  EditLine(0);
  // Typing "\n" presses Return, which adds a line break in the editor instead of evaluating. The
  // stored text holds the break as "\r\n".
  Type(QStringLiteral("\n2"));
  EXPECT_EQ(List().ItemInfo(0).Height, 2 * H);
  EXPECT_EQ(List().ItemInfo(1).Top, 2 * H);
  EXPECT_EQ(Editor()->height(), 2 * H);
  EXPECT_EQ(List().ItemRect(1).top(), Editor()->geometry().bottom() + 1);
  Sheet.EvalExprAction()->trigger();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1+\r\n2", 1, In}, {"3", 1, Out}, {"Quvex> 5", 2, U}}));
  EXPECT_EQ(List().ItemInfo(1).Top, 2 * H);
  EXPECT_EQ(List().ItemInfo(2).Top, 3 * H);
}

// The editor wraps a long input where the drawn line wraps: the item grows by whole lines and
// the editor shows every one of them.
TEST_F(SheetTest, ALongInputWrapsAndGrowsItsLine) {
  Sheet.NewInputAction()->trigger();
  // Forty repetitions of "1 + " followed by "1" give a sum of 41, long enough to wrap in a
  // 640-pixel sheet.
  Type(QStringLiteral("1 + ").repeated(40) + QStringLiteral("1"));
  const int H = List().LineHeight();
  const int Lines = List().ItemInfo(0).Height / H;
  EXPECT_GE(Lines, 2);
  EXPECT_EQ(List().ItemInfo(0).Height, Lines * H);
  EXPECT_EQ(Editor()->height(), Lines * H);
  // The height of the editor's document layout is compared with the number of whole lines the item
  // grew to.
  EXPECT_EQ(qRound(Editor()->document()->documentLayout()->documentSize().height()), Lines);
  Sheet.EvalExprAction()->trigger();
  EXPECT_EQ(Rows().at(1), (TRow{"41", 1, Out}));
  EXPECT_EQ(List().ItemInfo(1).Top, Lines * H);
}

TEST_F(SheetTest, EvaluatingKeepsTheResultInView) {
  // Forty inputs give 121 lines, more than the 480-pixel sheet can show, so the list must have
  // scrolled.
  for (int I = 0; I < 40; ++I) Enter(QString::number(I));
  EXPECT_GT(List().VScrollMax(), 0);
  EXPECT_GT(List().TopLine(), 0);
  const QRect Last = List().ItemRect(List().Count() - 1);
  EXPECT_GE(Last.top(), 0);
  EXPECT_LE(Last.bottom(), List().viewport()->height());
  // Ctrl+Home brings both the top line and the scroll bar back to 0.
  QTest::keyClick(&List(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(List().TopLine(), 0);
  EXPECT_EQ(List().verticalScrollBar()->value(), 0);
}

// Every change a save stores is reported.
TEST_F(SheetTest, ChangesThatASaveStoresAreReported) {
  Enter(QStringLiteral("1"));
  Enter(QStringLiteral("2"));
  struct TChange {
    const char* Name;
    std::function<void()> Make;
  } Changes[] = {
      {"typing at a result", [this] {
         List().SetItemIndex(1);
         QTest::keyClicks(&List(), QStringLiteral("5"));
       }},
      {"typing", [this] { Type(QStringLiteral("7")); }},
      {"evaluating", [this] { Sheet.EvalExprAction()->trigger(); }},
      {"deleting lines", [this] {
         Sheet.RangeSelectAction()->trigger();
         List().SetItemIndex(0);
         QTest::keyClick(&List(), Qt::Key_Delete);
         Sheet.RangeSelectAction()->trigger();
       }},
  };
  for (const TChange& C : Changes) {
    const auto Before = Rows();
    const int Count = ModifiedCount;
    C.Make();
    EXPECT_NE(Rows(), Before) << C.Name;
    EXPECT_GT(ModifiedCount, Count) << C.Name;
  }
}

}  // namespace
}  // namespace qv::test
