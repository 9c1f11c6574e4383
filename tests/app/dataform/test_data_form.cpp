// Loading a record into the form and choosing kinds: what the controls show, and which values
// survive a reopening.
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "DataFormFixture.h"
#include "qvLimits.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

using enum TGraphDataForm::TWorkMode;

TEST_F(DataFormTest, ChangeKeepsInputAndRangesAndAnotherKindResetsThem) {
  Rec.PlotKind = 0;
  Rec.InputText = "Sin[x]";
  Rec.RangeMinText = "-1";
  Rec.RangeMaxText = "3";
  Rec.VertMinText = "-2";
  Form.Load(Rec, wmChange);
  EXPECT_EQ(InputText(), "Sin[x]");
  EXPECT_EQ(ComboText("ComboTmin"), "-1");
  EXPECT_EQ(ComboText("ComboTmax"), "3");
  EXPECT_EQ(ComboText("ComboYmin"), "-2");

  Form.ChooseKind(3);
  EXPECT_EQ(Form.PlotType(), 3);
  EXPECT_EQ(InputText(), "");
  EXPECT_EQ(ComboText("ComboTmin"), "-5");
  EXPECT_EQ(ComboText("ComboYmax"), "5");
  EXPECT_EQ(Child<QLabel>("LabelRangeVar")->text(), "≤ x ≤");
  EXPECT_FALSE(Child("ComboXmin")->isVisibleTo(&Form));
}

// Each kind's rows, defaults and template, as the user sees them after choosing it.
TEST_F(DataFormTest, EveryKindShowsItsRowsDefaultsAndTemplate) {
  struct TCase {
    int Kind;
    const char *Labels[3], *Min, *Max, *Min2, *Max2, *Example;
  };
  const TCase Cases[] = {
      {0, {"≤ x ≤", nullptr, "≤ y ≤"}, "-5", "5", "0", "5", "Sin[x]"},
      {1, {"≤ t ≤", "≤ x ≤", "≤ y ≤"}, "0", "2 Pi", "-2", "2", "{Sin[t], Cos[3t]}"},
      {4, {"≤ x ≤", nullptr, "≤ y ≤"}, "-1", "1", "-1", "1", "(x-y) Exp[-(x^2+y^2)]"},
      {8, {"≤ s ≤", "≤ t ≤", nullptr}, "0", "2 Pi", "0", "Pi", "1"},
      {9, {"≤ t ≤", "≤ z ≤", nullptr}, "0", "2 Pi", "1", "2", "z"},
      {11, {"≤ t ≤", nullptr, nullptr}, "0", "2 Pi", "-1", "2 Pi", "{Cos[t], Sin[t], t}"},
      {13, {"≤ x ≤", "≤ y ≤", "≤ z ≤"}, "-1", "1", "-1", "1", "x^2 + y^2 - z^2/2 == 1/2"},
      {17, {"≤ x ≤", "≤ y ≤", "≤ z ≤"}, "-1", "1", "-1", "1", "{ -y, x, 1}"},
  };
  Form.Load(Rec, wmNew);
  const char* LabelNames[] = {"LabelRangeVar", "LabelHorzVar", "LabelVertVar"};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Kind);
    SetInput("typed");
    Form.ChooseKind(C.Kind);
    EXPECT_EQ(InputText(), "");
    for (int Row = 0; Row < 3; ++Row) {
      auto* Label = Child<QLabel>(LabelNames[Row]);
      EXPECT_EQ(Label->isVisibleTo(&Form), C.Labels[Row] != nullptr) << Row;
      if (C.Labels[Row]) {
        EXPECT_EQ(Label->text(), QString::fromUtf8(C.Labels[Row])) << Row;
      }
    }
    EXPECT_EQ(ComboText("ComboTmin"), C.Min);
    EXPECT_EQ(ComboText("ComboTmax"), C.Max);
    EXPECT_EQ(ComboText("ComboXmin"), C.Min2);
    EXPECT_EQ(ComboText("ComboYmax"), C.Max2);
    EXPECT_EQ(Child<QLineEdit>("ExEdit")->text(), QString::fromUtf8(C.Example));
  }
}

