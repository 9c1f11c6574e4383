// The controls of the graph data form and where they sit. Behaviour lives in
// qvGraphDataForm.cpp and qvDataFormBuild.cpp.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "qvDataFormMessages.h"
#include "qvExprPad.h"
#include "qvFormInput.h"
#include "qvFormulaBox.h"
#include "qvGraphDataForm.h"
#include "qvHelp.h"
#include "qvLimits.h"
#include "qvPlotKinds.h"
#include "qvSliderGrid.h"

namespace qv {

namespace {

// The range combos offer these texts, twelve shown at once.
const QStringList kMinTexts = {"- 3 Pi", "- 10", "- 7", "- 2 Pi", "- 5",    "- 4",
                               "- Pi",   "- 3",  "- 2", "- Pi/2", "- 1",    "0"};
// Listed in the same order as kMinTexts, so an entry here is the positive counterpart of the entry
// at the same index there. Both lists end with "0".
const QStringList kMaxTexts = {"3 Pi", "10", "7", "2 Pi", "5", "4", "Pi", "3", "2", "Pi/2", "1", "0"};
// Equals the length of each text list, so the drop-down shows every entry without scrolling.
constexpr int kShownRangeTexts = 12;
// A kind's ButtonIndex is split into a row and a column. For example, ButtonIndex 6 goes to row 6
// / 4 = 1, column 6 % 4 = 2.
constexpr int kKindColumns = 4;  // kind buttons per row of a kind bar
// The input's least height. The preview may grow from this height to twice it, 180 pixels.
constexpr int kInputHeight = 90, kPreviewHeight = 90;  // pixels

// The combo is editable so the user can type any bound. NoInsert keeps typed text out of the list,
// so the offered texts stay fixed.
QComboBox* RangeCombo(const QStringList& Texts, const QString& Name, QWidget* Parent) {
  auto* Combo = new QComboBox(Parent);
  Combo->setObjectName(Name);
  Combo->setEditable(true);
  Combo->addItems(Texts);
  Combo->setMaxVisibleItems(kShownRangeTexts);
  Combo->setInsertPolicy(QComboBox::NoInsert);
  return Combo;
}

// The range is set before the value so the value is clamped to Min..Max rather than to the spin
// box's initial range of 0 to 99, which would cut a larger default down to 99.
QSpinBox* Spin(const QString& Name, int Min, int Max, int Value, QWidget* Parent) {
  auto* Box = new QSpinBox(Parent);
  Box->setObjectName(Name);
  Box->setRange(Min, Max);
  Box->setValue(Value);
  return Box;
}

// Makes a named line edit with no other setup; callers set the edit's behaviour themselves.
QLineEdit* Edit(const QString& Name, QWidget* Parent) {
  auto* E = new QLineEdit(Parent);
  E->setObjectName(Name);
  return E;
}

}  // namespace

// Builds the whole form in two columns. On the left is a vertical stack: kind bars, heading row,
// input, example row, preview, option pages and buttons. On the right is the expression pad's
// panel at a fixed width. The members created here are those the form's other methods use.
void TGraphDataForm::CreateControls() {
  setWindowTitle(QStringLiteral("グラフデータ入力"));
  auto* Outer = new QHBoxLayout(this);
  auto* Main = new QVBoxLayout;
  // Stretch 1 gives the main column all spare width, because the pad panel beside it has a fixed
  // width.
  Outer->addLayout(Main, 1);

  Main->addWidget(CreateKindBars());

  auto* HeadRow = new QHBoxLayout;
  HeadRow->addWidget(new QLabel(QStringLiteral("入力"), this));
  FMathHead = new TFormulaBox(this);
  FMathHead->setObjectName(QStringLiteral("MathHeadBox"));
  FMathHead->SetVariant(TFormulaVariant::fvDataForm);
  FMathHead->SetTransparent(true);
  // The stretch before the formula box pushes it to the right end of the heading row, away from
  // its label.
  HeadRow->addStretch(1);
  HeadRow->addWidget(FMathHead);
  Main->addLayout(HeadRow);

  FInput = new TFormInput(this);
  FInput->setObjectName(QStringLiteral("InputEdit"));
  FInput->setMinimumHeight(kInputHeight);
  Main->addWidget(FInput);

  auto* ExampleRow = new QHBoxLayout;
  ExampleRow->addWidget(new QLabel(QStringLiteral("入力例"), this));
  FExample = Edit(QStringLiteral("ExEdit"), this);
  // The example is only shown: it is read-only, and with no focus policy it is skipped by Tab and
  // never receives the caret.
  FExample->setReadOnly(true);
  FExample->setFocusPolicy(Qt::NoFocus);
  ExampleRow->addWidget(FExample, 1);
  Main->addLayout(ExampleRow);

  FPreviewArea = new QScrollArea(this);
  FPreviewArea->setBackgroundRole(QPalette::Base);
  FPreviewArea->setMinimumHeight(kPreviewHeight);
  // The preview area grows with the form only up to twice its least height; beyond that, a tall
  // formula scrolls.
  FPreviewArea->setMaximumHeight(2 * kPreviewHeight);
  // Created without a parent because setWidget makes the scroll area its owner.
  FPreview = new TFormulaBox;
  FPreview->setObjectName(QStringLiteral("MathPaintBox"));
  FPreview->SetVariant(TFormulaVariant::fvDataForm);
  FPreviewArea->setWidget(FPreview);
  Main->addWidget(FPreviewArea);

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("PageControl"));
  // Scroll buttons are off, so the tab bar shows every page name in full.
  FPages->setUsesScrollButtons(false);  // every page's name in full
  // Only the range page and the marker page are kept in members; the other pages are reached only
  // through the controls they hold.
  FRangePage = CreateRangePage();
  FPages->addTab(FRangePage, QStringLiteral("変数の範囲"));
  FPages->addTab(CreateSliderPage(), QStringLiteral("スライダー"));
  FPages->addTab(CreateAnimationPage(), QStringLiteral("アニメーション"));
  FPages->addTab(CreateSamplingPage(), QStringLiteral("サンプリング "));
  FMarkerPage = CreateMarkerPage();
  FPages->addTab(FMarkerPage, QStringLiteral("マーカー"));
  Main->addWidget(FPages);
  Main->addWidget(CreateButtons());

