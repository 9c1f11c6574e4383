// The "データ列" page of the graph edit dialog: the series combo and the panels of the selected
// series' kind (colouring, fill, line, markers, arrows).
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "GraphEditControls.h"
#include "GraphEditDlg.h"
#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"
#include "qvColorPickButton.h"
#include "qvFillingGuard.h"
#include "qvFoldPanel.h"
#include "qvGraphEditValues.h"
#include "qvHatchGrid.h"
#include "qvLineStyleCombo.h"

namespace qv {

using namespace graphedit;

namespace {

// Radio order of the colouring methods and of the contour line styles.
constexpr std::array PaintModes = {TGraphPaintMode::gpmNone, TGraphPaintMode::gpmGrayScale,
                                   TGraphPaintMode::gpmMonoColorScale, TGraphPaintMode::gpmGradationScale,
                                   TGraphPaintMode::gpmColorMap};
// The contour radios appear in this order: なし, 灰色, 単色, 自動. Each radio's id indexes this array.
constexpr std::array ContourStyles = {gcsNone, gcsGray, gcsMonoColor, gcsAutoColor};
// Combo order of the colour maps.
constexpr std::array ColorMaps = {TGraphColorMap::gcpRainbow1, TGraphColorMap::gcpRainbow2, TGraphColorMap::gcpWarm,
                                  TGraphColorMap::gcpCool,     TGraphColorMap::gcpJet,      TGraphColorMap::gcpTemperature,
                                  TGraphColorMap::gcpParula};
// Radio order of the fill styles: none, solid, pattern.
enum TFillChoice { fcNone, fcSolid, fcPattern };
// These are the spin box ranges for marker size and arrow size.
constexpr int MarkerSizeMin = 1, MarkerSizeMax = 20;
constexpr int ArrowSizeMin = 1, ArrowSizeMax = 20;

// Returns null both for a null series and for a series of another kind. The panels and handlers
// choose what to do from these casts.
template <typename T>
T* As(TQPXYGraphSeries* Series) {
  return dynamic_cast<T*>(Series);
}

// Only contour and colour-grid series get the colouring panel.
bool HasPaintPanel(TQPXYGraphSeries* S) { return As<TXYContourSeries>(S) || As<TXYColorGridSeries>(S); }
// An iso-line series gets the fill panel unless it is also a contour series.
bool HasFillPanel(TQPXYGraphSeries* S) { return As<TXYIsoLineSeries>(S) && !As<TXYContourSeries>(S); }
// A line series counts as line-based unless it is also a colour-grid series; only line-based
// series show the line panel.
bool IsLineBased(TQPXYGraphSeries* S) { return As<TXYLineSeries>(S) && !As<TXYColorGridSeries>(S); }

}  // namespace

// ---- construction ----------------------------------------------------------------------------

QWidget* TGraphEditDlg::CreateSeriesPage() {
  // All five panels are built once. FillSeriesPanels then shows only those that the selected
  // series' kind uses, inside a scroll area.
  auto* Page = new QWidget;
  FSeriesCombo = Named(new QComboBox, "SeriesCombo");
  FSeriesKindLabel = Named(new QLabel, "SeriesKindLabel");
  auto* Panels = new QWidget;
  auto* PanelLayout = new QVBoxLayout(Panels);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  FPaintPanel = CreatePaintPanel();
  FFillPanel = CreateFillPanel();
  FLinePanel = CreateLinePanel();
  FMarkerPanel = CreateMarkerPanel();
  FArrowPanel = CreateArrowPanel();
  for (TFoldPanel* Panel : {FPaintPanel, FFillPanel, FLinePanel, FMarkerPanel, FArrowPanel}) PanelLayout->addWidget(Panel);
  // The stretch keeps the visible panels packed at the top when some panels are hidden.
  PanelLayout->addStretch();
  auto* Layout = new QVBoxLayout(Page);
  Layout->addWidget(FSeriesCombo);
  Layout->addWidget(FSeriesKindLabel);
  Layout->addWidget(NewPanelScroll(Panels));
  return Page;
}

TFoldPanel* TGraphEditDlg::CreatePaintPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("色づけ方法")), "PaintPanel");
  // A radio's id is its position, and the handler uses it to index PaintModes.
  FPaintModeGroup = NewRadioGroup(this, Panel->Body(), {"なし", "白黒の濃淡", "単色の濃淡", "２色のグラデーション", "カラーマップ"},
                                  "PaintModeGroup");
  FStartColorButton = Named(new TColorPickButton, "StartColorButton");
  FEndColorButton = Named(new TColorPickButton, "EndColorButton");
  FStartColorLabel = new QLabel(QStringLiteral("開始色"));
  FEndColorLabel = new QLabel(QStringLiteral("終了色"));
  auto* Colors = new QHBoxLayout;
  // The labels are kept as members so ShowPaintModeControls can hide each one together with its
  // colour button.
  for (QWidget* W : std::initializer_list<QWidget*>{FStartColorLabel, FStartColorButton, FEndColorLabel, FEndColorButton})
    Colors->addWidget(W);
  Colors->addStretch();
  Panel->Body()->addLayout(Colors);
  FColorMapCombo = Named(new QComboBox, "ColorMapCombo");
  // The entries follow the order of ColorMaps; a combo index selects that array's element.
  for (const char* Map : {"虹（赤→青）", "虹（青→赤）", "暖色系", "寒色系", "ジェット", "温度", "パルラ"})
    FColorMapCombo->addItem(QString::fromUtf8(Map));
  Panel->Body()->addWidget(FColorMapCombo);
  // This box holds the contour-line radios. FillPaintPanel shows it only for contour series.
  FContourLineBox = new QWidget;
  auto* Lines = new QHBoxLayout(FContourLineBox);
  Lines->setContentsMargins(0, 4, 0, 0);
  Lines->addWidget(new QLabel(QStringLiteral("等高線:")));
  FContourStyleGroup = NewRadioGroup(this, Lines, {"なし", "灰色", "単色", "自動"}, "ContourStyleGroup");
  Lines->addStretch();
  Panel->Body()->addWidget(FContourLineBox);
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateFillPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("塗りつぶし")), "FillPanel");
  auto* Styles = new QHBoxLayout;
  // The radio ids are TFillChoice values: 0 none, 1 solid, 2 pattern.
  FFillStyleGroup = NewRadioGroup(this, Styles, {"なし", "単色べた塗り", "パターン"}, "FillStyleGroup");
  Styles->addStretch();
  Panel->Body()->addLayout(Styles);
  FFillColorButton = Named(new TColorPickButton, "FillColorButton");
  // The slider position is the transparency percentage that the label shows.
  // FillAlphaOfTransparency and TransparencyOfFillAlpha convert between it and the fill alpha.
  FTransparencySlider = NewTrackBar(TransparencyMax, "TransparencySlider");
  FTransparencyLabel = Named(new QLabel, "TransparencyLabel");
  FTransparencyLabel->setMinimumWidth(36);
  auto* Solid = LabelledRow("色", {FFillColorButton, new QLabel(QStringLiteral("透明度")), FTransparencySlider,
                                  FTransparencyLabel});
  Solid->setStretchFactor(FTransparencySlider, 1);
  Panel->Body()->addLayout(Solid);
  // The pattern colours above the grid, so they stay in sight while the grid scrolls.
  FPatternForeButton = Named(new TColorPickButton, "PatternForeButton");
  FPatternBackButton = Named(new TColorPickButton, "PatternBackButton");
  Panel->Body()->addLayout(
      LabelledRow("前景色", {FPatternForeButton, new QLabel(QStringLiteral("背景色")), FPatternBackButton}));
  FHatchGrid = Named(new THatchGrid, "HatchGrid");
  Panel->Body()->addWidget(FHatchGrid);
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateLinePanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("線")), "LinePanel");
  FLineColorButton = Named(new TColorPickButton, "LineColorButton");
  FLineStyleCombo = Named(new TLineStyleCombo, "LineStyleCombo");
  auto* Look = LabelledRow("色", {FLineColorButton, new QLabel(QStringLiteral("線種")), FLineStyleCombo});
  Panel->Body()->addLayout(Look);
  // Uses the same position-to-thickness mapping as the width slider on the line page.
  FLineWidthSlider = NewTrackBar(WidthPositionMax, "LineWidthSlider");
  FLineWidthLabel = Named(new QLabel, "LineWidthLabel");
  FLineWidthLabel->setMinimumWidth(48);
  auto* Width = LabelledRow("太さ", {FLineWidthSlider, FLineWidthLabel});
  Width->setStretchFactor(FLineWidthSlider, 1);
  Panel->Body()->addLayout(Width);
  // Checked means the series is drawn continuously: the handler stores the opposite value in
  // DisContinue.
  FAsymptoteCheck = NewCheck("漸近線で結ぶ", "AsymptoteCheck");
  Panel->Body()->addWidget(FAsymptoteCheck);
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateMarkerPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("マーカー")), "MarkerPanel");
  FMarkerVisibleCheck = NewCheck("表示", "MarkerVisibleCheck");
  Panel->Body()->addWidget(FMarkerVisibleCheck);
  FMarkerShapeCombo = Named(new QComboBox, "MarkerShapeCombo");
  // In TMarkerShape order.
  for (const char* Shape : {"十字", "×印", "四角", "円", "点", "星", "上向き三角", "下向き三角", "ひし形"})
    FMarkerShapeCombo->addItem(QString::fromUtf8(Shape));
  // The range is 1 to 20, so the spin box cannot produce a zero or negative marker size.
  FMarkerSizeSpin = NewSpin(MarkerSizeMin, MarkerSizeMax, "MarkerSizeSpin");
  auto* Shape = LabelledRow("形", {FMarkerShapeCombo, new QLabel(QStringLiteral("大きさ")), FMarkerSizeSpin});
  Panel->Body()->addLayout(Shape);
  FMarkerColorButton = Named(new TColorPickButton, "MarkerColorButton");
  Panel->Body()->addLayout(LabelledRow("色", {FMarkerColorButton}));
  FMarkerJoinedCheck = NewCheck("マーカーを結ぶ線を表示", "MarkerJoinedCheck");
  Panel->Body()->addWidget(FMarkerJoinedCheck);
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateArrowPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("矢印")), "ArrowPanel");
  FArrowVisibleCheck = NewCheck("表示", "ArrowVisibleCheck");
  Panel->Body()->addWidget(FArrowVisibleCheck);
  FArrowSizeSpin = NewSpin(ArrowSizeMin, ArrowSizeMax, "ArrowSizeSpin");
  Panel->Body()->addLayout(LabelledRow("大きさ", {FArrowSizeSpin}));
  return Panel;
}

