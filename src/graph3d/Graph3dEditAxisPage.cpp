// The "軸" and "壁" pages of the 3D graph edit dialog: the chosen axis' range ("範囲") and
// labels ("ラベル"), and the chosen back wall.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BGLGraph.h"
#include "Graph3dEditForm.h"
#include "GraphEditControls.h"
#include "qvColorPickButton.h"
#include "qvFillingGuard.h"
#include "qvGraph3dEditValues.h"
#include "qvGraphEditValues.h"

namespace qv {

using namespace graphedit;

namespace {

// The counts the controls offer. The decimals go past what the axis accepts (0 … 10): the
// axis refuses the rest with its own message.
constexpr int TicksCountMin = 1, TicksCountMax = 20;
constexpr int DecimalMin = 0, DecimalMax = 14;

// A radio group in a titled box, laid out in one row.
QGroupBox* NewChoiceBox(QObject* Owner, const char* Title, std::initializer_list<const char*> Captions,
                        const char* Name, QButtonGroup*& Group) {
  auto* Box = new QGroupBox(QString::fromUtf8(Title));
  auto* Row = new QHBoxLayout(Box);
  Group = NewRadioGroup(Owner, Row, Captions, Name);
  Row->addStretch();
  return Box;
}

// "Caption" with its mnemonic moving to Buddy.
QLabel* BuddyLabel(const char* Caption, QWidget* Buddy) {
  auto* Label = new QLabel(QString::fromUtf8(Caption));
  Label->setBuddy(Buddy);
  return Label;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

QWidget* TGraph3dEditForm::CreateAxisPage() {
  // The controls get fixed defaults here (5 ticks), and FillAxisControls overwrites them once a
  // graph is set.
  auto* Page = new QWidget;
  auto* Choice = NewChoiceBox(this, "軸の選択", {"&X 軸", "&Y 軸", "&Z 軸"}, "AxisGroup", FAxisGroup);
  FAxisVisibleCheck = NewCheck("表示(&V)", "AxisVisibleCheck");

  auto* Range = new QWidget;
  FAutoScaleCheck = NewCheck("データにあわせる", "AutoScaleCheck");
  FMinEdit = Named(new QLineEdit, "MinEdit");
  FMaxEdit = Named(new QLineEdit, "MaxEdit");
  FTicksCountSpin = NewSpin(TicksCountMin, TicksCountMax, "TicksCountSpin");
  FTicksCountSpin->setValue(5);
  auto* RangeGrid = new QGridLayout(Range);
  RangeGrid->addWidget(FAutoScaleCheck, 0, 0, 1, 3);
  RangeGrid->addWidget(BuddyLabel("最小値(&M)", FMinEdit), 1, 0);
  RangeGrid->addWidget(FMinEdit, 1, 1);
  RangeGrid->addWidget(BuddyLabel("最大値(&U)", FMaxEdit), 2, 0);
  RangeGrid->addWidget(FMaxEdit, 2, 1);
  RangeGrid->addWidget(BuddyLabel("目盛の数", FTicksCountSpin), 3, 0);
  auto* Ticks = new QHBoxLayout;
  Ticks->addWidget(FTicksCountSpin);
  Ticks->addWidget(new QLabel(QStringLiteral("等分")));
  Ticks->addStretch();
  RangeGrid->addLayout(Ticks, 3, 1);
  // The empty column 2 keeps the edits at their natural width, and row 4 pushes the rows to the
  // top.
  RangeGrid->setColumnStretch(2, 1);
  RangeGrid->setRowStretch(4, 1);
  for (QLineEdit* Edit : {FMinEdit, FMaxEdit}) WatchEdit(Edit);

  auto* Labels = new QWidget;
  FLabelsCheck = NewCheck("表示(&K)", "LabelsCheck");
  FAutoDecimalCheck = NewCheck("自動(&A)", "AutoDecimalCheck");
  FDecimalSpin = NewSpin(DecimalMin, DecimalMax, "DecimalSpin");
  auto* LabelsLayout = new QVBoxLayout(Labels);
  LabelsLayout->addWidget(FLabelsCheck);
  auto* Decimals = new QHBoxLayout;
  Decimals->addWidget(BuddyLabel("小数点以下の桁数(&D)", FDecimalSpin));
  Decimals->addWidget(FDecimalSpin);
  Decimals->addWidget(FAutoDecimalCheck);
  Decimals->addStretch();
  LabelsLayout->addLayout(Decimals);
  LabelsLayout->addStretch();

  FAxisPages = Named(new QTabWidget, "AxisPages");
  FAxisPages->addTab(Range, QStringLiteral("範囲"));
  FAxisPages->addTab(Labels, QStringLiteral("ラベル"));
  auto* Top = new QHBoxLayout;
  Top->addWidget(Choice);
  Top->addWidget(FAxisVisibleCheck);
  auto* Layout = new QVBoxLayout(Page);
  Layout->addLayout(Top);
  Layout->addWidget(FAxisPages);
  return Page;
}

QWidget* TGraph3dEditForm::CreateWallPage() {
  auto* Page = new QWidget;
  auto* Choice =
      NewChoiceBox(this, "壁の選択", {"XY(&H)平面", "ZX(&V)平面", "YZ(&D)平面"}, "WallGroup", FWallGroup);
  FWallVisibleCheck = NewCheck("表示(&S)", "WallVisibleCheck");
  FWallColorButton = Named(new TColorPickButton, "WallColorButton");
  auto* Layout = new QVBoxLayout(Page);
  Layout->addWidget(Choice);
  Layout->addWidget(FWallVisibleCheck);
  Layout->addLayout(LabelledRow("壁の色", {FWallColorButton}));
  Layout->addStretch();
  return Page;
}

// ---- axis ------------------------------------------------------------------------------------

void TGraph3dEditForm::SelectAxis(int Index) {
  // The axis is swapped only for a new index and when a graph is set. The controls are refilled in
  // every case, so clicking the current axis shows its values again. With no graph, FCurrAxis
  // stays null and the fill returns at once.
  if (Index != FCurrAxisIndex && FEditGraph) {
    FCurrAxisIndex = Index;
    FCurrAxis = &FEditGraph->Axis(Index);
  }
  FillAxisControls();
}

void TGraph3dEditForm::FillAxisControls() {
  if (!FCurrAxis) return;
  // The guard keeps Editing() false while the setters below emit their change signals, so no
  // handler writes a shown value back into the axis.
  TFillingGuard Filling(FEditing);
  const TBGLGraphAxis& A = *FCurrAxis;
  FAxisVisibleCheck->setChecked(A.Visible());
  FTicksCountSpin->setValue(A.TicksCount());
  FLabelsCheck->setChecked(A.Labels());
  FDecimalSpin->setValue(A.LabelDecimal());
  FAutoDecimalCheck->setChecked(A.AutoDecimal());
  // Calling it here, inside this guard, keeps the range controls in step with every full refill.
  FillRangeControls();
}

void TGraph3dEditForm::FillRangeControls() {
  if (!FCurrAxis) return;
  TFillingGuard Filling(FEditing);
  FAutoScaleCheck->setChecked(FCurrAxis->AutoScale());
  FMaxEdit->setText(AxisValueText(FCurrAxis->Max(), asNormal));
  FMinEdit->setText(AxisValueText(FCurrAxis->Min(), asNormal));
  // An edit that keeps the focus while its value is shown anew (another axis chosen) gives
  // back the new text when a typed one is refused.
  for (QLineEdit* Edit : {FMinEdit, FMaxEdit})
    if (Edit->hasFocus()) SetEnterText(Edit->text());
}

void TGraph3dEditForm::ChangeAxis(const std::function<void(TBGLGraphAxis&)>& Change) {
  // Handlers that fire while the controls are being filled, or with no axis, do nothing.
  if (!FEditing || !FCurrAxis) return;
  try {
    Change(*FCurrAxis);
  } catch (const EBGLGraphError& E) {
    // The controls are refilled from the axis before the error is reported. A refused value, for
    // example decimals 12 when the axis accepts 0 … 10, springs back to what the axis kept.
    FillAxisControls();
    ReportError(QString::fromUtf8(E.what()));
    return;
  }
  // Automatic ranges show what the next drawing will use.
  FEditGraph->UpdateGraphScale();
  FillAxisControls();
}

// Min and Max go through the axis' SetMinMax, which turns its AutoScale off. A text that is no
// number gets the text from before back.
void TGraph3dEditForm::ApplyRangeEdit(QLineEdit* Edit) {
  // There is no Editing() check here, because ApplyPendingEdits also calls this when the dialog
  // closes.
  if (!FCurrAxis) return;
  const std::optional<double> Value = TakeTypedValue(Edit, asNormal);
  if (!Value) return;
  if (Edit == FMinEdit) FCurrAxis->SetMin(*Value);
  else FCurrAxis->SetMax(*Value);
  // Refilling the range afterwards also unticks the auto-scale check that SetMin and SetMax turned
  // off.
  FEditGraph->UpdateGraphScale();
  FillRangeControls();
}

void TGraph3dEditForm::ApplyPendingEdits() {
  // Min is applied before Max, each through its own SetMin or SetMax.
  ApplyRangeEdit(FMinEdit);
  ApplyRangeEdit(FMaxEdit);
  // A spin box takes a finished text (or goes back to its value) as it does on leaving it.
  for (QAbstractSpinBox* Spin : findChildren<QAbstractSpinBox*>()) Spin->interpretText();
}

void TGraph3dEditForm::ConnectAxisControls() {
  connect(FAxisGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FEditing) return;
    // Pending range text is applied while FCurrAxis still points to the axis it was typed for;
    // selecting first would write it to the new axis.
    ApplyPendingEdits();
    SelectAxis(Id);
  });
  connect(FAxisVisibleCheck, &QCheckBox::toggled, this, [this](bool On) {
    ChangeAxis([On](TBGLGraphAxis& A) { A.SetVisible(On); });
    // A change of one axis' visibility can change whether all three are shown.
    FillAllAxesCheck();
  });
  connect(FAutoScaleCheck, &QCheckBox::toggled, this,
          [this](bool On) { ChangeAxis([On](TBGLGraphAxis& A) { A.SetAutoScale(On); }); });
  // valueChanged fires on every step of the spin box, so each intermediate count reaches the axis
  // and may be refused on its own.
  connect(FTicksCountSpin, &QSpinBox::valueChanged, this,
          [this](int Count) { ChangeAxis([Count](TBGLGraphAxis& A) { A.SetTicksCount(Count); }); });
  connect(FLabelsCheck, &QCheckBox::toggled, this,
          [this](bool On) { ChangeAxis([On](TBGLGraphAxis& A) { A.SetLabels(On); }); });
  connect(FAutoDecimalCheck, &QCheckBox::toggled, this,
          [this](bool On) { ChangeAxis([On](TBGLGraphAxis& A) { A.SetAutoDecimal(On); }); });
  connect(FDecimalSpin, &QSpinBox::valueChanged, this,
          [this](int Decimals) { ChangeAxis([Decimals](TBGLGraphAxis& A) { A.SetLabelDecimal(Decimals); }); });
  for (QLineEdit* Edit : {FMinEdit, FMaxEdit})
    connect(Edit, &QLineEdit::editingFinished, this, [this, Edit] { ApplyRangeEdit(Edit); });
}

// ---- wall ------------------------------------------------------------------------------------

void TGraph3dEditForm::SelectWall(int Index) {
  // Unlike SelectAxis, choosing the current wall again returns early and does not refill the
  // controls.
  if (Index == FCurrWallIndex || !FEditGraph) return;
  FCurrWallIndex = Index;
  FCurrWall = &FEditGraph->Wall(Index);
  FillWallControls();
}

void TGraph3dEditForm::FillWallControls() {
  if (!FCurrWall) return;
  TFillingGuard Filling(FEditing);
  FWallVisibleCheck->setChecked(FCurrWall->Visible());
  FWallColorButton->SetSelectedColor(VectorToColor(FCurrWall->WallColor()));
  // The colour can be picked only for a visible wall, here and in the visibility handler below.
  FWallColorButton->setEnabled(FCurrWall->Visible());
}

void TGraph3dEditForm::ConnectWallControls() {
  connect(FWallGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (FEditing) SelectWall(Id);
  });
  connect(FWallVisibleCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (!FEditing || !FCurrWall) return;
    // The wall setters run without a catch, unlike ChangeAxis.
    FCurrWall->SetVisible(On);
    FWallColorButton->setEnabled(On);
  });
  connect(FWallColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (FEditing && FCurrWall) FCurrWall->SetWallColor(ChosenColor(Color, FCurrWall->WallColor()));
  });
}

}  // namespace qv
