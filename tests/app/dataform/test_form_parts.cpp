// The parts of the form on their own: the input's error block, the slider grid, the frame count
// of older records; and pictures of the whole form with every text in full.
#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QLabel>

#include "DataFormFixture.h"
#include "qvFrameCount.h"
#include "qvLimits.h"
#include "qvPlotKinds.h"
#include "qvPreparedPlot.h"
#include "qvSliderGrid.h"

namespace qv {
namespace {

using enum TGraphDataForm::TWorkMode;

// ---- the input's error block

TEST(FormInput, TheErrorBlockIsFoundByItsPlaceNotByItsText) {
  TFormInput Input;
  Input.SetUserText("f[x] + Error: 2  ");
  EXPECT_EQ(Input.UserText(), "f[x] + Error: 2");
  Input.ShowError("式が必要です");
  EXPECT_TRUE(Input.HasError());
  EXPECT_EQ(Input.toPlainText(), "f[x] + Error: 2  \n\nError:\n式が必要です");
  EXPECT_EQ(Input.UserText(), "f[x] + Error: 2");
  Input.ShowError("second");  // replaces the first
  EXPECT_EQ(Input.toPlainText().count("Error:"), 2);
  Input.RemoveError();
  EXPECT_EQ(Input.toPlainText(), "f[x] + Error: 2  ");
}

// The user edits his text but not the error block; his first edit makes the message stale, and
// it goes.
TEST(FormInput, TheUserEditsHisTextAndTheErrorBlockGoes) {
  TFormInput Input;
  Input.SetUserText("ab");
  Input.ShowError("msg");
  const QString Block = Input.toPlainText().mid(2);
  struct TCase {
    const char* Name;
    int Caret;
    int Key;
    const char* UserAfter;
    bool BlockStays;  // the edit was refused: nothing changed
  };
  const TCase Cases[] = {
      {"type at the end of the user's text", 2, Qt::Key_C, "abc", false},
      {"backspace inside the user's text", 1, Qt::Key_Backspace, "b", false},
      {"delete forwards into the block", 2, Qt::Key_Delete, "ab", true},
      {"type inside the block", 6, Qt::Key_X, "ab", true},
      {"backspace inside the block", 6, Qt::Key_Backspace, "ab", true},
      {"a caret move", 1, Qt::Key_Right, "ab", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Input.SetUserText("ab");
    Input.ShowError("msg");
    QTextCursor Cursor = Input.textCursor();
    Cursor.setPosition(C.Caret);
    Input.setTextCursor(Cursor);
    QTest::keyClick(&Input, static_cast<Qt::Key>(C.Key), Qt::NoModifier);
    EXPECT_EQ(Input.UserText(), C.UserAfter);
    EXPECT_EQ(Input.HasError(), C.BlockStays);
    EXPECT_EQ(Input.toPlainText(), C.BlockStays ? QStringLiteral("ab") + Block : QString::fromUtf8(C.UserAfter));
  }
  // A selection reaching into the block is not deleted.
  Input.SetUserText("ab");
  Input.ShowError("msg");
  QTextCursor Cursor = Input.textCursor();
  Cursor.setPosition(0);
  Cursor.setPosition(5, QTextCursor::KeepAnchor);
  Input.setTextCursor(Cursor);
  QTest::keyClick(&Input, Qt::Key_Delete);
  EXPECT_EQ(Input.UserText(), "ab");
  EXPECT_TRUE(Input.toPlainText().endsWith(Block));
  // Text put in from outside the keyboard (the expression pad, a paste) is an edit too.
  Cursor.setPosition(2);
  Input.setTextCursor(Cursor);
  Input.insertPlainText("+1");
  EXPECT_FALSE(Input.HasError());
  EXPECT_EQ(Input.toPlainText(), "ab+1");
}

// ---- the frame count of older records

TEST(FrameCount, FromTheCountOrFromTheStep) {
  struct TCase {
    int Movie;
    const char *Min, *Max, *Step;
    int Frames;  // 0: an error
    int Field;
  };
  const TCase Cases[] = {
      {16, "0", "1", "0.1", 16, 0},
      {40, "0", "1", "0.1", 40, 0},
      {0, "0", "1", "0.1", 10, 0},
      {0, "-1", "1", "0.5", 4, 0},
      {0, "0", "1", "0.7", 2, 0},
      {limits::kMaxMovieFrames + 1, "0", "1", "0.1", 0, fdParamStep},
      {limits::kMinMovieFrames - 1, "0", "1", "0.1", 0, fdParamStep},
      {0, "0", "1", "0", 0, fdParamStep},
      {0, "0", "1", "-0.1", 0, fdParamStep},
      {0, "0", "1", "Exp[1000] - Exp[1000]", 0, fdParamStep},
      {0, "0", "1", "1E-300", 0, fdParamStep},
      {0, "0", "1", "2", 0, fdParamStep},  // a single frame
      {0, "1", "0", "0.1", 0, fdParamMax},
      {0, "a +", "1", "0.1", 0, fdParamMin},
      {0, "0", "b", "0.1", 0, fdParamMax},
  };
  TQuvexKernel K;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Movie << " " << C.Min << " " << C.Max << " " << C.Step);
    TPlotOptions O;
    O.SetMovieFrames(C.Movie);
    O.SetParamMinText(C.Min);
    O.SetParamMaxText(C.Max);
    O.SetParamStepText(C.Step);
    if (C.Frames) {
      EXPECT_EQ(ShownFrameCount(K, O), C.Frames);
    } else {
      try {
        ShownFrameCount(K, O);
        ADD_FAILURE() << "no error";
      } catch (const EQuvexError& E) {
        EXPECT_EQ(E.Tag, C.Field);
      }
    }
  }
}

// ---- the slider grid

TEST(SliderGrid, RowsComeWithDefaultsUpToTheLimit) {
  TSliderGrid Grid;
  for (int I = 0; I < limits::kMaxSliders + 2; ++I) Grid.AddSlider();
  EXPECT_EQ(Grid.rowCount(), limits::kMaxSliders);
  EXPECT_EQ(Grid.item(0, TSliderGrid::scName)->text(), "a");
  EXPECT_EQ(Grid.item(3, TSliderGrid::scName)->text(), "m");
  EXPECT_EQ(Grid.item(5, TSliderGrid::scName)->text(), "p");
  EXPECT_EQ(Grid.item(0, TSliderGrid::scStep)->text(), "0.1");
  EXPECT_TRUE(Grid.Changed());
}

TEST(SliderGrid, DeletingNeverTouchesTheHeader) {
  TSliderGrid Grid;
  const QString Header = Grid.horizontalHeaderItem(TSliderGrid::scName)->text();
  Grid.AddSlider();
  Grid.AddSlider();
  Grid.AddSlider();
  Grid.selectRow(0);
  Grid.DeleteSlider();  // the selected row
  ASSERT_EQ(Grid.rowCount(), 2);
  EXPECT_EQ(Grid.item(0, TSliderGrid::scName)->text(), "b");
  Grid.clearSelection();
  Grid.DeleteSlider();  // nothing selected: the last row
  ASSERT_EQ(Grid.rowCount(), 1);
  EXPECT_EQ(Grid.item(0, TSliderGrid::scName)->text(), "b");
  for (int I = 0; I < 3; ++I) Grid.DeleteSlider();  // more deletions than rows
  EXPECT_EQ(Grid.rowCount(), 0);
  EXPECT_EQ(Grid.horizontalHeaderItem(TSliderGrid::scName)->text(), Header);
  EXPECT_EQ(Grid.columnCount(), TSliderGrid::scCount);
}

TEST(SliderGrid, LoadAndStoreRoundTripAndTheFlag) {
  TSliderCollection Sliders;
  TSliderItem* It = Sliders.Add();
  It->NameText = "k";
  It->StartValueText = "0";
  It->EndValueText = "2 Pi";
  It->StepValueText = "Pi/8";
  TSliderGrid Grid;
  Grid.Load(Sliders);
  EXPECT_FALSE(Grid.Changed());
  Grid.item(0, TSliderGrid::scEnd)->setText("Pi");
  EXPECT_TRUE(Grid.Changed());
  TSliderCollection Out;
  Grid.Store(Out);
  ASSERT_EQ(Out.Count(), 1);
  EXPECT_EQ(Out.Items(0)->NameText, "k");
  EXPECT_EQ(Out.Items(0)->EndValueText, "Pi");
  EXPECT_EQ(Out.Items(0)->StepValueText, "Pi/8");
}

// A slider whose row is left as it was keeps where the user left it on the graph page; a
// row that was edited, and a new one, start at their start value.
TEST(SliderGrid, UnchangedRowsKeepTheirSliderPosition) {
  TSliderCollection Sliders;
  for (const char* Name : {"a", "b", "c"}) {
    TSliderItem* It = Sliders.Add();
    It->NameText = Name;
    It->StartValueText = "-5";
    It->EndValueText = "5";
    It->StepValueText = "0.1";
    It->MoveTo(1.5);
  }
  TSliderGrid Grid;
  Grid.Load(Sliders);
  Grid.item(1, TSliderGrid::scEnd)->setText("3");  // b changed
  Grid.selectRow(0);
  Grid.DeleteSlider();                             // a gone: c moves up to the first row
  Grid.AddSlider();                                // a new row, named by its number
  Grid.Store(Sliders);
  ASSERT_EQ(Sliders.Count(), 3);
  const struct {
    const char* Name;
    bool Kept;
  } Rows[] = {{"b", false}, {"c", true}, {"c", false}};
  for (int R = 0; R < 3; ++R) {
    SCOPED_TRACE(R);
    EXPECT_EQ(Sliders.Items(R)->NameText, Rows[R].Name);
    EXPECT_EQ(Sliders.Items(R)->PosValue.has_value(), Rows[R].Kept);
  }
}

// ---- pictures

// Every caption of the visible controls fits its control: nothing is cut off.
void ExpectTextsFit(QWidget& Form) {
  for (QAbstractButton* B : Form.findChildren<QAbstractButton*>())
    if (B->isVisibleTo(&Form) && !B->text().isEmpty()) {
      EXPECT_GE(B->width(), B->sizeHint().width()) << B->text().toStdString();
    }
  for (QLabel* L : Form.findChildren<QLabel*>())
    if (L->isVisibleTo(&Form) && !L->wordWrap() && !L->text().isEmpty()) {
      EXPECT_GE(L->width(), L->minimumSizeHint().width()) << L->text().toStdString();
    }
}

TEST_F(DataFormTest, PicturesOfTheFormShowEveryTextInFull) {
  struct TCase {
    int Kind;
    const char* Page;
    const char* File;
  };
  const TCase Cases[] = {
      {0, nullptr, "quvex-dataform-explicit.png"},
      {13, nullptr, "quvex-dataform-implicit-surface.png"},
      {1, "スライダー", "quvex-dataform-sliders.png"},
      {0, "アニメーション", "quvex-dataform-animation.png"},
      {7, "サンプリング ", "quvex-dataform-sampling.png"},
  };
  Rec.InputText = "Sin[a x] + x^2/3";
  TSliderItem* Slider = Rec.Sliders.Add();
  Slider->NameText = "a";
  Slider->StartValueText = "-5";
  Slider->EndValueText = "5";
  Slider->StepValueText = "0.1";
  Form.show();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.File);
    Rec.PlotKind = C.Kind;
    Rec.Plot3D = FindPlotKind(C.Kind)->Is3D();
    Form.Load(Rec, wmChange);
    if (C.Page) {
      auto* Pages = Child<QTabWidget>("PageControl");
      for (int I = 0; I < Pages->count(); ++I)
        if (Pages->tabText(I) == QString::fromUtf8(C.Page)) Pages->setCurrentIndex(I);
    }
    QApplication::processEvents();
    ExpectTextsFit(Form);
    const QImage Picture = Form.grab().toImage();
    ASSERT_FALSE(Picture.isNull());
    EXPECT_TRUE(Picture.save(QDir::temp().filePath(C.File)));
  }
  // An error under the input, red, with the user's text above it.
  Rec.PlotKind = 0;
  Rec.Plot3D = false;
  Rec.Sliders.Clear();
  Rec.InputText = "Sin[x";
  Form.Load(Rec, wmChange);
  EXPECT_FALSE(Form.Build());
  QApplication::processEvents();
  ExpectTextsFit(Form);
  EXPECT_TRUE(Form.grab().save(QDir::temp().filePath("quvex-dataform-error.png")));

  Form.ClosePad();
  QApplication::processEvents();
  EXPECT_TRUE(Form.grab().save(QDir::temp().filePath("quvex-dataform-pad-closed.png")));
}

}  // namespace
}  // namespace qv
