// The "データ列" page of the graph edit dialog: which panels each series kind shows, and what
// their controls write into the selected series.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "GraphEditTestSupport.h"
#include "qvColorPickButton.h"
#include "qvFoldPanel.h"
#include "qvGraphEditValues.h"
#include "qvHatchGrid.h"

using namespace qv;
using namespace qv::test;

namespace {

// The series index, its expected kind caption, and whether each of the five fold panels is visible
// for that kind.
struct TPanelCase {
  int Series;
  const char* Kind;
  bool Paint, Fill, Line, Marker, Arrow;
};

// Line settings appear for every kind except density; paint appears for contour and density; fill
// appears for iso-line and region; marker and arrow settings each appear for one kind only.
TEST_F(GraphEditTest, PanelsByKind) {
  const TPanelCase Cases[] = {
      {siLine, "折れ線系列", false, false, true, false, false},
      {siMarker, "マーカー系列", false, false, true, true, false},
      {siArrow, "矢印系列", false, false, true, false, true},
      {siIsoLine, "等値線系列", false, true, true, false, false},
      {siContour, "等高線系列", true, false, true, false, false},
      {siDensity, "密度系列", true, false, false, false, false},
      {siRegion, "領域系列", false, true, true, false, false},
  };
  for (const TPanelCase& C : Cases) {
    SelectSeries(C.Series);
    // Selecting in the combo also changes the dialog's selected series.
    EXPECT_EQ(Dlg->SelectedSeries(), Graph.Series(C.Series));
    EXPECT_EQ(Child<QLabel>("SeriesKindLabel")->text(), QString::fromUtf8(C.Kind));
    const std::pair<const char*, bool> Shown[] = {{"PaintPanel", C.Paint}, {"FillPanel", C.Fill}, {"LinePanel", C.Line},
                                                  {"MarkerPanel", C.Marker}, {"ArrowPanel", C.Arrow}};
    // isVisibleTo measures visibility relative to the dialog, so it works while the dialog is not
    // shown.
    for (const auto& [Panel, Visible] : Shown)
      EXPECT_EQ(Child<TFoldPanel>(Panel)->isVisibleTo(Dlg.get()), Visible) << C.Kind << " " << Panel;
  }
}

TEST_F(GraphEditTest, LineControls) {
  SelectSeries(siLine);
  Child<TColorPickButton>("LineColorButton")->SetSelectedColor(clGreen);
  EXPECT_EQ(Line->LinePen().Color(), clGreen);
  // Counting down means each step after the first changes the combo index and so fires its change
  // signal. The combo index equals the pen style value.
  for (int Style = 4; Style >= 0; --Style) {
    Child<QComboBox>("LineStyleCombo")->setCurrentIndex(Style);
    EXPECT_EQ(Line->LinePen().Style(), Style);
  }
  // Positions map to (p + 1) / 4 pt: 0 gives 0.25, 30 gives 7.75 and 5 gives 1.5. Ending on 5 also
  // makes the last step a change.
  const std::pair<int, float> Widths[] = {{0, 0.25f}, {30, 7.75f}, {5, 1.5f}};
  for (const auto& [Position, Width] : Widths) {
    Child<QSlider>("LineWidthSlider")->setValue(Position);
    EXPECT_FLOAT_EQ(Line->LineThickness(), Width);
    EXPECT_EQ(Child<QLabel>("LineWidthLabel")->text(), ThicknessCaption(Width));
  }
  auto* Asymptote = Child<QCheckBox>("AsymptoteCheck");
  // The asymptote box is the inverse of DisContinue, both as filled and after each toggle.
  EXPECT_EQ(Asymptote->isChecked(), !Line->DisContinue());
  Asymptote->click();
  EXPECT_EQ(Line->DisContinue(), !Asymptote->isChecked());
  Asymptote->click();
  EXPECT_EQ(Line->DisContinue(), !Asymptote->isChecked());
}

TEST_F(GraphEditTest, MarkerAndArrowControls) {
  SelectSeries(siMarker);
  // The combo index is the stored marker shape for all nine shapes.
  for (int Shape = 0; Shape < 9; ++Shape) {
    Child<QComboBox>("MarkerShapeCombo")->setCurrentIndex(Shape);
    EXPECT_EQ(Marker->Marker().Shape(), Shape);
  }
  Child<QSpinBox>("MarkerSizeSpin")->setValue(14);
  EXPECT_EQ(Marker->Marker().Size(), 14);
  // A size of 0 is stored as 1, the smallest marker size.
  Child<QSpinBox>("MarkerSizeSpin")->setValue(0);
  EXPECT_EQ(Marker->Marker().Size(), 1) << "marker sizes start at 1";
  Child<TColorPickButton>("MarkerColorButton")->SetSelectedColor(clPurple);
  EXPECT_EQ(Marker->Marker().Brush().Color(), clPurple);
  Child<QCheckBox>("MarkerJoinedCheck")->click();
  EXPECT_TRUE(Marker->Joined());
  // Clearing the visible box makes the series inactive, so the box starts checked.
  Child<QCheckBox>("MarkerVisibleCheck")->click();
  EXPECT_FALSE(Marker->Active());

  SelectSeries(siArrow);
  Child<QSpinBox>("ArrowSizeSpin")->setValue(0);
  EXPECT_EQ(Arrow->ArrowSize(), 1) << "arrow sizes start at 1";
  Child<QSpinBox>("ArrowSizeSpin")->setValue(20);
  EXPECT_EQ(Arrow->ArrowSize(), 20);
  Child<QCheckBox>("ArrowVisibleCheck")->click();
  EXPECT_FALSE(Arrow->Active());
  // Editing the arrow series leaves the marker series' state as it was.
  EXPECT_FALSE(Marker->Active()) << "each series keeps its own state";
}

TEST_F(GraphEditTest, FillControls) {
  SelectSeries(siIsoLine);
  // Fill style ids 0, 1 and 2 store clear, solid and the cross pattern style.
  const std::pair<int, TBrushStyle> Styles[] = {{0, bsClear}, {1, bsSolid}, {2, bsCross}};
  for (const auto& [Id, Style] : Styles) {
    ClickInGroup("FillStyleGroup", Id);
    EXPECT_EQ(IsoLine->Brush().Style(), Style) << Id;
  }
  // The fill colour sets both the brush colour and the fill foreground colour.
  Child<TColorPickButton>("FillColorButton")->SetSelectedColor(clTeal);
  EXPECT_EQ(IsoLine->Brush().Color(), clTeal);
  EXPECT_EQ(IsoLine->FillForeColor(), clTeal);
  // The stored alpha is trunc((100 - t) * 2.55f). For example, 40 gives 60 * 2.55f, which is just
  // under 153, so 152; 0 gives 254 rather than 255.
  const std::pair<int, int> Alphas[] = {{40, 152}, {0, 254}, {100, 0}};
  for (const auto& [Transparency, Alpha] : Alphas) {
    Child<QSlider>("TransparencySlider")->setValue(Transparency);
    EXPECT_EQ(IsoLine->FillAlpha(), Alpha) << Transparency;
    EXPECT_EQ(Child<QLabel>("TransparencyLabel")->text(), QStringLiteral("%1 %").arg(Transparency));
  }
  // The fill goes back to solid first, so the grid click must itself switch the brush to the
  // pattern style.
  ClickInGroup("FillStyleGroup", 1);
  // A click on the pattern cell of row 2, column 3 picks style 2 × 6 + 3 and hatches the fill.
  auto* Grid = Child<THatchGrid>("HatchGrid");
  // The +5 puts the click inside the cell at row 2, column 3, away from the cell borders.
  QTest::mouseClick(Grid, Qt::LeftButton, {}, QPoint(3 * THatchGrid::CellWidth + 5, 2 * THatchGrid::CellHeight + 5));
  EXPECT_EQ(IsoLine->HatchStyle(), 15);
  EXPECT_EQ(IsoLine->Brush().Style(), bsCross);
  EXPECT_EQ(Grid->CurrentStyle(), 15);
  // Solid again, so that the following pattern colour alone must bring back the cross style.
  ClickInGroup("FillStyleGroup", 1);
  Child<TColorPickButton>("PatternForeButton")->SetSelectedColor(clNavy);
  EXPECT_EQ(IsoLine->FillForeColor(), clNavy);
  EXPECT_EQ(IsoLine->Brush().Style(), bsCross) << "a pattern colour hatches the fill";
  Child<TColorPickButton>("PatternBackButton")->SetSelectedColor(clYellow);
  EXPECT_EQ(IsoLine->FillBackColor(), clYellow);
  // The grid's preview takes the pattern colours as ARGB values.
  EXPECT_EQ(Grid->PreviewFore(), ColorToArgb(clNavy)) << "the preview shows the pattern colours";
  EXPECT_EQ(Grid->PreviewBack(), ColorToArgb(clYellow));
}

// Showing a stored alpha moves the slider to its transparency, and showing must not store
// anything.
TEST_F(GraphEditTest, FillPanelShowsTheStoredAlpha) {
  Region->SetFillAlpha(152);
  SelectSeries(siRegion);
  // 152 reads back as 40 %, the position that produced it.
  EXPECT_EQ(Child<QSlider>("TransparencySlider")->value(), 40);
  Region->SetFillAlpha(255);
  // Selecting another series and then coming back refills the panel from the new alpha.
  SelectSeries(siLine);
  SelectSeries(siRegion);
  // 255 cannot come from the slider, whose 0 % stores 254, yet it shows as 0 %.
  EXPECT_EQ(Child<QSlider>("TransparencySlider")->value(), 0);
  EXPECT_EQ(Region->FillAlpha(), 255) << "showing 0 % does not store 254";
}

// Ids 0 to 4 select the paint modes. The start colour shows for mono and gradation, the end colour
// for gradation only, and the map combo for the colour map mode only.
TEST_F(GraphEditTest, ColouringMethods) {
  SelectSeries(siDensity);
  struct TModeCase {
    int Id;
    TGraphPaintMode Mode;
    bool Start, End, Map;
  };
  const TModeCase Modes[] = {
      {0, TGraphPaintMode::gpmNone, false, false, false},
      {1, TGraphPaintMode::gpmGrayScale, false, false, false},
      {2, TGraphPaintMode::gpmMonoColorScale, true, false, false},
      {3, TGraphPaintMode::gpmGradationScale, true, true, false},
      {4, TGraphPaintMode::gpmColorMap, false, false, true},
  };
  for (const TModeCase& C : Modes) {
    ClickInGroup("PaintModeGroup", C.Id);
    EXPECT_EQ(Density->PaintMode(), C.Mode) << C.Id;
    EXPECT_EQ(Child<QWidget>("StartColorButton")->isVisibleTo(Dlg.get()), C.Start) << C.Id;
    EXPECT_EQ(Child<QWidget>("EndColorButton")->isVisibleTo(Dlg.get()), C.End) << C.Id;
    EXPECT_EQ(Child<QWidget>("ColorMapCombo")->isVisibleTo(Dlg.get()), C.Map) << C.Id;
  }
  const std::pair<const char*, TGraphColorMap> Maps[] = {
      {"温度", TGraphColorMap::gcpTemperature}, {"虹（赤→青）", TGraphColorMap::gcpRainbow1},
      {"虹（青→赤）", TGraphColorMap::gcpRainbow2}, {"暖色系", TGraphColorMap::gcpWarm},
      {"寒色系", TGraphColorMap::gcpCool},       {"ジェット", TGraphColorMap::gcpJet},
      {"パルラ", TGraphColorMap::gcpParula},
  };
  auto* Combo = Child<QComboBox>("ColorMapCombo");
  for (const auto& [Caption, Map] : Maps) {
    // Items are found by caption, so the check does not depend on the order of the items. A
    // missing caption gives -1 and fails the check that follows.
    Combo->setCurrentIndex(Combo->findText(QString::fromUtf8(Caption)));
    EXPECT_EQ(Density->ColorMap(), Map) << Caption;
  }
  // The colour map mode is still active, so both colour buttons are hidden here, yet they still
  // store what is picked.
  Child<TColorPickButton>("StartColorButton")->SetSelectedColor(clBlue);
  Child<TColorPickButton>("EndColorButton")->SetSelectedColor(clLime);
  EXPECT_EQ(Density->StartColor(), clBlue);
  EXPECT_EQ(Density->EndColor(), clLime);
}

// "None" hides the line panel, and only the mono-colour style enables the line colour button.
TEST_F(GraphEditTest, ContourLines) {
  SelectSeries(siContour);
  struct TStyleCase {
    int Id;
    TGraphContourStyle Style;
    bool LinePanel, ColourEnabled;
  };
  const TStyleCase Cases[] = {
      {0, gcsNone, false, false}, {1, gcsGray, true, false}, {2, gcsMonoColor, true, true}, {3, gcsAutoColor, true, false}};
  for (const TStyleCase& C : Cases) {
    ClickInGroup("ContourStyleGroup", C.Id);
    EXPECT_EQ(Contour->Style(), C.Style) << C.Id;
    EXPECT_EQ(Child<TFoldPanel>("LinePanel")->isVisibleTo(Dlg.get()), C.LinePanel) << C.Id;
    // The enabled state is only checked while the panel is visible.
    if (C.LinePanel) {
      EXPECT_EQ(Child<QWidget>("LineColorButton")->isEnabled(), C.ColourEnabled) << C.Id;
    }
  }
  // Mono colour is chosen so that the colour button is enabled for the pick below.
  ClickInGroup("ContourStyleGroup", 2);
  Child<TColorPickButton>("LineColorButton")->SetSelectedColor(clMaroon);
  EXPECT_EQ(Contour->LinePen().Color(), clMaroon);
  // Switching to a line series must enable the button again even though the contour series left it
  // disabled.
  SelectSeries(siLine);
  EXPECT_TRUE(Child<QWidget>("LineColorButton")->isEnabled()) << "other kinds always take a line colour";
}

}  // namespace