  FPadPanel = new QWidget(this);
  FPadPanel->setObjectName(QStringLiteral("PadPanel"));
  auto* PanelLayout = new QVBoxLayout(FPadPanel);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  FPad = new TExprPad(FPadPanel);
  PanelLayout->addWidget(FPad);
  // The pad's natural width when first built is stored in FOrgPadWidth and fixes the panel's
  // width.
  FOrgPadWidth = FPad->sizeHint().width();
  FPadPanel->setFixedWidth(FOrgPadWidth);
  Outer->addWidget(FPadPanel);
}

// Puts one checkable button per non-composite plot kind on a 2D or a 3D page. Its grid cell comes
// from the kind's ButtonIndex, and its id in the group is the kind's Number. The group is
// exclusive across both pages, so at most one kind is checked at a time. Composite kinds get no
// button.
QWidget* TGraphDataForm::CreateKindBars() {
  FKindTabs = new QTabWidget(this);
  FKindTabs->setObjectName(QStringLiteral("PlotKindPages"));
  FKindTabs->setUsesScrollButtons(false);
  FKindButtons = new QButtonGroup(this);
  FKindButtons->setExclusive(true);
  // Index 0 is the 2D bar and index 1 the 3D bar. This matches the tab order at the end, which the
  // page-change handler relies on when it tests Page == 1.
  std::array<QWidget*, 2> Bars{};
  std::array<QGridLayout*, 2> Grids{};
  for (int Page = 0; Page < 2; ++Page) {
    Bars[Page] = new QWidget(FKindTabs);
    Bars[Page]->setObjectName(Page == 0 ? QStringLiteral("PlotKind2DToolBar") : QStringLiteral("PlotKind3DToolBar"));
    Grids[Page] = new QGridLayout(Bars[Page]);
    Grids[Page]->setSpacing(2);
  }
  for (const TPlotKind& Kind : PlotKinds()) {
    // Composite kinds are skipped, so they cannot be chosen from these bars.
    if (Kind.IsComposite()) continue;
    auto* Button = new QToolButton(this);
    Button->setText(QString::fromUtf8(Kind.Form.Caption));
    Button->setCheckable(true);
    Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int Page = Kind.Is3D() ? 1 : 0;
    Grids[Page]->addWidget(Button, Kind.Form.ButtonIndex / kKindColumns, Kind.Form.ButtonIndex % kKindColumns);
    // The kind's Number becomes the button id, which idClicked hands to ChooseKind.
    FKindButtons->addButton(Button, Kind.Number);
  }
  FKindTabs->addTab(Bars[0], QStringLiteral("2D(平面)"));
  FKindTabs->addTab(Bars[1], QStringLiteral("3D（立体）"));
  connect(FKindButtons, &QButtonGroup::idClicked, this, &TGraphDataForm::ChooseKind);
  // Turning to the other page chooses that page's first kind.
  connect(FKindTabs, &QTabWidget::currentChanged, this, [this](int Page) {
    // While FLoading is set, turning the page does not choose a kind.
    if (FLoading) return;
    // Calls ChooseKind for each non-composite kind on the new page whose ButtonIndex is 0. If no
    // kind matches, nothing is chosen.
    for (const TPlotKind& Kind : PlotKinds())
      if (!Kind.IsComposite() && Kind.Is3D() == (Page == 1) && Kind.Form.ButtonIndex == 0) ChooseKind(Kind.Number);
  });
  return FKindTabs;
}

