// The main window's graph edit command: which pages it applies to, and changes made in the
// dialog kept in the record, in the saved document and in the document opened again.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <map>

#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "Graph3dEditForm.h"
#include "GraphPage.h"
#include "MainFormFixture.h"
#include "QPXYGraph.h"
#include "qvDocument.h"
#include "qvStreaming.h"
#include "qvGraphDataForm.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

// A copy of the example document of 3D graphs in the scratch folder.
QString CopyOf3DDemo(const QString& Path) {
  QFile::remove(Path);
  EXPECT_TRUE(QFile::copy(QStringLiteral(QUVEX_DEMO3D_DOCUMENT), Path));
  QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
  return Path;
}

TEST_F(MainFormTest, GraphEditAppliesToShownGraphs) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  const std::pair<const char*, bool> Cases[] = {
      {"減衰振動", true}, {"等高線", true}, {"円と双曲線", true}, {"アニメーション: 波", true}, {"陽関数", false}};
  for (const auto& [Node, Enabled] : Cases) {
    Select(QString::fromUtf8(Node));
    EXPECT_EQ(Action("GraphOptionAction")->isEnabled(), Enabled) << Node;
  }
  Select(QStringLiteral("グラフ"));
  Form->NaviTree().InsertComposite(true);
  Form->NaviTree().setCurrentItem(Node(QStringLiteral("複合グラフ")));
  EXPECT_FALSE(Action("GraphOptionAction")->isEnabled()) << "an empty 3D composite shows no graph";
  Action("GraphOptionAction")->trigger();  // does nothing: no dialog is expected
  ASSERT_TRUE(Form->OpenDocument(CopyOf3DDemo(Scratch(QStringLiteral("demo3d.qvp")))));
  Select(QStringLiteral("鞍点"));
  EXPECT_TRUE(Action("GraphOptionAction")->isEnabled());
}

// A double click on the graph ends a selection and opens the dialog on the graph.
TEST_F(MainFormTest, GraphEditByDoubleClick) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  Form->show();
  Action("GraphSelectAction")->trigger();
  ASSERT_TRUE(Form->GraphSelecting());
  int Runs = 0;
  Dialogs->GraphEditWork = [&](TGraphEditDlg& Dlg) {
    ++Runs;
    EXPECT_FALSE(Form->GraphSelecting()) << "the selection ended first";
    EXPECT_EQ(Dlg.Graph(), Form->GraphManager().QPXYGraph());
  };
  QTest::mouseDClick(Form->GraphManager().QPXYGraph(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(Runs, 1);
}

// Changes made in the dialog: the record holds them at once (a range typed but not yet applied
// included), the document is modified, and a saved and reopened document shows them.
TEST_F(MainFormTest, GraphEditChangesAreSavedAndReopened) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  const std::string Before = Form->NaviTree().CurrentRecord()->GraphAsText;
  bool Ran = false;
  Dialogs->GraphEditWork = [&](TGraphEditDlg& Dlg) {
    Ran = true;
    EXPECT_EQ(Dlg.objectName(), QStringLiteral("GraphEditForm"));
    EXPECT_EQ(Dlg.windowTitle(), QStringLiteral("グラフ(2D)の編集"));
    EXPECT_EQ(Dlg.Graph(), Form->GraphManager().QPXYGraph());
    Dlg.findChild<QSlider*>(QStringLiteral("LineWidthSlider"))->setValue(7);
    Dlg.Pages()->setCurrentIndex(TGraphEditDlg::pgGraph);
    Dlg.findChild<QPlainTextEdit*>(QStringLiteral("TitleMemo"))->setPlainText(QStringLiteral("減衰する波"));
    Dlg.findChild<QButtonGroup*>(QStringLiteral("GridGroup"))->button(gsBoth)->click();
    Dlg.findChild<QCheckBox*>(QStringLiteral("FrameCheck"))->click();
    Dlg.Pages()->setCurrentIndex(TGraphEditDlg::pgAxis);
    Dlg.findChild<QButtonGroup*>(QStringLiteral("AxisGroup"))->button(1)->click();
    Dlg.findChild<QLineEdit*>(QStringLiteral("AxisTitleEdit"))->setText(QStringLiteral("振幅"));
    Dlg.findChild<QCheckBox*>(QStringLiteral("InvertedCheck"))->click();
    auto* Max = Dlg.findChild<QLineEdit*>(QStringLiteral("MaxEdit"));
    Max->setText(QStringLiteral("7.5"));
    Max->setModified(true);  // typed, not yet applied: closing applies it
  };
  Action("GraphOptionAction")->trigger();
  ASSERT_TRUE(Ran);
  EXPECT_TRUE(Form->Modified());
  EXPECT_TRUE(Dialogs->Errors.isEmpty()) << Dialogs->Errors.join(QLatin1Char('\n')).toStdString();
  const std::string Stored = Form->NaviTree().CurrentRecord()->GraphAsText;
  EXPECT_NE(Stored, Before);
  EXPECT_NE(Stored.find("YAxis.Max = 7.500000000000000000"), std::string::npos) << Stored;
  EXPECT_TRUE(Form->NaviTree().CurrentRecord()->CameraAsText.empty());

  ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("edited.qvp")));
  Select(QStringLiteral("減衰振動"));
  TQPXYGraph& Reopened = *Form->GraphManager().QPXYGraph();
  EXPECT_EQ(Reopened.Title(), QStringList{QStringLiteral("減衰する波")});
  EXPECT_EQ(Reopened.YAxis().Title(), QStringLiteral("振幅"));
  EXPECT_TRUE(Reopened.YAxis().Inverted());
  EXPECT_FALSE(Reopened.XAxis().Inverted());
  EXPECT_EQ(Reopened.YAxis().Max(), 7.5);
  // Everything else too: the graph built again is the graph the dialog left.
  EXPECT_EQ(ObjectToText(Reopened), Stored);
}

