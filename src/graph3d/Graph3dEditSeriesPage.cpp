// The "系列" page of the 3D graph edit dialog: the series list, the colouring of the selected
// series ("色づけ方法") with the graph's light scheme, and the wire mesh of a grid surface or an
// isosurface ("ワイヤーフレーム"). Other series (space curves, vector fields) are coloured
// only; the wire controls leave them as they are.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <iterator>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLIsoSurfaceSeries.h"
#include "Graph3dEditForm.h"
#include "GraphEditControls.h"
#include "qvColorPickButton.h"
#include "qvFillingGuard.h"
#include "qvGraph3dEditValues.h"

namespace qv {

using namespace graphedit;

namespace {

using enum TBGLGraphPaintMode;

// The paint mode of each colouring item; items 0 and 1 are the lit ones.
constexpr std::array<TBGLGraphPaintMode, TGraph3dEditForm::PaintModeCount> PaintModes = {
    gpmIlluminate, gpmIlluminateLineOnly, gpmGrayScale, gpmColorScale, gpmColor, gpmColorMap};
constexpr bool LitItem(int Item) { return Item == 0 || Item == 1; }

// The light schemes offered, in combo order (the yellow scheme is not offered).
constexpr const char* LightSchemeCaptions[] = {"配置　1", "配置　2", "配置　3", "金属光沢"};
static_assert(std::size(LightSchemeCaptions) + 1 == BGLGraphLightSchemeNames.size());
// Combo item i is map value i: the captions follow the order of TBGLGraphColorMap.
constexpr const char* ColorMapCaptions[] = {"虹（紫→赤）", "虹（赤→紫）", "暖色（赤→黄）", "寒色（青→白）", "温度",
                                            "ジェット",   "パステル",   "パルラ",       "マグマ"};
static_assert(std::size(ColorMapCaptions) == BGLGraphColorMapNames.size());
static_assert(TGraph3dEditForm::ColorMapCount == BGLGraphColorMapNames.size());
static_assert(TGraph3dEditForm::PaintModeCount == BGLGraphPaintModeNames.size());

// The item showing a series' colouring: the lit items follow Lighting and Shading whatever
// the stored paint mode; an unlit series shows its paint mode.
int PaintItemOf(const TBGLGraphSeries& Series) {
  if (Series.Lighting()) return Series.Shading() ? 0 : 1;
  return IndexIn(PaintModes, Series.PaintMode());
}

QComboBox* NewCombo(const char* const* Captions, int Count, const char* Name) {
  auto* Combo = Named(new QComboBox, Name);
  for (int Index = 0; Index < Count; ++Index) Combo->addItem(QString::fromUtf8(Captions[Index]));
  return Combo;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

QWidget* TGraph3dEditForm::CreateSeriesPage() {
  auto* Page = new QWidget;
  FSeriesCombo = Named(new QComboBox, "SeriesCombo");
  FSeriesCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FSeriesPages = Named(new QTabWidget, "SeriesPages");
  FSeriesPages->addTab(CreatePaintPage(), QStringLiteral("色づけ方法"));
  FSeriesPages->addTab(CreateWirePage(), QStringLiteral("ワイヤーフレーム"));
  auto* Layout = new QVBoxLayout(Page);
  Layout->addLayout(LabelledRow("系列", {FSeriesCombo}));
  Layout->addWidget(FSeriesPages);
  return Page;
}

QWidget* TGraph3dEditForm::CreatePaintPage() {
  auto* Page = new QWidget;
  auto* Radios = new QVBoxLayout;
  FPaintModeGroup =
      NewRadioGroup(this, Radios,
                    {"照明で面を照らす", "照明を当てた線で表現する", "グレーの濃淡で表現する", "色の明るさで表現する",
                     "単一色で塗りつぶす", "カラーマップで表現する"},
                    "PaintModeGroup");
  Radios->addStretch();
  FLightSchemeCombo = NewCombo(LightSchemeCaptions, int(std::size(LightSchemeCaptions)), "LightSchemeCombo");
  FFillColorButton = Named(new TColorPickButton, "FillColorButton");
  FColorMapCombo = NewCombo(ColorMapCaptions, ColorMapCount, "ColorMapCombo");
  auto* Choices = new QVBoxLayout;
  Choices->addWidget(new QLabel(QStringLiteral("照明")));
  Choices->addWidget(FLightSchemeCombo);
  Choices->addWidget(new QLabel(QStringLiteral("塗りつぶしの色")));
  Choices->addWidget(FFillColorButton);
  Choices->addWidget(new QLabel(QStringLiteral("色マップ")));
  Choices->addWidget(FColorMapCombo);
  Choices->addStretch();
  auto* Layout = new QHBoxLayout(Page);
  Layout->addLayout(Radios);
  Layout->addLayout(Choices);
  return Page;
}

QWidget* TGraph3dEditForm::CreateWirePage() {
  auto* Page = new QWidget;
  FWireFrameCheck = NewCheck("表示する", "WireFrameCheck");
  FWireColorButton = Named(new TColorPickButton, "WireColorButton");
  auto* Top = new QHBoxLayout;
  Top->addWidget(FWireFrameCheck);
  Top->addSpacing(16);
  Top->addWidget(new QLabel(QStringLiteral("線の色")));
  Top->addWidget(FWireColorButton);
  Top->addStretch();
  auto* Pitches = new QGridLayout;
  const char* Captions[] = {"x方向", "y方向", "z方向"};
  QSpinBox** Spins[] = {&FWireXSpin, &FWireYSpin, &FWireZSpin};
  const char* Names[] = {"WireXSpin", "WireYSpin", "WireZSpin"};
  for (int Row = 0; Row < 3; ++Row) {
    *Spins[Row] = NewSpin(1, 10, Names[Row]);
    Pitches->addWidget(new QLabel(QString::fromUtf8(Captions[Row])), Row, 0);
    Pitches->addWidget(*Spins[Row], Row, 1);
    Pitches->addWidget(new QLabel(QStringLiteral("本毎に描く")), Row, 2);
  }
  Pitches->setColumnStretch(3, 1);
  FWireZOnlyCheck = NewCheck("等高線のみ表示", "WireZOnlyCheck");
  auto* Layout = new QVBoxLayout(Page);
  Layout->addLayout(Top);
  Layout->addLayout(Pitches);
  Layout->addWidget(FWireZOnlyCheck);
  Layout->addStretch();
  return Page;
}

// ---- filling ---------------------------------------------------------------------------------

void TGraph3dEditForm::FillSeriesList() {
  TFillingGuard Filling(FEditing);
  FSeriesCombo->clear();
  FSelectedSeries = nullptr;
  const int Count = FEditGraph ? FEditGraph->SeriesCount() : 0;
  for (int Index = 0; Index < Count; ++Index) FSeriesCombo->addItem(QStringLiteral("Series%1").arg(Index + 1));
  if (Count > 0) {
    FSeriesCombo->setCurrentIndex(0);
    FSelectedSeries = &FEditGraph->Series(0);
  }
}

void TGraph3dEditForm::FillSeriesControls() {
  FSeriesPages->setEnabled(FSelectedSeries != nullptr);
  if (!FSelectedSeries) return;
  TFillingGuard Filling(FEditing);
  const TBGLGraphSeries& S = *FSelectedSeries;
  const int Item = PaintItemOf(S);
  CheckButton(FPaintModeGroup, Item);
  EnablePaintControls(Item);
  FFillColorButton->SetSelectedColor(VectorToColor(S.Color()));
  FColorMapCombo->setCurrentIndex(static_cast<int>(S.ColorMap()));
  FillWireControls();
}

void TGraph3dEditForm::FillWireControls() {
  if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(FSelectedSeries)) {
    FWireFrameCheck->setChecked(Grid->WireFrame());
    FWireColorButton->SetSelectedColor(VectorToColor(Grid->WireColor()));
    FWireXSpin->setValue(Grid->WirePitchHrzn());
    FWireYSpin->setValue(Grid->WirePitchVirt());
    EnableWireControls(Grid->WireFrame());
  } else if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries)) {
    FWireFrameCheck->setChecked(Iso->WireFrame());
    FWireColorButton->SetSelectedColor(VectorToColor(Iso->WireColor()));
    FWireZOnlyCheck->setChecked(Iso->WireZOnly());
    FWireXSpin->setValue(Iso->WireXEvery());
    FWireYSpin->setValue(Iso->WireYEvery());
    FWireZSpin->setValue(Iso->WireZEvery());
    EnableWireControls(Iso->WireFrame());
    // The contour choice stays open with the wires off, to be set before showing them.
    FWireZOnlyCheck->setEnabled(true);
  }
}

