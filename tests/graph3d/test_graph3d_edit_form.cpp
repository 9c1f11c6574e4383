// The 3D graph edit dialog on a graph in a scene, on the offscreen platform: what each page
// shows and writes into the graph and its series, the values it refuses with their messages,
// typed ranges applied by leaving, Enter, another axis and closing, and the scene redrawn.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLIsoSurfaceSeries.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "Graph3dEditForm.h"
#include "qvColorPickButton.h"
#include "qvGraph3dEditValues.h"

namespace qv {
namespace {

using enum TBGLGraphPaintMode;

class Graph3dEditTest : public ::testing::Test {
 protected:
  enum TSeriesIndex { siSurface, siIso, siCurve, siVector };

  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    Graph = &Scene.Objects().AddNewChild<TBGLGraph>();
    Surface = &Graph->AddNewSeries<TBGLSurfaceSeries>();
    Iso = &Graph->AddNewSeries<TBGLIsoSurfaceSeries>();
    Curve = &Graph->AddNewSeries<TBGLLineSeries>();
    Graph->AddNewSeries<TBGLVector3DSeries>();
    Scene.OnChange = [this] { ++Redraws; };
    Open();
  }
  void Open() {
    Form = std::make_unique<TGraph3dEditForm>();
    Form->SetErrorHandler([this](const QString& Message) { Errors << Message; });
    Form->SetGraph(Graph);
  }
  template <typename T>
  T* Child(const char* Name) const {
    T* Found = Form->findChild<T*>(QLatin1String(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
  }
  // Clicks the button Id of a radio group, as the user does.
  void Click(const char* Group, int Id) const { Child<QButtonGroup>(Group)->button(Id)->click(); }
  void SelectSeries(int Index) const { Child<QComboBox>("SeriesCombo")->setCurrentIndex(Index); }
  // Chooses a combo item with the keyboard, as the user does (the combo fires "activated").
  void ChooseItem(const char* Combo, int Index) const {
    auto* Box = Child<QComboBox>(Combo);
    Box->setCurrentIndex(Index - 1);
    QTest::keyClick(Box, Qt::Key_Down);
  }
  // Shows the axis page and types Text into a range edit with the focus, its old text selected.
  QLineEdit* Type(const char* Edit, const QString& Text) {
    Form->Pages()->setCurrentIndex(TGraph3dEditForm::pgAxis);
    Form->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto* Box = Child<QLineEdit>(Edit);
    Box->setFocus();
    QCoreApplication::processEvents();
    Box->selectAll();
    QTest::keyClicks(Box, Text);
    return Box;
  }

  TGLScene Scene;
  TBGLGraph* Graph = nullptr;
  TBGLSurfaceSeries* Surface = nullptr;
  TBGLIsoSurfaceSeries* Iso = nullptr;
  TBGLLineSeries* Curve = nullptr;
  std::unique_ptr<TGraph3dEditForm> Form;
  QStringList Errors;
  int Redraws = 0;
};

TEST_F(Graph3dEditTest, FrameAndFilledPages) {
  EXPECT_EQ(Form->objectName(), QStringLiteral("Graph3DEditForm"));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("グラフ(3D)の編集"));
  const QStringList Tabs = {QStringLiteral("グラフ"), QStringLiteral("系列"), QStringLiteral("軸"), QStringLiteral("壁")};
  for (int Page = 0; Page < Tabs.size(); ++Page) EXPECT_EQ(Form->Pages()->tabText(Page), Tabs[Page]);
  EXPECT_GE(Form->width(), 359);
  EXPECT_GE(Form->height(), 316);
  auto* Series = Child<QComboBox>("SeriesCombo");
  ASSERT_EQ(Series->count(), 4);
  EXPECT_EQ(Series->itemText(0), QStringLiteral("Series1"));
  EXPECT_EQ(Series->itemText(3), QStringLiteral("Series4"));
  EXPECT_EQ(Form->SelectedSeries(), Surface);
  EXPECT_EQ(Form->CurrAxis(), &Graph->XAxis());
  EXPECT_EQ(Form->CurrWall(), &Graph->ZWall());
  EXPECT_EQ(Child<QComboBox>("ColorMapCombo")->count(), TGraph3dEditForm::ColorMapCount);
  EXPECT_EQ(Child<QComboBox>("ColorMapCombo")->itemText(8), QStringLiteral("マグマ"));
  EXPECT_EQ(Child<QComboBox>("LightSchemeCombo")->itemText(3), QStringLiteral("金属光沢"));
  EXPECT_TRUE(Form->Editing());
  EXPECT_EQ(Redraws, 0) << "showing the graph writes nothing back";
}

// The ratio edit shows round(ZRatio × 100) and stores percent / 100.
TEST_F(Graph3dEditTest, RatioPercent) {
  const struct {
    float ZRatio;
    int Shown;
  } Shown[] = {{0.4f, 40}, {0.29f, 29}, {0.57f, 57}, {2.5f, 250}, {5.0f, 500}, {0.01f, 1}};
  for (const auto& Case : Shown) {
    Graph->SetZRatio(Case.ZRatio);
    Open();
    EXPECT_EQ(Child<QSpinBox>("ZRatioEdit")->value(), Case.Shown) << Case.ZRatio;
  }
  for (int Percent = ZRatioPercentMin; Percent <= ZRatioPercentMax; ++Percent)
    ASSERT_EQ(ZRatioPercent(ZRatioOfPercent(Percent)), Percent) << "a set percentage shows again";
  Child<QSpinBox>("ZRatioEdit")->setValue(250);
  EXPECT_EQ(Graph->ZRatio(), 2.5f);
}

TEST_F(Graph3dEditTest, GraphPageChecks) {
  Child<QCheckBox>("BoxedCheck")->click();
  EXPECT_FALSE(Graph->Boxed());
  Child<QCheckBox>("AutoBoxRatioCheck")->click();
  EXPECT_TRUE(Graph->AutoBoxRatio());
  EXPECT_GT(Redraws, 0) << "the scene redraws behind the dialog";
}

// Hiding all axes with the X axis chosen: the axis page shows the X axis unchecked, and later
// edits on that page still go to the X axis.
TEST_F(Graph3dEditTest, AllAxesCheckKeepsTheChosenAxis) {
  Child<QCheckBox>("AllAxesVisibleCheck")->click();
  for (int Axis = 0; Axis < 3; ++Axis) EXPECT_FALSE(Graph->Axis(Axis).Visible()) << Axis;
  EXPECT_EQ(Form->CurrAxis(), &Graph->XAxis());
  EXPECT_FALSE(Child<QCheckBox>("AxisVisibleCheck")->isChecked());
  Child<QSpinBox>("TicksCountSpin")->setValue(8);
  EXPECT_EQ(Graph->XAxis().TicksCount(), 8);
  EXPECT_EQ(Graph->YAxis().TicksCount(), 5);

  Click("AxisGroup", 2);
  Child<QCheckBox>("AxisVisibleCheck")->click();
  EXPECT_TRUE(Graph->ZAxis().Visible());
  EXPECT_FALSE(Child<QCheckBox>("AllAxesVisibleCheck")->isChecked());
  Click("AxisGroup", 0);
  Child<QCheckBox>("AxisVisibleCheck")->click();
  Click("AxisGroup", 1);
  Child<QCheckBox>("AxisVisibleCheck")->click();
  EXPECT_TRUE(Child<QCheckBox>("AllAxesVisibleCheck")->isChecked()) << "follows the three axes";
}

// Each colouring item: the flags and paint mode it stores, the controls it enables; reopening
// shows the item again from Lighting and Shading.
TEST_F(Graph3dEditTest, ColouringItems) {
  const struct {
    TBGLGraphPaintMode Mode;
    bool Lighting, Shading;
    bool Scheme, Fill, Map;
  } Items[] = {
      {gpmIlluminate, true, true, true, false, false},  {gpmIlluminateLineOnly, true, false, true, false, false},
      {gpmGrayScale, false, true, false, false, false}, {gpmColorScale, false, true, false, true, false},
      {gpmColor, false, true, false, true, false},      {gpmColorMap, false, true, false, false, true},
  };
  for (int Item = 0; Item < TGraph3dEditForm::PaintModeCount; ++Item) {
    const auto& E = Items[Item];
    SelectSeries(siCurve);
    Click("PaintModeGroup", Item);
    EXPECT_EQ(Curve->PaintMode(), E.Mode) << Item;
    EXPECT_EQ(Curve->Lighting(), E.Lighting) << Item;
    EXPECT_EQ(Curve->Shading(), E.Shading) << Item;
    EXPECT_EQ(Child<QComboBox>("LightSchemeCombo")->isEnabled(), E.Scheme) << Item;
    EXPECT_EQ(Child<TColorPickButton>("FillColorButton")->isEnabled(), E.Fill) << Item;
    EXPECT_EQ(Child<QComboBox>("ColorMapCombo")->isEnabled(), E.Map) << Item;
    Open();
    SelectSeries(siCurve);
    EXPECT_EQ(Child<QButtonGroup>("PaintModeGroup")->checkedId(), Item);
  }
  // A line-only look stored with another paint mode is shown from its two flags.
  Surface->SetPaintMode(gpmColorMap);
  Surface->SetLighting(true);
  Surface->SetShading(false);
  Open();
  EXPECT_EQ(Child<QButtonGroup>("PaintModeGroup")->checkedId(), 1);
}

TEST_F(Graph3dEditTest, MapSchemeAndFillColour) {
  SelectSeries(siIso);
  EXPECT_FALSE(Child<QComboBox>("ColorMapCombo")->isEnabled()) << "a lit series";
  Click("PaintModeGroup", 5);
  for (int Map : {6, 8, 0}) {
    ChooseItem("ColorMapCombo", Map);
    EXPECT_EQ(Iso->ColorMap(), static_cast<TBGLGraphColorMap>(Map)) << Map;
  }
  Click("PaintModeGroup", 0);
  ChooseItem("LightSchemeCombo", 3);
  EXPECT_EQ(Graph->LightScheme(), TBGLGraphLightScheme::glsBrass);
  EXPECT_EQ(Scene.Lights()[1].Diffuse, (TColorVector{0.8f, 0.498039f, 0.196078f, 1})) << "applied to the scene";
  Click("PaintModeGroup", 4);
  Child<TColorPickButton>("FillColorButton")->SetSelectedColor(RgbColor(51, 102, 255));
  EXPECT_EQ(Iso->Color(), ColorToVector(RgbColor(51, 102, 255)));
  EXPECT_EQ(Surface->Color(), (TColorVector{1, 0, 0, 1})) << "only the selected series";

  Graph->SetLightScheme(TBGLGraphLightScheme::glsYellow);
  Open();
  EXPECT_EQ(Child<QComboBox>("LightSchemeCombo")->currentIndex(), -1) << "the yellow scheme is not offered";
}

// The wire page: a grid surface's pitches, an isosurface's three pitches and contour choice,
// and nothing at all for a space curve.
TEST_F(Graph3dEditTest, WireFrame) {
  Surface->SetNumXValues(20);
  Surface->SetNumYValues(20);
  Open();
  EXPECT_FALSE(Child<QSpinBox>("WireZSpin")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("WireZOnlyCheck")->isEnabled());
  Child<QSpinBox>("WireXSpin")->setValue(3);
  Child<QSpinBox>("WireYSpin")->setValue(4);
  EXPECT_EQ(Surface->WirePitchHrzn(), 3);
  EXPECT_EQ(Surface->WirePitchVirt(), 4);
  Child<TColorPickButton>("WireColorButton")->SetSelectedColor(RgbColor(0, 128, 0));
  EXPECT_EQ(Surface->WireColor(), ColorToVector(RgbColor(0, 128, 0)));
  Child<QCheckBox>("WireFrameCheck")->click();
  EXPECT_FALSE(Surface->WireFrame());
  EXPECT_FALSE(Child<QSpinBox>("WireXSpin")->isEnabled());

  SelectSeries(siIso);
  EXPECT_TRUE(Child<QCheckBox>("WireFrameCheck")->isChecked());
  EXPECT_TRUE(Child<QSpinBox>("WireZSpin")->isEnabled());
  Child<QSpinBox>("WireZSpin")->setValue(2);
  Child<QCheckBox>("WireZOnlyCheck")->click();
  EXPECT_EQ(Iso->WireZEvery(), 2);
  EXPECT_TRUE(Iso->WireZOnly());
  Child<QCheckBox>("WireFrameCheck")->click();
  EXPECT_FALSE(Iso->WireFrame());
  EXPECT_FALSE(Child<QSpinBox>("WireZSpin")->isEnabled());

  SelectSeries(siCurve);
  const int Before = Redraws;
  Child<QCheckBox>("WireFrameCheck")->click();
  Child<QSpinBox>("WireXSpin")->setValue(7);
  EXPECT_EQ(Redraws, Before) << "a space curve has no wire mesh";
  EXPECT_FALSE(Surface->WireFrame());
  EXPECT_FALSE(Iso->WireFrame());
}

TEST_F(Graph3dEditTest, GraphWithoutSeries) {
  while (Graph->SeriesCount() > 0) Graph->RemoveSeries(Graph->Series(0));
  Open();
  EXPECT_EQ(Child<QComboBox>("SeriesCombo")->count(), 0);
  EXPECT_EQ(Form->SelectedSeries(), nullptr);
  EXPECT_FALSE(Form->SeriesPages()->isEnabled());
  const int Before = Redraws;
  Click("PaintModeGroup", 4);
  Child<QCheckBox>("WireFrameCheck")->click();
  EXPECT_EQ(Redraws, Before);
}

// Typed ranges: applied on leaving the edit, on Enter and before another axis is chosen; a text
// that is no number gets the old text back with the conversion error.
TEST_F(Graph3dEditTest, TypedRanges) {
  Type("MaxEdit", QStringLiteral("7.5"));
  Child<QSpinBox>("TicksCountSpin")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Graph->XAxis().Max(), 7.5) << "leaving";
  EXPECT_FALSE(Graph->XAxis().AutoScale());
  EXPECT_FALSE(Child<QCheckBox>("AutoScaleCheck")->isChecked());

