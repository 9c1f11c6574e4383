// The main window's frame: pages, menus, actions with their captions and shortcuts, the
// commands waiting for later dialogs, and the settings kept from one run to the next.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <vector>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "BGLSceneViewer.h"
#include "GraphPage.h"
#include "MainFormFixture.h"

namespace qv {
namespace {

TEST_F(MainFormTest, PagesAndMenus) {
  QTabWidget& Pages = Form->PageControl();
  ASSERT_EQ(Pages.count(), 3);
  EXPECT_EQ(Pages.tabText(0), QStringLiteral("グラフ(&T)"));
  EXPECT_EQ(Pages.tabText(1), QStringLiteral("計算(&C)"));
  EXPECT_EQ(Pages.tabText(2), QStringLiteral("定義一覧(&D)"));
  QStringList Menus;
  for (QAction* Menu : Form->menuBar()->actions()) Menus << Menu->text();
  EXPECT_EQ(Menus, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "グラフ(&G)", "ｱﾆﾒｰｼｮﾝ(&A)", "ヘルプ(&H)"}));
}

// Where the window system gives no OpenGL (this platform), the window is shown and painted with
// a 3D page open: the viewer stays outside it (inside, even hidden, it made the toolkit flush the
// window through OpenGL and crash) and a still picture stands in for it.
TEST_F(MainFormTest, ShownWithoutOpenGLTheViewerStaysOutsideTheWindow) {
  ASSERT_FALSE(TBGLSceneViewer::Supported()) << "these tests run where the window system gives no OpenGL";
  ASSERT_TRUE(Form->OpenDocument(QStringLiteral(QUVEX_DEMO3D_DOCUMENT)));
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  Select(QStringLiteral("鞍点"));
  Form->repaint();
  QApplication::processEvents();
  const TGraphPage& Page = Form->GraphPage();
  EXPECT_TRUE(Page.Viewer().isWindow());
  EXPECT_FALSE(Page.Viewer().isVisible());
  EXPECT_TRUE(Page.ShowsViewerSnapshot());
}