// The light scheme belongs to the lit items, the fill colour to the colour scale and the single
// colour, the map to the colour map.
void TGraph3dEditForm::EnablePaintControls(int Item) {
  FLightSchemeCombo->setEnabled(LitItem(Item));
  FFillColorButton->setEnabled(Item == 3 || Item == 4);
  FColorMapCombo->setEnabled(Item == 5);
}

// Colour and the x and y pitches serve every wire mesh; the z pitch and the contour choice only
// an isosurface's.
void TGraph3dEditForm::EnableWireControls(bool WireFrame) {
  const bool Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries) != nullptr;
  FWireColorButton->setEnabled(WireFrame);
  FWireXSpin->setEnabled(WireFrame);
  FWireYSpin->setEnabled(WireFrame);
  FWireZSpin->setEnabled(WireFrame && Iso);
  FWireZOnlyCheck->setEnabled(WireFrame && Iso);
}

// ---- changes ---------------------------------------------------------------------------------

void TGraph3dEditForm::ChoosePaintMode(int Item) {
  if (!FEditing || Item < 0 || Item >= PaintModeCount) return;
  EnablePaintControls(Item);
  if (!FSelectedSeries) return;
  FSelectedSeries->SetLighting(LitItem(Item));
  FSelectedSeries->SetShading(Item != 1);
  FSelectedSeries->SetPaintMode(PaintModes[static_cast<std::size_t>(Item)]);
}

