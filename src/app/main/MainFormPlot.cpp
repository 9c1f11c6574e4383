// The tree's graph commands, which run the graph data form on a working copy of a record, and
// the GIF form of the animation shown.
#include <QAction>
#include <QLabel>
#include <QTabWidget>

#include "GraphPage.h"
#include "MainForm.h"
#include "qvAnimationBar.h"
#include "qvCreateGifForm.h"
#include "qvNaviTree.h"
#include "qvUserDialogs.h"

namespace qv {

namespace {

// A new graph takes over the plot and the ranges of the graph shown, nothing of its look.
std::unique_ptr<TNodeData> NewRecordFrom(const TNodeData* Current) {
  auto Record = std::make_unique<TNodeData>();
  if (!Current) return Record;
  Record->InputText = Current->InputText;
  Record->Plot3D = Current->Plot3D;
  Record->PlotKind = Current->PlotKind;
  Record->RangeMinText = Current->RangeMinText;
  Record->RangeMaxText = Current->RangeMaxText;
  Record->HorzMinText = Current->HorzMinText;
  Record->HorzMaxText = Current->HorzMaxText;
  Record->VertMinText = Current->VertMinText;
  Record->VertMaxText = Current->VertMaxText;
  return Record;
}

// The record the data form works on: a copy whose graph is built afresh (frames never built).
// An added plot keeps no title, look or animation of the graph it joins.
std::unique_ptr<TNodeData> WorkingCopy(const TNodeData& Current, bool AddedPlot) {
  auto Copy = std::make_unique<TNodeData>();
  Copy->Assign(Current);
  Copy->GraphAsText.clear();
  Copy->Options.SetTag(0);
  if (AddedPlot) {
    Copy->TitleChanged = false;
    Copy->CameraAsText.clear();
    Copy->Options.SetAnimation(false);
    Copy->Options.SetAutomatic(true);
  }
  return Copy;
}

}  // namespace

// The data form works on Record once selection and animation have ended. On cancel the record
// goes and the selected node is shown again as it was (null returned).
std::unique_ptr<TNodeData> TMainForm::RunDataForm(std::unique_ptr<TNodeData> Record, TGraphDataForm::TWorkMode Mode) {
  EndSelection();
  StopAnimation();
  if (!FDataForm) {
    FDataForm = new TGraphDataForm(*FGraphManager, FSetting2D, FSetting3D, this);
    connect(FDataForm, &TGraphDataForm::StatusMessage, FStatusPanels[1], &QLabel::setText);
  }
  if (FDialogs->RunGraphDataForm(*FDataForm, *Record, Mode)) return Record;
  FGraphManager->ForgetRecord(Record.get());  // the form may have built it
  UpdateGraphPage();
  return nullptr;
}

bool TMainForm::NewGraph() {
  std::unique_ptr<TNodeData> Record = RunDataForm(NewRecordFrom(FCurrData), TGraphDataForm::wmNew);
  if (!Record) return false;
  FNaviTree->AddGraph(std::move(Record));  // selecting the node shows it
  SetModified(true);
  return true;
}

bool TMainForm::ChangePlot() {
  QTreeWidgetItem* Item = FNaviTree->currentItem();
  if (!FCurrData || FNaviTree->IsComposite(Item)) return false;
  std::unique_ptr<TNodeData> Record = RunDataForm(WorkingCopy(*FCurrData, false), TGraphDataForm::wmChange);
  if (!Record) return false;
  FPageControl->setCurrentIndex(0);
  // The old record is freed with the replacement: nothing may point at it any more.
  FAnimationBar->SetRecord(nullptr);
  FCurrData = nullptr;
  FNaviTree->ReplaceRecord(Item, std::move(Record));
  ForgetFreedRecord();
  UpdateGraphPage();
  SetModified(true);
  return true;
}

bool TMainForm::AddPlot() {
  if (!FCurrData || FCurrData->Options.Animation()) return false;
  std::unique_ptr<TNodeData> Record = RunDataForm(WorkingCopy(*FCurrData, true), TGraphDataForm::wmAdd);
  if (!Record) return false;
  FPageControl->setCurrentIndex(0);
  FNaviTree->AddPlot(std::move(Record));  // selecting the node shows it
  SetModified(true);
  return true;
}

void TMainForm::CreateGifAnime() {
  QWidget* Graph = ActiveGraph();
  if (!CreateGIFAnimeAction->isEnabled() || !Graph) return;
  TCreateGifForm Form(*FGraphManager, *FAnimationBar, *Graph, *FGraphPage->ActiveView(), this);
  Form.SetSaveFolder(FAppSettings.GraphDir);
  FDialogs->RunGifForm(Form);
}

}  // namespace qv
