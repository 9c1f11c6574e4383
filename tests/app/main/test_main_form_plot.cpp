// The tree's graph commands through the graph data form, and the animation bar and GIF form of
// the main window.
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "GraphPage.h"
#include "MainFormFixture.h"
#include "QPGraphMgr.h"
#include "qvAnimationBar.h"
#include "qvCreateGifForm.h"
#include "qvFormInput.h"
#include "qvLimits.h"

namespace qv {
namespace {

// Every test in this fixture starts with a copy of the demo document open, so the nodes named
// below exist; a fatal failure in SetUp makes gtest skip the test body.
class MainFormPlotTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  }
  // The user types Input into the data form and chooses OK.
  void TypeAndBuild(const QString& Input) {
    // Input is captured by value because the lambda runs later, when a command opens the form,
    // after TypeAndBuild has returned and a temporary argument would be gone.
    Dialogs->DataFormWork = [Input](TGraphDataForm& DataForm) {
      DataForm.InputEdit()->SetUserText(Input);
      return DataForm.Build();
    };
  }
  // QTreeWidgetItemIterator walks every item at every depth, so the count changes if any node is
  // added or removed anywhere in the tree.
  int NodeCount() const {
    int Count = 0;
    for (QTreeWidgetItemIterator It(&Form->NaviTree()); *It; ++It) ++Count;
    return Count;
  }
  QTreeWidgetItem* Current() const { return Form->NaviTree().currentItem(); }
};

// The new graph's form is loaded with the shown node's input and plot kind 0, and the node it
// makes goes last under 陽関数, the folder holding 減衰振動.
TEST_F(MainFormPlotTest, ANewGraphStartsFromThePlotShownAndGoesUnderTheNearestPlainFolder) {
  Select(QStringLiteral("減衰振動"));
  QString Loaded;
  int LoadedKind = -1;
  Dialogs->DataFormWork = [&](TGraphDataForm& DataForm) {
    Loaded = DataForm.InputEdit()->UserText();
    LoadedKind = DataForm.PlotType();
    DataForm.InputEdit()->SetUserText(QStringLiteral("x^2/4"));
    return DataForm.Build();
  };
  ASSERT_TRUE(Form->NewGraph());
  // DataFormModes records the mode of each opening of the form: exactly one opening here, in
  // wmNew.
  EXPECT_EQ(Dialogs->DataFormModes, std::vector{TGraphDataForm::wmNew});
  EXPECT_EQ(Loaded, QStringLiteral("Exp[-x/3] Cos[3 x]"));
  EXPECT_EQ(LoadedKind, 0);
  QTreeWidgetItem* Folder = Node(QStringLiteral("陽関数"));
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->text(0), QStringLiteral("x^2/4"));
  EXPECT_EQ(Current()->parent(), Folder);
  EXPECT_EQ(Folder->indexOfChild(Current()), Folder->childCount() - 1);
  ASSERT_NE(Form->NaviTree().CurrentRecord(), nullptr);
  // The node's name comes from its input, so the record marks no title change.
  EXPECT_FALSE(Form->NaviTree().CurrentRecord()->TitleChanged);
  EXPECT_EQ(Form->GraphPage().FormulaText(), QStringLiteral("x^2/4"));
  EXPECT_NE(Form->ActiveGraph(), nullptr);
  EXPECT_TRUE(Form->Modified());
  EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(MainFormPlotTest, ANewGraphFromAFolderGoesIntoIt) {
  Select(QStringLiteral("曲線"));
  TypeAndBuild(QStringLiteral("Sin[x]"));
  ASSERT_TRUE(Form->NewGraph());
  EXPECT_EQ(Current()->parent(), Node(QStringLiteral("曲線")));
  EXPECT_EQ(Current()->text(0), QStringLiteral("Sin[x]"));
}