// Types Text into the value edit Name of the axis shown and ends it with Enter.
void TypeValue(TGraphEditDlg& Dlg, const char* Name, const char* Text) {
  auto* Edit = Dlg.findChild<QLineEdit*>(QLatin1String(Name));
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, QLatin1String(Text));
  QTest::keyClick(Edit, Qt::Key_Return);
}

struct TExtent {
  double XMin, XMax, YMin, YMax;
};

TExtent ExtentOf(TQPXYGraph& Graph) {
  return {Graph.XAxis().Min(), Graph.XAxis().Max(), Graph.YAxis().Min(), Graph.YAxis().Max()};
}

void ExpectExtent(const TExtent& Actual, const TExtent& Expected) {
  // Ranges go through their texts, which keep 15 significant digits.
  const auto Near = [](double A, double B) { return std::abs(A - B) <= 1e-12 * std::max(1.0, std::abs(B)); };
  EXPECT_TRUE(Near(Actual.XMin, Expected.XMin)) << Actual.XMin << " vs " << Expected.XMin;
  EXPECT_TRUE(Near(Actual.XMax, Expected.XMax)) << Actual.XMax << " vs " << Expected.XMax;
  EXPECT_TRUE(Near(Actual.YMin, Expected.YMin)) << Actual.YMin << " vs " << Expected.YMin;
  EXPECT_TRUE(Near(Actual.YMax, Expected.YMax)) << Actual.YMax << " vs " << Expected.YMax;
}

// Every build sets the axes from the record's range texts, so a range set in the dialog goes
// there: it survives the data form's OK and a saved and reopened document. An explicit graph
// scaling its y axis to the data stops doing so once that axis has a range of its own. A dialog
// that leaves the ranges alone leaves the texts (expressions such as "2 Pi") alone.
TEST_F(MainFormTest, GraphEditRangesSurviveRebuildsAndReopening) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  const TNodeData Before = *Form->NaviTree().CurrentRecord();
  Dialogs->GraphEditWork = [](TGraphEditDlg& Dlg) {
    Dlg.findChild<QPlainTextEdit*>(QStringLiteral("TitleMemo"))->setPlainText(QStringLiteral("範囲はそのまま"));
  };
  Action("GraphOptionAction")->trigger();
  const TNodeData& Titled = *Form->NaviTree().CurrentRecord();
  for (auto Text : {&TNodeData::RangeMinText, &TNodeData::RangeMaxText, &TNodeData::HorzMinText,
                    &TNodeData::HorzMaxText, &TNodeData::VertMinText, &TNodeData::VertMaxText})
    EXPECT_EQ(Titled.*Text, Before.*Text);
  EXPECT_EQ(Titled.Options.Automatic(), Before.Options.Automatic());

  std::map<QString, TExtent> Set;
  for (const char* Name : {"減衰振動", "等高線"}) {
    SCOPED_TRACE(Name);
    Select(QString::fromUtf8(Name));
    Form->SetModified(false);
    Dialogs->GraphEditWork = [](TGraphEditDlg& Dlg) {
      Dlg.Pages()->setCurrentIndex(TGraphEditDlg::pgAxis);
      TypeValue(Dlg, "MinEdit", "-2");
      TypeValue(Dlg, "MaxEdit", "3");
      Dlg.findChild<QButtonGroup*>(QStringLiteral("AxisGroup"))->button(1)->click();
      TypeValue(Dlg, "MaxEdit", "4");
    };
    Action("GraphOptionAction")->trigger();
    EXPECT_TRUE(Dialogs->Errors.isEmpty()) << Dialogs->Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Form->Modified());
    const TExtent Shown = ExtentOf(*Form->GraphManager().QPXYGraph());
    ExpectExtent(Shown, {-2, 3, Shown.YMin, 4});
    const TNodeData& Record = *Form->NaviTree().CurrentRecord();
    EXPECT_EQ(Record.RangeMinText, "-2");
    EXPECT_EQ(Record.RangeMaxText, "3");
    EXPECT_EQ(Record.VertMaxText, "4");
    if (FindPlotKind(Record.PlotKind)->AutomaticRange) {
      EXPECT_FALSE(Record.Options.Automatic());
    }

    Dialogs->DataFormWork = [](TGraphDataForm& DataForm) { return DataForm.Build(); };
    ASSERT_TRUE(Form->ChangePlot());
    ExpectExtent(ExtentOf(*Form->GraphManager().QPXYGraph()), Shown);
    Set[Form->NaviTree().currentItem()->text(0)] = Shown;  // building names an untitled node anew
  }

  ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("ranges.qvp")));
  for (const auto& [Name, Shown] : Set) {
    SCOPED_TRACE(Name.toStdString());
    Select(Name);
    ExpectExtent(ExtentOf(*Form->GraphManager().QPXYGraph()), Shown);
  }
}

