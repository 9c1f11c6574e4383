// The 3D pages (the viewer, the graph's box, axes and walls, the surfaces and curves, the
// sample counts of new 3D graphs) and the general page.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qvRatioPercent.h"
#include "qvColorButton.h"
#include "qvColorMaps.h"
#include "qvQuvexOptionForm.h"
#include "qvSampleEdit.h"

namespace qv {

namespace {

namespace lim = limits;
using enum TBGLGraphPaintMode;

// Radio buttons with the given captions in a group box, in a column; button I has id I.
QButtonGroup* AddRadios(QWidget* Owner, QGroupBox* Box, QLayout* Layout, const char* Name,
                        const std::vector<const char*>& Captions) {
  // The group is owned by Owner, while the buttons are parented to Box.
  auto* Group = new QButtonGroup(Owner);
  for (int I = 0; I < static_cast<int>(Captions.size()); ++I) {
    auto* Radio = new QRadioButton(QString::fromUtf8(Captions[static_cast<size_t>(I)]), Box);
    // The object name is Name followed by the id; for example, "PaintModeRadio3".
    Radio->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(I));
    Group->addButton(Radio, I);
    Layout->addWidget(Radio);
  }
  // Checking button 0 makes checkedId() valid from the start, since callers index settings with
  // it. Captions must not be empty, or button(0) would be null.
  Group->button(0)->setChecked(true);
  return Group;
}

// A group box whose radio buttons choose one of several options and whose Controls below them
// show and set the chosen one.
QGroupBox* ChoiceGroup(QWidget* Owner, QButtonGroup*& Radios, const char* RadioName,
                       const std::vector<const char*>& Captions, std::initializer_list<QWidget*> Controls) {
  auto* Box = new QGroupBox;
  auto* Layout = new QVBoxLayout(Box);
  // Radios is a reference, so the caller's member receives the new group.
  Radios = AddRadios(Owner, Box, Layout, RadioName, Captions);
  // The controls follow the radios in the same column, aligned left.
  for (QWidget* Control : Controls) Layout->addWidget(Control, 0, Qt::AlignLeft);
  return Box;
}

QCheckBox* NewCheck(const char* Name, const char* Caption, bool Checked) {
  auto* Check = new QCheckBox(QString::fromUtf8(Caption));
  Check->setObjectName(QLatin1String(Name));
  Check->setChecked(Checked);
  return Check;
}

}  // namespace

// --- viewer ---------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateViewerPage() {
  auto* Page = new QWidget;
  auto* Form = NewFormLayout(Page);
  QSpinBox* Width = NewSpin("ViewerWidthEdit", lim::kMinDefaultGraphSize, lim::kMaxDefaultGraphSize, FS3.ViewerWidth, 10);
  QSpinBox* Height = NewSpin("ViewerHeightEdit", lim::kMinDefaultGraphSize, lim::kMaxDefaultGraphSize, FS3.ViewerHeight, 10);
  // The combo index is the light scheme number; the static_assert ties the four captions to
  // kLightSchemes.
  FLightScheme = NewCombo("LightSchemeCombo", {"配置　1", "配置　2", "配置　3", "金属光沢"});
  static_assert(TPlot3DSetting::kLightSchemes == 4, "one caption per light scheme");
  FLightScheme->setCurrentIndex(FS3.Graph3DLightScheme);
  Form->addRow(QStringLiteral("幅"), Width);
  Form->addRow(QStringLiteral("高さ"), Height);
  Form->addRow(QStringLiteral("照明"), FLightScheme);
  connect(Width, &QSpinBox::valueChanged, this, [this](int V) { FS3.ViewerWidth = V; });
  connect(Height, &QSpinBox::valueChanged, this, [this](int V) { FS3.ViewerHeight = V; });
  // activated fires only on a user choice. EnableSurfaceControls may disable this combo depending
  // on the surface paint mode.
  connect(FLightScheme, &QComboBox::activated, this, [this](int Scheme) { FS3.Graph3DLightScheme = Scheme; });
  return Page;
}

