// The 2D pages: the graph, the data lines, the markers, the contours, the regions and the
// sample counts of new 2D graphs.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "QPXYSeries.h"
#include "qvColorButton.h"
#include "qvLimits.h"
#include "qvOptionPictures.h"
#include "qvQuvexOptionForm.h"
#include "qvSampleEdit.h"

namespace qv {

namespace {

namespace lim = limits;

// Index of "カスタマイズ" in LineTypeCombo; only this scheme shows the line editor, and UserLineType()
// is used directly as the combo index.
constexpr int kLineSchemeCustom = 0;
// Indices in ContourDrawTypeCombo: kContourLines ("線") hides the colour group, and kContourCustom
// ("カスタマイズ") is the only type that enables the end colour buttons and reloads the kept colours.
constexpr int kContourLines = 2, kContourCustom = 3;
// Indices in InnerDrawTypeCombo: kInnerNone hides the per-entry controls, and kInnerPattern is the
// only type that also shows the pattern list.
constexpr int kInnerNone = 0, kInnerPattern = 2;
// Picture sizes of the line list, the style list, the pen sample, the patterns and the gradation.
constexpr QSize kLineIconSize{80, 12};
constexpr QSize kPenSampleSize{120, 24};
constexpr QSize kHatchIconSize{60, 14};
constexpr QSize kGradationSize{240, 24};

// The pen styles the line editor offers, in its list's order: the five line styles and the
// clear pen "(なし)".
constexpr TPenStyle kPenStyles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear};

// Region hatches, in the pattern list's order: the brush styles bsHorizontal .. bsDiagCross.
constexpr int kFirstHatch = bsHorizontal, kHatchCount = bsDiagCross - bsHorizontal + 1;

// The marker shapes in TMarkerShape order.
const std::vector<const char*> kMarkerShapeNames = {
    "＋　十字", "×　クロス", "■　正方形", "●　円", " ・　点", "＊　星", "▲　三角（上向き）", "▼　三角（下向き）", "◆　ひし形"};
// Ties the nine names to the enum: msDiamond must be the ninth shape, so a combo index equals a
// TMarkerShape value.
static_assert(msDiamond + 1 == 9, "one name per marker shape");

// The grid is installed on Page and aligned top-left, so the controls keep their natural size in
// the page's corner instead of spreading over the page.
QGridLayout* NewGrid(QWidget* Page) {
  auto* Grid = new QGridLayout(Page);
  Grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return Grid;
}

}  // namespace