// ---- filling ---------------------------------------------------------------------------------

void TGraphEditDlg::FillSeriesList() {
  // Clearing and refilling the combo fires currentIndexChanged. The guard keeps the series handler
  // from selecting a series in the middle of the rebuild.
  TFillingGuard Filling(FEditing);
  FSeriesCombo->clear();
  const int Count = FGraph ? FGraph->SeriesCount() : 0;
  for (int I = 0; I < Count; ++I) FSeriesCombo->addItem(SeriesCaption(*FGraph->Series(I), I));
  // With no graph or no series, SelectSeries(-1) leaves FSeries null and hides every panel.
  SelectSeries(Count > 0 ? 0 : -1);
}

void TGraphEditDlg::SelectSeries(int Index) {
  TFillingGuard Filling(FEditing);
  // An index that is negative or past the last series, or a missing graph, leaves FSeries null.
  FSeries = FGraph && Index >= 0 && Index < FGraph->SeriesCount() ? FGraph->Series(Index) : nullptr;
  // When there is no series the combo shows nothing (-1), even if a larger index was passed.
  FSeriesCombo->setCurrentIndex(FSeries ? Index : -1);
  FillSeriesPanels();
}

void TGraphEditDlg::FillSeriesPanels() {
  TFillingGuard Filling(FEditing);
  TQPXYGraphSeries* S = FSeries;
  // The kind label is the series' own title followed by "系列", and it is empty when there is no
  // series.
  FSeriesKindLabel->setText(S ? S->GetSeriesTitle() + QStringLiteral("系列") : QString());
  // The visibility of four panels is set here; the line panel's is set in FillLinePanel, because a
  // contour style can hide it.
  FPaintPanel->setVisible(S && HasPaintPanel(S));
  FFillPanel->setVisible(S && HasFillPanel(S));
  FMarkerPanel->setVisible(As<TXYMarkerSeries>(S) != nullptr);
  FArrowPanel->setVisible(As<TXYArrowSeries>(S) != nullptr);
  // With no series every panel is hidden, and nothing is read.
  if (!S) {
    FLinePanel->setVisible(false);
    return;
  }
  // Each fill function returns at once for kinds it does not apply to, so all three can be called
  // for any series.
  FillPaintPanel();
  FillFillPanel();
  FillLinePanel();
  if (auto* Marker = As<TXYMarkerSeries>(S)) {
    // Both the marker check and the arrow check show and write the series' Active flag.
    FMarkerVisibleCheck->setChecked(S->Active());
    // The combo entries follow TMarkerShape order, so the shape value is used directly as the
    // combo index.
    FMarkerShapeCombo->setCurrentIndex(Marker->Marker().Shape());
    FMarkerSizeSpin->setValue(Marker->Marker().Size());
    FMarkerColorButton->SetSelectedColor(Marker->Marker().Brush().Color());
    FMarkerJoinedCheck->setChecked(Marker->Joined());
  }
  if (auto* Arrow = As<TXYArrowSeries>(S)) {
    FArrowVisibleCheck->setChecked(S->Active());
    FArrowSizeSpin->setValue(Arrow->ArrowSize());
  }
}

