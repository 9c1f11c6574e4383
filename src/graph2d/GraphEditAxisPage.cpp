// The "軸" page of the graph edit dialog: the chosen axis' values and scale, labels, title and
// tick lengths. Value edits show and take values in units of pi on a pi scale.
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "GraphEditControls.h"
#include "GraphEditDlg.h"
#include "QPXYGraph.h"
#include "qvFillingGuard.h"
#include "qvFoldPanel.h"
#include "qvGraphEditValues.h"

namespace qv {

using namespace graphedit;

namespace {

// The counts the axis accepts (see TQPGraphAxis): the spin boxes offer exactly these.
constexpr int SubTicksMin = 1, SubTicksMax = 19;
constexpr int TicksCountMin = 1, TicksCountMax = 29;
constexpr int DecimalMin = 0, DecimalMax = 9;
// Pixel lengths and spaces.
constexpr int PixelsMin = 0, PixelsMax = 200;

QPushButton* FontButton(const char* Name) {
  // With auto-default off, the button does not become the dialog's default when it takes focus, so
  // Enter keeps its usual target.
  auto* Button = Named(new QPushButton(QStringLiteral("フォント(&F)...")), Name);
  Button->setAutoDefault(false);
  return Button;
}

// Opens the font dialog on Font and takes the chosen font.
void ChooseFont(QWidget* Parent, TQPFont& Font) {
  bool Ok = false;
  // When the dialog is cancelled, Ok stays false and Font is left as it was.
  const QFont Chosen = QFontDialog::getFont(&Ok, ToDialogFont(Font), Parent);
  if (Ok) AssignDialogFont(Font, Chosen);
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

QWidget* TGraphEditDlg::CreateAxisPage() {
  auto* Page = new QWidget;
  auto* Choice = new QHBoxLayout;
  // The ids follow caption order. 0 is the X axis and 1 the Y axis, the same numbers SelectAxis
  // turns into XAxis and YAxis.
  FAxisGroup = NewRadioGroup(this, Choice, {"横(&X)軸", "縦(&Y)軸"}, "AxisGroup");
  Choice->addSpacing(16);
  FAxisVisibleCheck = NewCheck("表示(&V)", "AxisVisibleCheck");
  Choice->addWidget(FAxisVisibleCheck);
  Choice->addStretch();
  auto* Panels = new QWidget;
  auto* PanelLayout = new QVBoxLayout(Panels);
  PanelLayout->setContentsMargins(0, 0, 0, 0);
  PanelLayout->addWidget(CreateValuesPanel());
  PanelLayout->addWidget(CreateLabelsPanel());
  PanelLayout->addWidget(CreateAxisTitlePanel());
  PanelLayout->addWidget(CreateTickLengthPanel());
  PanelLayout->addStretch();
  auto* Layout = new QVBoxLayout(Page);
  Layout->addLayout(Choice);
  Layout->addWidget(NewPanelScroll(Panels));
  return Page;
}

TFoldPanel* TGraphEditDlg::CreateValuesPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("値")), "ValuesPanel");
  auto* Grid = new QGridLayout;
  const char* Captions[] = {"最小値", "最大値", "目盛間隔", "軸の交点"};
  const char* AutoNames[] = {"AutoMinCheck", "AutoMaxCheck", "AutoStepCheck", "AutoOriginCheck"};
  const char* EditNames[] = {"MinEdit", "MaxEdit", "StepEdit", "OriginEdit"};
  // The rows are built in the order min, max, step, origin. FillAxisValues, ApplyValueEdit and
  // ConnectAxisValueRows index FValueRows by the same TAxisValue numbers, so this order must not
  // change.
  for (int Row = 0; Row < 4; ++Row) {
    TValueRow& Value = FValueRows[static_cast<size_t>(Row)];
    Value.Auto = NewCheck("自動", AutoNames[Row]);
    Value.Edit = Named(new QLineEdit, EditNames[Row]);
    WatchEdit(Value.Edit);
    Grid->addWidget(new QLabel(QString::fromUtf8(Captions[Row])), Row, 0);
    Grid->addWidget(Value.Auto, Row, 1);
    Grid->addWidget(Value.Edit, Row, 2);
  }
  Grid->setHorizontalSpacing(10);
  // Only the edit column stretches, so the captions and the auto checks keep their natural width.
  Grid->setColumnStretch(2, 1);
  Panel->Body()->addLayout(Grid);
  // The item index is used directly as the TAxisScale value, both when filling and in ChangeScale.
  // Reordering the items would select the wrong scale.
  FScaleCombo = Named(new QComboBox, "ScaleCombo");
  // In TAxisScale order.
  for (const char* Scale : {"普通目盛", "π目盛", "％目盛", "対数目盛"}) FScaleCombo->addItem(QString::fromUtf8(Scale));
  FInvertedCheck = NewCheck("軸を反転", "InvertedCheck");
  auto* Scale = LabelledRow("目盛", {FScaleCombo, FInvertedCheck});
  Panel->Body()->addLayout(Scale);
  // The range matches the counts the axis accepts. A typed value outside 1…19 falls back to the
  // previous value instead of reaching SetSubTicksCount.
  FSubTicksSpin = NewSpin(SubTicksMin, SubTicksMax, "SubTicksSpin");
  Panel->Body()->addLayout(LabelledRow("副目盛の数", {FSubTicksSpin}));
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateLabelsPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("目盛ラベル")), "LabelsPanel");
  FLabelsCheck = NewCheck("表示", "LabelsCheck");
  FLabelsOnAxisCheck = NewCheck("軸の交点にも付ける", "LabelsOnAxisCheck");
  auto* Shown = new QHBoxLayout;
  Shown->addWidget(FLabelsCheck);
  Shown->addWidget(FLabelsOnAxisCheck);
  Shown->addStretch();
  Panel->Body()->addLayout(Shown);
  FDecimalSpin = NewSpin(DecimalMin, DecimalMax, "DecimalSpin");
  FAutoDecimalCheck = NewCheck("自動", "AutoDecimalCheck");
  Panel->Body()->addLayout(LabelledRow("小数点以下の桁数", {FDecimalSpin, FAutoDecimalCheck}));
  FTicksCountSpin = NewSpin(TicksCountMin, TicksCountMax, "TicksCountSpin");
  Panel->Body()->addLayout(LabelledRow("目盛の数の目安", {FTicksCountSpin}));
  FLabelSpaceSpin = NewSpin(PixelsMin, PixelsMax, "LabelSpaceSpin");
  FLabelFontButton = FontButton("LabelFontButton");
  Panel->Body()->addLayout(LabelledRow("間隔", {FLabelSpaceSpin, FLabelFontButton}));
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateAxisTitlePanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("タイトル")), "AxisTitlePanel");
  FAxisTitleEdit = Named(new QLineEdit, "AxisTitleEdit");
  auto* Text = LabelledRow("文字列", {FAxisTitleEdit});
  Text->setStretchFactor(FAxisTitleEdit, 1);
  Panel->Body()->addLayout(Text);
  // As with the scale combo, the item index is cast straight to TAxisTitleLoc, both in
  // FillAxisPage and in the change handler.
  FTitleLocCombo = Named(new QComboBox, "TitleLocCombo");
  // In TAxisTitleLoc order.
  for (const char* Loc : {"軸の先", "軸の元", "軸の横", "固定"}) FTitleLocCombo->addItem(QString::fromUtf8(Loc));
  FTitleAngleCombo = Named(new QComboBox, "TitleAngleCombo");
  // Item i stands for i × 90 degrees. FillAxisPage selects TitleAngle / 90, so 270 selects item 3,
  // and the handler stores Index × 90.
  for (const char* Angle : {"0度", "90度", "180度", "270度"}) FTitleAngleCombo->addItem(QString::fromUtf8(Angle));
  auto* Place = LabelledRow("位置", {FTitleLocCombo, new QLabel(QStringLiteral("角度")), FTitleAngleCombo});
  Panel->Body()->addLayout(Place);
  FAxisTitleFontButton = FontButton("AxisTitleFontButton");
  Panel->Body()->addLayout(LabelledRow("", {FAxisTitleFontButton}));
  // The title and tick-length panels start folded, while values and labels start open.
  Panel->SetUnfolded(false);
  return Panel;
}

