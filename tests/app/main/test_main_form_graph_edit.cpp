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
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "Graph3dEditForm.h"
#include "GraphPage.h"
#include "MainFormFixture.h"
#include "QPXYGraph.h"
#include "qvDocument.h"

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
// included), the document is modified, and a saved and reopened document shows them. The axis
// ranges are the one exception: every build sets them from the record's range texts again.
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
    Dlg.findChild<QPlainTextEdit*>(QStringLiteral("TitleMemo"))->setPlainText(QStringLiteral("減衰する波"));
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

  const QString Saved = Scratch(QStringLiteral("edited.qvp"));
  Dialogs->Files.push_back({Saved, {}});
  ASSERT_TRUE(Form->FileSaveAs());
  NewForm();
  ASSERT_TRUE(Form->OpenDocument(Saved));
  Select(QStringLiteral("減衰振動"));
  TQPXYGraph& Reopened = *Form->GraphManager().QPXYGraph();
  EXPECT_EQ(Reopened.Title(), QStringList{QStringLiteral("減衰する波")});
  EXPECT_EQ(Reopened.YAxis().Title(), QStringLiteral("振幅"));
  EXPECT_TRUE(Reopened.YAxis().Inverted());
  EXPECT_FALSE(Reopened.XAxis().Inverted());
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

}  // namespace
}  // namespace qv
