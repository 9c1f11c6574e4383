// The graph page of the main window: what each node shows, the commands that apply, graph
// pictures, the modified flag and the status panels.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegularExpression>

#include <QTest>

#include "DragResizer.h"
#include "GraphPage.h"
#include "MainFormFixture.h"
#include "QPXYGraph.h"
#include "BGLSceneViewer.h"
#include "qvBusyGuard.h"
#include "qvCameraMouse.h"
#include "qvGLScene.h"
#include "qvCalcSheet.h"
#include "qvEditListBox.h"
#include "qvDocument.h"
#include "qvFormat.h"
#include "bnSlider.h"
#include "qvViewExporter.h"

namespace qv {
namespace {

// A surface z = f(x, y): the first 3D kind.
std::unique_ptr<TNodeData> SurfaceRecord(const char* Input) {
  auto Surface = std::make_unique<TNodeData>();
  Surface->PlotKind = 7;
  Surface->Plot3D = true;
  Surface->InputText = Input;
  return Surface;
}

TEST_F(MainFormTest, EachPageShowsItsKindAndFormula) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  struct TPageCase {
    const char* Node;
    const char* Kind;
    const char* Formula;
    bool Graph;
  };
  const TPageCase Cases[] = {
      {"減衰振動", "陽関数のグラフ", "Exp[-x/3] Cos[3 x]", true},
      {"リサージュ", "媒介変数関数のグラフ", "{Sin[3 t], Cos[4 t]}", true},
      {"極: 正葉曲線", "極関数のグラフ", "Cos[4 t]", true},
      {"円と双曲線", "複合グラフ", "x^2 + y^2 == 9\nx y == 2", true},  // the members' formulas
      {"等高線", "等高線のグラフ", "Sin[3 x] Cos[3 y]", true},
      {"アニメーション: 波", "陽関数のグラフ", "Sin[x - t] Exp[-x/8]", true},
      {"陽関数", "", "", false},
  };
  for (const TPageCase& C : Cases) {
    SCOPED_TRACE(C.Node);
    Select(QString::fromUtf8(C.Node));
    EXPECT_EQ(Form->GraphPage().KindText(), QString::fromUtf8(C.Kind));
    EXPECT_EQ(Form->GraphPage().FormulaText(), QString::fromUtf8(C.Formula));
    EXPECT_EQ(Form->ActiveGraph() != nullptr, C.Graph);
    for (const char* Command : {"GraphSaveAction", "CopyGraphAction", "GraphSelectAction", "ZoomSwitchAction"})
      EXPECT_EQ(Action(Command)->isEnabled(), C.Graph) << Command;
    for (const char* Command : {"InsertFolderAction", "Insert2DFolderAction", "Insert3DFolderAction"})
      EXPECT_EQ(Action(Command)->isEnabled(), !C.Graph) << Command;
  }
  EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(MainFormTest, SlidersOfAGraphAreOnItsPage) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("スライダー: a Sin[x] + b"));
  EXPECT_EQ(Form->GraphPage().Sliders().size(), 2u);
  Select(QStringLiteral("減衰振動"));
  EXPECT_TRUE(Form->GraphPage().Sliders().empty());
}

