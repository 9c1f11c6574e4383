/*
 * The helpers behind the options dialog tests: field lists that add to StoredFields the fields the
 * settings file leaves out, a way to bring a named control's pages to the front, and the fixture
 * hooks that take the place of the message and colour dialogs. EveryKindOfEdit builds the table of
 * user edits that the closing tests run. Each entry pairs actions on controls, found by object
 * name, with a check on S2, S3 or UseWithParen. Several entries act on the entry or kind an
 * earlier one chose, so the table must run in order against one form. Messages and NextColor are
 * the state these hooks share with the tests.
 */
#include "OptionFormFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "QPXYSeries.h"
#include "qvColorMaps.h"

namespace qv::test {

// The contour colours go after the stored fields, so that comparing two lists also catches changes
// to them.
TFieldList EveryField(const TPlot2DSetting& S) {
  TFieldList L = StoredFields(S);
  L.emplace_back("ContourStartColor", S.ContourStartColor);
  L.emplace_back("ContourFinalColor", S.ContourFinalColor);
  return L;
}

// The three field sample counts are added for the same reason.
TFieldList EveryField(const TPlot3DSetting& S) {
  TFieldList L = StoredFields(S);
  L.emplace_back("SamplesField", S.SamplesField);
  L.emplace_back("SamplesField2", S.SamplesField2);
  L.emplace_back("SamplesField3", S.SamplesField3);
  return L;
}

// A missing control fails the test by itself, with its name, instead of reading as merely hidden.
bool ShownIn(const TQuvexOptionForm& Form, const char* Name) {
  QWidget* W = Form.findChild<QWidget*>(QLatin1String(Name));
  if (!W) {
    ADD_FAILURE() << Name;
    return false;
  }
  // Without turning pages first, a control on a page that is not in front would read as hidden
  // even though the dialog shows it there; isVisibleTo the form also works while the form itself
  // is not shown.
  TurnTo(Form, W);
  return W->isVisibleTo(&Form);
}

// The first hook keeps every message text so that tests can demand none appeared; the second
// answers every colour request with NextColor, whatever colour is passed in. Form is declared
// after Messages and NextColor, so both exist before the form can call these hooks.
TOptionFormDialogs OptionFormTest::Dialogs() {
  return {[this](QWidget*, const QString& Text) { Messages << Text; },
          [this](QWidget*, TColor) { return NextColor; }};
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so it is
// emitted by hand to reach handlers that listen for that signal.
void OptionFormTest::Pick(const char* Combo, int Index) {
  auto* Box = Child<QComboBox>(Combo);
  Box->setCurrentIndex(Index);
  emit Box->activated(Index);
}

// Each of the three tab widgets that has a page containing W turns to that page, so a control
// inside pages within pages comes to the front at every level; a tab widget with no such page
// keeps its page.
void TurnTo(const TQuvexOptionForm& Form, QWidget* W) {
  for (QTabWidget* Tabs : {Form.Pages(), Form.Pages2D(), Form.Pages3D()})
    for (int I = 0; I < Tabs->count(); ++I)
      if (Tabs->widget(I)->isAncestorOf(W)) Tabs->setCurrentIndex(I);
}

// Activation is waited for because keys such as Escape only reach an active window; the test stops
// if it never becomes active.
void OptionFormTest::ShowActive() {
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
}

// The lambdas capture this, so Do and Written act on this fixture's form and records; each Written
// reads back the value its Do set, e.g. aspect ratio 29 on the spin box must arrive as 0.29.
std::vector<OptionFormTest::TEdit> OptionFormTest::EveryKindOfEdit() {
  return {
      // 2D graph
      {"graph width", [&] { SetSpin("GraphWidthEdit", 520); }, [&] { return S2.GraphWidth == 520; }},
      {"graph height", [&] { SetSpin("GraphHeightEdit", 610); }, [&] { return S2.GraphHeight == 610; }},
      {"graph colour", [&] { NextColor = 0x010203; Click("GraphColorButton"); }, [&] { return S2.GraphColor == 0x010203; }},
      {"back colour", [&] { NextColor = 0x040506; Click("GraphBackColorButton"); }, [&] { return S2.GraphBackColor == 0x040506; }},
      {"y axis colour", [&] { Click("AxisKindRadio1"); NextColor = 0x0A0B0C; Click("AxisColorButton"); },
       [&] { return S2.YAxisColor == 0x0A0B0C && S2.XAxisColor == 0; }},
      {"sub grid colour", [&] { Click("AxisKindRadio3"); NextColor = 0x0D0E0F; Click("AxisColorButton"); },
       [&] { return S2.SubGridColor == 0x0D0E0F && S2.GridColor == 0x808080; }},
      {"grid on", [&] { Click("GridOnCheck"); }, [&] { return S2.GridOn; }},
      // data lines
      {"custom line 4", [&] {
         // Row 3 is the fourth line; the pen colour, style and width are chosen first, and
         // ChangeLineButton comes last so that all three are applied to that line and read back at
         // index 3.
         Child<QListWidget>("LineList")->setCurrentRow(3);
         NextColor = 0x112233;
         Click("PenColorButton");
         // Style entry 4 is expected back as psDashDotDot.
         Pick("PenStyleCombo", 4);
         SetSpin("PenWidthEdit", 7);
         Click("ChangeLineButton");
       }, [&] { return S2.UserLineColors(3) == 0x112233 && S2.UserLineStyles(3) == psDashDotDot && S2.UserLineWidths(3) == 7; }},
      {"line scheme", [&] { Pick("LineTypeCombo", 2); }, [&] { return S2.UserLineType() == 2; }},
      // markers
      {"marker 6 shape", [&] { Pick("MarkerEntryCombo", 5); Pick("MarkerShapeCombo", 4); },
       [&] { return S2.MarkerShapes(5) == msPoint; }},
      {"marker 6 colour", [&] { NextColor = 0x445566; Click("MarkerColorButton"); }, [&] { return S2.MarkerColors(5) == 0x445566; }},
      {"marker size", [&] { SetSpin("MarkerSizeEdit", 33); }, [&] { return S2.MarkerSize == 33; }},
      // contours
      {"contour divisions", [&] { SetSpin("ContourDivisionsEdit", 12); }, [&] { return S2.ContourDivisions() == 12; }},
      {"contour custom colours", [&] {
         // Draw type 3 is chosen before the two buttons, and each click takes the NextColor set
         // just before it; the check wants both the Contour and the Option start and final colours
         // to match.
         Pick("ContourDrawTypeCombo", 3);
         NextColor = 0x778899;
         Click("ContourStartButton");
         NextColor = 0x8899AA;
         Click("ContourFinalButton");
       }, [&] {
         return S2.ContourDrawType == 3 && S2.ContourStartColor == 0x778899 && S2.OptionStartColor == 0x778899 &&
                S2.ContourFinalColor == 0x8899AA && S2.OptionFinalColor == 0x8899AA;
       }},
      // regions
      {"region 3 colour and pattern", [&] {
         // The region entry is picked before the colour and pattern, so both land on index 2;
         // pattern entry 0 is expected back as bsHorizontal.
         Pick("InnerDrawTypeCombo", 2);
         Pick("RegionEntryCombo", 2);
         NextColor = 0x99AABB;
         Click("RegionColorButton");
         Pick("RegionPatternCombo", 0);
       }, [&] { return S2.InnerBrushColors(2) == 0x99AABB && S2.InnerBrushStyles(2) == bsHorizontal; }},
      {"inner draw type", [&] { Pick("InnerDrawTypeCombo", 1); }, [&] { return S2.InnerDrawType == 1; }},
      // 3D viewer and graph
      {"viewer width", [&] { SetSpin("ViewerWidthEdit", 880); }, [&] { return S3.ViewerWidth == 880; }},
      {"viewer height", [&] { SetSpin("ViewerHeightEdit", 770); }, [&] { return S3.ViewerHeight == 770; }},
      {"light scheme", [&] { Pick("LightSchemeCombo", 3); }, [&] { return S3.Graph3DLightScheme == 3; }},
      {"boxed", [&] { Click("BoxedCheck"); }, [&] { return !S3.Graph3DBoxed; }},
      {"aspect ratio", [&] { SetSpin("AspectRatioEdit", 29); }, [&] { return S3.Graph3DAspectRatio == 0.29; }},
      {"z axis", [&] {
         // Radio 2 selects the axis at index 2, whose Visible and Labels the two checks turn off;
         // axes 0 and 1 must keep theirs.
         Click("Axis3DRadio2");
         Click("AxisVisibleCheck");
         Click("AxisLabelsCheck");
         NextColor = 0x0000AA;
         Click("AxisLabelColorButton");
       }, [&] {
         return !S3.Axes3D(2).Visible && !S3.Axes3D(2).Labels && S3.Axes3D(2).LabelColor == 0x0000AA &&
                S3.Axes3D(0).Visible && S3.Axes3D(1).Labels;
       }},
      {"zx wall", [&] {
         // Radio 1 selects the wall at index 1: it must become visible and unboxed, while wall 0
         // stays hidden.
         Click("Wall3DRadio1");
         Click("WallVisibleCheck");
         Click("WallBoxedCheck");
         NextColor = 0x00BB00;
         Click("WallColorButton");
       }, [&] {
         return S3.Walls3D(1).Visible && !S3.Walls3D(1).Boxed && S3.Walls3D(1).Color == 0x00BB00 && !S3.Walls3D(0).Visible;
       }},
      // surfaces and curves
      {"series 4 paint mode", [&] { Pick("SurfaceSeriesCombo", 3); Click("PaintModeRadio4"); },
       [&] { return S3.SurfacePaintModes(3) == static_cast<int>(TBGLGraphPaintMode::gpmColor); }},
      {"series 4 colour", [&] { NextColor = 0xCCDDEE; Click("SurfaceColorButton"); }, [&] { return S3.SurfaceColors(3) == 0xCCDDEE; }},
      {"series 4 colour map", [&] { Click("PaintModeRadio5"); Pick("ColorMapCombo", 8); },
       [&] { return S3.SurfaceColorMaps(3) == static_cast<int>(TBGLGraphColorMap::cmpMagma); }},
      {"wire frame shown", [&] { Click("WireFrameVisibleCheck"); }, [&] { return !S3.WireFrameVisible; }},
      {"wire frame colour", [&] { NextColor = 0x0F0F0F; Click("WireFrameColorButton"); }, [&] { return S3.WireFrameColor == 0x0F0F0F; }},
      {"wire frame x", [&] { SetSpin("WireFrameXEdit", 3); }, [&] { return S3.WireFrameXReduction == 3; }},
      {"wire frame y", [&] { SetSpin("WireFrameYEdit", 20); }, [&] { return S3.WireFrameYReduction == 20; }},
      {"wire frame z", [&] { SetSpin("WireFrameZEdit", 9); }, [&] { return S3.WireFrameZReduction == 9; }},
      // sample counts by their arrows (typed counts have tests of their own)
      {"explicit samples", [&] { Child<QSpinBox>("SamplesExplicitEdit")->stepBy(5); }, [&] { return S2.SamplesExplicit == 55; }},
      {"density samples", [&] { Child<QSpinBox>("SamplesDencityEdit")->stepBy(-10); }, [&] { return S2.SamplesDencity == 190; }},
      {"3D field samples", [&] { Child<QSpinBox>("SamplesField3D3Edit")->stepBy(2); }, [&] { return S3.SamplesField3 == 7; }},
      {"surface samples", [&] { Child<QSpinBox>("SamplesSurface3Edit")->stepBy(-1); }, [&] { return S3.SamplesSurface3 == 24; }},
      // general
      {"parentheses", [&] { Click("UseWithParenCheck"); }, [&] { return !UseWithParen; }},
  };
}

}  // namespace qv::test