TFoldPanel* TGraphEditDlg::CreateTickLengthPanel() {
  auto* Panel = Named(new TFoldPanel(QStringLiteral("目盛の長さ")), "TickLengthPanel");
  FTickLenSpin = NewSpin(PixelsMin, PixelsMax, "TickLenSpin");
  FSubTickLenSpin = NewSpin(PixelsMin, PixelsMax, "SubTickLenSpin");
  FExtraLenSpin = NewSpin(PixelsMin, PixelsMax, "ExtraLenSpin");
  auto* Lengths = LabelledRow("主目盛", {FTickLenSpin, new QLabel(QStringLiteral("副目盛")), FSubTickLenSpin});
  Panel->Body()->addLayout(Lengths);
  Panel->Body()->addLayout(LabelledRow("軸の延長", {FExtraLenSpin}));
  Panel->SetUnfolded(false);
  return Panel;
}

// ---- filling ---------------------------------------------------------------------------------

void TGraphEditDlg::SelectAxis(int Index) {
  // Every fill holds a TFillingGuard on FEditing, the flag that ChangeAxis and the button handlers
  // check before touching the axis.
  TFillingGuard Filling(FEditing);
  FAxisIndex = Index;
  // Without a graph, FAxis is null, and every fill, change and value edit that follows returns at
  // once.
  FAxis = FGraph ? (Index == 0 ? &FGraph->XAxis() : &FGraph->YAxis()) : nullptr;
  // This keeps the radio buttons in step with Index when SelectAxis is called from code rather
  // than from a click.
  CheckButton(FAxisGroup, Index);
  FillAxisPage();
}