void TGraphEditDlg::FillPaintPanel() {
  // The function needs a grid series for the colouring getters and a series kind that actually
  // shows the colouring panel.
  auto* Grid = As<TXYGridSeries>(FSeries);
  if (!Grid || !HasPaintPanel(FSeries)) return;
  // IndexIn turns each stored value into its position among the radios or the combo entries.
  CheckButton(FPaintModeGroup, IndexIn(PaintModes, Grid->PaintMode()));
  FColorMapCombo->setCurrentIndex(IndexIn(ColorMaps, Grid->ColorMap()));
  FStartColorButton->SetSelectedColor(Grid->StartColor());
  FEndColorButton->SetSelectedColor(Grid->EndColor());
  auto* Contour = As<TXYContourSeries>(FSeries);
  FContourLineBox->setVisible(Contour != nullptr);
  if (Contour) CheckButton(FContourStyleGroup, IndexIn(ContourStyles, Contour->Style()));
  // Runs after the radio is checked, because it reads checkedId to decide which colour and map
  // controls to show.
  ShowPaintModeControls();
}

void TGraphEditDlg::FillFillPanel() {
  auto* Polygon = As<TXYPolygonSeries>(FSeries);
  if (!Polygon || !HasFillPanel(FSeries)) return;
  const TBrushStyle Style = Polygon->Brush().Style();
  // bsClear maps to none and bsSolid to solid; any other brush style counts as a pattern.
  CheckButton(FFillStyleGroup, Style == bsClear ? fcNone : Style == bsSolid ? fcSolid : fcPattern);
  FFillColorButton->SetSelectedColor(Polygon->FillForeColor());
  // The slider and the label get the same percentage derived from the alpha.
  const int Transparency = TransparencyOfFillAlpha(Polygon->FillAlpha());
  FTransparencySlider->setValue(Transparency);
  FTransparencyLabel->setText(QStringLiteral("%1 %").arg(Transparency));
  // The hatch previews use the colours last picked on the pattern buttons (black on white at
  // first), not the colours read from this series.
  FHatchGrid->SetPreviewColors(FPreviewFore, FPreviewBack);
  // For none and solid fills, -1 leaves no hatch highlighted.
  FHatchGrid->SetCurrentStyle(Style == bsClear || Style == bsSolid ? -1 : Polygon->HatchStyle());
  // FillForeColor appears both as the solid fill colour and as the pattern foreground.
  FPatternForeButton->SetSelectedColor(Polygon->FillForeColor());
  FPatternBackButton->SetSelectedColor(Polygon->FillBackColor());
}

