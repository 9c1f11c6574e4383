// The main window's actions, menus, tool bar and the tree's pop-up menu, and which of the
// commands apply to what is shown.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

#include "GraphPage.h"
#include "MainForm.h"
#include "QPXYGraph.h"
#include "qvActionIcons.h"
#include "qvAnimationBar.h"
#include "qvBusyGuard.h"
#include "qvCalcSheet.h"
#include "qvEditCommands.h"
#include "qvHelp.h"
#include "qvNaviTree.h"
#include "qvPlotKinds.h"

namespace qv {

// Each action is parented to the window, so it lives as long as the window does, and its object
// name comes from Name. An Image of -1, the default, leaves it without an icon. Any other value is
// cast back to TActionImage, and the window's style draws the icon. Caption is read as UTF-8.
QAction* TMainForm::NewAction(const char* Name, const char* Caption, int Image) {
  auto* Action = new QAction(QString::fromUtf8(Caption), this);
  Action->setObjectName(QLatin1String(Name));
  if (Image >= 0) Action->setIcon(ActionIcon(*style(), static_cast<TActionImage>(Image)));
  return Action;
}

// Builds and connects every action of the window, so CreateMenus, CreateToolBar and
// CreateTreePopup must run after it. FGraphManager must already exist, because the animation bar
// built near the end is given it. The tree is used only inside lambdas, so it only needs to exist
// by the time a command is triggered.
void TMainForm::CreateActions() {
  using enum TActionImage;
  // NewAction takes an int so that -1 can mean no icon; this turns the enum into that int.
  auto Img = [](TActionImage I) { return static_cast<int>(I); };
  FileNewAction = NewAction("FileNewAction", "新規作成(&N)", Img(aiNew));
  FileOpenAction = NewAction("FileOpenAction", "開く(&O)...", Img(aiOpen));
  FileSaveAction = NewAction("FileSaveAction", "上書き保存(&S)", Img(aiSave));
  // Save gets one fixed sequence, Ctrl+S, set directly; the other file commands below take the
  // platform's standard lists instead.
  FileSaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveFileAsMenu = NewAction("SaveFileAsMenu", "名前を付けて保存(&A)...");
  GraphSaveAction = NewAction("GraphSaveAction", "グラフを画像として保存(&G)...", Img(aiSaveGraph));
  CreateGIFAnimeAction = NewAction("CreateGIFAnimeAction", "GIF アニメの作成(&I)...");
  ExitAction = NewAction("ExitAction", "終了(&X)", Img(aiExit));
  // The platform's keys for the commands it names: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q
  // here.
  FileNewAction->setShortcuts(QKeySequence::New);
  FileOpenAction->setShortcuts(QKeySequence::Open);
  SaveFileAsMenu->setShortcuts(QKeySequence::SaveAs);
  ExitAction->setShortcuts(QKeySequence::Quit);
  // The lambdas drop the file commands' bool results, which only matter to callers such as
  // AskToSave.
  connect(FileNewAction, &QAction::triggered, this, [this] { FileNew(); });
  connect(FileOpenAction, &QAction::triggered, this, [this] { FileOpen(); });
  connect(FileSaveAction, &QAction::triggered, this, [this] { FileSave(); });
  connect(SaveFileAsMenu, &QAction::triggered, this, [this] { FileSaveAs(); });
  connect(GraphSaveAction, &QAction::triggered, this, [this] { SaveGraphImage(); });
  // Exit closes the window the same way its title bar does, so closeEvent runs and decides what
  // happens next.
  connect(ExitAction, &QAction::triggered, this, &QWidget::close);

  // The edit actions are made here so that CopyGraphAction follows them.
  CreateEditActions();
  // Its letter is not the C of "コピー(&C)" beside it in the edit menu, which would leave Alt+E, C
  // to neither.
  CopyGraphAction = NewAction("CopyGraphAction", "グラフのコピー(&G)", Img(aiCopyGraph));
  connect(CopyGraphAction, &QAction::triggered, this, &TMainForm::CopyGraph);

  VeiwNaviAction = NewAction("VeiwNaviAction", "グラフナビ(&G)");
  VeiwNaviAction->setCheckable(true);
  VeiwNaviAction->setChecked(true);
  PrevPageAction = NewAction("PrevPageAction", "前のグラフ(&P)", Img(aiPreviousGraph));
  NextPageAction = NewAction("NextPageAction", "次のグラフ(&N)", Img(aiNextGraph));
  MenuViewGraphOption = NewAction("MenuViewGraphOption", "環境オブション(&O)...");
  // A member function taking no argument may be connected to triggered(bool); the checked flag is
  // dropped, and so is EditOptions' result.
  connect(MenuViewGraphOption, &QAction::triggered, this, &TMainForm::EditOptions);
  connect(PrevPageAction, &QAction::triggered, this, &TMainForm::ShowPreviousGraph);
  connect(NextPageAction, &QAction::triggered, this, &TMainForm::ShowNextGraph);

  NewGraphAction = NewAction("NewGraphAction", "新しいグラフ(&N)...", Img(aiNewGraph));
  ChangePlotAction = NewAction("ChangePlotAction", "プロットの変更(&E)...", Img(aiChangePlot));
  AddPlotAction = NewAction("AddPlotAction", "プロットの追加(&I)...", Img(aiAddPlot));
  GraphSelectAction = NewAction("GraphSelectAction", "グラフの選択(&S)", Img(aiSelectGraph));
  ViewerSpinAction = NewAction("ViewerSpinAction", "カメラの回転とズーム", Img(aiCamera));
  ZoomSwitchAction = NewAction("ZoomSwitchAction", "ズーム切替", Img(aiZoom));
  ZoomSwitchAction->setToolTip(QStringLiteral("ズーム切替"));
  GraphOptionAction = NewAction("GraphOptionAction", "グラフの設定(&O)...", Img(aiGraphOption));
  DeleteNodeAction = NewAction("DeleteNodeAction", "ノードの削除(&D)", Img(aiDeleteNode));
  // The three modes must be checkable before the group can keep track of which one is on.
  for (QAction* Mode : {GraphSelectAction, ViewerSpinAction, ZoomSwitchAction}) Mode->setCheckable(true);
  GraphModeGroup = new QActionGroup(this);
  // ExclusiveOptional keeps at most one mode checked but, unlike Exclusive, lets the checked one
  // be unchecked. Clicking zoom while it is on therefore leaves no mode at all.
  GraphModeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  GraphModeGroup->addAction(GraphSelectAction);
  GraphModeGroup->addAction(ZoomSwitchAction);
  GraphModeGroup->addAction(ViewerSpinAction);
  // These connect to triggered rather than toggled. The setChecked calls inside StartSelection,
  // EndSelection, SetZoomMode and SetCameraMode emit only toggled, so they cannot call these
  // handlers again. Select passes its new check state: on starts a selection, off ends it. With no
  // graph shown, StartSelection unchecks the action again.
  connect(GraphSelectAction, &QAction::triggered, this, [this](bool On) { On ? StartSelection() : EndSelection(); });
  // The new check state goes straight through as SetZoomMode's On, and camera mode below works the
  // same way.
  connect(ZoomSwitchAction, &QAction::triggered, this, &TMainForm::SetZoomMode);
  connect(ViewerSpinAction, &QAction::triggered, this, &TMainForm::SetCameraMode);
  connect(DeleteNodeAction, &QAction::triggered, this, &TMainForm::DeleteNode);

  InsertFolderAction = NewAction("InsertFolderAction", "新しいフォルダ", Img(aiNewFolder));
  Insert2DFolderAction = NewAction("Insert2DFolderAction", "平面の複合グラフ");
  Insert3DFolderAction = NewAction("Insert3DFolderAction", "立体の複合グラフ");
  ChangeNamePopMenu = NewAction("ChangeNamePopMenu", "名前の変更(&N)");
  // These tree commands act on the tree's current item. They are enabled only for a selected item
  // with no record (see EnableCommands), and DeleteNode is the exception.
  connect(InsertFolderAction, &QAction::triggered, this, [this] { FNaviTree->InsertFolder(); });
  connect(Insert2DFolderAction, &QAction::triggered, this, [this] { FNaviTree->InsertComposite(false); });
  connect(Insert3DFolderAction, &QAction::triggered, this, [this] { FNaviTree->InsertComposite(true); });
  connect(ChangeNamePopMenu, &QAction::triggered, this, [this] { FNaviTree->RenameSelected(); });

  HelpContentsAction = NewAction("HelpContentsAction", "Quvexのヘルプ(&G)", Img(aiHelp));
  TreeViewHelpAction = NewAction("TreeViewHelpAction", "ヘルプ(&H)");
  HelpAboutAction = NewAction("HelpAboutAction", "バージョン情報(&A)...", Img(aiAbout));
  HelpContentsAction->setShortcuts(QKeySequence::HelpContents);
  // The help commands go through the single shared help window and need nothing from this window.
  connect(HelpContentsAction, &QAction::triggered, this, [] { THelpWindow::Instance()->ShowContents(); });
  connect(TreeViewHelpAction, &QAction::triggered, this, [] { THelpWindow::Instance()->ShowTopic(kHelpTopicTree); });
  connect(HelpAboutAction, &QAction::triggered, this, [this] { ShowAboutBox(this); });

  // The one command left to the user while an evaluation or a build runs (Esc does the same).
  StopAction = NewAction("StopAction", "中止", Img(aiStop));
  StopAction->setToolTip(QStringLiteral("計算やグラフ作成の中止 (Esc)"));
  // Stop stays disabled until a busy section needs it. TBusyGuard, which OpenDocument holds around
  // loading, is handed the action here.
  StopAction->setEnabled(false);
  TBusyGuard::SetStopAction(StopAction);

  // Playback belongs to the animation bar; the window's menu carries the bar's own actions.
  FAnimationBar = new TAnimationBar(*FGraphManager, this);
  VcrPlayPouseAction = FAnimationBar->PlayPauseAction();
  VcrFowrdAction = FAnimationBar->ForwardAction();
  VcrRewndAction = FAnimationBar->RewindAction();
  // Page 0 holds the tree and the graph page.
  connect(FAnimationBar, &TAnimationBar::GraphPageWanted, this, [this] { FPageControl->setCurrentIndex(0); });
  connect(NewGraphAction, &QAction::triggered, this, &TMainForm::NewGraph);
  connect(ChangePlotAction, &QAction::triggered, this, &TMainForm::ChangePlot);
  connect(AddPlotAction, &QAction::triggered, this, &TMainForm::AddPlot);
  connect(CreateGIFAnimeAction, &QAction::triggered, this, &TMainForm::CreateGifAnime);
  connect(GraphOptionAction, &QAction::triggered, this, &TMainForm::EditGraph);
  GraphOptionAction->setEnabled(false);
  // Commands whose dialogs come with later parts of the program stay disabled.
  for (QAction* Later : {GraphOptionAction, ViewerSpinAction}) Later->setEnabled(false);
}

// Built from a table: each row holds the address of the member pointer that NewAction's result is
// stored in, together with the caption, the key and the command the action runs.
void TMainForm::CreateEditActions() {
  struct TEditAction {
    QAction** Action;
    const char* Name;
    const char* Caption;
    QKeySequence Shortcut;
    TEditCommand Command;
  };
  const TEditAction Rows[] = {
      {&EditUndoAction, "EditUndoAction", "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), TEditCommand::ecUndo},
      {&EditCutAction, "EditCutAction", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X), TEditCommand::ecCut},
      {&EditCopyAction, "EditCopyAction", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), TEditCommand::ecCopy},
      {&EditPasteAction, "EditPasteAction", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), TEditCommand::ecPaste},
      {&EditDeleteAction, "EditDeleteAction", "削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete), TEditCommand::ecDelete},
      {&EditSelectAllAction, "EditSelectAllAction", "すべてを選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A),
       TEditCommand::ecSelectAll},
  };
  for (const TEditAction& Row : Rows) {
    *Row.Action = NewAction(Row.Name, Row.Caption);
    (*Row.Action)->setShortcut(Row.Shortcut);
    // The edit controls handle these keys themselves; the menu's shortcuts only show them.
    (*Row.Action)->setShortcutContext(Qt::WidgetShortcut);
    // Copied out of Row because the lambda outlives Rows, which ends with this function; capturing
    // Row by reference would dangle.
    const TEditCommand Command = Row.Command;
    // The command goes to whichever widget has focus when it runs. QApplication::focusWidget gives
    // null when no widget of the program has focus.
    connect(*Row.Action, &QAction::triggered, this, [Command] { RunEditCommand(QApplication::focusWidget(), Command); });
  }
}

