// The main window: owns the kernel, the graph manager and the document for the whole run, and
// shows the document on three pages: the tree with the graph page, the calculation sheet and
// the list of definitions.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "QPGraphMgr.h"
#include "qvAppSettings.h"
#include "qvDocument.h"
#include "qvKernel.h"
#include "qvSettings.h"
#include "qvUserDialogs.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeWidgetItem;

namespace qv {

class TAnimationBar;
class TCalcSheet;
class TDefinedList;
class TDragResizer;
class TGraphPage;
class TNaviTree;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // ---- construction: reads the settings, starts a new document
  // Dialogs asks the user's questions; the toolkit's modal dialogs when null.
  explicit TMainForm(std::unique_ptr<TUserDialogs> Dialogs = nullptr, QWidget* Parent = nullptr);
  // Writes the settings.
  ~TMainForm() override;
  // Shows the window where and as large as it was at the last exit.
  void ShowAsLastTime();

  // ---- the document
  // Each file command returns false when the user cancelled it or it failed (reported).
  bool FileNew();
  bool FileOpen();
  bool FileSave();
  bool FileSaveAs();
  // Asks whether to save a modified document: false when the command asking must stop.
  bool AskToSave();
  // Opens Path without asking; a file that cannot be read leaves a new document and is reported.
  bool OpenDocument(const QString& Path);
  void NewDocument();
  bool Modified() const { return FModified; }
  void SetModified(bool Value);
  QString PathName() const { return FPathName; }

  // ---- graphs
  // The graph the graph commands act on (null: none shown).
  QWidget* ActiveGraph() const;
  bool SaveGraphImage();
  void CopyGraph();
  // Shows the tree's selected node on the graph page and enables the commands that apply.
  void UpdateGraphPage();
  bool GraphSelecting() const { return FDragResizer != nullptr; }
  // The tree's graph commands through the graph data form; each returns false when the user
  // cancelled it (the tree is then as it was) or it does not apply.
  bool NewGraph();
  bool ChangePlot();
  bool AddPlot();
  // Opens the GIF form on the animation shown.
  void CreateGifAnime();
  // Opens the 2D graph edit dialog on the 2D graph shown; its changes become part of the record.
  void EditGraph();

  // ---- preferences
  // The options dialog over the preferences; false when the user cancelled it (everything is
  // then as before). Accepted, new graphs take the new defaults and line palette, and the
  // kernel the parenthesis option.
  bool EditOptions();

  // ---- status
  // Runs whenever the program becomes idle: collects unused cells when due and refreshes the
  // status panels (skipped while the kernel works).
  void OnIdle();
  QString StatusText(int Panel) const;

  // ---- parts
  TQuvexKernel& Kernel() { return FKernel; }
  TGraphManager& GraphManager() { return *FGraphManager; }
  TNaviTree& NaviTree() const { return *FNaviTree; }
  TCalcSheet& CalcSheet() const { return *FCalcSheet; }
  TDefinedList& DefinedList() const { return *FDefinedList; }
  TGraphPage& GraphPage() const { return *FGraphPage; }
  TAnimationBar& AnimationBar() const { return *FAnimationBar; }
  QTabWidget& PageControl() const { return *FPageControl; }
  const TAppSettings& AppSettings() const { return FAppSettings; }
  const TPlot2DSetting& Setting2D() const { return FSetting2D; }
  const TPlot3DSetting& Setting3D() const { return FSetting3D; }

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  // MainFormActions.cpp
  QAction* NewAction(const char* Name, const char* Caption, int Image = -1);
  void CreateActions();
  void CreateEditActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateTreePopup();
  void EnableCommands();
  void EnableSave();
  // MainForm.cpp
  void CreatePages();
  void CreateStatusBar();
  void ReadSettings();
  void FitFirstStart();
  void WriteSettings();
  // The line palette of new series and the kernel's parenthesis option, from the settings.
  void ApplyPreferences();
  void OnPageChanged(int Index);
  // MainFormFile.cpp
  bool SaveTo(const QString& Path);
  bool ConfirmOverwrite(const QString& Path);
  TQuvexDocument CollectDocument();
  // MainFormGraph.cpp
  void ShowNode();
  void StopAnimation();
  // After the tree or a cancelled form freed records: the graph manager must not keep the one
  // it built last when that one went.
  void ForgetFreedRecord();
  void StartSelection();
  void EndSelection();
  void SetZoomMode(bool On);
  void SetCameraMode(bool On);
  void StoreCamera();
  void OnCameraMoved();
  void OnGraphPressed(Qt::KeyboardModifiers Modifiers);
  bool StoreGraphText();
  void OnGraphZoomed();
  void DeleteNode();
  void ShowPreviousGraph();
  void ShowNextGraph();
  void ShowError(const QString& Text);
  // MainFormPlot.cpp
  std::unique_ptr<TNodeData> RunDataForm(std::unique_ptr<TNodeData> Record, TGraphDataForm::TWorkMode Mode);

  // ---- the kernel and the graph manager come first: every page uses them
  TQuvexKernel FKernel;
  std::unique_ptr<TGraphManager> FGraphManager;
  std::unique_ptr<TUserDialogs> FDialogs;
  TAppSettings FAppSettings;
  TPlot2DSetting FSetting2D;
  TPlot3DSetting FSetting3D;

  // ---- document state
  QString FPathName;
  QString FGraphPathName;  // the last graph picture written
  bool FModified = false;
  TTreeEncoding FTreeEncoding = TTreeEncoding::teCp932;
  std::vector<std::string> FRejectedDefinitions;
  TNodeData* FCurrData = nullptr;  // the selected node's record, owned by the tree
  TDragResizer* FDragResizer = nullptr;

  // ---- widgets
  QTabWidget* FPageControl = nullptr;
  QSplitter* FGraphSplitter = nullptr;
  TNaviTree* FNaviTree = nullptr;
  TGraphPage* FGraphPage = nullptr;
  TCalcSheet* FCalcSheet = nullptr;
  TDefinedList* FDefinedList = nullptr;
  TAnimationBar* FAnimationBar = nullptr;
  TGraphDataForm* FDataForm = nullptr;  // made when first used
  QLabel* FStatusPanels[3] = {};
  QMenu* FTreePopup = nullptr;

  // ---- actions (names as the window's own)
  QAction *FileNewAction, *FileOpenAction, *FileSaveAction, *SaveFileAsMenu, *GraphSaveAction,
      *CreateGIFAnimeAction, *ExitAction;
  QAction *EditUndoAction, *EditCutAction, *EditCopyAction, *EditPasteAction, *EditDeleteAction,
      *EditSelectAllAction, *CopyGraphAction;
  QAction *VeiwNaviAction, *PrevPageAction, *NextPageAction, *MenuViewGraphOption;
  QAction *NewGraphAction, *ChangePlotAction, *AddPlotAction, *GraphSelectAction, *ViewerSpinAction,
      *ZoomSwitchAction, *GraphOptionAction, *DeleteNodeAction;
  QAction *InsertFolderAction, *Insert2DFolderAction, *Insert3DFolderAction, *ChangeNamePopMenu;
  QAction *HelpContentsAction, *TreeViewHelpAction, *HelpAboutAction, *StopAction;
  QAction *VcrPlayPouseAction, *VcrFowrdAction, *VcrRewndAction;  // the animation bar's
  QActionGroup* GraphModeGroup = nullptr;  // selection, zoom and camera mode exclude each other
};

}  // namespace qv