void TGraphEditDlg::FillLinePanel() {
  auto* Line = As<TXYLineSeries>(FSeries);
  // The visibility is set before the early return, so the panel is hidden for every series that is
  // not line-based.
  FLinePanel->setVisible(IsLineBased(FSeries));
  if (!Line || !IsLineBased(FSeries)) return;
  FLineColorButton->SetSelectedColor(Line->LinePen().Color());
  // Same as the line page: styles outside the combo's range show as -1.
  FLineStyleCombo->setCurrentIndex(Line->LinePen().Style() < TLineStyleCombo::StyleCount ? Line->LinePen().Style() : -1);
  FLineWidthSlider->setValue(PositionOfThickness(Line->LineThickness()));
  FLineWidthLabel->setText(ThicknessCaption(Line->LineThickness()));
  FAsymptoteCheck->setChecked(!Line->DisContinue());
  // Runs last, because for a contour series it may hide the panel just shown or disable its colour
  // button.
  ShowContourLineControls();
}

// The colours and the map that the chosen colouring method uses.
void TGraphEditDlg::ShowPaintModeControls() {
  // checkedId is the radio position, or -1 when no radio is checked, which hides every colour and
  // map control.
  const int Mode = FPaintModeGroup->checkedId();
  // For example, position 2 (単色) shows only the start colour, 3 (gradation) shows both colours, 4
  // shows the map combo, and 0 or 1 show none of them.
  const bool Mono = Mode == IndexIn(PaintModes, TGraphPaintMode::gpmMonoColorScale);
  const bool Gradation = Mode == IndexIn(PaintModes, TGraphPaintMode::gpmGradationScale);
  FStartColorLabel->setVisible(Mono || Gradation);
  FStartColorButton->setVisible(Mono || Gradation);
  FEndColorLabel->setVisible(Gradation);
  FEndColorButton->setVisible(Gradation);
  FColorMapCombo->setVisible(Mode == IndexIn(PaintModes, TGraphPaintMode::gpmColorMap));
}