// Fills the menu bar with the actions made in CreateActions; the animation menu lists the
// animation bar's own actions, so menu and bar share their state.
void TMainForm::CreateMenus() {
  QMenuBar* Bar = menuBar();
  QMenu* File = Bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  File->addActions({FileNewAction, FileOpenAction, FileSaveAction, SaveFileAsMenu});
  File->addSeparator();
  File->addActions({GraphSaveAction, CreateGIFAnimeAction});
  File->addSeparator();
  File->addAction(ExitAction);

  QMenu* Edit = Bar->addMenu(QStringLiteral("編集(&E)"));
  Edit->addAction(EditUndoAction);
  Edit->addSeparator();
  Edit->addActions({EditCutAction, EditCopyAction, EditPasteAction, EditDeleteAction, EditSelectAllAction});
  Edit->addSeparator();
  Edit->addAction(CopyGraphAction);

  QMenu* View = Bar->addMenu(QStringLiteral("表示(&V)"));
  View->addAction(VeiwNaviAction);
  View->addSeparator();
  View->addActions({PrevPageAction, NextPageAction});
  View->addSeparator();
  View->addAction(MenuViewGraphOption);

  QMenu* Graph = Bar->addMenu(QStringLiteral("グラフ(&G)"));
  Graph->addActions({NewGraphAction, ChangePlotAction, AddPlotAction});
  Graph->addSeparator();
  Graph->addActions({GraphSelectAction, ZoomSwitchAction, ViewerSpinAction, GraphOptionAction});
  Graph->addSeparator();
  // The menu names the node a graph; the tree's pop-up calls it a node.
  QAction* DeleteGraph = Graph->addAction(DeleteNodeAction->icon(), QStringLiteral("グラフの削除(&D)"));
  DeleteGraph->setObjectName(QStringLiteral("DeleteGraphMenu"));
  connect(DeleteGraph, &QAction::triggered, DeleteNodeAction, &QAction::trigger);
  connect(DeleteNodeAction, &QAction::enabledChanged, DeleteGraph, &QAction::setEnabled);

  QMenu* Animation = Bar->addMenu(QStringLiteral("ｱﾆﾒｰｼｮﾝ(&A)"));
  Animation->addActions({VcrPlayPouseAction, VcrFowrdAction, VcrRewndAction});

  QMenu* Help = Bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  Help->addAction(HelpContentsAction);
  Help->addSeparator();
  Help->addAction(HelpAboutAction);
}