void TGraph3dEditForm::ConnectSeriesControls() {
  connect(FSeriesCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FEditing || !FEditGraph || Index < 0 || Index >= FEditGraph->SeriesCount()) return;
    FSelectedSeries = &FEditGraph->Series(Index);
    FillGraphControls();
    FillSeriesControls();
  });
  connect(FPaintModeGroup, &QButtonGroup::idClicked, this, &TGraph3dEditForm::ChoosePaintMode);
  connect(FLightSchemeCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FEditing && Index >= 0) FEditGraph->SetLightScheme(static_cast<TBGLGraphLightScheme>(Index));
  });
  connect(FFillColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (FEditing && FSelectedSeries) FSelectedSeries->SetColor(ChosenColor(Color, FSelectedSeries->Color()));
  });
  // Only a choice of the user sets the map, not showing the series' own.
  connect(FColorMapCombo, &QComboBox::activated, this, [this](int Index) {
    if (FEditing && FSelectedSeries && Index >= 0) FSelectedSeries->SetColorMap(static_cast<TBGLGraphColorMap>(Index));
  });
}

void TGraph3dEditForm::ConnectWireControls() {
  connect(FWireFrameCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (!FEditing) return;
    if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(FSelectedSeries)) Grid->SetWireFrame(On);
    else if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries)) Iso->SetWireFrame(On);
    else return;
    EnableWireControls(On);
  });
  connect(FWireZOnlyCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries); FEditing && Iso) Iso->SetWireZOnly(On);
  });
  connect(FWireColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (!FEditing) return;
    if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(FSelectedSeries))
      Grid->SetWireColor(ChosenColor(Color, Grid->WireColor()));
    else if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries))
      Iso->SetWireColor(ChosenColor(Color, Iso->WireColor()));
  });
  // The grid surface ignores a pitch that is not below its grid count.
  connect(FWireXSpin, &QSpinBox::valueChanged, this, [this](int Pitch) {
    if (!FEditing) return;
    if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(FSelectedSeries)) Grid->SetWirePitchHrzn(Pitch);
    else if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries)) Iso->SetWireXEvery(Pitch);
  });
  connect(FWireYSpin, &QSpinBox::valueChanged, this, [this](int Pitch) {
    if (!FEditing) return;
    if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(FSelectedSeries)) Grid->SetWirePitchVirt(Pitch);
    else if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries)) Iso->SetWireYEvery(Pitch);
  });
  connect(FWireZSpin, &QSpinBox::valueChanged, this, [this](int Pitch) {
    if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(FSelectedSeries); FEditing && Iso) Iso->SetWireZEvery(Pitch);
  });
}

}  // namespace qv
