/*
 * Builds the main window: a tab control holding the graph splitter (navigation tree and graph
 * page), the calculation sheet and the defined list, plus a three-panel status bar. The graph
 * manager is made over the kernel and the window's 2D and 3D settings before the pages, because
 * the graph page is built on it. Settings are read only after the pages exist, since they size the
 * splitter and show or hide the tree. Signals from the tree, the sheet and the graph page mark the
 * document modified, show the graph again or pass errors to the dialogs object. Settings are
 * written back on destruction and before the option dialog opens.
 */
#include "MainForm.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include "GraphPage.h"
#include "QPXYGraph.h"
#include "qvAnimationBar.h"
#include "qvCalcSheet.h"
#include "qvDefinedList.h"
#include "qvFormat.h"
#include "qvMainTexts.h"
#include "qvNaviTree.h"
#include "qvQuvexOptionForm.h"
#include "qvUserDialogs.h"

namespace qv {

namespace {
// Widths of the three status panels in pixels: modified flag, graph size, cell count.
constexpr int kPanelWidths[3] = {100, 200, 50};
}  // namespace

// A null Dialogs falls back to modal dialogs; a caller may pass its own to receive errors and run
// the option form.
TMainForm::TMainForm(std::unique_ptr<TUserDialogs> Dialogs, QWidget* Parent)
    : QMainWindow(Parent), FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TModalDialogs>()) {
  setObjectName(QStringLiteral("MainForm"));
  FGraphManager = std::make_unique<TGraphManager>(FKernel, this);
  FGraphManager->SetSetting2D(&FSetting2D);
  FGraphManager->SetSetting3D(&FSetting3D);
  CreateActions();
  CreatePages();
  CreateMenus();
  CreateToolBar();
  CreateTreePopup();
  CreateStatusBar();
  ReadSettings();
  // Runs after ReadSettings has filled FSetting2D, whose address the manager was given above.
  FGraphManager->Reset2D();
  connect(FGraphManager.get(), &TGraphManager::Zoomed, this, &TMainForm::OnGraphZoomed);
  connect(FGraphManager.get(), &TGraphManager::AnimationError, this, &TMainForm::ShowError);
  // aboutToBlock fires each time the event loop is about to wait, so OnIdle refreshes the status
  // panels after every burst of work.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::OnIdle);
  NewDocument();
}

TMainForm::~TMainForm() {
  EndSelection();
  WriteSettings();
  // The pages use the kernel and the manager (the graph page lends the manager's graph its
  // place), so they go before them, telling the window nothing more on the way.
  for (QObject* Page : {static_cast<QObject*>(FNaviTree), static_cast<QObject*>(FCalcSheet)}) Page->disconnect(this);
  // Deleting the tab control deletes the pages it holds while FKernel and FGraphManager, as
  // members, are still alive; they are destroyed only after this body ends.
  delete FPageControl;
  delete FDataForm;
  delete FAnimationBar;
}

void TMainForm::CreatePages() {
  FPageControl = new QTabWidget(this);
  FPageControl->setObjectName(QStringLiteral("PageControl"));

  FGraphSplitter = new QSplitter(Qt::Horizontal);
  FGraphSplitter->setObjectName(QStringLiteral("GraphSheet"));
  FNaviTree = new TNaviTree(FGraphSplitter);
  FNaviTree->setObjectName(QStringLiteral("NaviTreeView"));
  FGraphPage = new TGraphPage(*FGraphManager, FGraphSplitter);
  FGraphSplitter->setStretchFactor(1, 1);
  FGraphSplitter->setChildrenCollapsible(false);
  FPageControl->addTab(FGraphSplitter, QStringLiteral("グラフ(&T)"));

  FCalcSheet = new TCalcSheet(FKernel);
  FCalcSheet->setObjectName(QStringLiteral("CalcSheet"));
  FPageControl->addTab(FCalcSheet, QStringLiteral("計算(&C)"));
  FDefinedList = new TDefinedList(FKernel);
  FDefinedList->setObjectName(QStringLiteral("DefinedSheet"));
  FPageControl->addTab(FDefinedList, QStringLiteral("定義一覧(&D)"));
  setCentralWidget(FPageControl);

  connect(FPageControl, &QTabWidget::currentChanged, this, &TMainForm::OnPageChanged);
  connect(FNaviTree, &TNaviTree::NodeShown, this, [this] { UpdateGraphPage(); });
  connect(FNaviTree, &TNaviTree::Modified, this, [this] { SetModified(true); });
  connect(FCalcSheet, &TCalcSheet::Modified, this, [this] { SetModified(true); });
  connect(VeiwNaviAction, &QAction::toggled, FNaviTree, &QWidget::setVisible);
  connect(FGraphPage, &TGraphPage::GraphPressed, this, &TMainForm::OnGraphPressed);
  connect(FGraphPage, &TGraphPage::EmptyAreaPressed, this, &TMainForm::EndSelection);
  connect(FGraphPage, &TGraphPage::GraphDoubleClicked, this, &TMainForm::EditGraph);
  connect(FGraphPage, &TGraphPage::SliderMoved, this, [this] { SetModified(true); });
  connect(FGraphPage, &TGraphPage::SliderFailed, this, &TMainForm::ShowError);
  connect(FGraphPage, &TGraphPage::CameraMoved, this, &TMainForm::OnCameraMoved);
}