// The tool bar cannot be moved, and its object name is how Qt's saved window state recognises it.
void TMainForm::CreateToolBar() {
  QToolBar* Tools = addToolBar(QStringLiteral("ToolBar"));
  Tools->setObjectName(QStringLiteral("ToolBar"));
  Tools->setMovable(false);
  Tools->addActions({FileNewAction, FileOpenAction, FileSaveAction});
  Tools->addSeparator();
  Tools->addActions({CopyGraphAction, GraphSaveAction});
  Tools->addSeparator();
  Tools->addActions({PrevPageAction, NextPageAction});
  Tools->addSeparator();
  Tools->addActions({NewGraphAction, ChangePlotAction, AddPlotAction, DeleteNodeAction});
  Tools->addSeparator();
  Tools->addActions({GraphSelectAction, ZoomSwitchAction, ViewerSpinAction, GraphOptionAction});
  Tools->addSeparator();
  Tools->addActions({StopAction, HelpContentsAction});
  // The break puts the animation bar on a row of its own below the main tool bar.
  addToolBarBreak();
  addToolBar(FAnimationBar);
}

// Builds the tree's right-click menu. Its folder entry uses the same forwarding pattern as the
// graph menu's delete entry, while the composite submenu, rename and delete hold the actions
// themselves.
void TMainForm::CreateTreePopup() {
  FTreePopup = new QMenu(this);
  QAction* Folder = FTreePopup->addAction(InsertFolderAction->icon(), QStringLiteral("新しいフォルダ'(&F)"));
  connect(Folder, &QAction::triggered, InsertFolderAction, &QAction::trigger);
  connect(InsertFolderAction, &QAction::enabledChanged, Folder, &QAction::setEnabled);
  QMenu* Composite = FTreePopup->addMenu(QStringLiteral("複合グラフのフォルダ(&M)"));
  Composite->addActions({Insert2DFolderAction, Insert3DFolderAction});
  FTreePopup->addActions({ChangeNamePopMenu, DeleteNodeAction});
  FTreePopup->addSeparator();
  FTreePopup->addAction(TreeViewHelpAction);
  // With CustomContextMenu the tree reports the click in viewport coordinates, so the point is
  // mapped from the viewport, not from the tree, before the menu pops up there.
  FNaviTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FNaviTree, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { FTreePopup->popup(FNaviTree->viewport()->mapToGlobal(At)); });
}

