/*
 * Lets the graph data form choose a kind, fill its controls from a record, write them back, draw
 * the live preview and move the expression pad. Load stores the record pointer and mode, ApplyKind
 * resets the controls for the kind, LoadRecordValues overwrites them from the record, and
 * LoadFrames derives the frame count. FLoading stops preview updates during this sequence, so the
 * preview is drawn once at the end. StoreRecord writes the controls back into the record FData
 * points to. The pad either sits in the docked panel (FDocked) or floats as a tool window, and
 * FPadOpen remembers whether the user closed it.
 */
#include "qvGraphDataForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>

#include "QPGraphMgr.h"
#include "qvBusyGuard.h"
#include "qvExprPad.h"
#include "qvFormInput.h"
#include "qvFormulaBox.h"
#include "qvFrameCount.h"
#include "qvPlotKinds.h"
#include "qvSliderGrid.h"

namespace qv {

namespace {

// Page indices of the 2D and 3D tabs in FKindTabs.
constexpr int kKindPage2D = 0, kKindPage3D = 1;

// The kind whose button shows Kind: composite folders show the first kind of their dimension.
const TPlotKind& ButtonKindOf(const TPlotKind& Kind) {
  // Other kinds have their own button. A composite kind maps to the first non-composite kind of
  // the same dimension whose button index is 0, or to itself when none matches.
  if (!Kind.IsComposite()) return Kind;
  const bool Space = Kind.Dimension == TPlotDimension::pdComposite3D;
  for (const TPlotKind& K : PlotKinds())
    if (!K.IsComposite() && K.Is3D() == Space && K.Form.ButtonIndex == 0) return K;
  return Kind;
}

// S trims, so stored range and parameter texts never keep leading or trailing blanks; Q converts
// as is.
QString Q(const std::string& S) { return QString::fromStdString(S); }
std::string S(const QString& Q) { return Q.trimmed().toStdString(); }

// Documents keep line breaks of the input as CR LF; the edit shows plain line feeds.
QString FromStored(QString Text) { return Text.remove(QLatin1Char('\r')); }
// Example: "a\nb" is stored as "a\r\nb", and FromStored strips the CR again on loading.
std::string ToStored(QString Text) { return Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(); }

}  // namespace

TGraphDataForm::TGraphDataForm(TGraphManager& Manager, const TPlot2DSetting& Setting2D,
                               const TPlot3DSetting& Setting3D, QWidget* Parent)
    : QDialog(Parent), FManager(Manager), FSetting2D(Setting2D), FSetting3D(Setting3D) {
  // The controls must exist before the connections below use FInput and FPad.
  CreateControls();
  SetDockCheck(true);
  connect(FInput, &QTextEdit::textChanged, this, &TGraphDataForm::UpdatePreview);
  connect(FPad, &TExprPad::CloseRequested, this, &TGraphDataForm::ClosePad);
  connect(FPad, &TExprPad::FloatRequested, this, &TGraphDataForm::FloatPad);
  // The focus signal is application-wide, so the destructor disconnects it explicitly.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) { TrackActiveEdit(Now); });
  adjustSize();
}

// The focus moves while the children go: the form stops listening before it is half gone.
TGraphDataForm::~TGraphDataForm() { disconnect(qApp, nullptr, this, nullptr); }

bool TGraphDataForm::Execute(TNodeData& Record, TWorkMode Mode) {
  // Loading first makes the dialog show Record as soon as it appears.
  Load(Record, Mode);
  return exec() == QDialog::Accepted;
}

void TGraphDataForm::Load(TNodeData& Record, TWorkMode Mode) {
  FData = &Record;
  FWorkMode = Mode;
  FLoading = true;
  // A floating pad the user did not close reappears, since hideEvent hid it with the form.
  if (FPadOpen && !FDocked) FPad->show();
  const TPlotKind* Stored = FindPlotKind(Record.PlotKind);
  // An unknown stored kind falls back to the first kind in the table.
  const TPlotKind& Kind = ButtonKindOf(Stored ? *Stored : PlotKinds().front());
  // Changing or adding stays within the record's dimension; a new graph may take either.
  FKindTabs->setTabVisible(kKindPage3D, Record.Plot3D || Mode == wmNew);
  FKindTabs->setTabVisible(kKindPage2D, !Record.Plot3D || Mode == wmNew);
  FKindTabs->setCurrentIndex(Kind.Is3D() ? kKindPage3D : kKindPage2D);
  // ApplyKind sets the record's new-plot flag, which the next line reads, so the order matters.
  // With a composite record in change mode the button kind's number differs, so the flag is set
  // and the record's sample counts are not loaded.
  ApplyKind(Kind);
  LoadRecordValues(!Record.Options.NewPlot());
  FSliderGrid->Load(Record.Sliders);
  // Cleared before UpdatePreview, which would otherwise return at once.
  FLoading = false;
  UpdatePreview();
  LoadFrames();
}

void TGraphDataForm::ChooseKind(int Number) {
  const TPlotKind* Kind = FindPlotKind(Number);
  // Composite kinds have no button, and before the first Load there is no record to apply to.
  if (!Kind || Kind->IsComposite() || !FData) return;
  ApplyKind(*Kind);
}

void TGraphDataForm::ApplyKind(const TPlotKind& Kind) {
  const TPlotKindForm& F = Kind.Form;
  FPages->setCurrentWidget(FRangePage);
  FKindButtons->button(Kind.Number)->setChecked(true);
  FPlotType = Kind.Number;
  // In change or add mode, choosing the record's own kind keeps it an existing plot; any other
  // kind makes it new.
  const bool NewPlot = FWorkMode == wmNew || FData->PlotKind != Kind.Number;
  FData->Options.SetNewPlot(NewPlot);

  // A row whose label is null is hidden. Row 0 takes DefaultMin/DefaultMax, and rows 1 and 2 both
  // take DefaultMin2/DefaultMax2.
  for (int Row = 0; Row < 3; ++Row) {
    const char* Variable = F.RowLabels[static_cast<size_t>(Row)];
    for (QWidget* W : {static_cast<QWidget*>(FMinCombos[Row]), static_cast<QWidget*>(FRowLabels[Row]),
                       static_cast<QWidget*>(FMaxCombos[Row])})
      W->setVisible(Variable != nullptr);
    if (Variable) FRowLabels[Row]->setText(QStringLiteral("≤ %1 ≤").arg(QString::fromUtf8(Variable)));
    FMinCombos[Row]->setCurrentText(QString::fromUtf8(Row == 0 ? Kind.DefaultMin : Kind.DefaultMin2));
    FMaxCombos[Row]->setCurrentText(QString::fromUtf8(Row == 0 ? Kind.DefaultMax : Kind.DefaultMax2));
  }
  static constexpr TSampleFields kFields[] = {sfPoints, sfPoints2, sfPoints3};
  // The first sample box is always shown. Boxes 1 and 2 and their paired labels appear only when
  // the kind uses the matching field.
  for (int I = 0; I < 3; ++I) {
    const TSampleBounds& B = F.Samples[static_cast<size_t>(I)];
    const bool Shown = I == 0 || Kind.Uses(kFields[I]);
    // A bound with Max 0 leaves the box's previous range in place.
    if (B.Max > 0) FSamples[I]->setRange(B.Min, B.Max);
    FSamples[I]->setVisible(Shown);
    if (I > 0) FSampleTimes[I - 1]->setVisible(Shown);
  }
  FPages->setTabVisible(FPages->indexOf(FMarkerPage), Kind.HasMarkers());

  // Reset to 0..1; when a record loads, LoadRecordValues overwrites these.
  FParamMin->setText(QStringLiteral("0"));
  FParamMax->setText(QStringLiteral("1"));
  FParamName->setText(QString::fromUtf8(F.ParamName));
  FMathHead->SetText(QString::fromUtf8(F.Template));
  // Fixed to the template's hint so the layout cannot stretch the formula.
  FMathHead->setFixedSize(FMathHead->sizeHint());
  FExample->setText(QString::fromUtf8(F.Example));
  if (NewPlot) ApplyNewPlotDefaults(Kind);
  // Clears the input and any error block under it.
  FInput->SetUserText(QString());
  FInput->setFocus();
  UpdateEnabled();
}

// Sample counts from the preferences, only for a graph built from defaults; a changed graph
// keeps the counts the user gave it.
void TGraphDataForm::ApplyNewPlotDefaults(const TPlotKind& Kind) {
  // Entries of DefaultSamples3D are pointers to members of the 3D settings. Index 0 is skipped,
  // and a null entry leaves its box unchanged.
  FSamples[0]->setValue(Kind.DefaultSamples(FSetting2D, FSetting3D));
  for (size_t I = 1; I < 3; ++I)
    if (Kind.DefaultSamples3D[I]) FSamples[I]->setValue(FSetting3D.*Kind.DefaultSamples3D[I]);
  if (Kind.Form.ContourLevels) FDivisions->setValue(FSetting2D.ContourDivisions());
  // The bend default is truncated to the slider's int.
  FMaxBend->setValue(static_cast<int>(TPlotOptions().MaxBend()));
}

void TGraphDataForm::LoadRecordValues(bool KeepSamples) {
  const TNodeData& D = *FData;
  const TPlotOptions& O = D.Options;
  if (KeepSamples) {
    FSamples[0]->setValue(O.PlotPoints());
    FSamples[1]->setValue(O.PlotPoints2());
    FSamples[2]->setValue(O.PlotPoints3());
    FDivisions->setValue(O.PlotDivisions());
  }
  // The bend is the user's, kept on every opening; a damaged value shows the default.
  const double Bend = std::isfinite(O.MaxBend()) ? O.MaxBend() : TPlotOptions().MaxBend();
  // Clamped before rounding so the result fits an int. Examples: 2.6 shows 3, -5 shows 0, and NaN
  // shows the default.
  FMaxBend->setValue(static_cast<int>(std::lround(std::clamp(Bend, 0.0, 1e6))));
  FAutoRange->setChecked(O.Automatic());
  FAnimation->setChecked(O.Animation());
  FMarker->setChecked(O.ShowMarker());
  FMarkerJoin->setChecked(O.MarkerJoin());
  FInput->SetUserText(FromStored(Q(D.InputText)));
  // Rows pair as range, horizontal and vertical, the same order StoreRecord writes them.
  const std::array<const std::string*, 3> Mins{&D.RangeMinText, &D.HorzMinText, &D.VertMinText};
  const std::array<const std::string*, 3> Maxs{&D.RangeMaxText, &D.HorzMaxText, &D.VertMaxText};
  for (size_t Row = 0; Row < 3; ++Row) {
    FMinCombos[Row]->setCurrentText(Q(*Mins[Row]));
    FMaxCombos[Row]->setCurrentText(Q(*Maxs[Row]));
  }
  FParamMin->setText(Q(O.ParamMinText()));
  FParamName->setText(Q(O.ParamNameText()));
  FParamMax->setText(Q(O.ParamMaxText()));
  UpdateEnabled();
}

// The frame edit shows the record's count; a record of an older file has none, and the count
// follows from its step. A count the edit cannot show is an error on the frame edit while the
// animation is on; otherwise the edit offers the default count.
void TGraphDataForm::LoadFrames() {
  // The default is set first, so a failed evaluation leaves the default count in the edit.
  FFrames->setValue(TPlotOptions().MovieFrames());
  try {
    TBusyGuard Busy(FManager.Kernel());
    // The guard marks the kernel busy while it evaluates the parameter texts.
    FFrames->setValue(ShownFrameCount(FManager.Kernel(), FData->Options));
  } catch (const EQuvexError& E) {
    if (FData->Options.Animation()) ShowError(E);
  }
}

void TGraphDataForm::UpdateEnabled() {
  const TPlotKind* Kind = FindPlotKind(FPlotType);
  // Nothing is enabled or disabled until a known kind has been applied (FPlotType starts at -1).
  if (!Kind) return;
  const bool Automatic = FAutoRange->isChecked();
  FAutoRange->setEnabled(Kind->AutomaticRange);
  // Rows of axis extents follow the data while the range is automatic.
  const TRangeRole Roles[] = {TRangeRole::rrVariable, Kind->SecondRange, Kind->VerticalRange};
  // Row 0 is always the variable's row, so automatic scaling never disables it. Example: with a
  // vertical role of rrAxis and automatic range checked, row 2 is disabled.
  for (int Row = 0; Row < 3; ++Row) {
    const bool Scaled = Kind->AutomaticRange && Roles[Row] == TRangeRole::rrAxis && Automatic;
    FMinCombos[Row]->setEnabled(!Scaled);
    FMaxCombos[Row]->setEnabled(!Scaled);
  }
  FRangeCopy->setEnabled(Kind->Form.Copy != TRangeCopy::rcNone);
  FDivisions->setEnabled(Kind->Uses(sfDivisions));
  FMaxBend->setEnabled(Kind->Uses(sfMaxBend));
  // The parameter fields and the frame count are editable only while the animation is on.
  for (QWidget* W : {static_cast<QWidget*>(FParamMin), static_cast<QWidget*>(FParamName),
                     static_cast<QWidget*>(FParamMax), static_cast<QWidget*>(FFrames)})
    W->setEnabled(FAnimation->isChecked());
  FMarkerJoin->setEnabled(FMarker->isChecked());
}

void TGraphDataForm::CopyRanges() {
  const TPlotKind* Kind = FindPlotKind(FPlotType);
  if (!Kind) return;
  auto Copy = [this](int From, int To) {
    FMinCombos[To]->setCurrentText(FMinCombos[From]->currentText());
    FMaxCombos[To]->setCurrentText(FMaxCombos[From]->currentText());
  };
  switch (Kind->Form.Copy) {
    case TRangeCopy::rcNone:
      break;
    case TRangeCopy::rcFirstToSecond:
      Copy(0, 1);
      break;
    case TRangeCopy::rcFirstToVertical:
      Copy(0, 2);
      break;
    case TRangeCopy::rcSecondToVertical:
      Copy(1, 2);
      break;
    case TRangeCopy::rcFirstToBoth:
      Copy(0, 1);
      Copy(0, 2);
      break;
  }
}

void TGraphDataForm::StoreRecord() {
  TNodeData& D = *FData;
  TPlotOptions& O = D.Options;
  D.PlotKind = FPlotType;
  // Only the user's text is kept, without the error block, with line feeds stored as CR LF.
  D.InputText = ToStored(FInput->UserText());
  D.RangeMinText = S(FMinCombos[0]->currentText());
  D.RangeMaxText = S(FMaxCombos[0]->currentText());
  D.HorzMinText = S(FMinCombos[1]->currentText());
  D.HorzMaxText = S(FMaxCombos[1]->currentText());
  D.VertMinText = S(FMinCombos[2]->currentText());
  D.VertMaxText = S(FMaxCombos[2]->currentText());
  // The dimension follows from the chosen kind, not from the tab shown.
  D.Plot3D = FindPlotKind(FPlotType)->Is3D();
  O.SetPlotPoints(FSamples[0]->value());
  O.SetPlotPoints2(FSamples[1]->value());
  O.SetPlotPoints3(FSamples[2]->value());
  O.SetPlotDivisions(FDivisions->value());
  O.SetMaxBend(FMaxBend->value());
  O.SetAutomatic(FAutoRange->isChecked());
  O.SetAnimation(FAnimation->isChecked());
  O.SetMovieFrames(FFrames->value());
  O.SetShowMarker(FMarker->isChecked());
  O.SetMarkerJoin(FMarkerJoin->isChecked());
  O.SetParamMinText(S(FParamMin->text()));
  O.SetParamNameText(S(FParamName->text()));
  O.SetParamMaxText(S(FParamMax->text()));
  // The sliders are replaced only when the grid changed since Load, so untouched sliders keep
  // their stored state.
  if (FSliderGrid->Changed()) FSliderGrid->Store(D.Sliders);
}

// The preview draws what would be built: the input without its error block. Its box grows
// with the formula and never shrinks, so the view does not jump while the user types.
void TGraphDataForm::UpdatePreview() {
  // Text changes during Load are ignored, and Load draws once at its end.
  if (FLoading) return;
  FPreview->SetText(FInput->UserText());
  // Example: hint 300×40, viewport 200×100 and current size 350×80 give 300×100 here and then
  // 350×100.
  const QSize Want = FPreview->sizeHint().expandedTo(FPreviewArea->viewport()->size());
  FPreview->resize(Want.expandedTo(FPreview->size()));
}

void TGraphDataForm::TrackActiveEdit(QWidget* Now) {
  if (!Now) return;
  // The pad inserts into the input or a parameter edit. Focus moving into the pad itself keeps the
  // current target so its buttons can act. Any other widget clears the target, and a null widget
  // (focus leaving the application) keeps it.
  if (Now == FInput || Now == FParamMin || Now == FParamName || Now == FParamMax)
    FPad->SetActiveEdit(Now);
  else if (!FPad->isAncestorOf(Now))
    FPad->SetActiveEdit(nullptr);
}

// ---- the expression pad's place

void TGraphDataForm::SetDockCheck(bool Docked) {
  // Blocked so setting the box emits no toggled signal. The box is disabled while docked, so the
  // user can only use it to dock.
  const QSignalBlocker Blocker(FDockCheck);
  FDockCheck->setChecked(Docked);
  FDockCheck->setEnabled(!Docked);
}

void TGraphDataForm::DockPad() {
  FPadOpen = true;
  if (FDocked) return;
  // Taken first: showing the panel may already stretch the form to its new minimum.
  const int Wide = width() + FOrgPadWidth;
  // Width is taken before the panel appears and enlarges the form. The pad is hidden before
  // reparenting, and Qt::Widget turns a floating tool window back into a child.
  FPad->hide();
  FPad->setParent(FPadPanel, Qt::Widget);
  FPadPanel->layout()->addWidget(FPad);
  // The panel keeps the pad's original width, which is also what the form grows by.
  FPadPanel->setFixedWidth(FOrgPadWidth);
  FPadPanel->show();
  FPad->show();
  resize(Wide, height());
  FDocked = true;
  SetDockCheck(true);
}

void TGraphDataForm::Undock() {
  // The width is read while the panel is still visible. Activating the layout lowers the form's
  // minimum before the resize shrinks it.
  const int Width = FPadPanel->width();
  FPadPanel->hide();
  layout()->activate();
  resize(width() - Width, height());
  FDocked = false;
  SetDockCheck(false);
  raise();
  FInput->setFocus();
}

void TGraphDataForm::FloatPad() {
  FPadOpen = true;
  // Only a docked pad is moved out, as a tool window of the form at its right edge; a floating pad
  // just shows where it is.
  if (FDocked) {
    Undock();
    FPad->setParent(this, Qt::Tool);
    FPad->move(mapToGlobal(QPoint(width(), 0)));
  }
  FPad->show();
}

void TGraphDataForm::ClosePad() {
  // Undocking first shrinks the form back by the panel's width.
  if (FDocked) Undock();
  FPad->hide();
  FPadOpen = false;
}

void TGraphDataForm::hideEvent(QHideEvent* Event) {
  if (!FDocked) FPad->hide();  // a floating pad belongs to the form
  QDialog::hideEvent(Event);
}

void TGraphDataForm::reject() {
  // While a build runs, cancel asks the build to stop and leaves the dialog open.
  if (FBuilding) {
    TBusyGuard::RequestStop();
    return;
  }
  QDialog::reject();
}

}  // namespace qv