TEST_F(MainFormTest, ActionsWithTheirCaptionsAndShortcuts) {
  struct TActionCase {
    const char* Name;
    const char* Caption;
    const char* Shortcut;  // null: the platform's standard keys, checked below
    bool Enabled;          // in a new document
  };
  const TActionCase Cases[] = {
      {"FileNewAction", "新規作成(&N)", nullptr, true},
      {"FileOpenAction", "開く(&O)...", nullptr, true},
      {"FileSaveAction", "上書き保存(&S)", "Ctrl+S", false},
      {"SaveFileAsMenu", "名前を付けて保存(&A)...", nullptr, true},
      {"GraphSaveAction", "グラフを画像として保存(&G)...", "", false},
      {"CreateGIFAnimeAction", "GIF アニメの作成(&I)...", "", false},
      {"ExitAction", "終了(&X)", nullptr, true},
      {"EditUndoAction", "元に戻す(&U)", "Ctrl+Z", true},
      {"EditCutAction", "切り取り(&T)", "Ctrl+X", true},
      {"EditCopyAction", "コピー(&C)", "Ctrl+C", true},
      {"EditPasteAction", "貼り付け(&P)", "Ctrl+V", true},
      {"EditDeleteAction", "削除(&D)", "Ctrl+Del", true},
      {"EditSelectAllAction", "すべてを選択(&A)", "Ctrl+A", true},
      {"CopyGraphAction", "グラフのコピー(&G)", "", false},
      {"VeiwNaviAction", "グラフナビ(&G)", "", true},
      {"PrevPageAction", "前のグラフ(&P)", "", false},
      {"NextPageAction", "次のグラフ(&N)", "", false},
      {"MenuViewGraphOption", "環境オブション(&O)...", "", true},
      {"NewGraphAction", "新しいグラフ(&N)...", "", true},
      {"ChangePlotAction", "プロットの変更(&E)...", "", false},
      {"AddPlotAction", "プロットの追加(&I)...", "", false},
      {"GraphSelectAction", "グラフの選択(&S)", "", false},
      {"ViewerSpinAction", "カメラの回転とズーム", "", false},
      {"GraphOptionAction", "グラフの設定(&O)...", "", false},
      {"DeleteNodeAction", "ノードの削除(&D)", "", false},
      {"InsertFolderAction", "新しいフォルダ", "", true},
      {"Insert2DFolderAction", "平面の複合グラフ", "", true},
      {"Insert3DFolderAction", "立体の複合グラフ", "", true},
      {"ChangeNamePopMenu", "名前の変更(&N)", "", true},
      {"HelpContentsAction", "Quvexのヘルプ(&G)", nullptr, true},
      {"TreeViewHelpAction", "ヘルプ(&H)", "", true},
      {"HelpAboutAction", "バージョン情報(&A)...", "", true},
      {"VcrPlayPouseAction", "動かす", "", false},
      {"VcrFowrdAction", "ひとコマ進む(&F)", "", false},
      {"VcrRewndAction", "ひとコマ戻る(&R)", "", false},
  };
  for (const TActionCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QAction* A = Action(C.Name);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->text(), QString::fromUtf8(C.Caption));
    if (C.Shortcut) {
      EXPECT_EQ(A->shortcut(), QKeySequence(QString::fromUtf8(C.Shortcut)));
    }
    EXPECT_EQ(A->isEnabled(), C.Enabled);
  }
  const std::pair<const char*, QKeySequence::StandardKey> Standard[] = {
      {"FileNewAction", QKeySequence::New},   {"FileOpenAction", QKeySequence::Open},
      {"SaveFileAsMenu", QKeySequence::SaveAs}, {"ExitAction", QKeySequence::Quit},
      {"HelpContentsAction", QKeySequence::HelpContents},
  };
  for (const auto& [Name, Key] : Standard) {
    SCOPED_TRACE(Name);
    // Every platform names the keys of new, open and help; some leave save as and quit out.
    if (Key == QKeySequence::New || Key == QKeySequence::Open || Key == QKeySequence::HelpContents) {
      EXPECT_FALSE(QKeySequence::keyBindings(Key).isEmpty());
    }
    EXPECT_EQ(Action(Name)->shortcuts(), QKeySequence::keyBindings(Key));
  }
  EXPECT_TRUE(Action("VeiwNaviAction")->isChecked());
  EXPECT_EQ(Action("ZoomSwitchAction")->toolTip(), QStringLiteral("ズーム切替"));
  // The Graph menu calls the delete command by what it deletes.
  QAction* DeleteGraph = Form->findChild<QAction*>(QStringLiteral("DeleteGraphMenu"));
  ASSERT_NE(DeleteGraph, nullptr);
  EXPECT_EQ(DeleteGraph->text(), QStringLiteral("グラフの削除(&D)"));
}

// The menu's letters: within one menu (the menu bar's titles and the tab captions share the
// window's Alt letters) no two items share one, or pressing it runs neither; and no two of the
// window's actions share a shortcut.
TEST_F(MainFormTest, NoTwoItemsShareALetterOrAShortcut) {
  auto Letter = [](const QString& Text) {
    const QKeySequence Mnemonic = QKeySequence::mnemonic(Text);
    return Mnemonic.isEmpty() ? QString() : Mnemonic.toString();
  };
  auto ExpectDistinct = [](const QString& Where, const std::vector<std::pair<QString, QString>>& Items) {
    std::map<QString, QString> Owner;
    for (const auto& [Key, Caption] : Items) {
      if (Key.isEmpty()) continue;
      const auto [It, New] = Owner.emplace(Key, Caption);
      EXPECT_TRUE(New) << Where.toStdString() << ": " << Key.toStdString() << " is claimed by "
                       << It->second.toStdString() << " and " << Caption.toStdString();
    }
  };
  const QList<QMenu*> Menus = Form->findChildren<QMenu*>();
  ASSERT_GE(Menus.size(), 7);  // six on the bar, the tree's pop-up and its sub-menu
  for (QMenu* Menu : Menus) {
    std::vector<std::pair<QString, QString>> Items;
    for (QAction* A : Menu->actions())
      if (!A->isSeparator()) Items.emplace_back(Letter(A->text()), A->text());
    ExpectDistinct(Menu->title().isEmpty() ? QStringLiteral("pop-up") : Menu->title(), Items);
  }
  std::vector<std::pair<QString, QString>> Window;
  for (QAction* A : Form->menuBar()->actions()) Window.emplace_back(Letter(A->text()), A->text());
  for (int I = 0; I < Form->PageControl().count(); ++I)
    Window.emplace_back(Letter(Form->PageControl().tabText(I)), Form->PageControl().tabText(I));
  ExpectDistinct(QStringLiteral("menu bar and pages"), Window);

  std::vector<std::pair<QString, QString>> Shortcuts;
  for (QAction* A : Form->findChildren<QAction*>())
    for (const QKeySequence& Key : A->shortcuts()) Shortcuts.emplace_back(Key.toString(), A->objectName() + A->text());
  EXPECT_GE(Shortcuts.size(), 12u);
  ExpectDistinct(QStringLiteral("shortcuts"), Shortcuts);
}