// Three rows, each a min combo, a centred label and a max combo. Rows 0, 1 and 2 carry the T, X
// and Y names. Column 3 holds the automatic check box and the copy button. Columns 0 and 2 share
// the spare width, and row 3's stretch keeps the rows at the top.
QWidget* TGraphDataForm::CreateRangePage() {
  auto* Page = new QWidget(this);
  auto* Grid = new QGridLayout(Page);
  static const char* const kMinNames[] = {"ComboTmin", "ComboXmin", "ComboYmin"};
  static const char* const kMaxNames[] = {"ComboTmax", "ComboXmax", "ComboYmax"};
  static const char* const kLabelNames[] = {"LabelRangeVar", "LabelHorzVar", "LabelVertVar"};
  for (int Row = 0; Row < 3; ++Row) {
    FMinCombos[Row] = RangeCombo(kMinTexts, QString::fromLatin1(kMinNames[Row]), Page);
    FMaxCombos[Row] = RangeCombo(kMaxTexts, QString::fromLatin1(kMaxNames[Row]), Page);
    FRowLabels[Row] = new QLabel(Page);
    FRowLabels[Row]->setObjectName(QString::fromLatin1(kLabelNames[Row]));
    FRowLabels[Row]->setAlignment(Qt::AlignCenter);
    Grid->addWidget(FMinCombos[Row], Row, 0);
    Grid->addWidget(FRowLabels[Row], Row, 1);
    Grid->addWidget(FMaxCombos[Row], Row, 2);
  }
  FAutoRange = new QCheckBox(QStringLiteral("自動"), Page);
  FAutoRange->setObjectName(QStringLiteral("AutoRangeCheckBox"));
  FRangeCopy = new QPushButton(QStringLiteral("Copy"), Page);
  FRangeCopy->setObjectName(QStringLiteral("RangeCopyButton"));
  FRangeCopy->setToolTip(QStringLiteral("変数域と同じにする"));
  Grid->addWidget(FAutoRange, 0, 3);
  Grid->addWidget(FRangeCopy, 1, 3);
  Grid->setColumnStretch(0, 1);
  Grid->setColumnStretch(2, 1);
  Grid->setRowStretch(3, 1);
  // The automatic flag is written into the options only when FData is set, but UpdateEnabled runs
  // on every toggle.
  connect(FAutoRange, &QCheckBox::toggled, this, [this](bool On) {
    if (FData) FData->Options.SetAutomatic(On);
    UpdateEnabled();
  });
  connect(FRangeCopy, &QPushButton::clicked, this, &TGraphDataForm::CopyRanges);
  return Page;
}

// The grid on the left takes the spare width. Add and delete act on the grid through its own
// slots.
QWidget* TGraphDataForm::CreateSliderPage() {
  auto* Page = new QWidget(this);
  auto* Layout = new QHBoxLayout(Page);
  FSliderGrid = new TSliderGrid(Page);
  Layout->addWidget(FSliderGrid, 1);
  auto* Side = new QVBoxLayout;
  auto* Add = new QPushButton(QStringLiteral("追加(&A)"), Page);
  FSliderDelete = new QPushButton(QStringLiteral("削除(&D)"), Page);
  // Delete starts disabled. The grid's SelectionStateChanged signal enables or disables it
  // afterwards.
  FSliderDelete->setEnabled(false);
  auto* Hint = new QLabel(QStringLiteral("変更→項目を選択してクリックする"), Page);
  Hint->setWordWrap(true);
  Side->addWidget(Add);
  Side->addWidget(FSliderDelete);
  Side->addWidget(Hint);
  Side->addStretch(1);
  Layout->addLayout(Side);
  connect(Add, &QPushButton::clicked, FSliderGrid, &TSliderGrid::AddSlider);
  connect(FSliderDelete, &QPushButton::clicked, FSliderGrid, &TSliderGrid::DeleteSlider);
  connect(FSliderGrid, &TSliderGrid::SelectionStateChanged, FSliderDelete, &QPushButton::setEnabled);
  return Page;
}

