// The graph page's commands: showing a node, graph pictures and the clipboard, the graph edit
// dialog, selection for moving and resizing, zoom mode of the 2D graph and camera mode of the 3D
// viewer, and moving between graphs.
#include <QAction>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "Graph3dEditForm.h"
#include "GraphEditDlg.h"
#include "BGLSceneViewer.h"
#include "GraphPage.h"
#include "MainForm.h"
#include "QPXYGraph.h"
#include "DragResizer.h"
#include "qvAnimationBar.h"
#include "qvExportError.h"
#include "qvGLScene.h"
#include "qvImageFileType.h"
#include "qvMainTexts.h"
#include "qvNaviTree.h"
#include "qvPlotKinds.h"
#include "qvStreaming.h"
#include "qvUserDialogs.h"
#include "qvViewExporter.h"

namespace qv {

namespace {

bool IsComposite(const TNodeData& Record) {
  const TPlotKind* Kind = FindPlotKind(Record.PlotKind);
  return Kind && Kind->IsComposite();
}

}  // namespace

QWidget* TMainForm::ActiveGraph() const { return FGraphPage->ActiveGraph(); }

void TMainForm::UpdateGraphPage() {
  EndSelection();
  StopAnimation();
  FCurrData = FNaviTree->CurrentRecord();
  QString Failure;
  try {
    FGraphPage->ShowRecord(FCurrData, FCurrData ? FNaviTree->ChildRecords(FNaviTree->currentItem())
                                                : std::vector<TNodeData*>{});
  } catch (const EQuvexError& E) {
    Failure = QString::fromStdString(E.what());
  } catch (const std::exception&) {
    Failure = QString::fromUtf8(mainform::kUnexpected);
  }
  // An animation whose frames cannot be built stays on the graph of its first frame.
  try {
    FAnimationBar->SetRecord(Failure.isEmpty() && ActiveGraph() ? FCurrData : nullptr);
  } catch (const EQuvexError& E) {
    FAnimationBar->Stop();
    Failure = QString::fromStdString(E.what());
  }
  EnableCommands();
  if (QWidget* Graph = ActiveGraph(); Graph && !FGraphPage->Shows3D()) {
    ZoomSwitchAction->setChecked(GraphManager().QPXYGraph()->AllowZoom());
  }
  if (!Failure.isEmpty()) ShowError(Failure);
}

// An animated record goes back to its single graph (the first frame) before any command.
void TMainForm::StopAnimation() { FAnimationBar->Stop(); }

// A single graph's look (zoom, place and size) is part of the record it came from; a composite
// is built from its children each time, and an animation's frames are never kept: only once it
// has gone back to its first frame (Tag 1), which is what its record holds.
bool TMainForm::StoreGraphText() {
  if (!FCurrData || !ActiveGraph() || IsComposite(*FCurrData)) return false;
  if (FCurrData->Options.Animation() && FCurrData->Options.Tag() != 1) return false;
  GraphManager().CaptureGraphState(*FCurrData);
  return true;
}

// The camera and the viewer's size belong to every record shown in 3D, composite folders and
// animations too (whose graphs are built afresh each time).
void TMainForm::StoreCamera() {
  if (!FCurrData || !FGraphPage->Shows3D()) return;
  const QWidget& Viewer = FGraphPage->Viewer();
  FCurrData->CameraAsText = ObjectToText(GraphManager().Scene().Camera());
  FCurrData->ViewerWidth = Viewer.width();
  FCurrData->ViewerHeight = Viewer.height();
}

void TMainForm::OnGraphZoomed() {
  if (StoreGraphText()) SetModified(true);
}

// The dialog writes straight into the graph shown (also opened by a double click on the graph,
// which first ends a selection); an animation is stopped on its first frame for it and played
// again afterwards.
void TMainForm::EditGraph() {
  if (!GraphOptionAction->isEnabled()) return;
  EndSelection();
  const bool WasPlaying = FAnimationBar->IsPlaying();
  StopAnimation();
  if (FGraphPage->Shows3D()) {
    TGraph3dEditForm Form(this);
    Form.SetErrorHandler([this, &Form](const QString& Message) { FDialogs->ShowError(&Form, Message); });
    Form.Pages()->setCurrentIndex(TGraph3dEditForm::pgGraph);
    Form.SetGraph(&GraphManager().GraphFrame());
    FDialogs->RunGraph3dEditForm(Form);
    // A composite or an animation keeps only its camera: its graph is built afresh each time.
    if (!StoreGraphText()) StoreCamera();
  } else {
    auto* Graph = qobject_cast<TQPXYGraph*>(ActiveGraph());
    if (!Graph) return;
    TGraphEditDlg Dlg(this);
    Dlg.SetErrorHandler([this, &Dlg](const QString& Message) { FDialogs->ShowError(&Dlg, Message); });
    Dlg.SetGraph(Graph);
    FDialogs->RunGraphEditDlg(Dlg);
    // Every build sets the axes from the record's ranges: a range set in the dialog goes there too.
    if (FCurrData) GraphManager().CaptureAxisRanges(*FCurrData);
    StoreGraphText();
  }
  SetModified(true);
  if (WasPlaying) FAnimationBar->Play();
}

bool TMainForm::SaveGraphImage() {
  TPaintableView* Graph = FGraphPage->ActiveView();
  if (!Graph) return false;
  // The picture is named after the graph's node, in the type chosen last time.
  const QTreeWidgetItem* Node = FNaviTree->currentItem();
  const TFileRequest Request = ImageRequest(FAppSettings.GraphDir, Node ? Node->text(0) : QString(), FGraphPathName);
  const std::optional<TImageTarget> Target = ImageTargetOf(FDialogs->SaveFile(this, Request));
  if (!Target || !ConfirmOverwrite(Target->Path)) return false;
  try {
    TViewExporter(*Graph).SaveToFile(Target->Path, Target->Format);
  } catch (const EExportError& E) {
    ShowError(QString::fromStdString(E.what()));
    return false;
  }
  FAppSettings.GraphDir = QFileInfo(Target->Path).absolutePath();
  FGraphPathName = Target->Path;
  return true;
}

void TMainForm::CopyGraph() {
  TPaintableView* Graph = FGraphPage->ActiveView();
  if (!Graph) return;
  try {
    TViewExporter(*Graph).CopyToClipboard();
  } catch (const EExportError& E) {
    ShowError(QString::fromStdString(E.what()));
  }
}

// --- selection and zoom mode ----------------------------------------------------------------------

void TMainForm::StartSelection() {
  QWidget* Graph = ActiveGraph();
  if (!Graph) {
    GraphSelectAction->setChecked(false);
    return;
  }
  SetZoomMode(false);
  SetCameraMode(false);
  if (!FDragResizer) {
    FDragResizer = new TDragResizer(this);
    // Redrawing the scene at every step of a resize is slow: a still picture is dragged instead.
    connect(FDragResizer, &TDragResizer::StartDrag, this, [this] { FGraphPage->ShowViewerSnapshot(true); });
    connect(FDragResizer, &TDragResizer::EndDrag, this, [this] { FGraphPage->ShowViewerSnapshot(false); });
  }
  FDragResizer->SetTarget(Graph);
  GraphSelectAction->setChecked(true);
}

void TMainForm::EndSelection() {
  if (!FDragResizer) return;
  delete std::exchange(FDragResizer, nullptr);
  GraphSelectAction->setChecked(false);
  SetModified(true);
  if (!FCurrData || !ActiveGraph()) return;
  if (FGraphPage->Shows3D()) {
    SetCameraMode(true);
    StoreCamera();
  } else {
    SetZoomMode(true);
    StoreGraphText();
  }
}

// Zoom on lets the graph zoom with the mouse; off undoes the zoom and forbids it.
void TMainForm::SetZoomMode(bool On) {
  TQPXYGraph* Graph = GraphManager().QPXYGraph();
  if (On) {
    EndSelection();
    Graph->SetAllowZoom(ActiveGraph() != nullptr);
  } else {
    if (Graph->Zoomed()) Graph->UndoZoom();
    Graph->SetAllowZoom(false);
  }
  ZoomSwitchAction->setChecked(Graph->AllowZoom());
}

// Camera mode: mouse drags and the wheel move the 3D viewer's camera, each finished move is
// kept in the record.
void TMainForm::SetCameraMode(bool On) {
  if (On) EndSelection();
  FGraphPage->SetCameraMode(On);
  ViewerSpinAction->setChecked(FGraphPage->CameraMode());
}

void TMainForm::OnCameraMoved() {
  if (!FCurrData) return;
  StoreCamera();
  SetModified(true);
}

// A click on the graph while it neither zooms nor moves the camera selects it; with Shift it
// ends a selection.
void TMainForm::OnGraphPressed(Qt::KeyboardModifiers Modifiers) {
  if (FGraphPage->Shows3D() ? FGraphPage->CameraMode() : GraphManager().QPXYGraph()->AllowZoom()) return;
  if (Modifiers & Qt::ShiftModifier) EndSelection();
  else if (!FDragResizer) StartSelection();
}

// The tree selects a neighbour before the node goes, so the record shown is never deleted.
void TMainForm::DeleteNode() {
  EndSelection();
  StopAnimation();
  FNaviTree->DeleteSelected(true);
  ForgetFreedRecord();
}

void TMainForm::ForgetFreedRecord() {
  const TNodeData* Built = FGraphManager->CurrData();
  if (Built && !FNaviTree->HoldsRecord(Built)) FGraphManager->ForgetRecord(Built);
}

// --- moving between graphs -----------------------------------------------------------------------

void TMainForm::ShowPreviousGraph() {
  FPageControl->setCurrentIndex(0);
  if (QTreeWidgetItem* Item = FNaviTree->PreviousGraph()) FNaviTree->setCurrentItem(Item);
}

void TMainForm::ShowNextGraph() {
  FPageControl->setCurrentIndex(0);
  if (QTreeWidgetItem* Item = FNaviTree->NextGraph()) FNaviTree->setCurrentItem(Item);
}

}  // namespace qv