// Sliders reopen where the user left them, and the graph is drawn for those values; moving a
// slider is a change the document keeps.
TEST_F(MainFormTest, SlidersReopenWhereTheyWereLeft) {
  const QString Graph = QStringLiteral("スライダー: a Sin[x] + b");
  auto Picture = [this] { return TViewExporter(*Form->GraphPage().ActiveView()).Image(); };
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(Graph);
  const QImage AtStart = Picture();
  ASSERT_EQ(Form->GraphPage().Sliders().size(), 2u);
  // a runs from 2 to 3 and b from 0.5 to 1, by 0.1.
  const struct {
    int Presses;
    double Value;
  } Moves[] = {{7, 2.7}, {3, 0.8}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < Moves[i].Presses; ++k) QTest::keyClick(Form->GraphPage().Sliders()[i], Qt::Key_Right);
  EXPECT_TRUE(Form->Modified());
  const QImage Moved = Picture();
  EXPECT_NE(Moved, AtStart);

  SaveAndReopen(QStringLiteral("sliders.qvp"));
  Select(Graph);
  const std::vector<TbnSlider*>& Sliders = Form->GraphPage().Sliders();
  ASSERT_EQ(Sliders.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Sliders[i]->Position(), Moves[i].Presses);
    EXPECT_NEAR(Sliders[i]->PosValue(), Moves[i].Value, 1e-12);
  }
  EXPECT_EQ(Picture(), Moved);
  EXPECT_FALSE(Form->Modified());
  EXPECT_TRUE(Dialogs->Errors.isEmpty()) << Dialogs->Errors.join(u'\n').toStdString();

  // Back at the start, the record is as it was before any move.
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < Moves[i].Presses; ++k) QTest::keyClick(Form->GraphPage().Sliders()[i], Qt::Key_Left);
  EXPECT_EQ(Picture(), AtStart);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(Form->NaviTree().CurrentRecord()->Sliders.Items(i)->PosValue.has_value());
}

TEST_F(MainFormTest, AnAnimationShowsItsFirstFrame) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("アニメーション: 波"));
  ASSERT_NE(Form->ActiveGraph(), nullptr);
  EXPECT_EQ(Form->GraphManager().FramePos(), 0);
  EXPECT_FALSE(Form->GraphManager().AnimationRunning());
}

// An empty composite folder shows no graph, so nothing acts on the graph shown before it.
TEST_F(MainFormTest, AnEmptyCompositeFolderHasNoActiveGraph) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  ASSERT_NE(Form->ActiveGraph(), nullptr);
  Select(QStringLiteral("グラフ"));
  Form->NaviTree().InsertComposite(false);
  QTreeWidgetItem* Composite = Node(QStringLiteral("複合グラフ"));
  ASSERT_NE(Composite, nullptr);
  Form->NaviTree().setCurrentItem(Composite);
  EXPECT_EQ(Form->GraphPage().KindText(), QStringLiteral("複合グラフ"));
  EXPECT_EQ(Form->ActiveGraph(), nullptr);
  for (const char* Command : {"GraphSaveAction", "CopyGraphAction", "GraphSelectAction", "ZoomSwitchAction"})
    EXPECT_FALSE(Action(Command)->isEnabled()) << Command;
  EXPECT_FALSE(Form->SaveGraphImage());
  EXPECT_TRUE(Dialogs->Requests.empty());
  Form->OnIdle();
  EXPECT_EQ(Form->StatusText(1), QString());
}

// A 3D composite folder without graphs shows nothing; camera mode applies to 3D graphs only.
TEST_F(MainFormTest, CameraModeAppliesToShown3DGraphsOnly) {
  Select(QStringLiteral("グラフ"));
  Form->NaviTree().InsertComposite(true);
  QTreeWidgetItem* Composite = Node(QStringLiteral("複合グラフ"));
  ASSERT_NE(Composite, nullptr);
  Form->NaviTree().setCurrentItem(Composite);
  EXPECT_EQ(Form->ActiveGraph(), nullptr);
  EXPECT_FALSE(Action("ViewerSpinAction")->isEnabled());
  EXPECT_FALSE(Action("ViewerSpinAction")->isChecked());

  Form->NaviTree().AddGraph(SurfaceRecord("Sin[x] Cos[y]"));
  ASSERT_TRUE(Form->GraphPage().Shows3D());
  EXPECT_EQ(Form->ActiveGraph(), &Form->GraphPage().Viewer());
  for (const char* Command : {"GraphSaveAction", "CopyGraphAction", "GraphSelectAction", "ViewerSpinAction"})
    EXPECT_TRUE(Action(Command)->isEnabled()) << Command;
  EXPECT_TRUE(Action("ViewerSpinAction")->isChecked());
  EXPECT_TRUE(Form->GraphPage().CameraMode());
  EXPECT_FALSE(Action("ZoomSwitchAction")->isEnabled());

  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  EXPECT_FALSE(Action("ViewerSpinAction")->isEnabled());
  EXPECT_FALSE(Action("ViewerSpinAction")->isChecked());
  EXPECT_TRUE(Action("ZoomSwitchAction")->isEnabled());
}