void TMainForm::CreateStatusBar() {
  // Panel 0 shows the modified flag, panel 1 the graph size and panel 2 the cell count; StatusText
  // accepts only these three indices.
  for (int i = 0; i < 3; ++i) {
    FStatusPanels[i] = new QLabel(this);
    FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    FStatusPanels[i]->setMinimumWidth(kPanelWidths[i]);
    statusBar()->addWidget(FStatusPanels[i]);
  }
}

void TMainForm::ShowAsLastTime() {
  if (FAppSettings.Maximized) showMaximized();
  else show();
}

void TMainForm::ReadSettings() {
  std::unique_ptr<QSettings> Settings = OpenAppSettings();
  ReadAppSettings(*Settings, FAppSettings, FSetting2D, FSetting3D);
  QList<QRect> Screens;
  for (const QScreen* Screen : QGuiApplication::screens()) Screens.push_back(Screen->availableGeometry());
  // An invalid placement of the stored bounds falls back to the size the pages ask for.
  if (const QRect Placed = PlaceOnScreens(FAppSettings.MainFormBounds, Screens); Placed.isValid())
    setGeometry(Placed);
  else
    FitFirstStart();
  VeiwNaviAction->setChecked(FAppSettings.NaviOn);
  FNaviTree->setVisible(FAppSettings.NaviOn);
  // With NaviWidth 200 in a 900-pixel window the splitter gets {200, 700}; a width of zero or less
  // leaves the splitter's own split.
  if (FAppSettings.NaviWidth > 0) FGraphSplitter->setSizes({FAppSettings.NaviWidth, width() - FAppSettings.NaviWidth});
  ApplyPreferences();
}

// Without a stored place the window is as large as its pages ask for (the graph page room for
// a graph of the size new graphs get), within the screen.
void TMainForm::FitFirstStart() {
  QSize Size = sizeHint();
  // Bounded per side: a hint of 1100 x 900 on an available area of 1280 x 800 gives 1100 x 800.
  if (const QScreen* Screen = screen()) Size = Size.boundedTo(Screen->availableGeometry().size());
  resize(Size);
}

void TMainForm::WriteSettings() {
  // normalGeometry keeps the restored bounds of a maximized window; the maximized state is stored
  // separately.
  FAppSettings.MainFormBounds = normalGeometry();
  FAppSettings.Maximized = isMaximized();
  FAppSettings.NaviOn = VeiwNaviAction->isChecked();
  // A tree that is hidden and has no width leaves the stored width as it was.
  if (FNaviTree->isVisible() || FNaviTree->width() > 0) FAppSettings.NaviWidth = FNaviTree->width();
  std::unique_ptr<QSettings> Settings = OpenAppSettings();
  WriteAppSettings(*Settings, FAppSettings, FSetting2D, FSetting3D);
}

void TMainForm::ApplyPreferences() {
  FGraphManager->SetSeriesPens(SeriesPensFrom(FSetting2D));
  FKernel.Parser()->UseWithParen = FAppSettings.UseWithParen;
}

bool TMainForm::EditOptions() {
  // The settings file holds what was in effect before the dialog, whatever the user does in it.
  WriteSettings();
  // Its refusals are the window's messages; colours are chosen in the toolkit's dialog.
  TOptionFormDialogs Dialogs = TOptionFormDialogs::Modal();
  Dialogs.ShowMessage = [this](QWidget* Parent, const QString& Text) { FDialogs->ShowError(Parent, Text); };
  TQuvexOptionForm Form(FSetting2D, FSetting3D, FAppSettings.UseWithParen, std::move(Dialogs), this);
  // The preferences reach the manager's pens and the parser only when the dialog is accepted.
  if (!FDialogs->RunOptionForm(Form)) return false;
  ApplyPreferences();
  return true;
}

void TMainForm::SetModified(bool Value) {
  FModified = Value;
  FStatusPanels[0]->setText(Value ? QString::fromUtf8(mainform::kModified) : QString());
  EnableSave();
}

void TMainForm::OnIdle() {
  // Nothing is collected or counted while the kernel is busy.
  if (FKernel.Busy()) return;
  FKernel.CollectIfDue();
  FStatusPanels[2]->setText(QString::fromStdString(FormatMessage(mainform::kCellsInUse, {FKernel.NodesCount()})));
  if (QWidget* Graph = ActiveGraph())
    FStatusPanels[1]->setText(QString::fromUtf8(mainform::kGraphSize) +
                              QStringLiteral("%1 x %2").arg(Graph->width()).arg(Graph->height()));
  else
    FStatusPanels[1]->clear();
}

QString TMainForm::StatusText(int Panel) const {
  return Panel >= 0 && Panel < 3 ? FStatusPanels[Panel]->text() : QString();
}

void TMainForm::OnPageChanged(int Index) {
  QWidget* Page = FPageControl->widget(Index);
  // Leaving the graph tab is reported to the animation bar; returning to it is not.
  if (Page != FGraphSplitter) FAnimationBar->GraphPageLeft();
  if (Page == FCalcSheet) FCalcSheet->FocusSheet();
  else if (Page == FDefinedList) FDefinedList->Refresh();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  // When AskToSave returns false the window stays open.
  if (AskToSave()) Event->accept();
  else Event->ignore();
}

void TMainForm::ShowError(const QString& Text) { FDialogs->ShowError(this, Text); }

}  // namespace qv