// The new keys run their commands.
TEST_F(MainFormTest, PlatformKeysRunTheirCommands) {
  Form->show();
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  ASSERT_GT(Form->NaviTree().topLevelItem(0)->childCount(), 0);
  const QKeySequence New = QKeySequence::keyBindings(QKeySequence::New).value(0);
  ASSERT_FALSE(New.isEmpty());
  QTest::keySequence(Form.get(), New);
  EXPECT_EQ(Form->NaviTree().topLevelItem(0)->childCount(), 0) << "a new document";
  Dialogs->Files.push_back({DemoCopy(QStringLiteral("again.qvp")), {}});
  QTest::keySequence(Form.get(), QKeySequence::keyBindings(QKeySequence::Open).value(0));
  EXPECT_GT(Form->NaviTree().topLevelItem(0)->childCount(), 0) << "the document opened";
}

// Started without settings, the window shows a graph of the size new graphs get whole on its
// page (it opened at the toolkit's own 603 x 383 and cut the graph off).
TEST_F(MainFormTest, AFirstStartShowsTheGraphWhole) {
  ASSERT_FALSE(Form->AppSettings().MainFormBounds.isValid());
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  QWidget* Graph = Form->ActiveGraph();
  ASSERT_NE(Graph, nullptr);
  ASSERT_EQ(Graph->size(), QSize(Form->Setting2D().GraphWidth, Form->Setting2D().GraphHeight));
  const QWidget* View = Form->GraphPage().viewport();
  const QRect Shown(Graph->mapTo(View, QPoint(0, 0)), Graph->size());
  EXPECT_TRUE(View->rect().contains(Shown)) << "the page shows " << View->width() << " x " << View->height()
                                            << ", the graph reaches " << Shown.right() << ", " << Shown.bottom();
}

TEST_F(MainFormTest, TheNaviTreeShowsAndHides) {
  Form->show();
  Action("VeiwNaviAction")->trigger();
  EXPECT_FALSE(Form->NaviTree().isVisible());
  Action("VeiwNaviAction")->trigger();
  EXPECT_TRUE(Form->NaviTree().isVisible());
}

// The window's place, the tree's width and whether it shows are written at exit and read at
// the next start.
TEST_F(MainFormTest, SettingsAreWrittenAtExitAndReadAtStart) {
  Form->show();
  Form->setGeometry(40, 50, 700, 500);
  Action("VeiwNaviAction")->trigger();
  const QRect Bounds = Form->normalGeometry();
  NewForm();
  EXPECT_EQ(Form->AppSettings().MainFormBounds, Bounds);
  EXPECT_FALSE(Form->AppSettings().NaviOn);
  EXPECT_FALSE(Action("VeiwNaviAction")->isChecked());
  EXPECT_EQ(Form->geometry().size(), Bounds.size());
}

}  // namespace
}  // namespace qv
