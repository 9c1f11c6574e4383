// The graph page on its own: what each kind of record shows, its sliders, and the graph the
// commands act on.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "GraphPage.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "BGLSceneViewer.h"
#include "bnSlider.h"
#include "qvBusyGuard.h"
#include "qvGLScene.h"
#include "qvKernel.h"

namespace qv {
namespace {

class GraphPageTest : public ::testing::Test {
 protected:
  static TNodeData Record(int Kind, const char* Input) {
    TNodeData D;
    D.PlotKind = Kind;
    D.InputText = Input;
    D.Options.SetPlotPoints(30);
    return D;
  }
  static void AddSlider(TNodeData& D, const char* Name, const char* Start, const char* End, const char* Step) {
    TSliderItem* Item = D.Sliders.Add();
    Item->NameText = Name;
    Item->StartValueText = Start;
    Item->EndValueText = End;
    Item->StepValueText = Step;
  }
  bool Shown(QWidget* W) { return W->isVisibleTo(&Page); }

  TQuvexKernel Kernel;
  TGraphManager Manager{Kernel};
  TGraphPage Page{Manager};
};

TEST_F(GraphPageTest, EachKindOfRecordShowsItsLabelFormulaAndGraph) {
  TNodeData Curve = Record(0, "Sin[x]"), Square = Record(0, "x^2"), Region = Record(5, "{x^2 + y^2 < 4}");
  TNodeData Composite = Record(15, ""), Empty = Record(15, ""), Surface = Record(7, "x y"), Solid = Record(16, "");
  TNodeData EmptySolid = Record(16, "");
  Surface.Plot3D = true;
  enum TShown { None, In2D, In3D };
  struct TCase {
    const char* Name;
    TNodeData* Record;
    std::vector<TNodeData*> Children;
    const char* Kind;
    const char* Formula;
    TShown Graph;
  };
  const TCase Cases[] = {
      {"explicit", &Curve, {}, "陽関数のグラフ", "Sin[x]", In2D},
      {"region", &Region, {}, "領域のグラフ", "{x^2 + y^2 < 4}", In2D},
      {"2D composite", &Composite, {&Curve, &Square}, "複合グラフ", "Sin[x]\nx^2", In2D},  // its members
      {"empty 2D composite", &Empty, {}, "複合グラフ", "", None},
      {"surface", &Surface, {}, "直交座標曲面のグラフ", "x y", In3D},
      {"3D composite", &Solid, {&Surface, &Curve}, "複合グラフ", "x y", In3D},  // its 3D members
      {"empty 3D composite", &EmptySolid, {}, "複合グラフ", "", None},
      {"plain folder", nullptr, {}, "", "", None},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Page.ShowRecord(C.Record, C.Children);
    EXPECT_EQ(Page.KindText(), QString::fromUtf8(C.Kind));
    EXPECT_EQ(Page.FormulaText(), QString::fromUtf8(C.Formula));
    QWidget* Graph = C.Graph == In3D ? static_cast<QWidget*>(&Page.Viewer())
                     : C.Graph == In2D ? Manager.QPXYGraph() : nullptr;
    EXPECT_EQ(Page.ActiveGraph(), Graph);
    EXPECT_EQ(Page.Shows3D(), C.Graph == In3D);
    EXPECT_EQ(Shown(Manager.QPXYGraph()), C.Graph == In2D);
    // Where the window system gives no OpenGL a still picture of the viewer stands in for it.
    EXPECT_EQ(Shown(&Page.Viewer()) || Page.ShowsViewerSnapshot(), C.Graph == In3D);
    EXPECT_EQ(Page.ActiveView() != nullptr, C.Graph != None);
  }
  // A single graph's record keeps the graph as built, a 3D one with its camera and viewer size.
  EXPECT_FALSE(Curve.GraphAsText.empty());
  EXPECT_TRUE(Curve.CameraAsText.empty());
  EXPECT_FALSE(Surface.GraphAsText.empty());
  EXPECT_FALSE(Surface.CameraAsText.empty());
  EXPECT_EQ(Surface.ViewerWidth, Page.Viewer().width());
  EXPECT_EQ(Surface.ViewerHeight, Page.Viewer().height());
}

// A 3D record keeps the size its viewer had; one that never had one takes the preferences'.
TEST_F(GraphPageTest, TheViewerTakesTheRecordsSize) {
  TNodeData Surface = Record(7, "x^2 + y^2");
  Surface.Plot3D = true;
  Page.ShowRecord(&Surface, {});
  EXPECT_EQ(Page.Viewer().size(), QSize(Manager.Setting3D().ViewerWidth, Manager.Setting3D().ViewerHeight));
  Surface.ViewerWidth = 320;
  Surface.ViewerHeight = 200;
  Page.ShowRecord(&Surface, {});
  EXPECT_EQ(Page.Viewer().size(), QSize(320, 200));
  EXPECT_FLOAT_EQ(Manager.Scene().Camera().FocalLength(), 0.28f * 200);
}

TEST_F(GraphPageTest, TheGraphSitsBelowFormulaAndSliders) {
  TNodeData D = Record(0, "a Sin[x] + b");
  AddSlider(D, "a", "1", "2", "0.25");
  AddSlider(D, "b", "0", "1", "0.001");
  Page.ShowRecord(&D, {});
  ASSERT_EQ(Page.Sliders().size(), 2u);
  TbnSlider& A = *Page.Sliders()[0];
  TbnSlider& B = *Page.Sliders()[1];
  EXPECT_EQ(A.Title(), QStringLiteral("a"));
  EXPECT_EQ(A.Range(), 4);
  // A step finer than a hundredth of the range gives 100 positions and a step to match.
  EXPECT_EQ(B.Range(), 100);
  EXPECT_EQ(D.Sliders.Items(1)->StepValue, 0.01);
  EXPECT_EQ(A.geometry(), QRect(20, A.y(), 250, 28));
  EXPECT_EQ(B.y(), A.y() + 28);
  EXPECT_EQ(Manager.QPXYGraph()->y(), B.y() + 28);
  EXPECT_EQ(Manager.QPXYGraph()->x(), A.x());
  EXPECT_GE(A.y(), 0);
}

TEST_F(GraphPageTest, MovingASliderResamplesTheGraph) {
  TNodeData D = Record(0, "a x");
  AddSlider(D, "a", "1", "3", "1");
  Page.ShowRecord(&D, {});
  ASSERT_EQ(Page.Sliders().size(), 1u);
  TQPXYGraph& Graph = *Manager.QPXYGraph();
  const double Before = Graph.Series(0)->YValues()[5];
  Page.Sliders()[0]->SetPosition(2);
  ASSERT_EQ(Graph.SeriesCount(), 1);
  EXPECT_DOUBLE_EQ(Graph.Series(0)->YValues()[5], 3 * Before);
}

TEST_F(GraphPageTest, ASliderItemThatMakesNoSliderSaysWhy) {
  TNodeData D = Record(0, "a x");
  AddSlider(D, "a", "1", "1", "1");
  Page.ShowRecord(&D, {});
  EXPECT_TRUE(Page.Sliders().empty());
  bool Noted = false;
  for (QLabel* Label : Page.findChildren<QLabel*>())
    Noted |= Shown(Label) && Label->text().startsWith(QStringLiteral("a: "));
  EXPECT_TRUE(Noted);
  EXPECT_NE(Page.ActiveGraph(), nullptr);
}

TEST_F(GraphPageTest, AFailedBuildShowsNoGraph) {
  TNodeData Good = Record(0, "x"), Bad = Record(0, "Sin[");
  Page.ShowRecord(&Good, {});
  ASSERT_NE(Page.ActiveGraph(), nullptr);
  EXPECT_THROW(Page.ShowRecord(&Bad, {}), EQuvexError);
  EXPECT_EQ(Page.ActiveGraph(), nullptr);
  EXPECT_FALSE(Shown(Manager.QPXYGraph()));
}

// The header is painted while a long build runs: the page's content holds the label and the
// formula whole from the start (it used to keep the size of the empty page until the build
// ended, and the header showed cut: "密度(", "Mc"). The stop command ends the build.
TEST_F(GraphPageTest, TheHeaderIsWholeWhileAGraphBuilds) {
  TNodeData Slow = Record(12, "Mandelbrot[x, y, 100000000]");
  std::vector<QRect> Outside;
  bool Looked = false;
  QTimer::singleShot(100, &Page, [&] {
    Looked = true;
    for (QWidget* Child : Page.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (Child->isVisibleTo(Page.widget()) && !Page.widget()->rect().contains(Child->geometry()))
        Outside.push_back(Child->geometry());
    TBusyGuard::RequestStop();
  });
  EXPECT_THROW(Page.ShowRecord(&Slow, {}), EQuvexError);
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Outside.empty()) << Outside.size() << " parts of the page lie outside it";
  EXPECT_EQ(Page.KindText(), QStringLiteral("密度のグラフ"));
}

}  // namespace
}  // namespace qv