// --- graph ----------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateGraphPage2D() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  auto* Size = NewFormLayout();
  // Both spins start from the values in FS2, and each change is written straight back into FS2 as
  // it happens.
  QSpinBox* Width = NewSpin("GraphWidthEdit", lim::kMinDefaultGraphSize, lim::kMaxDefaultGraphSize, FS2.GraphWidth, 10);
  QSpinBox* Height = NewSpin("GraphHeightEdit", lim::kMinDefaultGraphSize, lim::kMaxDefaultGraphSize, FS2.GraphHeight, 10);
  connect(Width, &QSpinBox::valueChanged, this, [this](int V) { FS2.GraphWidth = V; });
  connect(Height, &QSpinBox::valueChanged, this, [this](int V) { FS2.GraphHeight = V; });
  Size->addRow(QStringLiteral("幅"), Width);
  Size->addRow(QStringLiteral("高さ"), Height);
  Layout->addLayout(Size);

  auto* Colors = new QHBoxLayout;
  TColorButton* Whole = NewColorButton("GraphColorButton", QStringLiteral("全体"));
  TColorButton* Back = NewColorButton("GraphBackColorButton", QStringLiteral("背景"));
  // The buttons show the record's current colours, and a choice replaces that colour in FS2.
  Whole->SetColor(FS2.GraphColor);
  Back->SetColor(FS2.GraphBackColor);
  connect(Whole, &TColorButton::ColorChosen, this, [this](TColor C) { FS2.GraphColor = C; });
  connect(Back, &TColorButton::ColorChosen, this, [this](TColor C) { FS2.GraphBackColor = C; });
  Colors->addWidget(Whole);
  Colors->addWidget(Back);
  Colors->addStretch(1);
  Layout->addLayout(Colors);

  // One colour button serves the four pens: it shows and sets the one chosen.
  auto* Kinds = new QGroupBox(QStringLiteral("種類"));
  auto* KindLayout = new QGridLayout(Kinds);
  FAxisKind = new QButtonGroup(this);
  const char* KindNames[] = {"横軸(&X)", "縦軸(&Y)", "主目盛線(&G)", "副目盛線(&S)"};
  for (int I = 0; I < 4; ++I) {
    auto* Radio = new QRadioButton(QString::fromUtf8(KindNames[I]));
    Radio->setObjectName(QStringLiteral("AxisKindRadio%1").arg(I));
    FAxisKind->addButton(Radio, I);
    // I / 2 and I % 2 lay the four buttons out as a 2×2 block; for example, id 2 goes to row 1,
    // column 0.
    KindLayout->addWidget(Radio, I / 2, I % 2);
  }
  // With button 0 checked from the start, checkedId() is always 0 to 3 and never -1, so the Pens
  // arrays are always indexed in range.
  FAxisKind->button(0)->setChecked(true);
  FAxisColor = NewColorButton("AxisColorButton", QString());
  // The button spans both radio rows in column 2, beside the block.
  KindLayout->addWidget(FAxisColor, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
  // idClicked fires only on user clicks; the shared button then shows the colour of the newly
  // chosen pen.
  connect(FAxisKind, &QButtonGroup::idClicked, this, [this] { ShowAxisColor(); });
  connect(FAxisColor, &TColorButton::ColorChosen, this, [this](TColor C) {
    // The checked id picks which FS2 field receives the colour. For example, with "主目盛線" checked
    // the id is 2, so C goes to FS2.GridColor.
    TColor* Pens[] = {&FS2.XAxisColor, &FS2.YAxisColor, &FS2.GridColor, &FS2.SubGridColor};
    *Pens[FAxisKind->checkedId()] = C;
  });
  // Initially shows the X axis colour, because button 0 is checked.
  ShowAxisColor();
  Layout->addWidget(Kinds);

  auto* GridOn = new QCheckBox(QStringLiteral("主目盛線を常につける"));
  GridOn->setObjectName(QStringLiteral("GridOnCheck"));
  GridOn->setChecked(FS2.GridOn);
  connect(GridOn, &QCheckBox::toggled, this, [this](bool On) { FS2.GridOn = On; });
  Layout->addWidget(GridOn);
  Layout->addStretch(1);
  return Page;
}

void TQuvexOptionForm::ShowAxisColor() {
  // Reads the four colours in the same order as the radio ids and the writer's Pens array.
  // Reordering either list would show one pen's colour while writing another's.
  const TColor Pens[] = {FS2.XAxisColor, FS2.YAxisColor, FS2.GridColor, FS2.SubGridColor};
  FAxisColor->SetColor(Pens[FAxisKind->checkedId()]);
}