void TGraphEditDlg::FillAxisPage() {
  if (!FAxis) return;
  TFillingGuard Filling(FEditing);
  TQPGraphAxis& A = *FAxis;
  FAxisVisibleCheck->setChecked(A.Visible());
  // The values sit in their own method because ChangeAxis refills them after every change, while
  // the rest of the page is filled only here.
  FillAxisValues();
  FLabelsCheck->setChecked(A.Labels());
  FLabelsOnAxisCheck->setChecked(A.LabelsOnAxis());
  FTicksCountSpin->setValue(A.TicksCount());
  FLabelSpaceSpin->setValue(A.LabelSpace());
  FAxisTitleEdit->setText(A.Title());
  FTitleLocCombo->setCurrentIndex(A.AxisTitleLoc());
  // Angles are multiples of 90, so 180 selects item 2.
  FTitleAngleCombo->setCurrentIndex(A.TitleAngle() / 90);
  FTickLenSpin->setValue(A.TickLen());
  FSubTickLenSpin->setValue(A.SubTickLen());
  FExtraLenSpin->setValue(A.ExtraLen());
}

// The values that change when the axis recalculates, and what the scale allows.
void TGraphEditDlg::FillAxisValues() {
  if (!FAxis) return;
  TFillingGuard Filling(FEditing);
  TQPGraphAxis& A = *FAxis;
  const TAxisScale Scale = A.AxisScale();
  const std::array<std::pair<bool, double>, 4> Values = {
      {{A.AutoMin(), A.Min()}, {A.AutoMax(), A.Max()}, {A.AutoStep(), A.TickStep()}, {A.AutoOrigin(), A.Origin()}}};
  for (size_t Row = 0; Row < Values.size(); ++Row) {
    FValueRows[Row].Auto->setChecked(Values[Row].first);
    FValueRows[Row].Edit->setText(AxisValueText(Values[Row].second, Scale));
  }
  FScaleCombo->setCurrentIndex(Scale);
  FInvertedCheck->setChecked(A.Inverted());
  FSubTicksSpin->setValue(A.SubTicksCount());
  FDecimalSpin->setValue(A.LabelDecimal());
  FAutoDecimalCheck->setChecked(A.AutoDecimal());
  // A log scale has a tick at every power of ten: no step and no sub-tick count.
  const bool Linear = Scale != asLog;
  // On a log scale the step row and the sub-tick spin are disabled. Any other scale enables them
  // again, because this fill runs after every change, including a change of scale.
  FValueRows[avStep].Auto->setEnabled(Linear);
  FValueRows[avStep].Edit->setEnabled(Linear);
  FSubTicksSpin->setEnabled(Linear);
}

// ---- changes ---------------------------------------------------------------------------------