  QLineEdit* Min = Type("MinEdit", QStringLiteral("-2.25"));
  QTest::keyClick(Min, Qt::Key_Return);
  EXPECT_EQ(Graph->XAxis().Min(), -2.25) << "Enter";
  EXPECT_TRUE(Form->isVisible()) << "Enter does not close the dialog";

  Type("MaxEdit", QStringLiteral("3"));
  Click("AxisGroup", 1);
  EXPECT_EQ(Graph->XAxis().Max(), 3) << "choosing another axis";
  EXPECT_EQ(Form->CurrAxis(), &Graph->YAxis());

  const double Max = Graph->YAxis().Max();
  const QString Shown = Child<QLineEdit>("MaxEdit")->text();
  Type("MaxEdit", QStringLiteral("abc"));
  Child<QSpinBox>("TicksCountSpin")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Errors, QStringList{QStringLiteral("'abc' は正しい浮動小数点値ではありません")});
  EXPECT_EQ(Child<QLineEdit>("MaxEdit")->text(), Shown);
  EXPECT_EQ(Graph->YAxis().Max(), Max);

}

// However the dialog is closed, a range still being typed is applied first.
TEST_F(Graph3dEditTest, ClosingAppliesTypedRanges) {
  const struct {
    const char* Way;
    std::function<void(TGraph3dEditForm&)> Close;
  } Ways[] = {
      {"button", [](TGraph3dEditForm& F) { F.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click(); }},
      {"Esc", [](TGraph3dEditForm& F) { QTest::keyClick(F.focusWidget(), Qt::Key_Escape); }},
      {"title bar", [](TGraph3dEditForm& F) { F.close(); }},
  };
  double Max = 10;
  for (const auto& Way : Ways) {
    Open();
    Type("MaxEdit", QString::number(++Max));
    Way.Close(*Form);
    EXPECT_FALSE(Form->isVisible()) << Way.Way;
    EXPECT_EQ(Graph->XAxis().Max(), Max) << Way.Way;
  }
  EXPECT_TRUE(Errors.isEmpty());
}

