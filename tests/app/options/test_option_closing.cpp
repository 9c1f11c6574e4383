// Closing the dialog: Cancel (button, Escape, closing the window) puts back every value the
// dialog can change, kept in the settings file or not; OK keeps them, they survive the
// settings file, and the next new 2D graph of the graph manager takes them.
#include <QLineEdit>
#include <QTest>
#include <deque>

#include "OptionFormFixture.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "qvSampleEdit.h"

namespace qv::test {
namespace {

// Every field, kept in the settings file or not, differs from its default.
TPlot2DSetting Opened2D() {
  // The two colours EveryField adds to StoredFields are moved here too, so a cancel that put back
  // only stored fields would fail.
  TPlot2DSetting S = Changed2D();
  S.ContourStartColor = 0x0A0A0A;
  S.ContourFinalColor = 0x0B0B0B;
  return S;
}

// Likewise for the three field sample counts that only EveryField covers.
TPlot3DSetting Opened3D() {
  TPlot3DSetting S = Changed3D();
  S.SamplesField = 3;
  S.SamplesField2 = 4;
  S.SamplesField3 = 6;
  return S;
}

struct TCancelCase {
  const char* Name;
  std::function<void(TQuvexOptionForm&)> Cancel;
};

// gtest then names each case by Name instead of printing the struct's bytes.
void PrintTo(const TCancelCase& Case, std::ostream* Out) { *Out << Case.Name; }

class CancelTest : public OptionFormTest, public ::testing::WithParamInterface<TCancelCase> {
 protected:
  // The dialog opens with parentheses off, so the parentheses edit turns them on and Cancel must
  // turn them off again.
  CancelTest() : OptionFormTest(Opened2D(), Opened3D(), false) {}
};

TEST_P(CancelTest, RestoresEveryValueAsTheDialogOpened) {
  ShowActive();
  // Only Do runs here; the checks below show the records change live, before the dialog closes.
  for (const TEdit& E : EveryKindOfEdit()) E.Do();
  // A count typed but never left is discarded with the rest, without a word.
  Child<TSampleEdit>("Samples3DCurveEdit")->findChild<QLineEdit*>()->setText(QStringLiteral("1"));
  // Without these the restore checks could pass with edits that never wrote anything.
  ASSERT_NE(EveryField(S2), EveryField(Opened2D()));
  ASSERT_NE(EveryField(S3), EveryField(Opened3D()));
  ASSERT_TRUE(UseWithParen);

  // Each of the four ways of closing must hide the dialog, give Rejected, put back every field and
  // parentheses, and raise no message, not even for the count left typed as 1.
  GetParam().Cancel(Form);
  EXPECT_FALSE(Form.isVisible());
  EXPECT_EQ(Form.result(), QDialog::Rejected);
  EXPECT_EQ(EveryField(S2), EveryField(Opened2D()));
  EXPECT_EQ(EveryField(S3), EveryField(Opened3D()));
  EXPECT_FALSE(UseWithParen);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Options, CancelTest,
    ::testing::Values(TCancelCase{"Reject", [](TQuvexOptionForm& F) { F.reject(); }},
                      TCancelCase{"CancelButton",
                                  [](TQuvexOptionForm& F) {
                                    // The button is found by its object name and clicked with the
                                    // mouse, as a user would.
                                    QTest::mouseClick(F.findChild<QAbstractButton*>(QStringLiteral("CancelButton")),
                                                      Qt::LeftButton);
                                  }},
                      TCancelCase{"Escape", [](TQuvexOptionForm& F) { QTest::keyClick(&F, Qt::Key_Escape); }},
                      TCancelCase{"CloseWindow", [](TQuvexOptionForm& F) { F.close(); }}),
    [](const ::testing::TestParamInfo<TCancelCase>& Info) { return std::string(Info.param.Name); });

// The form is never shown here; click still works on buttons of a hidden dialog.
TEST_F(OptionFormTest, OkKeepsEveryEdit) {
  for (const TEdit& E : EveryKindOfEdit()) E.Do();
  const TFieldList Edited2D = EveryField(S2), Edited3D = EveryField(S3);
  // These guard against edits that leave the default records as they were.
  ASSERT_NE(Edited2D, EveryField(TPlot2DSetting()));
  ASSERT_NE(Edited3D, EveryField(TPlot3DSetting()));
  Click("OkButton");
  EXPECT_EQ(Form.result(), QDialog::Accepted);
  EXPECT_EQ(EveryField(S2), Edited2D);
  EXPECT_EQ(EveryField(S3), Edited3D);
  // The default fixture opens with parentheses on, so false shows the toggle was kept.
  EXPECT_FALSE(UseWithParen);
}

// Each QSettings is destroyed at the end of its own statement, and QSettings writes pending
// changes when destroyed, so the read sees the whole file.
TEST_F(OptionFormTest, WhatOkKeptSurvivesTheSettingsFile) {
  for (const TEdit& E : EveryKindOfEdit()) E.Do();
  Click("OkButton");
  ASSERT_EQ(Form.result(), QDialog::Accepted);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("settings.ini"));
  TAppSettings App;
  App.UseWithParen = UseWithParen;
  WriteAppSettings(*std::make_unique<QSettings>(File, QSettings::IniFormat), App, S2, S3);
  TAppSettings ReadApp;
  TPlot2DSetting Read2D;
  TPlot3DSetting Read3D;
  ReadAppSettings(*std::make_unique<QSettings>(File, QSettings::IniFormat), ReadApp, Read2D, Read3D);
  // Only stored fields are compared, because the others are not written to the file.
  EXPECT_EQ(StoredFields(Read2D), StoredFields(S2));
  EXPECT_EQ(StoredFields(Read3D), StoredFields(S3));
  EXPECT_FALSE(ReadApp.UseWithParen);
  // The ratio goes through its 8 bytes unchanged: 29 % is still 29 %.
  EXPECT_EQ(Read3D.Graph3DAspectRatio, 0.29);
}

// The graph manager builds new 2D graphs from the records the dialog edits.
TEST_F(OptionFormTest, TheNextNew2DGraphTakesTheNewDefaultsAfterOkOnly) {
  struct TCase {
    const char* Name;
    bool Ok;
    int Width, Height;
    TColor Color, Back, XAxis, Grid;
    TGraphGridStyle GridStyle;
  };
  // The OK case expects what was set below, the axis colour landing on the x axis before the grid
  // kind is chosen; the Cancel case expects the graph defaults.
  const TCase Cases[] = {
      {"OK", true, 520, 330, 0x010203, 0x040506, 0x0A0B0C, 0x0D0E0F, gsBoth},
      {"Cancel", false, 400, 300, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x808080, gsNone},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPlot2DSetting Setting;
    TPlot3DSetting Setting3D;
    bool Paren = true;
    TQuvexKernel K;
    TGraphManager M{K};
    // The manager reads Setting through a pointer, so what the dialog writes there reaches the
    // next graph without copying.
    M.SetSetting2D(&Setting);
    // The colour dialog answers the buttons in the order they are clicked.
    std::deque<TColor> Answers = {0x010203, 0x040506, 0x0A0B0C, 0x0D0E0F};
    // No message hook is given; colour answers come from the front of the queue, one per button
    // click.
    TQuvexOptionForm F(Setting, Setting3D, Paren, {{}, [&Answers](QWidget*, TColor) -> std::optional<TColor> {
                         const TColor Answer = Answers.front();
                         Answers.pop_front();
                         return Answer;
                       }});
    auto Find = [&F](const char* Name) { return F.findChild<QWidget*>(QLatin1String(Name)); };
    auto Click = [&Find](const char* Name) { static_cast<QAbstractButton*>(Find(Name))->click(); };
    static_cast<QSpinBox*>(Find("GraphWidthEdit"))->setValue(520);
    static_cast<QSpinBox*>(Find("GraphHeightEdit"))->setValue(330);
    for (const char* Name : {"GraphColorButton", "GraphBackColorButton", "AxisColorButton", "AxisKindRadio2",
                             "AxisColorButton", "GridOnCheck"})
      Click(Name);
    // An empty queue shows that each of the four colour clicks asked exactly once.
    ASSERT_TRUE(Answers.empty());
    C.Ok ? F.accept() : F.reject();

    TNodeData Record;
    Record.InputText = "Sin[x]";
    Record.Options.SetNewPlot(true);
    ASSERT_TRUE(M.BuildNewGraph(&Record));
    TQPXYGraph& G = *M.QPXYGraph();
    EXPECT_EQ(G.width(), C.Width);
    EXPECT_EQ(G.height(), C.Height);
    EXPECT_EQ(G.Color(), C.Color);
    EXPECT_EQ(G.BackColor(), C.Back);
    EXPECT_EQ(G.XAxis().AxisPen().Color(), C.XAxis);
    EXPECT_EQ(G.GridPen().Color(), C.Grid);
    EXPECT_EQ(G.GridStyle(), C.GridStyle);
  }
}

}  // namespace
}  // namespace qv::test