TEST_F(DataFormTest, AutomaticRangeFreesOrLocksTheAxisRows) {
  Rec.PlotKind = 1;
  Rec.Options.SetAutomatic(true);
  Form.Load(Rec, wmChange);
  EXPECT_TRUE(Child("ComboTmin")->isEnabled());
  EXPECT_FALSE(Child("ComboXmin")->isEnabled());
  EXPECT_FALSE(Child("ComboYmax")->isEnabled());
  Child<QAbstractButton>("AutoRangeCheckBox")->click();
  EXPECT_FALSE(Rec.Options.Automatic());  // written into the record at once
  EXPECT_TRUE(Child("ComboXmin")->isEnabled());
  EXPECT_TRUE(Child("ComboYmax")->isEnabled());
  Form.ChooseKind(3);
  EXPECT_FALSE(Child("AutoRangeCheckBox")->isEnabled());
}

TEST_F(DataFormTest, CopyMakesRangesEqualToTheVariableRange) {
  Rec.PlotKind = 3;
  Rec.RangeMinText = "-3";
  Rec.RangeMaxText = "4";
  Form.Load(Rec, wmChange);
  Child<QAbstractButton>("RangeCopyButton")->click();
  EXPECT_EQ(ComboText("ComboXmin"), "-3");
  EXPECT_EQ(ComboText("ComboYmax"), "4");
  Form.ChooseKind(8);
  EXPECT_FALSE(Child("RangeCopyButton")->isEnabled());
}

TEST_F(DataFormTest, NewGraphTakesSampleCountsFromThePreferences) {
  S2.SamplesImplicit = 123;
  S2.SetContourDivisions(12);
  S3.SamplesSurface = 77;
  S3.SamplesSurface2 = 44;
  Rec.PlotKind = 3;
  Rec.Options.SetPlotPoints(60);
  Form.Load(Rec, wmNew);
  EXPECT_EQ(SpinValue("PLotPointsEdit"), 123);

  Form.ChooseKind(4);  // contour levels come from the 2D preferences
  EXPECT_EQ(SpinValue("PlotDivisionsEdit"), 12);

  Form.ChooseKind(7);
  EXPECT_EQ(SpinValue("PLotPointsEdit"), 77);
  EXPECT_EQ(SpinValue("PLotPoints2Edit"), 44);
  EXPECT_FALSE(Child("PLotPoints2Edit")->isHidden());
  EXPECT_TRUE(Child("PLotPoints3Edit")->isHidden());
}

TEST_F(DataFormTest, ChangeKeepsTheRecordsCountsUntilTheKindChanges) {
  S2.SamplesImplicit = 123;
  Rec.PlotKind = 3;
  Rec.Options.SetPlotPoints(60);
  Form.Load(Rec, wmChange);
  EXPECT_EQ(SpinValue("PLotPointsEdit"), 60);
  Form.ChooseKind(3);  // the same kind again: still the record's graph
  EXPECT_EQ(SpinValue("PLotPointsEdit"), 60);
  Form.ChooseKind(5);
  EXPECT_EQ(SpinValue("PLotPointsEdit"), 123);
}

// Reopening shows what the user set last time, however often: nothing falls back to defaults.
TEST_F(DataFormTest, ReopeningKeepsBendFramesAndSampleCounts) {
  Rec.PlotKind = 0;
  Rec.InputText = "x";
  Rec.Options.SetMaxBend(7);
  Rec.Options.SetMovieFrames(40);
  Rec.Options.SetPlotPoints(33);
  Rec.Options.SetPlotDivisions(9);
  for (int Opening = 0; Opening < 2; ++Opening) {
    Form.Load(Rec, wmChange);
    EXPECT_EQ(Child<QSlider>("MaxBendTrackBar")->value(), 7);
    EXPECT_EQ(SpinValue("EditFrames"), 40);
    EXPECT_EQ(SpinValue("PLotPointsEdit"), 33);
    EXPECT_EQ(SpinValue("PlotDivisionsEdit"), 9);
    ASSERT_TRUE(Form.Build());
    EXPECT_EQ(Rec.Options.MaxBend(), 7);
    EXPECT_EQ(Rec.Options.MovieFrames(), 40);
    EXPECT_EQ(Rec.Options.PlotPoints(), 33);
  }
}