// --- data lines -----------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateLinePage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  auto* Scheme = NewFormLayout();
  // The items run in UserLineType order: 0 custom, 1 default colour, 2 default black and white.
  QComboBox* LineType = NewCombo("LineTypeCombo", {"カスタマイズ", "ディフォルト（カラー）", "ディフォルト（白黒）"});
  LineType->setCurrentIndex(FS2.UserLineType());
  Scheme->addRow(QStringLiteral("スピード設定"), LineType);
  Layout->addLayout(Scheme);

  // The custom lines: choosing one loads its pen into the editor, "変更" stores the edited pen.
  FLineEditor = new QWidget;
  FLineEditor->setObjectName(QStringLiteral("LineEditor"));
  auto* Editor = new QGridLayout(FLineEditor);
  Editor->setContentsMargins(0, 0, 0, 0);
  Editor->addWidget(new QLabel(QStringLiteral("線の選択")), 0, 0);
  FLineList = new QListWidget;
  FLineList->setObjectName(QStringLiteral("LineList"));
  FLineList->setIconSize(kLineIconSize);
  // There are exactly eight rows, 0 to 7, matching FS2's per-line accessors; ChooseLine and
  // RefreshLineList both assume eight.
  for (int I = 1; I <= 8; ++I) FLineList->addItem(QString::number(I));
  // Leaves 70 pixels beside the 80-pixel icon for the number, 150 pixels in all.
  FLineList->setFixedWidth(kLineIconSize.width() + 70);
  // The list spans rows 1 to 5 of column 0, alongside the five editor widgets in column 1.
  Editor->addWidget(FLineList, 1, 0, 5, 1);

  FPenColor = NewColorButton("PenColorButton", QString());
  FPenStyle = new QComboBox;
  FPenStyle->setObjectName(QStringLiteral("PenStyleCombo"));
  FPenStyle->setIconSize(kLineIconSize);
  for (TPenStyle Style : kPenStyles) {
    if (Style == psClear) FPenStyle->addItem(QStringLiteral("(なし)"));
    else FPenStyle->addItem(PenPicture(clBlack, Style, 1, kLineIconSize), QString());
  }
  // Starts from the editor's working pen width, not from any stored line.
  FPenWidth = NewSpin("PenWidthEdit", lim::kMinLineWidth, lim::kMaxLineWidth, FCurrPenWidth);
  FPenSample = new QLabel;
  FPenSample->setObjectName(QStringLiteral("PenSample"));
  FPenSample->setFixedSize(kPenSampleSize);
  // Edits change only the FCurr* working pen until this button stores it into the chosen line.
  FChangeLine = new QPushButton(QStringLiteral("変更"));
  FChangeLine->setObjectName(QStringLiteral("ChangeLineButton"));
  // Keeps the button from becoming the dialog's default, so pressing Enter does not store the pen.
  FChangeLine->setAutoDefault(false);
  Editor->addWidget(FPenColor, 1, 1);
  Editor->addWidget(FPenStyle, 2, 1);
  Editor->addWidget(FPenWidth, 3, 1);
  Editor->addWidget(FPenSample, 4, 1);
  Editor->addWidget(FChangeLine, 5, 1, Qt::AlignLeft);
  // Stretching column 2 keeps columns 0 and 1 at their natural width.
  Editor->setColumnStretch(2, 1);
  Layout->addWidget(FLineEditor);
  Layout->addStretch(1);

  connect(LineType, &QComboBox::currentIndexChanged, this, [this](int Type) {
    FS2.SetUserLineType(Type);
    FLineEditor->setVisible(Type == kLineSchemeCustom);
  });
  // currentRowChanged passes -1 when no row is current, and ChooseLine ignores it.
  connect(FLineList, &QListWidget::currentRowChanged, this, &TQuvexOptionForm::ChooseLine);
  connect(FPenColor, &TColorButton::ColorChosen, this, [this](TColor C) {
    FCurrPenColor = C;
    ShowCurrPen();
  });
  // activated fires only on a user choice, so ShowCurrPen's setCurrentIndex does not loop back
  // here. Index maps through kPenStyles; for example, index 5 gives psClear.
  connect(FPenStyle, &QComboBox::activated, this, [this](int Index) {
    FCurrPenStyle = static_cast<std::uint8_t>(kPenStyles[Index]);
    ShowCurrPen();
  });
  // valueChanged also fires on setValue, which is why ShowCurrPen blocks this spin's signals
  // before setting it.
  connect(FPenWidth, &QSpinBox::valueChanged, this, [this](int Width) {
    FCurrPenWidth = Width;
    ShowCurrPen();
  });
  connect(FChangeLine, &QPushButton::clicked, this, &TQuvexOptionForm::StoreCurrPen);
  // The combo's index was set before its handler was connected, so the editor's initial visibility
  // has to be set here.
  FLineEditor->setVisible(FS2.UserLineType() == kLineSchemeCustom);
  // Fills all icons from FS2, then shows the working pen; ShowCurrPen keeps "変更" disabled while
  // FCurrLineIndex is negative.
  RefreshLineList();
  ShowCurrPen();
  return Page;
}

void TQuvexOptionForm::ChooseLine(int Index) {
  // Ignores -1 (no current row) and anything beyond the eight rows.
  if (Index < 0 || Index >= 8) return;
  FCurrLineIndex = Index;
  // Copies the stored pen into the working pen; further edits touch only FCurr* until
  // StoreCurrPen.
  FCurrPenColor = FS2.UserLineColors(Index);
  FCurrPenStyle = FS2.UserLineStyles(Index);
  FCurrPenWidth = FS2.UserLineWidths(Index);
  ShowCurrPen();
}