// --- graph ----------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateGraphPage3D() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  QCheckBox* Boxed = NewCheck("BoxedCheck", "グラフを枠で囲む(&B)", FS3.Graph3DBoxed);
  connect(Boxed, &QCheckBox::toggled, this, [this](bool On) { FS3.Graph3DBoxed = On; });
  Layout->addWidget(Boxed);
  auto* Ratio = new QHBoxLayout;
  // Shows the stored ratio as a percent; each change is converted back with AspectRatioOfPercent,
  // so FS3 keeps a ratio.
  QSpinBox* Percent = NewSpin("AspectRatioEdit", lim::kMinAspectPercent, lim::kMaxAspectPercent,
                              AspectPercent(FS3.Graph3DAspectRatio));
  connect(Percent, &QSpinBox::valueChanged, this,
          [this](int V) { FS3.Graph3DAspectRatio = AspectRatioOfPercent(V); });
  Ratio->addWidget(new QLabel(QStringLiteral("幅に対する高さの比率（パーセント）")));
  Ratio->addWidget(Percent);
  Ratio->addStretch(1);
  Layout->addLayout(Ratio);

  // The axis and wall options: the radio buttons choose which one the controls beside show.
  auto* Options = new QHBoxLayout;
  // The controls start unchecked and empty; ShowAxisOption and ShowWallOption fill them at the
  // end.
  FAxisVisible = NewCheck("AxisVisibleCheck", "軸線を表示する", false);
  FAxisLabels = NewCheck("AxisLabelsCheck", "ラベルを表示する", false);
  FAxisLabelColor = NewColorButton("AxisLabelColorButton", QString());
  // FAxis3D is assigned through ChoiceGroup's reference parameter, which is why the lambdas below
  // can use it.
  QGroupBox* Axes = ChoiceGroup(this, FAxis3D, "Axis3DRadio", {"Ｘ軸(&X)", "Ｙ軸(&Y)", "Ｚ軸(&Ｚ)"},
                                {FAxisVisible, FAxisLabels, FAxisLabelColor});
  FWallVisible = NewCheck("WallVisibleCheck", "表示する", false);
  FWallBoxed = NewCheck("WallBoxedCheck", "枠線で囲む", false);
  FWallColor = NewColorButton("WallColorButton", QString());
  QGroupBox* Walls = ChoiceGroup(this, FWall3D, "Wall3DRadio", {"ＸY平面(&H)", "ZX平面(&V)", "YＺ平面(&D)"},
                                 {FWallVisible, FWallBoxed, FWallColor});
  Options->addWidget(Axes);
  Options->addWidget(Walls);
  Layout->addLayout(Options);
  Layout->addStretch(1);

  // Each call looks up the currently checked id, so a handler writes to the axis or wall chosen at
  // that moment, not the one at connect time. For example, with the Y axis checked, clicking
  // FAxisLabels sets Axes3D(1).Labels.
  auto Axis = [this]() -> TAxis3DOption& { return FS3.Axes3D(FAxis3D->checkedId()); };
  auto Wall = [this]() -> TWall3DOption& { return FS3.Walls3D(FWall3D->checkedId()); };
  connect(FAxis3D, &QButtonGroup::idClicked, this, &TQuvexOptionForm::ShowAxisOption);
  // clicked is used rather than toggled because ShowAxisOption's setChecked does not emit clicked,
  // so displaying another axis writes nothing back.
  connect(FAxisVisible, &QCheckBox::clicked, this, [Axis](bool On) { Axis().Visible = On; });
  connect(FAxisLabels, &QCheckBox::clicked, this, [Axis](bool On) { Axis().Labels = On; });
  connect(FAxisLabelColor, &TColorButton::ColorChosen, this, [Axis](TColor C) { Axis().LabelColor = C; });
  connect(FWall3D, &QButtonGroup::idClicked, this, &TQuvexOptionForm::ShowWallOption);
  connect(FWallVisible, &QCheckBox::clicked, this, [Wall](bool On) { Wall().Visible = On; });
  connect(FWallBoxed, &QCheckBox::clicked, this, [Wall](bool On) { Wall().Boxed = On; });
  connect(FWallColor, &TColorButton::ColorChosen, this, [Wall](TColor C) { Wall().Color = C; });
  // Shows the first axis and wall, the ones AddRadios checked.
  ShowAxisOption();
  ShowWallOption();
  return Page;
}

void TQuvexOptionForm::ShowAxisOption() {
  const TAxis3DOption& Axis = FS3.Axes3D(FAxis3D->checkedId());
  FAxisVisible->setChecked(Axis.Visible);
  FAxisLabels->setChecked(Axis.Labels);
  FAxisLabelColor->SetColor(Axis.LabelColor);
}