// A 3D page's picture is the scene rendered at the viewer's size, in any of the formats.
TEST_F(MainFormTest, PicturesOfA3DPage) {
  Form->NaviTree().AddGraph(SurfaceRecord("x y"));
  ASSERT_TRUE(Form->GraphPage().Shows3D());
  QWidget& Viewer = Form->GraphPage().Viewer();
  Viewer.resize(240, 180);
  for (const char* Name : {"s.png", "s.bmp", "s.gif"}) {
    SCOPED_TRACE(Name);
    Dialogs->Files.push_back({Scratch(QString::fromUtf8(Name)), {}});
    ASSERT_TRUE(Form->SaveGraphImage());
    const QImage Saved(Scratch(QString::fromUtf8(Name)));
    ASSERT_EQ(Saved.size(), QSize(240, 180));
    EXPECT_NE(Saved.pixelColor(120, 90), QColor(Qt::white));  // the surface fills the middle
  }
  // The vector forms hold the same picture as an image.
  for (const auto& [Name, Image] : {std::pair{"s.svg", "<image"}, std::pair{"s.pdf", "/Subtype /Image"}}) {
    SCOPED_TRACE(Name);
    Dialogs->Files.push_back({Scratch(QString::fromUtf8(Name)), {}});
    ASSERT_TRUE(Form->SaveGraphImage());
    EXPECT_TRUE(Bytes(Scratch(QString::fromUtf8(Name))).contains(Image));
  }
  // The picture follows the camera, and leaves the viewer's focal length as it was.
  TGLCamera& Camera = Form->GraphManager().Scene().Camera();
  const float Focal = Camera.FocalLength();
  OrbitCamera(Camera, QPoint(40, 0));
  Dialogs->Files.push_back({Scratch(QStringLiteral("turned.png")), {}});
  ASSERT_TRUE(Form->SaveGraphImage());
  EXPECT_NE(QImage(Scratch(QStringLiteral("turned.png"))), QImage(Scratch(QStringLiteral("s.png"))));
  EXPECT_FLOAT_EQ(Camera.FocalLength(), Focal);
  EXPECT_TRUE(Dialogs->Errors.isEmpty()) << Dialogs->Errors.join(u'\n').toStdString();
}

// The picture's format follows the extension in any letter case, else the chosen filter.
TEST_F(MainFormTest, GraphPicturesByExtensionOrFilter) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  struct TPictureCase {
    const char* Chosen;
    const char* Filter;
    const char* Written;
    QByteArray Magic;
  };
  const TPictureCase Cases[] = {
      {"a.PNG", "ビットマップ (*.bmp)", "a.PNG", QByteArray("\x89PNG", 4)},
      {"b.Gif", "PNG (*.png)", "b.Gif", QByteArray("GIF89a")},
      {"c.bmp", "GIF (*.gif)", "c.bmp", QByteArray("BM")},
      {"d", "GIF (*.gif)", "d.gif", QByteArray("GIF89a")},
      {"e.graph", "PNG (*.png)", "e.graph.png", QByteArray("\x89PNG", 4)},
      {"f", "SVG (*.svg)", "f.svg", QByteArray("<?xml")},
      {"g.Pdf", "SVG (*.svg)", "g.Pdf", QByteArray("%PDF")},
      {"h", "PDF (*.pdf)", "h.pdf", QByteArray("%PDF")},
  };
  for (const TPictureCase& C : Cases) {
    SCOPED_TRACE(C.Chosen);
    Dialogs->Files.push_back({Scratch(QString::fromUtf8(C.Chosen)), QString::fromUtf8(C.Filter)});
    EXPECT_TRUE(Form->SaveGraphImage());
    EXPECT_TRUE(Bytes(Scratch(QString::fromUtf8(C.Written))).startsWith(C.Magic));
  }
  // The next picture dialog starts where the last picture went, with the graph's name in the
  // type chosen last.
  Dialogs->Files.push_back({});
  EXPECT_FALSE(Form->SaveGraphImage());
  const TFileRequest& Next = Dialogs->Requests.back();
  EXPECT_EQ(Next.Folder, QFileInfo(Scratch(QStringLiteral("x"))).absolutePath());
  EXPECT_EQ(Next.FileName, QStringLiteral("減衰振動.pdf"));
  EXPECT_EQ(Next.SelectedFilter, QStringLiteral("PDF (*.pdf)"));
  EXPECT_EQ(Next.Filter,
            QStringLiteral("PNG (*.png);;GIF (*.gif);;ビットマップ (*.bmp);;SVG (*.svg);;PDF (*.pdf)"));
}

