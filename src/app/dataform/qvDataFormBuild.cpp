// Building from the graph data form, and showing what went wrong: the error goes under the
// input, and the caret to the field the error names.
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <chrono>
#include <new>
#include <optional>

#include "QPGraphMgr.h"
#include "qvBusyGuard.h"
#include "qvDataFormMessages.h"
#include "qvErrorCaret.h"
#include "qvFormInput.h"
#include "qvGraphDataForm.h"
#include "qvMessages.h"
#include "qvPreparedPlot.h"
#include "qvSliderGrid.h"
#include "qvSliderSetup.h"

namespace qv {

namespace {

// The status bar is told what the kernel works on at most this often.
constexpr std::chrono::milliseconds kStatusInterval{100};

// A slider the graph page could not make is an error of its row.
void CheckSliders(const TNodeData& Data) {
  for (int I = 0; I < Data.Sliders.Count(); ++I) {
    const TSliderSetup Setup = SliderSetup(*Data.Sliders.Items(I));
    if (!Setup.Error.empty()) throw EQuvexError(Setup.Error, fdSliders, I + 1, 0);
  }
}

}  // namespace

void TGraphDataForm::OnBuildAction() {
  if (FBuilding) {
    TBusyGuard::RequestStop();
    return;
  }
  if (Build()) accept();
}

bool TGraphDataForm::Build() {
  if (!FData || FBuilding) return false;
  FInput->RemoveError();
  StoreRecord();
  SetBuilding(true);
  // The OK button is a stop command beside the window's while this build runs.
  TBusyGuard::AddStopAction(FStopAction);
  std::optional<EQuvexError> Failure;
  try {
    BuildRecord();
  } catch (const EQuvexError& E) {
    Failure = E;
  } catch (const std::bad_alloc&) {
    Failure = EQuvexError(qv::msg::OutOfMemory);
  } catch (const std::exception&) {
    Failure = EQuvexError(msg::UnexpectedException);
  }
  TBusyGuard::RemoveStopAction(FStopAction);
  SetBuilding(false);
  emit StatusMessage(QString());
  if (Failure) ShowError(*Failure);
  return !Failure;
}

// Validates the record first, so that a record the graph could not show leaves the graph as it
// was; kinds without a builder are stored as they are.
void TGraphDataForm::BuildRecord() {
  TQuvexKernel& Kernel = FManager.Kernel();
  TBusyGuard Busy(Kernel);
  ReportProgress();
  bool Buildable = false;
  {
    const TPreparedPlot Plot = PreparePlot(Kernel, *FData);
    CheckSliders(*FData);
    Buildable = Plot.Kind->HasBuilder();
  }
  if (Buildable) FManager.BuildNewGraph(FData);
}

// Adds the status text to the guard's progress hook (which the guard restores when it ends).
void TGraphDataForm::ReportProgress() {
  auto& Hook = FManager.Kernel().Parser()->OnProgress;
  Hook = [this, Pump = Hook, Last = std::chrono::steady_clock::time_point()](const std::string& Name) mutable {
    const auto Now = std::chrono::steady_clock::now();
    if (!Name.empty() && Now - Last >= kStatusInterval) {
      Last = Now;
      emit StatusMessage(QString::fromStdString(Name) + QStringLiteral("を処理中"));
    }
    Pump(Name);
  };
}

void TGraphDataForm::SetBuilding(bool Value) {
  FBuilding = Value;
  FOkButton->setText(Value ? QStringLiteral("中止") : QStringLiteral("実行(&R)"));
  for (QWidget* W : {static_cast<QWidget*>(FKindTabs), static_cast<QWidget*>(FInput),
                     static_cast<QWidget*>(FPages), static_cast<QWidget*>(FCancelButton)})
    W->setEnabled(!Value);
}

void TGraphDataForm::ShowError(const EQuvexError& Error) {
  FInput->ShowError(QString::fromStdString(Error.what()));
  PutCaretAt(Error);
}

void TGraphDataForm::FocusField(QWidget* Field) {
  for (int I = 0; I < FPages->count(); ++I)
    if (FPages->widget(I)->isAncestorOf(Field)) FPages->setCurrentIndex(I);
  Field->setFocus();
  if (auto* Combo = qobject_cast<QComboBox*>(Field)) Combo->lineEdit()->end(false);
  if (auto* Edit = qobject_cast<QLineEdit*>(Field)) Edit->end(false);
}

void TGraphDataForm::PutCaretAt(const EQuvexError& Error) {
  switch (Error.Tag) {
    case fdRangeMin: return FocusField(FMinCombos[0]);
    case fdRangeMax: return FocusField(FMaxCombos[0]);
    case fdHorzMin: return FocusField(FMinCombos[1]);
    case fdHorzMax: return FocusField(FMaxCombos[1]);
    case fdVertMin: return FocusField(FMinCombos[2]);
    case fdVertMax: return FocusField(FMaxCombos[2]);
    case fdParamMin: return FocusField(FParamMin);
    case fdParamName: return FocusField(FParamName);
    case fdParamMax: return FocusField(FParamMax);
    case fdParamStep: return FocusField(FFrames);  // the form sets the step by the frame count
    case fdSliders:
      FocusField(FSliderGrid);
      return FSliderGrid->ShowCell(Error.Row, Error.Col);
    default: {
      const QString Input = FInput->UserText();
      FInput->SetCaret(Error.HasPosition ? ErrorCaret(Input, Error.Row, Error.Col) : static_cast<int>(Input.size()));
    }
  }
}

}  // namespace qv