void TQuvexOptionForm::ShowWallOption() {
  const TWall3DOption& Wall = FS3.Walls3D(FWall3D->checkedId());
  FWallVisible->setChecked(Wall.Visible);
  FWallBoxed->setChecked(Wall.Boxed);
  FWallColor->SetColor(Wall.Color);
}

// --- surfaces and curves --------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateSurfacePage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  auto* Series = new QHBoxLayout;
  FSurfaceSeries = NewEntryCombo("SurfaceSeriesCombo", "%d");
  Series->addWidget(FSurfaceSeries);
  Series->addWidget(new QLabel(QStringLiteral("番目の系列")));
  Series->addStretch(1);
  Layout->addLayout(Series);

  auto* Paint = new QGroupBox;
  auto* PaintLayout = new QGridLayout(Paint);
  auto* Modes = new QVBoxLayout;
  FPaintMode = AddRadios(this, Paint, Modes, "PaintModeRadio",
                         {"照明で面を照らす", "照明を当てた線で表現する", "グレーの濃淡で表現する", "色の明るさで表現する",
                          "単一色で塗りつぶす", "カラーマップで表現する"});
  static_assert(BGLGraphPaintModeNames.size() == 6, "one caption per paint mode");
  // The radios span rows 0 to 2 of column 0, with the colour button in row 1's column 1 above the
  // map; row 2 takes the spare height.
  PaintLayout->addLayout(Modes, 0, 0, 3, 1);
  FSurfaceColor = NewColorButton("SurfaceColorButton", QStringLiteral("面の色"));
  PaintLayout->addWidget(FSurfaceColor, 0, 1, Qt::AlignLeft);
  auto* Map = new QHBoxLayout;
  Map->addWidget(new QLabel(QStringLiteral("色マップ")));
  FColorMap = NewCombo("ColorMapCombo", {"虹（紫→赤）", "虹（赤→紫）", "暖色（赤→黄）", "寒色（青→白）", "温度", "ジェット",
                                         "パステル", "パルラ", "マグマ"});
  static_assert(BGLGraphColorMapNames.size() == 9, "one caption per colour map");
  Map->addWidget(FColorMap);
  PaintLayout->addLayout(Map, 1, 1);
  PaintLayout->setRowStretch(2, 1);
  Layout->addWidget(Paint);

  auto* Wire = new QGroupBox(QStringLiteral("ワイヤーフレーム"));
  auto* WireLayout = new QHBoxLayout(Wire);
  QCheckBox* Visible = NewCheck("WireFrameVisibleCheck", "表示する", FS3.WireFrameVisible);
  TColorButton* WireColor = NewColorButton("WireFrameColorButton", QString());
  WireColor->SetColor(FS3.WireFrameColor);
  WireLayout->addWidget(Visible);
  WireLayout->addWidget(WireColor);
  WireLayout->addSpacing(8);
  // TReduction pairs a spin box's name and axis label with a reference to the FS3 field that spin
  // edits.
  struct TReduction {
    const char* Name;
    const char* Axis;
    std::int32_t& Setting;
  };
  const TReduction Reductions[] = {{"WireFrameXEdit", "x", FS3.WireFrameXReduction},
                                   {"WireFrameYEdit", "y", FS3.WireFrameYReduction},
                                   {"WireFrameZEdit", "z", FS3.WireFrameZReduction}};
  for (const TReduction& R : Reductions) {
    QSpinBox* Spin = NewSpin(R.Name, lim::kMinWireFrameReduction, lim::kMaxWireFrameReduction, R.Setting);
    // Capturing the field rather than R keeps the handler valid after the local Reductions array
    // ends. The field is a member of the form's FS3, and the connection ends with the form.
    std::int32_t& Setting = R.Setting;
    connect(Spin, &QSpinBox::valueChanged, this, [&Setting](int V) { Setting = V; });
    WireLayout->addWidget(new QLabel(QString::fromUtf8(R.Axis)));
    WireLayout->addWidget(Spin);
  }
  WireLayout->addWidget(new QLabel(QStringLiteral("本おきに描く")));
  WireLayout->addStretch(1);
  Layout->addWidget(Wire);
  Layout->addStretch(1);

  connect(FSurfaceSeries, &QComboBox::currentIndexChanged, this, &TQuvexOptionForm::ShowSurfaceSeries);
  // Stores the mode for the current series, then updates which controls that mode uses.
  connect(FPaintMode, &QButtonGroup::idClicked, this, [this](int Mode) {
    FS3.SetSurfacePaintModes(FSurfaceSeries->currentIndex(), static_cast<std::uint8_t>(Mode));
    EnableSurfaceControls();
  });
  connect(FSurfaceColor, &TColorButton::ColorChosen, this,
          [this](TColor C) { FS3.SetSurfaceColors(FSurfaceSeries->currentIndex(), C); });
  connect(FColorMap, &QComboBox::activated, this, [this](int Map) {
    FS3.SetSurfaceColorMaps(FSurfaceSeries->currentIndex(), static_cast<std::uint8_t>(Map));
  });
  connect(Visible, &QCheckBox::toggled, this, [this](bool On) { FS3.WireFrameVisible = On; });
  connect(WireColor, &TColorButton::ColorChosen, this, [this](TColor C) { FS3.WireFrameColor = C; });
  ShowSurfaceSeries();
  return Page;
}