// The first picture dialog proposes the graph's name as a file name, PNG, in the pictures folder.
TEST_F(MainFormTest, TheFirstPictureIsNamedAfterTheGraph) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("スライダー: a Sin[x] + b"));
  Dialogs->Files.push_back({});
  EXPECT_FALSE(Form->SaveGraphImage());
  ASSERT_EQ(Dialogs->Requests.size(), 1u);
  EXPECT_EQ(Dialogs->Requests[0].FileName, QStringLiteral("スライダー: a Sin[x] + b.png"));
  EXPECT_EQ(Dialogs->Requests[0].SelectedFilter, QStringLiteral("PNG (*.png)"));
}

// Every change a save keeps marks the document modified: the tree, the sheet, a zoom.
TEST_F(MainFormTest, EveryKeptChangeMarksTheDocument) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("曲線"));
  ASSERT_NE(Form->NaviTree().InsertComposite(false), nullptr);
  EXPECT_TRUE(Form->Modified());

  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  EXPECT_FALSE(Form->Modified());
  Form->CalcSheet().NewInputAction()->trigger();
  EXPECT_TRUE(Form->Modified());

  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  auto* Graph = Form->GraphManager().QPXYGraph();
  const std::string Before = Form->NaviTree().CurrentRecord()->GraphAsText;
  Graph->CreateGraphBitmap();  // lays the graph out
  const TRect Plot = Graph->PlotArea();
  Graph->ZoomRect({Plot.Left + 10, Plot.Top + 10, Plot.Left + Plot.Width() / 2, Plot.Top + Plot.Height() / 2});
  EXPECT_TRUE(Form->Modified());
  EXPECT_NE(Form->NaviTree().CurrentRecord()->GraphAsText, Before);
  EXPECT_EQ(Form->StatusText(0), QStringLiteral("変更あり"));
}