// An animation is edited on its first frame, which is what its record keeps: the changes are
// saved and reopened as a single graph's are.
TEST_F(MainFormTest, GraphEditChangesOfAnAnimationAreSavedAndReopened) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("アニメーション: 波"));
  Dialogs->GraphEditWork = [](TGraphEditDlg& Dlg) {
    Dlg.Pages()->setCurrentIndex(TGraphEditDlg::pgGraph);
    Dlg.findChild<QPlainTextEdit*>(QStringLiteral("TitleMemo"))->setPlainText(QStringLiteral("進む波"));
    Dlg.Pages()->setCurrentIndex(TGraphEditDlg::pgAxis);
    Dlg.findChild<QButtonGroup*>(QStringLiteral("AxisGroup"))->button(1)->click();
    TypeValue(Dlg, "MaxEdit", "3");
  };
  Action("GraphOptionAction")->trigger();
  EXPECT_TRUE(Form->Modified());
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen(QStringLiteral("animation.qvp")));
  Select(QStringLiteral("アニメーション: 波"));
  TQPXYGraph& Reopened = *Form->GraphManager().QPXYGraph();
  EXPECT_EQ(Reopened.Title(), QStringList{QStringLiteral("進む波")});
  EXPECT_EQ(Reopened.YAxis().Max(), 3);
}

// A value the axis refuses is reported through the window's error dialog, over the dialog.
TEST_F(MainFormTest, GraphEditErrorsAreShown) {
  ASSERT_TRUE(Form->OpenDocument(DemoCopy()));
  Select(QStringLiteral("減衰振動"));
  const double Max = Form->GraphManager().QPXYGraph()->XAxis().Max();
  Dialogs->GraphEditWork = [](TGraphEditDlg& Dlg) {
    auto* Edit = Dlg.findChild<QLineEdit*>(QStringLiteral("MaxEdit"));
    Edit->setText(QStringLiteral("-1000"));
    Edit->setModified(true);
  };
  Action("GraphOptionAction")->trigger();
  EXPECT_EQ(Dialogs->Errors, QStringList{QStringLiteral("軸の範囲を超えています")});
  EXPECT_EQ(Form->GraphManager().QPXYGraph()->XAxis().Max(), Max);
}

