// Settings records: initial values, setters that ignore out-of-range values, Assign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "qvDocumentJson.h"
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

// A slider keeps where the user left it. The record is written as it always was while the
// slider stands at its start, so files without moved sliders keep their bytes; a position is
// read back from the binary and the JSON form.
TEST(Settings, SliderPositionIsKeptAwayFromItsStart) {
  RegisterSettingsClasses();
  const double NaN = std::nan("");
  struct TCase {
    const char* What;
    double Start, End;
    std::optional<double> MovedTo;
    std::optional<double> Stored;  // the PosValue written; none: left out
    double Current;                // where the slider stands
  } Cases[] = {
      {"never moved", -5, 5, std::nullopt, std::nullopt, -5},
      {"moved", -5, 5, 2.1, 2.1, 2.1},
      {"moved to 0, a position as any", -5, 5, 0.0, 0.0, 0},
      {"moved back to the start", -5, 5, -5.0, std::nullopt, -5},
      {"at the end", -5, 5, 5.0, 5.0, 5},
      {"running downwards", 3, -3, -1.5, -1.5, -1.5},
      {"outside the range given since", 0, 1, 2.5, 2.5, 0},
      {"not a number", 0, 1, NaN, NaN, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TSliderItem S;
    S.NameText = "a";
    S.StartValue = C.Start;
    S.EndValue = C.End;
    if (C.MovedTo) S.MoveTo(*C.MovedTo);
    EXPECT_TRUE(C.Current == S.CurrentValue()) << S.CurrentValue();

    const std::vector<TStreamProperty> Written = ObjectProperties(TStreamObject::From(&S));
    const auto Pos = std::find_if(Written.begin(), Written.end(), [](const TStreamProperty& P) { return P.Name == "PosValue"; });
    ASSERT_EQ(Pos != Written.end(), C.Stored.has_value());
    if (C.Stored) {
      EXPECT_EQ(Pos, Written.end() - 1);  // after the seven older properties
      EXPECT_EQ(Pos->Value.Type, vaExtended);
      EXPECT_TRUE(std::isnan(*C.Stored) ? std::isnan(Pos->Value.AsReal()) : Pos->Value.AsReal() == *C.Stored);
    }
    TSliderItem Read;
    ReadObjectProperties(Written, TStreamObject::From(&Read));
    EXPECT_TRUE(Read.CurrentValue() == C.Current);
    EXPECT_EQ(Read.PosValue.has_value(), C.Stored.has_value());

    // The JSON form always shows where the slider stands, and reads back to the same place.
    const TJson J = ObjectToJson(TStreamObject::From(&S));
    ASSERT_TRUE(J.contains("PosValue"));
    EXPECT_EQ(J["PosValue"].get<double>(), C.Current);
    TSliderItem FromJson;
    ObjectFromJson(J, TStreamObject::From(&FromJson));
    EXPECT_TRUE(FromJson.CurrentValue() == C.Current);
  }
}

}  // namespace