void TQuvexOptionForm::ShowSurfaceSeries() {
  const int Series = FSurfaceSeries->currentIndex();
  // button() returns null for a stored mode outside 0 to 5, and the previous check is then left as
  // it was.
  if (QAbstractButton* Mode = FPaintMode->button(FS3.SurfacePaintModes(Series))) Mode->setChecked(true);
  FSurfaceColor->SetColor(FS3.SurfaceColors(Series));
  // A stored map outside the combo's items leaves the combo with no selection.
  FColorMap->setCurrentIndex(FS3.SurfaceColorMaps(Series) < FColorMap->count() ? FS3.SurfaceColorMaps(Series) : -1);
  EnableSurfaceControls();
}

// The light falls only on the lit modes; the surface colour serves the two colour modes, the
// colour map its own mode.
void TQuvexOptionForm::EnableSurfaceControls() {
  const auto Mode = static_cast<TBGLGraphPaintMode>(FS3.SurfacePaintModes(FSurfaceSeries->currentIndex()));
  // FLightScheme lives on the viewer page, so CreateViewerPage must run before CreateSurfacePage
  // reaches this method.
  FLightScheme->setEnabled(Mode == gpmIlluminate || Mode == gpmIlluminateLineOnly);
  FSurfaceColor->setEnabled(Mode == gpmColorScale || Mode == gpmColor);
  FColorMap->setEnabled(Mode == gpmColorMap);
}

// --- sample counts --------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateSamplePage3D() {
  auto* Page = new QWidget;
  auto* Form = NewFormLayout(Page);
  // Row puts the given edits on one line, with a stretch after them.
  auto Row = [](std::initializer_list<QWidget*> Edits) {
    auto* Line = new QHBoxLayout;
    for (QWidget* Edit : Edits) Line->addWidget(Edit);
    Line->addStretch(1);
    return Line;
  };
  // The first two surface edits share the kSamplesSurface limits, and the third has its own; all
  // three field edits share kSamplesField3D.
  Form->addRow(QStringLiteral("３次元曲面"),
               Row({NewSampleEdit("SamplesSurfaceEdit", lim::kSamplesSurface, FS3.SamplesSurface),
                    NewSampleEdit("SamplesSurface2Edit", lim::kSamplesSurface, FS3.SamplesSurface2),
                    NewSampleEdit("SamplesSurface3Edit", lim::kSamplesSurface3, FS3.SamplesSurface3)}));
  Form->addRow(QStringLiteral("３次元曲線"),
               Row({NewSampleEdit("Samples3DCurveEdit", lim::kSamples3DCurve, FS3.Samples3DCurve)}));
  Form->addRow(QStringLiteral("ベクトル場"),
               Row({NewSampleEdit("SamplesField3DEdit", lim::kSamplesField3D, FS3.SamplesField),
                    NewSampleEdit("SamplesField3D2Edit", lim::kSamplesField3D, FS3.SamplesField2),
                    NewSampleEdit("SamplesField3D3Edit", lim::kSamplesField3D, FS3.SamplesField3)}));
  return Page;
}

// --- general --------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateGeneralPage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  // FUseWithParen is a member of the form itself, not of FS2 or FS3.
  QCheckBox* Paren = NewCheck("UseWithParenCheck", "関数の引数に (   ) も許す", FUseWithParen);
  connect(Paren, &QCheckBox::toggled, this, [this](bool On) { FUseWithParen = On; });
  Layout->addWidget(Paren);
  Layout->addStretch(1);
  return Page;
}

}  // namespace qv