// Row 0 is the check box over all five columns. Row 1 holds the labels. Row 2 reads min ≦ name ≦
// max across columns 0 to 4. Row 3 holds the frame count. Row 4's stretch keeps all of this at the
// top.
QWidget* TGraphDataForm::CreateAnimationPage() {
  auto* Page = new QWidget(this);
  auto* Grid = new QGridLayout(Page);
  FAnimation = new QCheckBox(QStringLiteral("有効にする"), Page);
  FAnimation->setObjectName(QStringLiteral("AnimationCheckBox"));
  FParamMin = Edit(QStringLiteral("EditPmin"), Page);
  FParamName = Edit(QStringLiteral("EditPname"), Page);
  FParamMax = Edit(QStringLiteral("EditPmax"), Page);
  // Starts at a default-constructed TPlotOptions' frame count, clamped into the limits' range.
  FFrames = Spin(QStringLiteral("EditFrames"), limits::kMinMovieFrames, limits::kMaxMovieFrames,
                 TPlotOptions().MovieFrames(), Page);
  auto* MinLabel = new QLabel(QStringLiteral("初期値(&L)"), Page);
  // The buddy makes the label's &L mnemonic move the focus to the min edit; the same holds for &U
  // and &F below.
  MinLabel->setBuddy(FParamMin);
  auto* MaxLabel = new QLabel(QStringLiteral("終値(&U)"), Page);
  MaxLabel->setBuddy(FParamMax);
  auto* FramesLabel = new QLabel(QStringLiteral("フレーム数(&F)"), Page);
  FramesLabel->setBuddy(FFrames);
  Grid->addWidget(FAnimation, 0, 0, 1, 5);
  Grid->addWidget(MinLabel, 1, 0);
  Grid->addWidget(new QLabel(QStringLiteral("パラメータ"), Page), 1, 2);
  Grid->addWidget(MaxLabel, 1, 4);
  Grid->addWidget(FParamMin, 2, 0);
  Grid->addWidget(new QLabel(QStringLiteral("≦"), Page), 2, 1);
  Grid->addWidget(FParamName, 2, 2);
  Grid->addWidget(new QLabel(QStringLiteral("≦"), Page), 2, 3);
  Grid->addWidget(FParamMax, 2, 4);
  Grid->addWidget(FramesLabel, 3, 0);
  Grid->addWidget(FFrames, 3, 2);
  Grid->setRowStretch(4, 1);
  // Toggling the check box re-runs UpdateEnabled.
  connect(FAnimation, &QCheckBox::toggled, this, &TGraphDataForm::UpdateEnabled);
  return Page;
}

// The three sample counts sit in columns 1, 3 and 5 with a "×" in columns 2 and 4. For example, I
// = 1 places the second "×" in column 4 and FSamples[2] in column 5. Column 6 takes the spare
// width.
QWidget* TGraphDataForm::CreateSamplingPage() {
  auto* Page = new QWidget(this);
  auto* Grid = new QGridLayout(Page);
  static const char* const kNames[] = {"PLotPointsEdit", "PLotPoints2Edit", "PLotPoints3Edit"};
  // Every default on this page comes from one default-constructed TPlotOptions.
  const TPlotOptions Defaults;
  for (int I = 0; I < 3; ++I)
    FSamples[I] = Spin(QString::fromLatin1(kNames[I]), limits::kMinPlotPoints, limits::kMaxPlotPoints,
                       Defaults.PlotPoints(), Page);
  auto* SamplesLabel = new QLabel(QStringLiteral("サンプル数(&N)"), Page);
  // The mnemonic reaches only the first count; the other two are reached by Tab or the mouse.
  SamplesLabel->setBuddy(FSamples[0]);
  Grid->addWidget(SamplesLabel, 0, 0);
  Grid->addWidget(FSamples[0], 0, 1);
  for (int I = 0; I < 2; ++I) {
    FSampleTimes[I] = new QLabel(QStringLiteral("×"), Page);
    Grid->addWidget(FSampleTimes[I], 0, 2 + 2 * I);
    Grid->addWidget(FSamples[I + 1], 0, 3 + 2 * I);
  }
  // The division count's range starts at 0, unlike the sample counts, whose least value comes from
  // the limits.
  FDivisions = Spin(QStringLiteral("PlotDivisionsEdit"), 0, limits::kMaxPlotDivisions, Defaults.PlotDivisions(), Page);
  auto* DivisionsLabel = new QLabel(QStringLiteral("分 割 数(&D)"), Page);
  DivisionsLabel->setBuddy(FDivisions);
  Grid->addWidget(DivisionsLabel, 1, 0);
  Grid->addWidget(FDivisions, 1, 1);
  FMaxBend = new QSlider(Qt::Horizontal, Page);
  FMaxBend->setObjectName(QStringLiteral("MaxBendTrackBar"));
  FMaxBend->setRange(limits::kMinMaxBend, limits::kMaxMaxBend);
  // The slider holds integers, so the default bend's fractional part is dropped by the cast.
  FMaxBend->setValue(static_cast<int>(Defaults.MaxBend()));
  FMaxBend->setTickPosition(QSlider::TicksBelow);
  auto* BendRow = new QHBoxLayout;
  BendRow->addWidget(new QLabel(QStringLiteral("滑らか"), Page));
  BendRow->addWidget(FMaxBend, 1);
  BendRow->addWidget(new QLabel(QStringLiteral("荒い"), Page));
  // The bend's track bar spans the page, the stretching column included: between the narrow
  // columns of the sample counts it would be too short to set.
  Grid->addLayout(BendRow, 2, 0, 1, 7);
  Grid->setColumnStretch(6, 1);
  // Row 3's stretch keeps the rows at the top of the page.
  Grid->setRowStretch(3, 1);
  return Page;
}