TEST_F(MainFormTest, SheetWorkAloneCanBeSaved) {
  EXPECT_FALSE(Action("FileSaveAction")->isEnabled());
  TCalcSheet& Sheet = Form->CalcSheet();
  Sheet.NewInputAction()->trigger();
  TEditListBox& List = *Sheet.ListBox();
  List.SetEditorMode(false);
  List.SetItemText(List.ItemIndex(), QStringLiteral("Quvex> 6*7"));
  Sheet.EvalExprAction()->trigger();
  ASSERT_TRUE(Action("FileSaveAction")->isEnabled());
  EXPECT_EQ(Action("FileSaveAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  Dialogs->Files.push_back({Scratch(QStringLiteral("sheet.qvp")), {}});
  Action("FileSaveAction")->trigger();
  EXPECT_FALSE(Form->Modified());
  const TQuvexDocument Saved = LoadDocument(Scratch(QStringLiteral("sheet.qvp")).toStdString());
  ASSERT_EQ(Saved.Sheet.size(), 3u);
  EXPECT_EQ(Saved.Sheet[0].Text, "Quvex> 6*7");
  EXPECT_EQ(Saved.Sheet[1].Text, "42");
  EXPECT_EQ(Saved.Sheet[2].Text, "Quvex> ") << "the input line made ready below the result";
}

// While the kernel works only the stop command is left to the user.
TEST_F(MainFormTest, TheStopCommandAppliesWhileTheKernelWorks) {
  QAction* Stop = Action("StopAction");
  ASSERT_NE(Stop, nullptr);
  EXPECT_FALSE(Stop->isEnabled());
  {
    TBusyGuard Busy(Form->Kernel());
    EXPECT_TRUE(Stop->isEnabled());
  }
  EXPECT_FALSE(Stop->isEnabled());
}

TEST_F(MainFormTest, StatusPanels) {
  EXPECT_EQ(Form->StatusText(0), QString());
  Form->SetModified(true);
  EXPECT_EQ(Form->StatusText(0), QStringLiteral("変更あり"));
  Form->SetModified(false);
  EXPECT_EQ(Form->StatusText(0), QString());

  // The idle handler waits while the kernel works, then collects the cells no longer used.
  for (int i = 0; i < 30; ++i) Form->Kernel().OutputForm("Length[Table[i^2, {i, 100}]]");
  const int Created = Form->Kernel().NodesCount();
  {
    TQuvexKernel::TBusyScope Busy(Form->Kernel());
    Form->OnIdle();
    EXPECT_EQ(Form->StatusText(2), QString());
    EXPECT_EQ(Form->Kernel().NodesCount(), Created);
  }
  Form->OnIdle();
  EXPECT_LT(Form->Kernel().NodesCount(), Created - 1000);
  EXPECT_EQ(Form->StatusText(2), QStringLiteral("%1個のセルを使用中").arg(Form->Kernel().NodesCount()));
  EXPECT_EQ(Form->StatusText(1), QString());

  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  Form->OnIdle();
  QWidget* Graph = Form->ActiveGraph();
  ASSERT_NE(Graph, nullptr);
  EXPECT_EQ(Form->StatusText(1), QStringLiteral("グラフの大きさ%1 x %2").arg(Graph->width()).arg(Graph->height()));
}

TEST_F(MainFormTest, ZoomModeAndSelectionExcludeEachOther) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  auto* Graph = Form->GraphManager().QPXYGraph();
  Action("ZoomSwitchAction")->trigger();
  EXPECT_TRUE(Graph->AllowZoom());
  Action("GraphSelectAction")->trigger();
  EXPECT_TRUE(Form->GraphSelecting());
  EXPECT_FALSE(Graph->AllowZoom());
  EXPECT_FALSE(Action("ZoomSwitchAction")->isChecked());
  Form->SetModified(false);
  // Ending the selection keeps the graph's new place and size, and zooms again.
  Action("GraphSelectAction")->trigger();
  EXPECT_FALSE(Form->GraphSelecting());
  EXPECT_TRUE(Form->Modified());
  EXPECT_TRUE(Graph->AllowZoom());
  EXPECT_TRUE(Action("ZoomSwitchAction")->isChecked());

  // Without zoom a click on the graph selects it, and a click beside it ends the selection.
  Action("ZoomSwitchAction")->trigger();
  ASSERT_FALSE(Graph->AllowZoom());
  auto Press = [](QWidget* Widget, QPoint At) {
    QMouseEvent Event(QEvent::MouseButtonPress, At, Widget->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &Event);
  };
  Press(Graph, QPoint(20, 20));
  EXPECT_TRUE(Form->GraphSelecting());
  auto* Panel = Form->GraphPage().findChild<TPreviewPanel*>();
  ASSERT_NE(Panel, nullptr);
  Press(Panel, Graph->geometry().bottomRight() + QPoint(10, 10));
  EXPECT_FALSE(Form->GraphSelecting());
}

}  // namespace
}  // namespace qv
