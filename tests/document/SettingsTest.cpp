// Settings records: initial values, setters that ignore out-of-range values, Assign.
#include <gtest/gtest.h>

#include "qvSettings.h"
#include "qvStreaming.h"

using namespace qv;

namespace {

TEST(Settings, NewPlotOptionsWriteOnlyBendTextsAndManipulator) {
  RegisterSettingsClasses();
  TPlotOptions O;
  std::vector<std::string> Names;
  for (const TStreamProperty& P : ObjectProperties(TStreamObject::From(&O))) Names.push_back(P.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"MaxBend", "ParamNameText", "ParamMinText", "ParamMaxText",
                                             "ParamStepText", "Manipulator"}));
}

TEST(Settings, ContourDivisionsAcceptOnly2To31AndMakeTheGradation) {
  TPlot2DSetting S;
  for (int Bad : {1, 32, 0, -3}) {
    S.SetContourDivisions(Bad);
    EXPECT_EQ(S.ContourDivisions(), 8) << Bad;
  }
  S.SetContourDivisions(2);
  // blue 0xFF0000 towards aqua 0xFFFF00: the start, then the channel mid-points (0, 127, 255)
  EXPECT_EQ(S.ContourGradationColors(), (std::vector<TColor>{0xFF0000, 0xFF7F00}));
  EXPECT_EQ(S.ContourGradationColors(
                [](TColor C) { return C < 0 ? TColor(0x00FF00) : C; })  // a resolver for system colours
                .size(),
            2u);
}

TEST(Settings, PerSeriesSettersIgnoreBadIndices) {
  TPlot2DSetting S;
  S.SetUserLineType(3);
  EXPECT_EQ(S.UserLineType(), 0);
  S.SetUserLineType(2);
  EXPECT_EQ(S.UserLineType(), 2);
  S.SetUserLineColors(8, 0x123456);
  S.SetUserLineColors(-1, 0x123456);
  for (int I = 0; I < 8; ++I) EXPECT_EQ(S.UserLineColors(I), DefaultColors[I]);
  EXPECT_EQ(S.MarkerShapes(0), 8);  // msDiamond
  EXPECT_EQ(S.InnerBrushStyles(2), 7);  // bsDiagCross

  TPlot3DSetting T;
  T.SetSurfaceColors(10, 0x123456);  // series 10 is entry 2
  EXPECT_EQ(T.SurfaceColors(2), 0x123456);
  T.SetSurfaceColors(-1, 0x654321);
  for (int I = 0; I < 8; ++I) EXPECT_NE(T.SurfaceColors(I), 0x654321);
  EXPECT_EQ(T.Axes3D(1).LabelColor, 0x008000);
  EXPECT_EQ(T.SurfacePaintModes(3), 5);  // gpmColorMap
}

TEST(Settings, AssignCopiesAndRefusesOtherClasses) {
  TNodeData A;
  A.InputText = "x^2";
  A.Options.SetPlotPoints(300);
  A.Sliders.Add()->NameText = "b";
  TNodeData B;
  B.Assign(A);
  A.Sliders.Items(0)->NameText = "changed";  // a deep copy
  EXPECT_EQ(B.InputText, "x^2");
  EXPECT_EQ(B.Options.PlotPoints(), 300);
  EXPECT_EQ(B.Sliders.Items(0)->NameText, "b");
  TItemData I;
  try {
    B.Assign(I);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "TItemData を TNodeData に代入できません");
  }
  TPlot3DSetting S, T;
  S.Axes3D(0).Visible = false;
  T.Assign(S);
  EXPECT_FALSE(T.Axes3D(0).Visible);
  EXPECT_THROW(T.Assign(TPlot2DSetting()), EConvertError);
}

TEST(Settings, NameCheck) {
  for (const char* Good : {"a", "t", "x1", "a_b", "Z9_"}) EXPECT_TRUE(IsValidName(Good)) << Good;
  for (const char* Bad : {"", "1a", "_a", "a-b", "a b", "π", "aé"}) EXPECT_FALSE(IsValidName(Bad)) << Bad;
}

}  // namespace