QWidget* TGraphDataForm::CreateMarkerPage() {
  auto* Page = new QWidget(this);
  auto* Layout = new QVBoxLayout(Page);
  FMarker = new QCheckBox(QStringLiteral("マーカーをつける"), Page);
  FMarker->setObjectName(QStringLiteral("MarkerCheckBox"));
  FMarkerJoin = new QCheckBox(QStringLiteral("線で結ぶ"), Page);
  FMarkerJoin->setObjectName(QStringLiteral("JoinCheckBox"));
  Layout->addWidget(FMarker);
  Layout->addWidget(FMarkerJoin);
  Layout->addStretch(1);
  // Only the marker check box re-runs UpdateEnabled; toggling the join box does not.
  connect(FMarker, &QCheckBox::toggled, this, &TGraphDataForm::UpdateEnabled);
  return Page;
}

// The dock check box sits at the left, a stretch follows, and the OK, cancel and help buttons sit
// at the right.
QWidget* TGraphDataForm::CreateButtons() {
  auto* Row = new QWidget(this);
  auto* Layout = new QHBoxLayout(Row);
  Layout->setContentsMargins(0, 0, 0, 0);
  FDockCheck = new QCheckBox(QStringLiteral("数式パネルをドッキング"), Row);
  FDockCheck->setObjectName(QStringLiteral("DockCheckBox"));
  FOkButton = new QPushButton(QStringLiteral("実行(&R)"), Row);
  FOkButton->setObjectName(QStringLiteral("OkButton"));
  // As the default button, it is pressed by Enter anywhere in the dialog.
  FOkButton->setDefault(true);
  FCancelButton = new QPushButton(QStringLiteral("キャンセル"), Row);
  auto* Help = new QPushButton(QStringLiteral("ヘルプ(&H)"), Row);
  Layout->addWidget(FDockCheck);
  Layout->addStretch(1);
  Layout->addWidget(FOkButton);
  Layout->addWidget(FCancelButton);
  Layout->addWidget(Help);

  auto* BuildGraphAction = new QAction(QStringLiteral("実行(&R)"), this);
  BuildGraphAction->setObjectName(QStringLiteral("BuildGraphAction"));
  // Added to the form itself, so F9 builds while the form's window is active, wherever the focus
  // is.
  BuildGraphAction->setShortcut(Qt::Key_F9);
  addAction(BuildGraphAction);
  // The stop command of a build: its button is the OK button, which reads "中止" meanwhile.
  FStopAction = new QAction(QStringLiteral("中止"), this);
  // Only attached to the OK button here, with no shortcut and no connection.
  FOkButton->addAction(FStopAction);

  connect(BuildGraphAction, &QAction::triggered, this, &TGraphDataForm::OnBuildAction);
  // F9 and a click on OK take the same path through OnBuildAction.
  connect(FOkButton, &QPushButton::clicked, this, &TGraphDataForm::OnBuildAction);
  connect(FCancelButton, &QPushButton::clicked, this, &TGraphDataForm::reject);
  connect(Help, &QPushButton::clicked, this, [] { THelpWindow::Instance()->ShowTopic(kHelpTopicDataForm); });
  // Only checking the box docks the pad; unchecking it does nothing here.
  connect(FDockCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (On) DockPad();
  });
  return Row;
}

}  // namespace qv