void TQuvexOptionForm::ShowCurrPen() {
  // The blocker stays in effect until the function returns, so setValue below cannot re-enter the
  // width handler and overwrite FCurrPenWidth.
  const QSignalBlocker Blocker(FPenWidth);
  FPenColor->SetColor(FCurrPenColor);
  // A stored style found nowhere in kPenStyles shows as index 0 (solid) in the combo, while the
  // sample below still draws the stored style.
  const auto Style = std::find(std::begin(kPenStyles), std::end(kPenStyles), FCurrPenStyle);
  FPenStyle->setCurrentIndex(Style == std::end(kPenStyles) ? 0 : static_cast<int>(Style - std::begin(kPenStyles)));
  FPenWidth->setValue(FCurrPenWidth);
  // PenPicture clamps the width to the sample's 24-pixel height.
  FPenSample->setPixmap(PenPicture(FCurrPenColor, static_cast<TPenStyle>(FCurrPenStyle), FCurrPenWidth, kPenSampleSize));
  // Storing is possible only once a line has been chosen.
  FChangeLine->setEnabled(FCurrLineIndex >= 0);
}

void TQuvexOptionForm::StoreCurrPen() {
  // Before any line has been chosen there is nowhere to store the pen.
  if (FCurrLineIndex < 0) return;
  FS2.SetUserLineColors(FCurrLineIndex, FCurrPenColor);
  FS2.SetUserLineStyles(FCurrLineIndex, FCurrPenStyle);
  FS2.SetUserLineWidths(FCurrLineIndex, FCurrPenWidth);
  // Redraws the icons so the list shows the stored pen.
  RefreshLineList();
}

void TQuvexOptionForm::RefreshLineList() {
  // Rebuilds all eight icons from FS2, not just the changed one.
  for (int I = 0; I < 8; ++I)
    FLineList->item(I)->setIcon(PenPicture(FS2.UserLineColors(I), static_cast<TPenStyle>(FS2.UserLineStyles(I)),
                                           FS2.UserLineWidths(I), kLineIconSize));
}

// --- markers --------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateMarkerPage() {
  auto* Page = new QWidget;
  auto* Form = NewFormLayout(Page);
  // The combo's current index is the marker entry that the shape and colour controls show and
  // edit.
  FMarkerEntry = NewEntryCombo("MarkerEntryCombo", "%d番目");
  // The names are in TMarkerShape order, so the combo index is the shape value.
  FMarkerShape = NewCombo("MarkerShapeCombo", kMarkerShapeNames);
  FMarkerColor = NewColorButton("MarkerColorButton", QString());
  // Size is a single value for all entries, unlike shape and colour.
  QSpinBox* Size = NewSpin("MarkerSizeEdit", lim::kMinMarkerSize, lim::kMaxMarkerSize, FS2.MarkerSize);
  // The entry combo sits in the label column, with no field beside it.
  Form->addRow(FMarkerEntry, static_cast<QWidget*>(nullptr));
  Form->addRow(QStringLiteral("種類"), FMarkerShape);
  Form->addRow(QStringLiteral("色"), FMarkerColor);
  Form->addRow(QStringLiteral("サイズ"), Size);
  // Choosing another entry reloads its shape and colour into the controls.
  connect(FMarkerEntry, &QComboBox::currentIndexChanged, this, &TQuvexOptionForm::ShowMarkerEntry);
  // activated fires only on user choices, so ShowMarkerEntry's setCurrentIndex writes nothing
  // back.
  connect(FMarkerShape, &QComboBox::activated, this, [this](int Shape) {
    FS2.SetMarkerShapes(FMarkerEntry->currentIndex(), static_cast<std::uint8_t>(Shape));
  });
  connect(FMarkerColor, &TColorButton::ColorChosen, this,
          [this](TColor C) { FS2.SetMarkerColors(FMarkerEntry->currentIndex(), C); });
  connect(Size, &QSpinBox::valueChanged, this, [this](int V) { FS2.MarkerSize = V; });
  ShowMarkerEntry();
  return Page;
}

void TQuvexOptionForm::ShowMarkerEntry() {
  const int Entry = FMarkerEntry->currentIndex();
  FMarkerShape->setCurrentIndex(FS2.MarkerShapes(Entry) < kMarkerShapeNames.size() ? FS2.MarkerShapes(Entry) : 0);
  FMarkerColor->SetColor(FS2.MarkerColors(Entry));
}