// Decimals above what the axis takes are refused with its message and the old count stays; a
// count it takes turns the automatic decimals off.
TEST_F(Graph3dEditTest, LabelDecimals) {
  auto* Decimals = Child<QSpinBox>("DecimalSpin");
  Decimals->setValue(3);
  EXPECT_EQ(Graph->XAxis().LabelDecimal(), 3);
  EXPECT_FALSE(Graph->XAxis().AutoDecimal());
  EXPECT_FALSE(Child<QCheckBox>("AutoDecimalCheck")->isChecked());
  for (int Refused : {11, 14}) {
    Decimals->setValue(Refused);
    EXPECT_EQ(Graph->XAxis().LabelDecimal(), 3) << Refused;
    EXPECT_EQ(Decimals->value(), 3) << Refused;
  }
  EXPECT_EQ(Errors, (QStringList{QStringLiteral("値(11)が大きすぎます"), QStringLiteral("値(14)が大きすぎます")}));
  Child<QCheckBox>("LabelsCheck")->click();
  EXPECT_FALSE(Graph->XAxis().Labels());
  Child<QCheckBox>("AutoScaleCheck")->click();
  EXPECT_FALSE(Graph->XAxis().AutoScale());
}

TEST_F(Graph3dEditTest, Walls) {
  EXPECT_FALSE(Child<TColorPickButton>("WallColorButton")->isEnabled()) << "a hidden wall";
  Click("WallGroup", 2);
  EXPECT_EQ(Form->CurrWall(), &Graph->YWall());
  Child<QCheckBox>("WallVisibleCheck")->click();
  EXPECT_TRUE(Graph->YWall().Visible());
  EXPECT_FALSE(Graph->ZWall().Visible());
  EXPECT_TRUE(Child<TColorPickButton>("WallColorButton")->isEnabled());
  Child<TColorPickButton>("WallColorButton")->SetSelectedColor(RgbColor(204, 255, 255));
  EXPECT_EQ(Graph->YWall().WallColor(), ColorToVector(RgbColor(204, 255, 255)));
  Click("WallGroup", 0);
  EXPECT_FALSE(Child<QCheckBox>("WallVisibleCheck")->isChecked());
  EXPECT_EQ(Child<TColorPickButton>("WallColorButton")->SelectedColor(), RgbColor(230, 230, 230));
}

}  // namespace
}  // namespace qv