// Records of older files hold no frame count: it follows from the step, and a count the frame
// edit cannot show is an error on that edit, shown with the form.
TEST_F(DataFormTest, FramesOfOlderRecordsFollowFromTheStep) {
  struct TCase {
    const char *Min, *Max, *Step;
    int Frames;  // 0: an error on the frame edit
  };
  const TCase Cases[] = {
      {"0", "1", "0.1", 10},
      {"0", "1", "0.3", 4},
      {"0", "1", "0", 0},
      {"0", "1", "Exp[1000] - Exp[1000]", 0},  // NaN
      {"0", "1", "1E-300", 0},                 // a count no int holds
      {"0", "100", "0.1", 0},                  // more frames than the edit offers
  };
  Rec.Options.SetAnimation(true);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Step);
    Rec.Options.SetMovieFrames(0);
    Rec.Options.SetParamMinText(C.Min);
    Rec.Options.SetParamMaxText(C.Max);
    Rec.Options.SetParamStepText(C.Step);
    Form.Load(Rec, wmChange);
    EXPECT_EQ(Form.InputEdit()->HasError(), C.Frames == 0);
    if (C.Frames) {
      EXPECT_EQ(SpinValue("EditFrames"), C.Frames);
    } else {
      EXPECT_EQ(CurrentPage(), "アニメーション");
      EXPECT_TRUE(Focused("EditFrames"));
    }
  }
}

TEST_F(DataFormTest, AFrameCountOutsideTheEditsRangeIsAnError) {
  Rec.Options.SetAnimation(true);
  for (int Frames : {1, limits::kMaxMovieFrames + 1, -5}) {
    Rec.Options.SetMovieFrames(Frames);
    Form.Load(Rec, wmChange);
    EXPECT_TRUE(Form.InputEdit()->HasError()) << Frames;
    EXPECT_TRUE(Focused("EditFrames")) << Frames;
  }
  Rec.Options.SetMovieFrames(limits::kMaxMovieFrames);
  Form.Load(Rec, wmChange);
  EXPECT_FALSE(Form.InputEdit()->HasError());
  EXPECT_EQ(SpinValue("EditFrames"), limits::kMaxMovieFrames);

  // Without the animation the frame edit is not in use: no error, the default count.
  Rec.Options.SetAnimation(false);
  Rec.Options.SetMovieFrames(0);
  Rec.Options.SetParamStepText("0");
  Form.Load(Rec, wmChange);
  EXPECT_FALSE(Form.InputEdit()->HasError());
  EXPECT_EQ(SpinValue("EditFrames"), TPlotOptions().MovieFrames());
}

TEST_F(DataFormTest, PagesOfTheKindBarsStayWithinTheRecordsDimension) {
  auto* Tabs = Child<QTabWidget>("PlotKindPages");
  Rec.PlotKind = 7;
  Rec.Plot3D = true;
  Form.Load(Rec, wmChange);
  EXPECT_FALSE(Tabs->isTabVisible(0));
  EXPECT_TRUE(Tabs->isTabVisible(1));
  Form.Load(Rec, wmNew);
  EXPECT_TRUE(Tabs->isTabVisible(0));
  Rec.PlotKind = 15;  // a composite folder shows the first 2D kind
  Rec.Plot3D = false;
  Form.Load(Rec, wmChange);
  EXPECT_EQ(Form.PlotType(), 0);
  EXPECT_FALSE(Tabs->isTabVisible(1));
  Rec.PlotKind = 99;  // a damaged record: the first kind, no crash
  Form.Load(Rec, wmChange);
  EXPECT_EQ(Form.PlotType(), 0);
}

}  // namespace
}  // namespace qv