void TGraphEditDlg::ChangeAxis(const std::function<void(TQPGraphAxis&)>& Change, const std::function<void()>& Restore) {
  // Returns while a fill holds FEditing or when there is no axis. Only EQPXYGraphError is caught.
  // When the axis refuses, Restore runs, the values are refilled, the message is reported and
  // nothing is repainted. When it accepts, the graph repaints and the values are refilled, because
  // the axis may have recalculated them.
  if (!FEditing || !FAxis) return;
  try {
    Change(*FAxis);
  } catch (const EQPXYGraphError& E) {
    if (Restore) Restore();
    // The refill comes after Restore, so the edits and checks show what the axis now holds rather
    // than the refused input.
    FillAxisValues();
    ReportError(QString::fromUtf8(E.what()));
    return;
  }
  FGraph->repaint();
  FillAxisValues();
}

// Min and Max that the axis refuses are set back, a refused step or origin was never stored;
// every automatic flag the attempt cleared is set again. The edit shows the text it had on
// entry.
void TGraphEditDlg::ApplyValueEdit(TAxisValue Which) {
  QLineEdit* Edit = FValueRows[static_cast<size_t>(Which)].Edit;
  if (!FAxis) return;
  const std::optional<double> Value = TakeTypedValue(Edit, FAxis->AxisScale());
  // When the text yields no value, the axis and the edit are left as they are.
  if (!Value) return;
  TQPGraphAxis& A = *FAxis;
  const double OldMin = A.Min(), OldMax = A.Max();
  const bool OldAuto[] = {A.AutoMin(), A.AutoMax(), A.AutoStep(), A.AutoOrigin()};
  bool Refused = false;
  // Restore runs only from the catch in ChangeAxis. Refused tells the code after the call which
  // text the edit should end with.
  const auto Restore = [&] {
    Refused = true;
    if (Which == avMin) A.SetMin(OldMin);
    if (Which == avMax) A.SetMax(OldMax);
    // Example: min was automatic at 0 and a typed 5 is refused. SetMin(0) and SetAutoMin(true)
    // bring back both the value and the flag.
    if (Which == avMin && OldAuto[avMin]) A.SetAutoMin(true);
    if (Which == avMax && OldAuto[avMax]) A.SetAutoMax(true);
    if (Which == avStep && OldAuto[avStep]) A.SetAutoStep(true);
    if (Which == avOrigin && OldAuto[avOrigin]) A.SetAutoOrigin(true);
  };
  ChangeAxis(
      [&](TQPGraphAxis& Axis) {
        switch (Which) {
          case avMin: Axis.SetMin(*Value); break;
          case avMax: Axis.SetMax(*Value); break;
          case avStep: Axis.SetTickStep(*Value); break;
          case avOrigin:
            // The axis keeps a typed origin only off automatic; the other values turn it off
            // themselves.
            Axis.SetAutoOrigin(false);
            Axis.SetOrigin(*Value);
            break;
        }
      },
      Restore);
  // On success the edit's current text is handed to SetEnterText instead.
  if (Refused) RestoreEnterText(Edit);
  else SetEnterText(Edit->text());
}

void TGraphEditDlg::ApplyPendingEdits() {
  // Applies all four edits in row order, so text typed but not yet finished with editingFinished
  // reaches the current axis before the caller goes on.
  for (int Which = avMin; Which <= avOrigin; ++Which) ApplyValueEdit(static_cast<TAxisValue>(Which));
  // A spin box takes a finished text (or goes back to its value) as it does on leaving it.
  for (QAbstractSpinBox* Spin : findChildren<QAbstractSpinBox*>()) Spin->interpretText();
}

void TGraphEditDlg::ChangeScale(int Index) {
  // The combo reports -1 when it has no current item, and -1 is no scale.
  if (Index < 0) return;
  ChangeAxis([Index](TQPGraphAxis& A) { A.SetAxisScale(static_cast<TAxisScale>(Index)); });
}