// Step 3 of showing a node: the commands that apply to the record shown.
void TMainForm::EnableCommands() {
  QWidget* Graph = ActiveGraph();
  // Worked case: a selected folder that has no record gives PlainFolder true, so only then can
  // folders and composite folders be inserted under it. A graph node, or nothing selected, gives
  // false.
  const bool PlainFolder = FNaviTree->currentItem() && !FCurrData;
  DeleteNodeAction->setEnabled(FNaviTree->CanDelete());
  // Change applies to any record except a composite's, Add to any record that is not an animation,
  // and GIF only to an animation whose bar is enabled.
  ChangePlotAction->setEnabled(FCurrData && !FNaviTree->IsComposite(FNaviTree->currentItem()));
  AddPlotAction->setEnabled(FCurrData && !FCurrData->Options.Animation());
  CreateGIFAnimeAction->setEnabled(FCurrData && FCurrData->Options.Animation() && FAnimationBar->isEnabled());
  EnableSave();
  PrevPageAction->setEnabled(FNaviTree->PreviousGraph() != nullptr);
  NextPageAction->setEnabled(FNaviTree->NextGraph() != nullptr);
  for (QAction* FolderCommand : {InsertFolderAction, Insert2DFolderAction, Insert3DFolderAction})
    FolderCommand->setEnabled(PlainFolder);
  for (QAction* GraphCommand : {GraphSelectAction, GraphSaveAction, CopyGraphAction})
    GraphCommand->setEnabled(Graph != nullptr);
  GraphOptionAction->setEnabled(Graph != nullptr);
  // Zoom applies only to a 2D graph and the camera only to the 3D viewer.
  ZoomSwitchAction->setEnabled(Graph && !FGraphPage->Shows3D());
  ViewerSpinAction->setEnabled(FGraphPage->Shows3D());
  if (!Graph) {
    // This only clears the check marks. UpdateGraphPage has already ended any selection, and
    // setChecked emits no triggered.
    GraphSelectAction->setChecked(false);
    ZoomSwitchAction->setChecked(false);
  }
  // A 3D graph is shown in camera mode.
  SetCameraMode(FGraphPage->Shows3D());
}

// Save applies whenever the document holds anything: graphs or folders, sheet work, or any
// unsaved change.
void TMainForm::EnableSave() {
  // A lone top-level item without children counts as empty. Two top-level items, or one with at
  // least one child, count as content.
  const bool TreeHasNodes = FNaviTree->topLevelItemCount() > 1 ||
                            (FNaviTree->topLevelItemCount() == 1 && FNaviTree->topLevelItem(0)->childCount() > 0);
  FileSaveAction->setEnabled(FModified || TreeHasNodes || !FCalcSheet->Lines().empty());
}

}  // namespace qv