// A contour series draws its lines unless their style is "なし"; only "単色" takes a colour.
void TGraphEditDlg::ShowContourLineControls() {
  auto* Contour = As<TXYContourSeries>(FSeries);
  if (!Contour) {
    // A contour series shown earlier may have disabled the colour button, so it is enabled again
    // for other kinds.
    FLineColorButton->setEnabled(true);
    return;
  }
  // With the style なし the line panel is hidden; the colour button is enabled only for the 単色
  // style.
  FLinePanel->setVisible(Contour->Style() != gcsNone);
  FLineColorButton->setEnabled(Contour->Style() == gcsMonoColor);
}

// ---- changes ---------------------------------------------------------------------------------

void TGraphEditDlg::ConnectSeriesControls() {
  connect(FSeriesCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    // Choosing another series refills every panel from it under the guard.
    if (FEditing) SelectSeries(Index);
  });
  connect(FPaintModeGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FEditing) return;
    // After storing the mode, the visible colour and map controls are updated for it.
    if (auto* Grid = As<TXYGridSeries>(FSeries)) Grid->SetPaintMode(PaintModes.at(static_cast<size_t>(Id)));
    ShowPaintModeControls();
  });
  connect(FColorMapCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    auto* Grid = As<TXYGridSeries>(FSeries);
    // An index of -1, from a cleared combo, is ignored.
    if (FEditing && Grid && Index >= 0) Grid->SetColorMap(ColorMaps.at(static_cast<size_t>(Index)));
  });
  connect(FStartColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (auto* Grid = As<TXYGridSeries>(FSeries); FEditing && Grid) Grid->SetStartColor(Color);
  });
  connect(FEndColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (auto* Grid = As<TXYGridSeries>(FSeries); FEditing && Grid) Grid->SetEndColor(Color);
  });
  connect(FContourStyleGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    auto* Contour = As<TXYContourSeries>(FSeries);
    if (!FEditing || !Contour) return;
    // The line panel is refilled so that it appears, hides, or enables its colour to match the new
    // style.
    Contour->SetStyle(ContourStyles.at(static_cast<size_t>(Id)));
    FillLinePanel();
  });
  ConnectFillControls();
  connect(FLineColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (auto* Line = As<TXYLineSeries>(FSeries); FEditing && Line) Line->LinePen().SetColor(Color);
  });
  connect(FLineStyleCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    auto* Line = As<TXYLineSeries>(FSeries);
    if (FEditing && Line && Index >= 0) Line->LinePen().SetStyle(static_cast<TPenStyle>(Index));
  });
  connect(FLineWidthSlider, &QSlider::valueChanged, this, [this](int Position) {
    auto* Line = As<TXYLineSeries>(FSeries);
    if (!FEditing || !Line) return;
    // The label reads back the thickness stored on the series, not the one computed from the
    // slider position.
    Line->SetLineThickness(ThicknessOfPosition(Position));
    FLineWidthLabel->setText(ThicknessCaption(Line->LineThickness()));
  });
  connect(FAsymptoteCheck, &QCheckBox::toggled, this, [this](bool Checked) {
    // The check is inverted: checked means not discontinued.
    if (auto* Line = As<TXYLineSeries>(FSeries); FEditing && Line) Line->SetDisContinue(!Checked);
  });
  ConnectMarkerControls();
}