// --- contours -------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateContourPage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  auto* Form = NewFormLayout();
  // Each change goes through SetContourDivisions and then redraws the preview from the whole
  // record.
  QSpinBox* Divisions = NewSpin("ContourDivisionsEdit", limits::kMinContourDivisions, limits::kMaxContourDivisions,
                                FS2.ContourDivisions());
  FContourDrawType = NewCombo("ContourDrawTypeCombo", {"グレー塗りつぶし", "カラー塗りつぶし", "線", "カスタマイズ"});
  // The index is set before ChooseContourDrawType is connected, so that method does not run here;
  // ShowContourColors at the end sets the visibility instead.
  FContourDrawType->setCurrentIndex(FS2.ContourDrawType);
  Form->addRow(QStringLiteral("分割数"), Divisions);
  Form->addRow(QStringLiteral("描き方"), FContourDrawType);
  Layout->addLayout(Form);

  // Holds the start and end buttons and the gradation preview; the group is hidden as a whole for
  // the line type.
  FContourColors = new QGroupBox;
  FContourColors->setObjectName(QStringLiteral("ContourColorGroup"));
  auto* Colors = new QVBoxLayout(FContourColors);
  auto* Ends = new QHBoxLayout;
  FContourStart = NewColorButton("ContourStartButton", QStringLiteral("開始"));
  FContourFinal = NewColorButton("ContourFinalButton", QStringLiteral("終了"));
  Ends->addWidget(FContourStart);
  Ends->addWidget(FContourFinal);
  Ends->addStretch(1);
  FGradation = new QLabel;
  FGradation->setObjectName(QStringLiteral("GradationPreview"));
  FGradation->setFixedSize(kGradationSize);
  Colors->addLayout(Ends);
  Colors->addWidget(FGradation);
  Layout->addWidget(FContourColors);
  Layout->addStretch(1);

  connect(Divisions, &QSpinBox::valueChanged, this, [this](int N) {
    FS2.SetContourDivisions(N);
    ShowContourColors();
  });
  connect(FContourDrawType, &QComboBox::currentIndexChanged, this, &TQuvexOptionForm::ChooseContourDrawType);
  // The custom colours are both the colours in use and the ones kept between runs.
  connect(FContourStart, &TColorButton::ColorChosen, this, [this](TColor C) {
    // The chained assignment updates the colour in use and the kept colour together.
    FS2.ContourStartColor = FS2.OptionStartColor = C;
    ShowContourColors();
  });
  connect(FContourFinal, &TColorButton::ColorChosen, this, [this](TColor C) {
    FS2.ContourFinalColor = FS2.OptionFinalColor = C;
    ShowContourColors();
  });
  ShowContourColors();
  return Page;
}

void TQuvexOptionForm::ChooseContourDrawType(int Type) {
  FS2.ContourDrawType = Type;
  // Switching to custom reloads the kept Option colours into the colours in use, so custom always
  // starts from what was kept.
  if (Type == kContourCustom) {
    FS2.ContourStartColor = FS2.OptionStartColor;
    FS2.ContourFinalColor = FS2.OptionFinalColor;
  }
  ShowContourColors();
}

void TQuvexOptionForm::ShowContourColors() {
  const int Type = FS2.ContourDrawType;
  // The group is visible for the fill types and custom, but only custom lets the end colours be
  // changed.
  FContourColors->setVisible(Type != kContourLines);
  FContourStart->setEnabled(Type == kContourCustom);
  FContourFinal->setEnabled(Type == kContourCustom);
  FContourStart->SetColor(FS2.ContourStartColor);
  FContourFinal->SetColor(FS2.ContourFinalColor);
  // The record's gradation rule, applied to the colours in use.
  TPlot2DSetting Shown = FS2;
  Shown.OptionStartColor = FS2.ContourStartColor;
  Shown.OptionFinalColor = FS2.ContourFinalColor;
  // ColorToRGB is passed as the converter the record uses to build the colours.
  FGradation->setPixmap(GradationPicture(Shown.ContourGradationColors(&ColorToRGB), kGradationSize));
}