// Cancelling leaves the tree and the record as they were and shows the node again.
TEST_F(MainFormPlotTest, CancelledCommandsChangeNothing) {
  // std::function lets the three differing lambdas share one array, so each command is checked
  // against the same cancellation.
  const struct {
    const char* Name;
    std::function<bool(TMainForm&)> Command;
  } Commands[] = {
      {"new graph", [](TMainForm& F) { return F.NewGraph(); }},
      {"change plot", [](TMainForm& F) { return F.ChangePlot(); }},
      {"add plot", [](TMainForm& F) { return F.AddPlot(); }},
  };
  // Each round selects the node again and clears the modified flag, so one command's outcome
  // cannot carry into the next.
  for (const auto& C : Commands) {
    SCOPED_TRACE(C.Name);
    Select(QStringLiteral("減衰振動"));
    Form->SetModified(false);
    const int Before = NodeCount();
    QTreeWidgetItem* Shown = Current();
    // Build succeeds inside the form but the work returns false, as a Cancel after a successful
    // build would. The test therefore checks that a built result is discarded, not merely never
    // made.
    Dialogs->DataFormWork = [](TGraphDataForm& DataForm) {
      DataForm.InputEdit()->SetUserText(QStringLiteral("Cos[x]"));
      EXPECT_TRUE(DataForm.Build());
      return false;
    };
    EXPECT_FALSE(C.Command(*Form));
    EXPECT_EQ(NodeCount(), Before);
    EXPECT_EQ(Current(), Shown);
    EXPECT_EQ(Form->NaviTree().CurrentRecord()->InputText, "Exp[-x/3] Cos[3 x]");
    EXPECT_EQ(Form->GraphPage().FormulaText(), QStringLiteral("Exp[-x/3] Cos[3 x]"));
    EXPECT_NE(Form->ActiveGraph(), nullptr);
    EXPECT_FALSE(Form->Modified());
  }
  EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

// A form built on a folder's behalf and then cancelled: the freed working record is not what
// the graph manager holds afterwards.
TEST_F(MainFormPlotTest, ACancelledBuildLeavesNoFreedRecordBehind) {
  Select(QStringLiteral("曲線"));  // a plain folder: cancelling rebuilds nothing
  Dialogs->DataFormWork = [](TGraphDataForm& DataForm) {
    DataForm.InputEdit()->SetUserText(QStringLiteral("Cos[x]"));
    EXPECT_TRUE(DataForm.Build());
    return false;
  };
  EXPECT_FALSE(Form->NewGraph());
  // Held must be either null or a record the tree still owns; a pointer to the released working
  // record would fail HoldsRecord.
  const TNodeData* Held = Form->GraphManager().CurrData();
  EXPECT_TRUE(!Held || Form->NaviTree().HoldsRecord(Held));
}

TEST_F(MainFormPlotTest, ChangePlotReplacesTheRecordOfTheNode) {
  Select(QStringLiteral("減衰振動"));
  QTreeWidgetItem* Item = Current();
  TNodeData* Old = Form->NaviTree().CurrentRecord();
  // The range text is copied before ChangePlot because the node's record may be replaced, and the
  // test checks that the text carries over into the new record.
  const std::string OldRange = Old->RangeMaxText;
  TypeAndBuild(QStringLiteral("Sin[2 x]"));
  ASSERT_TRUE(Form->ChangePlot());
  EXPECT_EQ(Dialogs->DataFormModes, std::vector{TGraphDataForm::wmChange});
  EXPECT_EQ(Current(), Item);
  TNodeData* Record = Form->NaviTree().CurrentRecord();
  ASSERT_NE(Record, nullptr);
  EXPECT_EQ(Record->InputText, "Sin[2 x]");
  EXPECT_EQ(Record->RangeMaxText, OldRange);
  EXPECT_FALSE(Record->GraphAsText.empty()) << "the graph shown is captured";
  EXPECT_EQ(Form->GraphPage().FormulaText(), QStringLiteral("Sin[2 x]"));
  EXPECT_TRUE(Form->Modified());
}

// A lone graph and its added plot form a new composite folder in the graph's place; a graph in
// a composite folder gets its added plot as the folder's last child.
TEST_F(MainFormPlotTest, AddedPlotsJoinOrFormACompositeFolder) {
  Select(QStringLiteral("減衰振動"));
  QTreeWidgetItem* Lone = Current();
  QTreeWidgetItem* Folder = Lone->parent();
  // The lone graph's index is kept so the composite can be looked up at that same place after
  // AddPlot.
  const int Place = Folder->indexOfChild(Lone);
  TypeAndBuild(QStringLiteral("Exp[-x/3]"));
  ASSERT_TRUE(Form->AddPlot());
  EXPECT_EQ(Dialogs->DataFormModes, std::vector{TGraphDataForm::wmAdd});
  QTreeWidgetItem* Composite = Folder->child(Place);
  ASSERT_NE(Composite, nullptr);
  EXPECT_EQ(Composite->text(0), QStringLiteral("複合プロット"));
  ASSERT_EQ(Composite->childCount(), 2);
  EXPECT_EQ(Composite->child(0), Lone);
  EXPECT_EQ(Current(), Composite->child(1));
  EXPECT_EQ(Current()->text(0), QStringLiteral("Exp[-x/3]"));
  EXPECT_FALSE(Form->NaviTree().CurrentRecord()->Options.Animation());
  EXPECT_TRUE(Form->Modified());

  // The second case is a node already inside the composite 円と双曲線, which has two children, so the
  // added plot lands at index 2.
  Select(QStringLiteral("x y == 2"));
  QTreeWidgetItem* Circles = Node(QStringLiteral("円と双曲線"));
  TypeAndBuild(QStringLiteral("x == y^2"));
  ASSERT_TRUE(Form->AddPlot());
  EXPECT_EQ(Current()->parent(), Circles);
  EXPECT_EQ(Circles->indexOfChild(Current()), 2);
}

// Each row gives the expected enabled state of the change, add, GIF and play actions for one node;
// the new graph action is expected enabled on every node.
TEST_F(MainFormPlotTest, GraphCommandsApplyAsTheNodeAllows) {
  const struct {
    const char* Node;
    bool Change, Add, Gif, Play;
  } Cases[] = {
      {"減衰振動", true, true, false, false},
      {"円と双曲線", false, true, false, false},
      {"陽関数", false, false, false, false},
      {"アニメーション: 波", true, false, true, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Node);
    Select(QString::fromUtf8(C.Node));
    EXPECT_TRUE(Action("NewGraphAction")->isEnabled());
    EXPECT_EQ(Action("ChangePlotAction")->isEnabled(), C.Change);
    EXPECT_EQ(Action("AddPlotAction")->isEnabled(), C.Add);
    EXPECT_EQ(Action("CreateGIFAnimeAction")->isEnabled(), C.Gif);
    EXPECT_EQ(Action("VcrPlayPouseAction")->isEnabled(), C.Play);
  }
}

TEST_F(MainFormPlotTest, AnAnimationPlaysAndPausesWhenItsPageIsLeft) {
  Select(QStringLiteral("アニメーション: 波"));
  TAnimationBar& Bar = Form->AnimationBar();
  ASSERT_TRUE(Bar.isEnabled());
  // The test leaves the graph page first, so it can check that playing brings page 0 back.
  Form->PageControl().setCurrentIndex(1);
  Action("VcrPlayPouseAction")->trigger();
  EXPECT_EQ(Form->PageControl().currentIndex(), 0) << "playing shows the graph page";
  EXPECT_TRUE(Bar.IsPlaying());
  // qWaitFor polls for up to 5000 ms until the frame position has moved, which shows the animation
  // timer really advances frames.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->GraphManager().FramePos() > 0; }, 5000));
  // Leaving the graph page while playing must pause both the bar and the graph manager's
  // animation.
  Form->PageControl().setCurrentIndex(1);
  EXPECT_FALSE(Bar.IsPlaying());
  EXPECT_FALSE(Form->GraphManager().AnimationRunning());
  EXPECT_TRUE(Action("VcrFowrdAction")->isEnabled());
  EXPECT_TRUE(Action("VcrRewndAction")->isEnabled());

  // Any graph command stops the animation first; the next node shown has none.
  Select(QStringLiteral("減衰振動"));
  EXPECT_FALSE(Bar.isEnabled());
  EXPECT_FALSE(Action("VcrPlayPouseAction")->isEnabled());
}

// The data form never sees frames being played; a cancelled command gets the animation back.
TEST_F(MainFormPlotTest, GraphCommandsStopTheAnimationFirst) {
  Select(QStringLiteral("アニメーション: 波"));
  Action("VcrPlayPouseAction")->trigger();
  ASSERT_TRUE(Form->GraphManager().AnimationRunning());
  // Both flags start true, so if the form never ran the EXPECT_FALSE checks below fail instead of
  // passing by default.
  bool RunningInForm = true, BarReadyInForm = true;
  Dialogs->DataFormWork = [&](TGraphDataForm&) {
    RunningInForm = Form->GraphManager().AnimationRunning();
    BarReadyInForm = Form->AnimationBar().isEnabled();
    return false;
  };
  EXPECT_FALSE(Form->ChangePlot());
  EXPECT_FALSE(RunningInForm);
  EXPECT_FALSE(BarReadyInForm);
  // After the cancelled command, the bar is enabled again but not playing, and the frame position
  // is back at 0.
  EXPECT_TRUE(Form->AnimationBar().isEnabled());
  EXPECT_FALSE(Form->AnimationBar().IsPlaying());
  EXPECT_EQ(Form->GraphManager().FramePos(), 0);
}

TEST_F(MainFormPlotTest, AnimationErrorsAreShownByTheWindow) {
  // The signal is emitted directly, so only the window's connection to its error dialog is under
  // test.
  emit Form->GraphManager().AnimationError(QStringLiteral("フレームの作成に失敗しました"));
  EXPECT_EQ(Dialogs->Errors, QStringList{QStringLiteral("フレームの作成に失敗しました")});
}

TEST_F(MainFormPlotTest, TheGifFormRendersTheAnimationShown) {
  Select(QStringLiteral("アニメーション: 波"));
  QByteArray Gif;
  Dialogs->GifFormWork = [&](TCreateGifForm& GifForm) {
    EXPECT_TRUE(GifForm.CreateGif());
    Gif = GifForm.Gif();
  };
  Action("CreateGIFAnimeAction")->trigger();
  // Every GIF file in the 89a format begins with these six bytes, so the prefix shows real GIF
  // data was produced.
  EXPECT_TRUE(Gif.startsWith("GIF89a"));
  EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(MainFormPlotTest, TheDataFormReportsInTheStatusBar) {
  Select(QStringLiteral("減衰振動"));
  QString Shown;
  Dialogs->DataFormWork = [&](TGraphDataForm& DataForm) {
    emit DataForm.StatusMessage(QStringLiteral("Plotを処理中"));
    // Status panel 1 is read while the form is still open, right after the signal.
    Shown = Form->StatusText(1);
    return false;
  };
  Form->NewGraph();
  EXPECT_EQ(Shown, QStringLiteral("Plotを処理中"));
}

TEST_F(MainFormPlotTest, ANewDocumentPlaysAtTheDefaultRate) {
  // A rate other than the default is set first, so the reset by NewDocument can be seen.
  Form->AnimationBar().SetFrameRate(3);
  ASSERT_EQ(Form->AnimationBar().FrameRate(), 3);
  Form->NewDocument();
  EXPECT_EQ(Form->AnimationBar().FrameRate(), limits::kDefaultFrameRate);
  EXPECT_FALSE(Form->AnimationBar().isEnabled());
}

}  // namespace
}  // namespace qv