void TGraphEditDlg::ConnectFillControls() {
  connect(FFillStyleGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    // Choosing the pattern fill sets the brush to bsCross and highlights the series' stored hatch
    // style; none or solid clears the highlight.
    Polygon->Brush().SetStyle(Id == fcNone ? bsClear : Id == fcSolid ? bsSolid : bsCross);
    FHatchGrid->SetCurrentStyle(Id == fcPattern ? Polygon->HatchStyle() : -1);
  });
  connect(FFillColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    // The colour is written both to the brush and to the fill foreground, so the solid fill and
    // the pattern share one colour.
    Polygon->Brush().SetColor(Color);
    Polygon->SetFillForeColor(Color);
  });
  connect(FTransparencySlider, &QSlider::valueChanged, this, [this](int Position) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    // The label shows the slider position, which is the percentage that was converted to the
    // alpha.
    Polygon->SetFillAlpha(FillAlphaOfTransparency(Position));
    FTransparencyLabel->setText(QStringLiteral("%1 %").arg(Position));
  });
  connect(FHatchGrid, &THatchGrid::StyleClicked, this, [this](int Style) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    // Clicking a hatch implies a pattern fill: the brush becomes bsCross and the pattern radio is
    // checked.
    Polygon->Brush().SetStyle(bsCross);
    Polygon->SetHatchStyle(Style);
    FHatchGrid->SetCurrentStyle(Style);
    CheckButton(FFillStyleGroup, fcPattern);
  });
  connect(FPatternForeButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    Polygon->SetFillForeColor(Color);
    // Picking a pattern foreground colour also switches the series to a pattern fill, and it
    // recolours the hatch previews.
    Polygon->Brush().SetStyle(bsCross);
    CheckButton(FFillStyleGroup, fcPattern);
    FPreviewFore = ColorToArgb(Color);
    FHatchGrid->SetPreviewColors(FPreviewFore, FPreviewBack);
  });
  connect(FPatternBackButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    auto* Polygon = As<TXYPolygonSeries>(FSeries);
    if (!FEditing || !Polygon) return;
    // The background colour only recolours the previews; it leaves the fill style as it was.
    Polygon->SetFillBackColor(Color);
    FPreviewBack = ColorToArgb(Color);
    FHatchGrid->SetPreviewColors(FPreviewFore, FPreviewBack);
  });
}

void TGraphEditDlg::ConnectMarkerControls() {
  connect(FMarkerVisibleCheck, &QCheckBox::toggled, this, [this](bool Checked) {
    // The marker check and the arrow check both write the same Active flag.
    if (FEditing && FSeries) FSeries->SetActive(Checked);
  });
  connect(FMarkerShapeCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    auto* Marker = As<TXYMarkerSeries>(FSeries);
    // An index of -1 is ignored; any other index is cast to a TMarkerShape in combo order.
    if (FEditing && Marker && Index >= 0) Marker->Marker().SetShape(static_cast<TMarkerShape>(Index));
  });
  connect(FMarkerSizeSpin, &QSpinBox::valueChanged, this, [this](int Size) {
    if (auto* Marker = As<TXYMarkerSeries>(FSeries); FEditing && Marker) Marker->Marker().SetSize(Size);
  });
  connect(FMarkerColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (auto* Marker = As<TXYMarkerSeries>(FSeries); FEditing && Marker) Marker->Marker().Brush().SetColor(Color);
  });
  connect(FMarkerJoinedCheck, &QCheckBox::toggled, this, [this](bool Checked) {
    if (auto* Marker = As<TXYMarkerSeries>(FSeries); FEditing && Marker) Marker->SetJoined(Checked);
  });
  connect(FArrowVisibleCheck, &QCheckBox::toggled, this, [this](bool Checked) {
    if (FEditing && FSeries) FSeries->SetActive(Checked);
  });
  connect(FArrowSizeSpin, &QSpinBox::valueChanged, this, [this](int Size) {
    if (auto* Arrow = As<TXYArrowSeries>(FSeries); FEditing && Arrow) Arrow->SetArrowSize(Size);
  });
}

}  // namespace qv