void TGraphEditDlg::ConnectAxisControls() {
  connect(FAxisGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    // Clicks during a fill are ignored. Otherwise, edits still pending for the old axis are
    // applied to it before SelectAxis switches FAxis to the new one.
    if (!FEditing) return;
    ApplyPendingEdits();
    SelectAxis(Id);
  });
  // OnToggle and OnSpin bind a control to one axis setter through a member pointer. Each change
  // goes through ChangeAxis, so it is ignored during fills and followed by a refill.
  const auto OnToggle = [this](QCheckBox* Check, void (TQPGraphAxis::*Setter)(bool)) {
    connect(Check, &QCheckBox::toggled, this, [this, Setter](bool On) { ChangeAxis([&](TQPGraphAxis& A) { (A.*Setter)(On); }); });
  };
  const auto OnSpin = [this](QSpinBox* Spin, void (TQPGraphAxis::*Setter)(int)) {
    connect(Spin, &QSpinBox::valueChanged, this, [this, Setter](int V) { ChangeAxis([&](TQPGraphAxis& A) { (A.*Setter)(V); }); });
  };
  OnToggle(FAxisVisibleCheck, &TQPGraphAxis::SetVisible);
  OnToggle(FInvertedCheck, &TQPGraphAxis::SetInverted);
  OnToggle(FLabelsCheck, &TQPGraphAxis::SetLabels);
  OnToggle(FLabelsOnAxisCheck, &TQPGraphAxis::SetLabelsOnAxis);
  OnToggle(FAutoDecimalCheck, &TQPGraphAxis::SetAutoDecimal);
  OnSpin(FSubTicksSpin, &TQPGraphAxis::SetSubTicksCount);
  OnSpin(FDecimalSpin, &TQPGraphAxis::SetLabelDecimal);
  OnSpin(FTicksCountSpin, &TQPGraphAxis::SetTicksCount);
  OnSpin(FLabelSpaceSpin, &TQPGraphAxis::SetLabelSpace);
  OnSpin(FTickLenSpin, &TQPGraphAxis::SetTickLen);
  OnSpin(FSubTickLenSpin, &TQPGraphAxis::SetSubTickLen);
  OnSpin(FExtraLenSpin, &TQPGraphAxis::SetExtraLen);
  // After a scale change, the refill in ChangeAxis rewrites the value edits for the new scale and
  // enables or disables the step row.
  connect(FScaleCombo, &QComboBox::currentIndexChanged, this, &TGraphEditDlg::ChangeScale);
  connect(FAxisTitleEdit, &QLineEdit::textChanged, this,
          [this](const QString& Text) { ChangeAxis([&](TQPGraphAxis& A) { A.SetTitle(Text); }); });
  connect(FTitleLocCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (Index >= 0) ChangeAxis([&](TQPGraphAxis& A) { A.SetAxisTitleLoc(static_cast<TAxisTitleLoc>(Index)); });
  });
  connect(FTitleAngleCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (Index >= 0) ChangeAxis([&](TQPGraphAxis& A) { A.SetTitleAngle(Index * 90); });
  });
  connect(FLabelFontButton, &QPushButton::clicked, this, [this] {
    // Ignored during a fill or without an axis. ChooseFont writes into the axis' own label font
    // object through the returned reference.
    if (FEditing && FAxis) ChooseFont(this, FAxis->LabelFont());
  });
  connect(FAxisTitleFontButton, &QPushButton::clicked, this, [this] {
    if (FEditing && FAxis) ChooseFont(this, FAxis->TitleFont());
  });
  ConnectAxisValueRows();
}

void TGraphEditDlg::ConnectAxisValueRows() {
  // The setters are listed in TAxisValue order, so AutoSetters[Which] belongs to row Which.
  void (TQPGraphAxis::*const AutoSetters[])(bool) = {&TQPGraphAxis::SetAutoMin, &TQPGraphAxis::SetAutoMax,
                                                     &TQPGraphAxis::SetAutoStep, &TQPGraphAxis::SetAutoOrigin};
  for (int Which = avMin; Which <= avOrigin; ++Which) {
    const TValueRow& Row = FValueRows[static_cast<size_t>(Which)];
    const auto Setter = AutoSetters[Which];
    connect(Row.Auto, &QCheckBox::toggled, this,
            [this, Setter](bool On) { ChangeAxis([&](TQPGraphAxis& A) { (A.*Setter)(On); }); });
    // Values are applied on editingFinished, which fires on Enter or on leaving the edit, not on
    // every keystroke as the title is.
    connect(Row.Edit, &QLineEdit::editingFinished, this,
            [this, Which] { ApplyValueEdit(static_cast<TAxisValue>(Which)); });
  }
}

}  // namespace qv
