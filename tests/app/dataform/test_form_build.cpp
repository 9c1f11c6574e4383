// Building from the form: the record written back, the manager's graph, errors with the caret at
// their field, the unbuilt 3D kinds and stopping a build with the OK button.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "DataFormFixture.h"
#include "qvBusyGuard.h"
#include "qvFormulaBox.h"
#include "qvSliderGrid.h"

namespace qv {
namespace {

using enum TGraphDataForm::TWorkMode;

TEST_F(DataFormTest, OkBuildsThroughTheManagerAndTheRecordHoldsTheValues) {
  Rec.PlotKind = 0;
  Form.Load(Rec, wmNew);
  SetInput("x^2 + 1");
  SetCombo("ComboTmin", "-2");
  SetCombo("ComboTmax", "3");
  Child<QSpinBox>("PLotPointsEdit")->setValue(40);
  ASSERT_TRUE(Form.Build());
  EXPECT_EQ(Rec.InputText, "x^2 + 1");
  EXPECT_EQ(Rec.RangeMinText, "-2");
  EXPECT_EQ(Rec.RangeMaxText, "3");
  EXPECT_EQ(Rec.Options.PlotPoints(), 40);
  EXPECT_FALSE(Rec.Plot3D);
  EXPECT_EQ(M.CurrData(), &Rec);
  ASSERT_NE(M.Prepared(), nullptr);
  EXPECT_DOUBLE_EQ(M.Prepared()->Tmin, -2);
  EXPECT_DOUBLE_EQ(M.Prepared()->Tmax, 3);

  // Line breaks are stored as documents keep them, and shown as typed.
  SetInput("x^2\n+ 1");
  ASSERT_TRUE(Form.Build());
  EXPECT_EQ(Rec.InputText, "x^2\r\n+ 1");
  Form.Load(Rec, wmChange);
  EXPECT_EQ(InputText(), "x^2\n+ 1");
}

// The modal path as the main window uses it: Execute returns what the OK button did.
TEST_F(DataFormTest, ExecuteReturnsTrueAfterOkAndFalseAfterCancel) {
  Rec.PlotKind = 0;
  Rec.InputText = "Cos[x]";
  QTimer::singleShot(0, &Form, [this] { Child<QPushButton>("OkButton")->click(); });
  EXPECT_TRUE(Form.Execute(Rec, wmChange));
  EXPECT_EQ(M.CurrData(), &Rec);

  TNodeData Other;
  QTimer::singleShot(0, &Form, [this] { QTest::keyClick(&Form, Qt::Key_Escape); });
  EXPECT_FALSE(Form.Execute(Other, wmChange));
}

TEST_F(DataFormTest, BuildingAgainAfterAnErrorSendsOnlyTheUsersText) {
  Rec.PlotKind = 0;
  Form.Load(Rec, wmNew);
  SetInput("Sin[x");
  EXPECT_FALSE(Form.Build());
  EXPECT_TRUE(Form.InputEdit()->toPlainText().contains("Error:"));
  EXPECT_EQ(Rec.InputText, "Sin[x");
  EXPECT_EQ(Child<TFormulaBox>("MathPaintBox")->Text(), "Sin[x");  // the preview shows no error

  Form.InputEdit()->SetCaret(static_cast<int>(InputText().size()));
  QTest::keyClick(Form.InputEdit(), Qt::Key_BracketRight);
  EXPECT_EQ(InputText(), "Sin[x]");
  ASSERT_TRUE(Form.Build());
  EXPECT_EQ(Rec.InputText, "Sin[x]");
  EXPECT_FALSE(Form.InputEdit()->HasError());
}

// Every field an error can name gets the caret, on its page.
TEST_F(DataFormTest, AnErrorPutsTheCaretAtItsField) {
  struct TCase {
    const char* Name;
    void (*Spoil)(DataFormTest&);
    const char* Field;
    const char* Page;
  };
  const TCase Cases[] = {
      {"empty range", [](DataFormTest& T) { T.SetCombo("ComboTmax", "-9"); }, "ComboTmax", "変数の範囲"},
      {"bad minimum", [](DataFormTest& T) { T.SetCombo("ComboTmin", "1 +"); }, "ComboTmin", "変数の範囲"},
      {"parameter name",
       [](DataFormTest& T) {
         T.Child<QAbstractButton>("AnimationCheckBox")->setChecked(true);
         T.Child<QLineEdit>("EditPname")->setText("1t");
       },
       "EditPname", "アニメーション"},
      {"parameter end",
       [](DataFormTest& T) {
         T.Child<QAbstractButton>("AnimationCheckBox")->setChecked(true);
         T.Child<QLineEdit>("EditPmax")->setText("-1");
       },
       "EditPmax", "アニメーション"},
      {"input", [](DataFormTest& T) { T.SetInput("x +\n* 2"); }, "InputEdit", "変数の範囲"},
  };
  ShowActive();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Rec = TNodeData();
    Rec.InputText = "x";
    Form.Load(Rec, wmChange);
    C.Spoil(*this);
    EXPECT_FALSE(Form.Build());
    EXPECT_TRUE(Form.InputEdit()->HasError());
    EXPECT_TRUE(Focused(C.Field));
    EXPECT_EQ(CurrentPage(), QString::fromUtf8(C.Page));
  }
}

TEST_F(DataFormTest, AnInputErrorPutsTheCaretAtItsCharacter) {
  Rec.InputText = "x + )";
  Form.Load(Rec, wmChange);
  EXPECT_FALSE(Form.Build());
  const int Caret = Form.InputEdit()->textCursor().position();
  EXPECT_GT(Caret, 0);
  EXPECT_LE(Caret, 5);
}

TEST_F(DataFormTest, SlidersThatCannotBeMadeAreErrorsOfTheirRow) {
  struct TCase {
    const char *Start, *End, *Step;
  };
  const TCase Cases[] = {
      {"0", "1", "2"},                       // no position between start and end
      {"1", "1", "0.1"},                     // no width
      {"0", "Exp[1000]", "0.1"},             // infinite end
      {"0", "1", "Exp[1000] - Exp[1000]"},  // NaN step
  };
  ShowActive();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Step);
    Rec = TNodeData();
    Rec.InputText = "a x";
    Form.Load(Rec, wmChange);
    auto* Grid = Child<TSliderGrid>("SliderGrid");
    Grid->AddSlider();
    Grid->AddSlider();
    Grid->item(1, TSliderGrid::scStart)->setText(C.Start);
    Grid->item(1, TSliderGrid::scEnd)->setText(C.End);
    Grid->item(1, TSliderGrid::scStep)->setText(C.Step);
    EXPECT_FALSE(Form.Build());
    EXPECT_EQ(CurrentPage(), "スライダー");
    EXPECT_EQ(Grid->currentRow(), 1);
    EXPECT_NE(M.CurrData(), &Rec);  // the graph was left as it was
  }
}

