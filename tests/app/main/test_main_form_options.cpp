// The options command of the main window: the settings file holds the settings in effect
// before the dialog, Cancel leaves everything as it was, OK gives new graphs the new defaults
// and line palette and the kernel the parenthesis option.
#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>

#include "MainFormFixture.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"
#include "qvColorButton.h"
#include "qvFormInput.h"
#include "qvKernel.h"
#include "qvParser.h"

namespace qv {
namespace {

void SetSpin(TQuvexOptionForm& F, const char* Name, int Value) {
  F.findChild<QSpinBox*>(QLatin1String(Name))->setValue(Value);
}

void Pick(TQuvexOptionForm& F, const char* Name, int Index) {
  auto* Combo = F.findChild<QComboBox*>(QLatin1String(Name));
  Combo->setCurrentIndex(Index);
  emit Combo->activated(Index);
}

// The width of a new 2D graph built through the data form.
class MainFormOptionsTest : public MainFormTest {
 protected:
  TQPXYGraph& BuildNewGraph(const QString& Input, int Kind = 0) {
    Dialogs->DataFormWork = [Input, Kind](TGraphDataForm& DataForm) {
      DataForm.ChooseKind(Kind);
      DataForm.InputEdit()->SetUserText(Input);
      return DataForm.Build();
    };
    EXPECT_TRUE(Form->NewGraph());
    return *Form->GraphManager().QPXYGraph();
  }
  int StoredWidth() { return OpenAppSettings()->value(QStringLiteral("Graph/Width")).toInt(); }
};

TEST_F(MainFormOptionsTest, TheCommandWritesTheSettingsFirstAndCancelChangesNothing) {
  int WidthInFile = 0;
  Dialogs->OptionFormWork = [&](TQuvexOptionForm& F) {
    WidthInFile = StoredWidth();
    SetSpin(F, "GraphWidthEdit", 640);
    F.findChild<QAbstractButton*>(QStringLiteral("UseWithParenCheck"))->click();
    F.reject();
  };
  Action("MenuViewGraphOption")->trigger();
  EXPECT_EQ(WidthInFile, 400);
  EXPECT_EQ(Form->Setting2D().GraphWidth, 400);
  EXPECT_TRUE(Form->AppSettings().UseWithParen);
  EXPECT_TRUE(Form->Kernel().Parser()->UseWithParen);
  EXPECT_EQ(BuildNewGraph(QStringLiteral("x^2")).width(), 400);
}

TEST_F(MainFormOptionsTest, OkGivesNewGraphsTheNewDefaultsAndTheKernelItsOption) {
  Dialogs->OptionFormWork = [](TQuvexOptionForm& F) {
    SetSpin(F, "GraphWidthEdit", 640);
    SetSpin(F, "GraphHeightEdit", 200);
    SetSpin(F, "ViewerWidthEdit", 500);
    F.findChild<QAbstractButton*>(QStringLiteral("UseWithParenCheck"))->click();
    F.accept();
  };
  EXPECT_TRUE(Form->EditOptions());
  EXPECT_EQ(Form->Setting2D().GraphWidth, 640);
  EXPECT_EQ(Form->Setting3D().ViewerWidth, 500);
  EXPECT_FALSE(Form->Kernel().Parser()->UseWithParen);
  const TQPXYGraph& Graph = BuildNewGraph(QStringLiteral("x^2"));
  EXPECT_EQ(Graph.width(), 640);
  EXPECT_EQ(Graph.height(), 200);
  // The file keeps the new values when the window goes.
  Form.reset();
  EXPECT_EQ(StoredWidth(), 640);
}

// "ディフォルト（白黒）": black and grey lines in different dash styles.
TEST_F(MainFormOptionsTest, TheBlackAndWhiteSchemeDrawsNewGraphsInBlackAndGreyDashes) {
  Dialogs->OptionFormWork = [](TQuvexOptionForm& F) {
    Pick(F, "LineTypeCombo", 2);
    F.accept();
  };
  ASSERT_TRUE(Form->EditOptions());
  TQPXYGraph& Graph = BuildNewGraph(QStringLiteral("{x, x+1, x+2, x+3, x+4, x+5, x+6}"));
  struct TPen {
    TColor Color;
    TPenStyle Style;
  };
  const TPen Expected[] = {{clBlack, psSolid}, {clBlack, psDash}, {clBlack, psDot}, {clBlack, psDashDot},
                           {clBlack, psDashDotDot}, {clGray, psSolid}, {clGray, psDash}};
  ASSERT_EQ(Graph.SeriesCount(), 7);
  for (int I = 0; I < 7; ++I) {
    auto* Line = dynamic_cast<TXYLineSeries*>(Graph.Series(I));
    ASSERT_NE(Line, nullptr) << I;
    EXPECT_EQ(Line->LinePen().Color(), Expected[I].Color) << I;
    EXPECT_EQ(Line->LinePen().Style(), Expected[I].Style) << I;
  }
}

// The palette and the parenthesis option come from the settings file at start-up too.
TEST_F(MainFormOptionsTest, TheSettingsReadAtStartUpGiveThePaletteAndTheParenthesisOption) {
  Form.reset();
  {
    std::unique_ptr<QSettings> Store = OpenAppSettings();
    Store->setValue(QStringLiteral("Line/UserLineType"), 2);
    Store->setValue(QStringLiteral("Options/UseWithParen"), 0);
  }
  NewForm();
  const TSeriesPens& Pens = Form->GraphManager().SeriesPens();
  EXPECT_EQ(Pens[1].Color, clBlack);
  EXPECT_EQ(Pens[1].Style, psDash);
  EXPECT_EQ(Pens[5].Color, clGray);
  EXPECT_FALSE(Form->Kernel().Parser()->UseWithParen);
}

// Every preference the dialog holds outlives the window: the contour colours (kept whatever
// the drawing type chosen after them) colour the next run's new contour graphs, and the 3D
// field sample counts are those of the next run.
TEST_F(MainFormOptionsTest, ContourColoursAnd3DFieldSamplesSurviveARestart) {
  static constexpr TColor Start = 0x112233, Final = 0x445566;
  Dialogs->OptionFormWork = [](TQuvexOptionForm& F) {
    Pick(F, "ContourDrawTypeCombo", 3);  // "カスタマイズ": the colour buttons are enabled
    emit F.findChild<TColorButton*>(QStringLiteral("ContourStartButton"))->ColorChosen(Start);
    emit F.findChild<TColorButton*>(QStringLiteral("ContourFinalButton"))->ColorChosen(Final);
    Pick(F, "ContourDrawTypeCombo", 1);  // "カラー塗りつぶし": shades of the start colour
    SetSpin(F, "SamplesField3D2Edit", 17);
    F.accept();
  };
  ASSERT_TRUE(Form->EditOptions());
  NewForm();  // the old window writes the settings file, the new one reads it
  EXPECT_EQ(Form->Setting3D().SamplesField2, 17);
  const TQPXYGraph& Graph = BuildNewGraph(QStringLiteral("(x-y) Exp[-(x^2+y^2)]"), 4);
  ASSERT_GT(Graph.SeriesCount(), 0);
  const auto* Contour = dynamic_cast<const TXYContourSeries*>(Graph.Series(0));
  ASSERT_NE(Contour, nullptr);
  EXPECT_EQ(Contour->PaintMode(), TGraphPaintMode::gpmMonoColorScale);
  EXPECT_EQ(Contour->StartColor(), Start);
  EXPECT_EQ(Contour->EndColor(), Final);
}

}  // namespace
}  // namespace qv