// --- regions --------------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateRegionPage() {
  auto* Page = new QWidget;
  // NewGrid aligns the controls to the page's top-left.
  auto* Grid = NewGrid(Page);
  FInnerDrawType = NewCombo("InnerDrawTypeCombo", {"なし", "ベタ塗り", "パターン"});
  // The index is set before the handler is connected; ShowRegionControls at the end applies the
  // visibility.
  FInnerDrawType->setCurrentIndex(FS2.InnerDrawType);
  FRegionEntry = NewEntryCombo("RegionEntryCombo", "%d番目");
  FRegionSeriesLabel = new QLabel(QStringLiteral("の系列"));
  FRegionColor = NewColorButton("RegionColorButton", QString());
  FRegionPattern = new QComboBox;
  FRegionPattern->setObjectName(QStringLiteral("RegionPatternCombo"));
  FRegionPattern->setIconSize(kHatchIconSize);
  for (int I = 0; I < kHatchCount; ++I)
    FRegionPattern->addItem(HatchPicture(static_cast<TBrushStyle>(kFirstHatch + I), clBlack, kHatchIconSize), QString());
  Grid->addWidget(new QLabel(QStringLiteral("内部の描き方")), 0, 0);
  // The combo spans columns 1 and 2.
  Grid->addWidget(FInnerDrawType, 0, 1, 1, 2);
  Grid->addWidget(FRegionEntry, 1, 0);
  Grid->addWidget(FRegionSeriesLabel, 1, 1);
  Grid->addWidget(FRegionColor, 2, 0);
  Grid->addWidget(FRegionPattern, 2, 1, 1, 2);

  connect(FInnerDrawType, &QComboBox::currentIndexChanged, this, [this](int Type) {
    FS2.InnerDrawType = Type;
    ShowRegionControls();
  });
  connect(FRegionEntry, &QComboBox::currentIndexChanged, this, &TQuvexOptionForm::ShowRegionControls);
  connect(FRegionColor, &TColorButton::ColorChosen, this,
          [this](TColor C) { FS2.SetInnerBrushColors(FRegionEntry->currentIndex(), C); });
  connect(FRegionPattern, &QComboBox::activated, this, [this](int Index) {
    // Maps the combo index back to the brush style by adding kFirstHatch.
    FS2.SetInnerBrushStyles(FRegionEntry->currentIndex(), static_cast<std::uint8_t>(kFirstHatch + Index));
  });
  ShowRegionControls();
  return Page;
}

void TQuvexOptionForm::ShowRegionControls() {
  const int Type = FS2.InnerDrawType;
  // The entry combo, its label and the colour button are hidden for "なし" and shown for both solid
  // fill and pattern.
  for (QWidget* PerEntry : std::initializer_list<QWidget*>{FRegionEntry, FRegionSeriesLabel, FRegionColor})
    PerEntry->setVisible(Type != kInnerNone);
  FRegionPattern->setVisible(Type == kInnerPattern);
  const int Entry = FRegionEntry->currentIndex();
  FRegionColor->SetColor(FS2.InnerBrushColors(Entry));
  // A style outside the hatch range gives an index outside 0 to kHatchCount - 1, and the combo is
  // then left with no selection (-1). For example, bsHorizontal gives 0.
  const int Hatch = FS2.InnerBrushStyles(Entry) - kFirstHatch;
  FRegionPattern->setCurrentIndex(Hatch >= 0 && Hatch < kHatchCount ? Hatch : -1);
}

// --- sample counts --------------------------------------------------------------------------

QWidget* TQuvexOptionForm::CreateSamplePage2D() {
  auto* Page = new QWidget;
  auto* Form = NewFormLayout(Page);
  // Each row pairs a kind of 2D graph with its limits record from qv::limits and the FS2 count it
  // edits. The parametric and polar kinds share one count.
  Form->addRow(QStringLiteral("陽関数"), NewSampleEdit("SamplesExplicitEdit", lim::kSamplesExplicit, FS2.SamplesExplicit));
  Form->addRow(QStringLiteral("媒介変数関数・極関数"),
               NewSampleEdit("SamplesParametricEdit", lim::kSamplesParametric, FS2.SamplesParametric));
  Form->addRow(QStringLiteral("陰関数・等高線・領域"),
               NewSampleEdit("SamplesImplicitEdit", lim::kSamplesImplicit, FS2.SamplesImplicit));
  Form->addRow(QStringLiteral("ベクトル場"), NewSampleEdit("SamplesField2DEdit", lim::kSamplesField2D, FS2.SamplesField));
  Form->addRow(QStringLiteral("密度"), NewSampleEdit("SamplesDencityEdit", lim::kSamplesDensity, FS2.SamplesDencity));
  return Page;
}

}  // namespace qv