// The 3D dialog on the graph shown: opened on its first page, its changes in the record (a range
// typed but not yet applied included) with the camera, the document modified, and a saved and
// reopened document showing them.
TEST_F(MainFormTest, Graph3DEditChangesAreSavedAndReopened) {
  ASSERT_TRUE(Form->OpenDocument(CopyOf3DDemo(Scratch(QStringLiteral("demo3d.qvp")))));
  Select(QStringLiteral("鞍点"));
  ASSERT_TRUE(Form->GraphPage().Shows3D());
  Form->SetModified(false);
  const std::string Before = Form->NaviTree().CurrentRecord()->GraphAsText;
  bool Ran = false;
  Dialogs->Graph3dEditWork = [&](TGraph3dEditForm& Dlg) {
    Ran = true;
    EXPECT_EQ(Dlg.objectName(), QStringLiteral("Graph3DEditForm"));
    EXPECT_EQ(Dlg.windowTitle(), QStringLiteral("グラフ(3D)の編集"));
    EXPECT_EQ(Dlg.Pages()->currentIndex(), TGraph3dEditForm::pgGraph);
    EXPECT_EQ(Dlg.EditGraph(), &Form->GraphManager().GraphFrame());
    Dlg.findChild<QCheckBox*>(QStringLiteral("BoxedCheck"))->click();
    Dlg.findChild<QSpinBox*>(QStringLiteral("ZRatioEdit"))->setValue(75);
    auto* Map = Dlg.findChild<QComboBox*>(QStringLiteral("ColorMapCombo"));
    Map->setCurrentIndex(7);
    QTest::keyClick(Map, Qt::Key_Down);  // the user's choice: マグマ
    Dlg.findChild<QCheckBox*>(QStringLiteral("WallVisibleCheck"))->click();
    Dlg.findChild<QSpinBox*>(QStringLiteral("DecimalSpin"))->setValue(12);
    auto* Max = Dlg.findChild<QLineEdit*>(QStringLiteral("MaxEdit"));
    Max->setText(QStringLiteral("4.5"));
    Max->setModified(true);  // typed, not yet applied: closing applies it
  };
  Action("GraphOptionAction")->trigger();
  ASSERT_TRUE(Ran);
  EXPECT_TRUE(Form->Modified());
  EXPECT_EQ(Dialogs->Errors, QStringList{QStringLiteral("値(12)が大きすぎます")});
  const TNodeData& Record = *Form->NaviTree().CurrentRecord();
  EXPECT_NE(Record.GraphAsText, Before);
  EXPECT_NE(Record.GraphAsText.find("cmpMagma"), std::string::npos) << Record.GraphAsText;
  EXPECT_NE(Record.GraphAsText.find("XAxis.Max = 4.5"), std::string::npos) << Record.GraphAsText;
  EXPECT_FALSE(Record.CameraAsText.empty());

  const QString Saved = Scratch(QStringLiteral("edited3d.qvp"));
  Dialogs->Files.push_back({Saved, {}});
  ASSERT_TRUE(Form->FileSaveAs());
  NewForm();
  ASSERT_TRUE(Form->OpenDocument(Saved));
  Select(QStringLiteral("鞍点"));
  ASSERT_TRUE(Form->GraphPage().Shows3D());
  TBGLGraph& Reopened = Form->GraphManager().GraphFrame();
  EXPECT_FALSE(Reopened.Boxed());
  EXPECT_FLOAT_EQ(Reopened.ZRatio(), 0.75f);
  EXPECT_TRUE(Reopened.ZWall().Visible());
  ASSERT_GT(Reopened.SeriesCount(), 0);
  EXPECT_EQ(Reopened.Series(0).ColorMap(), TBGLGraphColorMap::cmpMagma);
  EXPECT_EQ(Reopened.XAxis().LabelDecimal(), 0) << "the refused count was not kept";
}

// A 3D graph keeps what the dialog set through a rebuild by the data form: the axis range typed,
// and the colour map.
TEST_F(MainFormTest, Graph3DEditChangesSurviveARebuild) {
  ASSERT_TRUE(Form->OpenDocument(CopyOf3DDemo(Scratch(QStringLiteral("demo3d.qvp")))));
  Select(QStringLiteral("鞍点"));
  ASSERT_TRUE(Form->GraphPage().Shows3D());
  Dialogs->Graph3dEditWork = [](TGraph3dEditForm& Dlg) {
    auto* Map = Dlg.findChild<QComboBox*>(QStringLiteral("ColorMapCombo"));
    Map->setCurrentIndex(7);
    QTest::keyClick(Map, Qt::Key_Down);  // the user's choice: マグマ
    auto* Max = Dlg.findChild<QLineEdit*>(QStringLiteral("MaxEdit"));
    Max->setText(QStringLiteral("4.5"));
    Max->setModified(true);
  };
  Action("GraphOptionAction")->trigger();
  ASSERT_EQ(Form->GraphManager().GraphFrame().XAxis().Max(), 4.5);
  ASSERT_EQ(Form->GraphManager().GraphFrame().Series(0).ColorMap(), TBGLGraphColorMap::cmpMagma);
  Dialogs->DataFormWork = [](TGraphDataForm& DataForm) { return DataForm.Build(); };
  ASSERT_TRUE(Form->ChangePlot());
  TBGLGraph& Rebuilt = Form->GraphManager().GraphFrame();
  EXPECT_EQ(Rebuilt.XAxis().Max(), 4.5);
  ASSERT_GT(Rebuilt.SeriesCount(), 0);
  EXPECT_EQ(Rebuilt.Series(0).ColorMap(), TBGLGraphColorMap::cmpMagma);
}

}  // namespace
}  // namespace qv