// A 3D kind is checked and built into the 3D graph.
TEST_F(DataFormTest, ThreeDimensionalKindsAreCheckedAndBuilt) {
  struct TCase { int Kind; const char* Bad; const char* Good; };
  const TCase Cases[] = {{13, "x^2 + y^2 == (1", "x^2 + y^2 + z^2 == 1"},
                         {7, "Sin[x", "Sin[x y]"},
                         {11, "{Cos[t], Sin[t]", "{Cos[t], Sin[t], t}"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Kind);
    Rec = TNodeData();
    Rec.PlotKind = C.Kind;
    Rec.Plot3D = true;
    Form.Load(Rec, wmNew);
    SetInput(C.Bad);
    EXPECT_FALSE(Form.Build());
    SetInput(C.Good);
    ASSERT_TRUE(Form.Build());
    EXPECT_EQ(Rec.PlotKind, C.Kind);
    EXPECT_TRUE(Rec.Plot3D);
    EXPECT_EQ(Rec.InputText, C.Good);
    EXPECT_EQ(M.CurrData(), &Rec);
  }
}

// The OK button reads "中止" during a build, and a click on it stops the build, which ends as an
// error with the form still open. The click comes as the window system sends it (to the form's
// window, which passes it on) or straight to the button; the window's stop command stands
// beside the button meanwhile. A density of Mandelbrot[x, y, 100000000] spends long inside
// single points: the stop is seen there too.
TEST_F(DataFormTest, TheOkButtonStopsARunningBuild) {
  QAction WindowStop(QStringLiteral("中止"));
  TBusyGuard::SetStopAction(&WindowStop);
  struct TCase {
    const char* Name;
    int Kind;
    const char* Input;
    bool ThroughTheWindow;
  };
  const TCase Cases[] = {
      {"explicit, clicked", 0, "Sum[Sum[Sin[j k x], {j, 1, 200}], {k, 1, 200}]", false},
      {"explicit, through the window", 0, "Sum[Sum[Sin[j k x], {j, 1, 200}], {k, 1, 200}]", true},
      {"density, through the window", 12, "Mandelbrot[x, y, 100000000]", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Rec = TNodeData();
    Rec.PlotKind = C.Kind;
    Rec.InputText = C.Input;
    if (C.Kind == 12) {  // every point inside the set: each takes all its iterations
      Rec.RangeMinText = Rec.VertMinText = "-0.1";
      Rec.RangeMaxText = Rec.VertMaxText = "0.1";
    }
    ShowActive();
    Form.Load(Rec, wmChange);
    auto* Ok = Child<QPushButton>("OkButton");
    QString CaptionDuringBuild;
    bool WindowStopEnabled = false;
    QStringList Status;
    const QMetaObject::Connection Watch =
        QObject::connect(&Form, &TGraphDataForm::StatusMessage, [&](const QString& Text) { Status << Text; });
    QTimer::singleShot(300, &Form, [&] {
      CaptionDuringBuild = Ok->text();
      WindowStopEnabled = WindowStop.isEnabled();
      if (C.ThroughTheWindow)
        QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, Ok->mapTo(&Form, Ok->rect().center()));
      else
        QTest::mouseClick(Ok, Qt::LeftButton);
    });
    EXPECT_FALSE(Form.Build());
    QObject::disconnect(Watch);
    EXPECT_EQ(CaptionDuringBuild, "中止") << Form.InputEdit()->toPlainText().toStdString();
    EXPECT_TRUE(WindowStopEnabled) << "the window's stop command is enabled beside the button";
    EXPECT_FALSE(WindowStop.isEnabled());
    EXPECT_EQ(Ok->text(), "実行(&R)");
    EXPECT_TRUE(Form.InputEdit()->HasError());
    EXPECT_TRUE(Form.InputEdit()->toPlainText().endsWith("キャンセルされました"));
    EXPECT_TRUE(Form.isVisible());
    ASSERT_GE(Status.size(), 2);
    EXPECT_TRUE(Status.front().endsWith("を処理中")) << Status.front().toStdString();
    EXPECT_EQ(Status.back(), "");  // the status bar is cleared when the build is over
  }
  TBusyGuard::SetStopAction(nullptr);
}

}  // namespace
}  // namespace qv
