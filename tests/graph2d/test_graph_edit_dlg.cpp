// The graph edit dialog as a whole: its frame, filling without writing back, the "グラフ" and
// "軸線等の編集" pages, changes that survive streaming, and pictures of every page.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <vector>

#include "GraphEditTestSupport.h"
#include "qvColorPickButton.h"
#include "qvFoldPanel.h"
#include "qvGraphEditValues.h"
#include "qvStreaming.h"

using namespace qv;
using namespace qv::test;

namespace {

// Checks the freshly opened dialog: its object name and title, the four tab captions in order, the
// close button's caption, and the starting state, which is editing mode with the first series and
// the X axis selected.
TEST_F(GraphEditTest, FrameCaptionsAndPages) {
  EXPECT_EQ(Dlg->objectName(), QStringLiteral("GraphEditForm"));
  EXPECT_EQ(Dlg->windowTitle(), QStringLiteral("グラフ(2D)の編集"));
  const char* Tabs[] = {"データ列", "グラフ", "軸", "軸線等の編集"};
  // Asserted rather than expected, so the loop below never asks for the caption of a tab that does
  // not exist.
  ASSERT_EQ(Dlg->Pages()->count(), 4);
  for (int I = 0; I < 4; ++I) EXPECT_EQ(Dlg->Pages()->tabText(I), QString::fromUtf8(Tabs[I]));
  EXPECT_EQ(Child<QPushButton>("CloseButton")->text(), QStringLiteral("閉じる"));
  EXPECT_TRUE(Dlg->Editing());
  EXPECT_EQ(Dlg->SelectedSeries(), Line) << "the first series is selected";
  EXPECT_EQ(Dlg->EditedAxis(), &Graph.XAxis());
}

// A named series shows its name in the combo; the others show "Series" with a number, as the texts
// expected for siLine and siRegion show.
TEST_F(GraphEditTest, SeriesListedByNameOrIndex) {
  auto* Combo = Child<QComboBox>("SeriesCombo");
  // The item indexes below are series indexes, so the count must match before itemText is read.
  ASSERT_EQ(Combo->count(), SeriesKinds);
  EXPECT_EQ(Combo->itemText(siLine), QStringLiteral("Series1"));
  EXPECT_EQ(Combo->itemText(siMarker), QStringLiteral("点列"));
  EXPECT_EQ(Combo->itemText(siRegion), QStringLiteral("Series7"));
}

// Values the controls cannot show exactly (widths between quarter points, an alpha off the
// track bar's steps, a pen style without a sample, a contour style without a radio) would
// change if showing them wrote them back.
TEST_F(GraphEditTest, FillingWritesNothingBack) {
  // 0.3 pt lies between the quarter points 0.25 and 0.5, so the width slider can only show the
  // lower one.
  Line->SetLineThickness(0.3f);
  IsoLine->SetFillAlpha(200);
  IsoLine->Brush().SetStyle(bsDiagCross);
  Contour->SetStyle(gcsEachColor);
  Graph.XAxis().AxisPen().SetStyle(psClear);
  Graph.SetGridThickness(1.1f);
  Graph.YAxis().SetLabelDecimal(7);
  // Each value set here is one of the cases named in the comment above the test.
  Graph.YAxis().SetMinMax(3.3, -1.7);
  Graph.SetTitle({QStringLiteral("a"), QString()});
  Graph.SetGridStyle(gsVertical);
  Graph.SetSubGrid(true);
  // The whole graph's text form is taken as the snapshot, so a change to any streamed property is
  // caught, not just the ones set above.
  const std::string Before = ObjectToText(Graph);
  // The dialog is reopened so that every control fills from the altered graph rather than from the
  // fixture's defaults.
  Dlg = OpenDialog();
  // Selecting every series runs the fill path of each series kind's panels.
  for (int I = 0; I < SeriesKinds; ++I) SelectSeries(I);
  // Id 1 selects the Y axis and id 0 returns to the X axis, so both axes' values are shown once.
  ClickInGroup("AxisGroup", 1);
  ClickInGroup("AxisGroup", 0);
  // Going from 3 down to 0 makes each click a change of target, so each target's pen is shown in
  // turn.
  for (int Target = 3; Target >= 0; --Target) ClickInGroup("TargetGroup", Target);
  EXPECT_EQ(ObjectToText(Graph), Before);
  // Errors is joined into the failure message so that every collected entry is listed when the
  // check fails.
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// ---- graph page ------------------------------------------------------------------------------

TEST_F(GraphEditTest, GraphChecksAndColours) {
  // One click must turn each option on, so the fixture's graph starts with the aspect ratio and
  // frame options off.
  Child<QCheckBox>("AspectCheck")->click();
  EXPECT_TRUE(Graph.AutoAspectRatio());
  Child<QCheckBox>("FrameCheck")->click();
  EXPECT_TRUE(Graph.Frame());
  auto* Legend = Child<QCheckBox>("LegendCheck");
  EXPECT_EQ(Legend->text(), QStringLiteral("凡例を表示する"));
  EXPECT_FALSE(Legend->isChecked());
  Legend->click();
  EXPECT_TRUE(Graph.Legend());
  Legend->click();
  EXPECT_FALSE(Graph.Legend());
  // A colour picked on the button is stored at once; there is no separate apply step.
  Child<TColorPickButton>("GraphColorButton")->SetSelectedColor(clYellow);
  EXPECT_EQ(Graph.Color(), clYellow);
  Child<TColorPickButton>("PlotColorButton")->SetSelectedColor(clSilver);
  EXPECT_EQ(Graph.BackColor(), clSilver);
  // Unlike the axis min and max edits, the π symbol is stored on setText alone, without
  // editingFinished.
  Child<QLineEdit>("PiSymbolEdit")->setText(QStringLiteral("π"));
  EXPECT_EQ(Graph.PiSymbol(), QStringLiteral("π"));
}

// Each grid button's id equals the style it selects, and only "none" disables the sub-grid box and
// clears the sub-grid.
TEST_F(GraphEditTest, GridButtons) {
  struct TGridCase {
    int Button;
    TGraphGridStyle Style;
    bool SubGridEnabled;
  };
  // The last case is gsNone, where the sub-grid box is disabled and cleared.
  const TGridCase Cases[] = {
      {gsBoth, gsBoth, true}, {gsHorizontal, gsHorizontal, true}, {gsVertical, gsVertical, true}, {gsNone, gsNone, false}};
  auto* SubGrid = Child<QCheckBox>("SubGridCheck");
  for (const TGridCase& C : Cases) {
    // Each case starts from "both" with the sub-grid checked. Selecting "both" first matters
    // because a disabled box ignores click(), and gsNone leaves it disabled.
    ClickInGroup("GridGroup", gsBoth);
    if (!SubGrid->isChecked()) SubGrid->click();
    ASSERT_TRUE(Graph.SubGrid());
    ClickInGroup("GridGroup", C.Button);
    EXPECT_EQ(Graph.GridStyle(), C.Style) << C.Button;
    EXPECT_EQ(SubGrid->isEnabled(), C.SubGridEnabled) << C.Button;
    EXPECT_EQ(Graph.SubGrid(), C.SubGridEnabled) << "none clears the sub-grid";
    EXPECT_EQ(SubGrid->isChecked(), C.SubGridEnabled);
  }
}

TEST_F(GraphEditTest, TitleAndAlignment) {
  // Each line of the memo becomes one entry of the title list.
  Child<QPlainTextEdit>("TitleMemo")->setPlainText(QStringLiteral("上の行\n下の行"));
  EXPECT_EQ(Graph.Title(), (QStringList{QStringLiteral("上の行"), QStringLiteral("下の行")}));
  Child<QPlainTextEdit>("TitleMemo")->clear();
  EXPECT_TRUE(Graph.Title().isEmpty()) << "an empty memo is no title, not one empty line";
  const TAlignment Alignments[] = {taLeftJustify, taCenter, taRightJustify};
  // Counting down from 2 makes each click after the first move away from the id clicked before it.
  for (int Id = 2; Id >= 0; --Id) {
    ClickInGroup("AlignGroup", Id);
    EXPECT_EQ(Graph.TitleAlignment(), Alignments[Id]) << Id;
  }
}

// ---- line page -------------------------------------------------------------------------------

TEST_F(GraphEditTest, LinePageTargets) {
  // Each case pairs a target id with accessors that read the graph at call time, so the checks see
  // the values the controls just wrote.
  struct TTargetCase {
    int Target;
    std::function<TQPPen&()> Pen;
    std::function<float()> Thickness;
  };
  const TTargetCase Cases[] = {
      {0, [&]() -> TQPPen& { return Graph.XAxis().AxisPen(); }, [&] { return Graph.XAxis().LineThickness(); }},
      {1, [&]() -> TQPPen& { return Graph.YAxis().AxisPen(); }, [&] { return Graph.YAxis().LineThickness(); }},
      {2, [&]() -> TQPPen& { return Graph.GridPen(); }, [&] { return Graph.GridThickness(); }},
      {3, [&]() -> TQPPen& { return Graph.SubGridPen(); }, [&] { return Graph.SubGridThickness(); }},
  };
  for (const TTargetCase& C : Cases) {
    ClickInGroup("TargetGroup", C.Target);
    // Palette cells 9 to 12 give each target its own colour, so the checks after the loop can tell
    // the four pens apart.
    const TColor Color = PaletteColor(C.Target + 9).Color;
    Child<TColorPickButton>("TargetColorButton")->SetSelectedColor(Color);
    Child<QComboBox>("TargetStyleCombo")->setCurrentIndex(psDashDot);
    // A slider position p stores (p + 1) / 4 pt. For the X axis, position 9 stores 10 / 4 = 2.5
    // pt.
    Child<QSlider>("TargetWidthSlider")->setValue(9 + C.Target);
    EXPECT_EQ(C.Pen().Color(), Color) << C.Target;
    EXPECT_EQ(C.Pen().Style(), psDashDot) << C.Target;
    EXPECT_FLOAT_EQ(C.Thickness(), (10.0f + C.Target) / 4) << C.Target;
    // The caption follows the stored width, not the raw slider position.
    EXPECT_EQ(Child<QLabel>("TargetWidthLabel")->text(), ThicknessCaption(C.Thickness()));
  }
  // Each target kept its own pen.
  EXPECT_EQ(Graph.XAxis().AxisPen().Color(), PaletteColor(9).Color);
  // The sub-grid, which is target 3, still holds cell 12. The X axis still holds cell 9 after the
  // three later targets were edited.
  EXPECT_EQ(Graph.SubGridPen().Color(), PaletteColor(12).Color);
  // Going back to the X axis must reload that target's own width, position 9, and not keep the
  // sub-grid's position 12.
  ClickInGroup("TargetGroup", 0);
  EXPECT_EQ(Child<QSlider>("TargetWidthSlider")->value(), 9) << "a chosen target shows its own width";
}

// ---- streaming -------------------------------------------------------------------------------

// What the dialog writes is part of the graph's text form: it reads back into a fresh graph.
TEST_F(GraphEditTest, ChangesSurviveStreaming) {
  Child<QPlainTextEdit>("TitleMemo")->setPlainText(QStringLiteral("放物線"));
  ClickInGroup("AxisGroup", 1);
  auto* MinEdit = Child<QLineEdit>("MinEdit");
  auto* MaxEdit = Child<QLineEdit>("MaxEdit");
  // setText clears the modified flag, so the flag is set again as typing would set it.
  // editingFinished is then emitted by hand because no focus change happens in the test.
  for (auto [Edit, Text] : {std::pair{MinEdit, "-4"}, std::pair{MaxEdit, "12.5"}}) {
    Edit->setText(QString::fromUtf8(Text));
    Edit->setModified(true);
    emit Edit->editingFinished();
  }
  ClickInGroup("GridGroup", gsBoth);
  Child<QSlider>("LineWidthSlider")->setValue(7);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
  // Text to fresh graph and back to text must be identical, so every change above is held in the
  // streamed form.
  const std::string Text = ObjectToText(Graph);
  TQPXYGraph Fresh;
  TextToObject(Text, Fresh);
  EXPECT_EQ(ObjectToText(Fresh), Text);
  EXPECT_EQ(Fresh.Title(), QStringList{QStringLiteral("放物線")});
  EXPECT_EQ(Fresh.YAxis().Min(), -4);
  EXPECT_EQ(Fresh.YAxis().Max(), 12.5);
  // Typing a min and a max turns off automatic scaling for that bound.
  EXPECT_FALSE(Fresh.YAxis().AutoMin());
  EXPECT_FALSE(Fresh.YAxis().AutoMax());
  EXPECT_EQ(Fresh.GridStyle(), gsBoth);
  ASSERT_EQ(Fresh.SeriesCount(), SeriesKinds);
  // dynamic_cast with the assertion makes a series of the wrong kind fail the test rather than
  // crash it.
  auto* FreshLine = dynamic_cast<TXYLineSeries*>(Fresh.Series(siLine));
  ASSERT_NE(FreshLine, nullptr);
  EXPECT_FLOAT_EQ(FreshLine->LineThickness(), 2.0f);
}

// ---- pictures --------------------------------------------------------------------------------

// Every caption fits its control: Japanese text measured in the control's own font.
void ExpectTextsFit(const QWidget& Page) {
  // Labels hidden relative to the page, such as those in folded panels, and empty labels are
  // skipped.
  for (const QLabel* Label : Page.findChildren<QLabel*>()) {
    if (!Label->isVisibleTo(&Page) || Label->text().isEmpty()) continue;
    // The mnemonic '&' is not drawn, so it is removed before measuring. A label is compared with
    // its contents rectangle, which excludes its frame and margins.
    const int Need = Label->fontMetrics().horizontalAdvance(QString(Label->text()).remove(QLatin1Char('&')));
    EXPECT_LE(Need, Label->contentsRect().width()) << Label->text().toStdString();
  }
  for (const QAbstractButton* Button : Page.findChildren<QAbstractButton*>()) {
    if (!Button->isVisibleTo(&Page) || Button->text().isEmpty()) continue;
    const int Need = Button->fontMetrics().horizontalAdvance(QString(Button->text()).remove(QLatin1Char('&')));
    // Buttons are compared with their whole width.
    EXPECT_LE(Need, Button->width()) << Button->text().toStdString();
  }
}

TEST_F(GraphEditTest, PagesFitAndPaint) {
  // Folds every panel of a page but the ones named (kept in a vector: a braced list's array
  // ends with the full expression that made it).
  const auto Unfold = [this](std::initializer_list<const char*> List) {
    // The returned closure folds every fold panel in the dialog, not only the panels on the
    // current page, and unfolds the named ones.
    return [this, Names = std::vector<const char*>(List)] {
      for (TFoldPanel* Panel : Dlg->findChildren<TFoldPanel*>()) {
        bool Wanted = false;
        for (const char* Name : Names) Wanted = Wanted || Panel->objectName() == QLatin1String(Name);
        Panel->SetUnfolded(Wanted);
      }
    };
  };
  // Arrange is left empty for pages that need no folding, and it is only called when it is set.
  struct TPictureCase {
    TGraphEditDlg::TPage Page;
    int Series;
    std::function<void()> Arrange;
    const char* File;
  };
  const TPictureCase Cases[] = {
      {TGraphEditDlg::pgSeries, siIsoLine, Unfold({"FillPanel"}), "quvex-graph-edit-series.png"},
      {TGraphEditDlg::pgSeries, siContour, Unfold({"PaintPanel", "LinePanel"}), "quvex-graph-edit-series-contour.png"},
      {TGraphEditDlg::pgSeries, siMarker, Unfold({"LinePanel", "MarkerPanel"}), "quvex-graph-edit-series-marker.png"},
      {TGraphEditDlg::pgGraph, siLine, {}, "quvex-graph-edit-graph.png"},
      {TGraphEditDlg::pgAxis, siLine, Unfold({"ValuesPanel", "LabelsPanel"}), "quvex-graph-edit-axis.png"},
      {TGraphEditDlg::pgAxis, siLine, Unfold({"AxisTitlePanel", "TickLengthPanel"}), "quvex-graph-edit-axis-title.png"},
      {TGraphEditDlg::pgLines, siLine, {}, "quvex-graph-edit-lines.png"},
  };
  // The dialog is shown so that layouts are real when captions are measured and the dialog is
  // grabbed.
  Dlg->show();
  for (const TPictureCase& C : Cases) {
    // The series is selected before the page is shown, so the series page shows the panels for
    // that series kind.
    SelectSeries(C.Series);
    ShowPage(C.Page);
    if (C.Arrange) C.Arrange();
    // Pending events are processed so that fold changes are laid out before anything is measured
    // or grabbed.
    QApplication::processEvents();
    // The dialog keeps one fixed size on every page and with every fold arrangement.
    EXPECT_EQ(Dlg->size(), QSize(340, 387));
    ExpectTextsFit(*Dlg->Pages()->currentWidget());
    const QImage Picture = Dlg->grab().toImage();
    ASSERT_EQ(Picture.size(), Dlg->size());
    // Each picture is written to the temporary directory, and a failed save fails the check.
    EXPECT_TRUE(Picture.save(QDir::temp().filePath(QString::fromUtf8(C.File))));
  }
}

}  // namespace
