// The main window's frame: pages, menus, actions with their captions and shortcuts, the
// commands waiting for later dialogs, and the settings kept from one run to the next.
#include <QApplication>
#include <QMenuBar>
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
    const char* Shortcut;
    bool Enabled;  // in a new document
  };
  const TActionCase Cases[] = {
      {"FileNewAction", "新規作成(&N)", "", true},
      {"FileOpenAction", "開く(&O)...", "", true},
      {"FileSaveAction", "上書き保存(&S)", "Ctrl+S", false},
      {"SaveFileAsMenu", "名前を付けて保存(&A)...", "", true},
      {"GraphSaveAction", "グラフを画像として保存(&G)...", "", false},
      {"CreateGIFAnimeAction", "GIF アニメの作成(&I)...", "", false},
      {"ExitAction", "終了(&X)", "", true},
      {"EditUndoAction", "元に戻す(&U)", "Ctrl+Z", true},
      {"EditCutAction", "切り取り(&T)", "Ctrl+X", true},
      {"EditCopyAction", "コピー(&C)", "Ctrl+C", true},
      {"EditPasteAction", "貼り付け(&P)", "Ctrl+V", true},
      {"EditDeleteAction", "削除(&D)", "Ctrl+Del", true},
      {"EditSelectAllAction", "すべてを選択(&A)", "Ctrl+A", true},
      {"CopyGraphAction", "グラフのコピー(&C)", "", false},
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
      {"HelpContentsAction", "Quvexのヘルプ(&G)", "", true},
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
    EXPECT_EQ(A->shortcut(), QKeySequence(QString::fromUtf8(C.Shortcut)));
    EXPECT_EQ(A->isEnabled(), C.Enabled);
  }
  EXPECT_TRUE(Action("VeiwNaviAction")->isChecked());
  EXPECT_EQ(Action("ZoomSwitchAction")->toolTip(), QStringLiteral("ズーム切替"));
  // The Graph menu calls the delete command by what it deletes.
  QAction* DeleteGraph = Form->findChild<QAction*>(QStringLiteral("DeleteGraphMenu"));
  ASSERT_NE(DeleteGraph, nullptr);
  EXPECT_EQ(DeleteGraph->text(), QStringLiteral("グラフの削除(&D)"));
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
