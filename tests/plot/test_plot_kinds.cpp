// The plot-kind table: lookups by name, keyword and number; the preferences each kind takes
// its sample count from; default ranges that the kernel reads as proper ranges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qvKernel.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

TEST(PlotKinds, FoundByNameKeywordAndNumber) {
  const std::pair<const char*, int> Found[] = {
      {"陽関数", 0}, {"explicit", 0}, {"0", 0}, {"極関数", 2}, {"polar", 2}, {"密度", 12},
      {"density", 12}, {"12", 12}, {"3Dベクトル場", 17}, {"17", 17}, {"composite", 15}};
  for (const auto& [Text, Number] : Found) {
    const TPlotKind* K = FindPlotKind(std::string_view(Text));
    ASSERT_NE(K, nullptr) << Text;
    EXPECT_EQ(K->Number, Number) << Text;
  }
  for (const char* Text : {"", "18", "-1", "1x", " 1", "0x1", "Explicit", "explicit "})
    EXPECT_EQ(FindPlotKind(std::string_view(Text)), nullptr) << '"' << Text << '"';
  EXPECT_EQ(FindPlotKind(18), nullptr);
  EXPECT_EQ(FindPlotKind(-1), nullptr);
}

TEST(PlotKinds, NamesAndKeywordsAreUnique) {
  std::set<std::string> Seen;
  for (const TPlotKind& K : PlotKinds()) {
    EXPECT_TRUE(Seen.insert(K.Keyword).second) << K.Keyword;
    if (*K.Name) {
      EXPECT_TRUE(Seen.insert(K.Name).second) << K.Name;
    }
  }
}

TEST(PlotKinds, TwoDimensionalKindsAloneHaveTwoDimensionalBuilders) {
  int Built = 0;
  for (const TPlotKind& K : PlotKinds()) {
    EXPECT_EQ(K.Builder2D != nullptr, K.Is2D()) << K.Number;
    EXPECT_EQ(K.IsComposite(), K.VariableCount() == 0) << K.Number;
    Built += K.Builder2D != nullptr;
  }
  EXPECT_EQ(Built, 8);
}

// The 3D kinds built so far; the space curve, isosurface and vector field come later.
TEST(PlotKinds, BuildersOfTheirOwnDimension) {
  std::set<int> Built3D;
  for (const TPlotKind& K : PlotKinds()) {
    if (K.Builder3D) {
      EXPECT_TRUE(K.Is3D()) << K.Number;
      Built3D.insert(K.Number);
    }
    EXPECT_EQ(K.HasBuilder(), K.Builder2D != nullptr || K.Builder3D != nullptr) << K.Number;
  }
  EXPECT_EQ(Built3D, (std::set<int>{7, 8, 9, 10, 11, 13, 14, 17}));
  for (int Kind : {15, 16}) EXPECT_FALSE(FindPlotKind(Kind)->HasBuilder()) << Kind;
}

// Stored files number the composite folders 15 (2D graphs) and 16 (3D graphs).
TEST(PlotKinds, CompositeKindOfEachDimension) {
  EXPECT_EQ(CompositeKind(false).Number, 15);
  EXPECT_EQ(CompositeKind(false).Dimension, TPlotDimension::pdComposite2D);
  EXPECT_EQ(CompositeKind(true).Number, 16);
  EXPECT_EQ(CompositeKind(true).Dimension, TPlotDimension::pdComposite3D);
}

TEST(PlotKinds, SamplesOfEachKindComeFromItsOwnPreference) {
  TPlot2DSetting S2;
  S2.SamplesExplicit = 11;
  S2.SamplesParametric = 12;
  S2.SamplesImplicit = 13;
  S2.SamplesField = 14;
  S2.SamplesDencity = 15;
  TPlot3DSetting S3;
  S3.SamplesSurface = 21;
  S3.Samples3DCurve = 22;
  S3.SamplesField = 23;
  const std::pair<int, int> Rows[] = {{0, 11}, {1, 12}, {2, 12}, {3, 13}, {4, 13}, {5, 13}, {6, 14},
                                      {12, 15}, {7, 21}, {8, 21}, {13, 21}, {11, 22}, {17, 23}};
  for (const auto& [Kind, Samples] : Rows) EXPECT_EQ(FindPlotKind(Kind)->DefaultSamples(S2, S3), Samples) << Kind;
}

// Every default range must be a range a build accepts: both ends evaluate, the maximum is larger.
TEST(PlotKinds, DefaultRangesAreProperRanges) {
  TQuvexKernel Kernel;
  for (const TPlotKind& K : PlotKinds()) {
    EXPECT_LT(Kernel.GetValue(K.DefaultMin), Kernel.GetValue(K.DefaultMax)) << K.Number;
    EXPECT_LT(Kernel.GetValue(K.DefaultMin2), Kernel.GetValue(K.DefaultMax2)) << K.Number;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The data form lays each dimension's kinds out on one bar: every place taken once, and each
// kind's range rows and sample fields agree with what the kind reads.
TEST(PlotKinds, FormFactsAgreeWithTheKind) {
  std::set<std::pair<bool, int>> Places;
  for (const TPlotKind& K : PlotKinds()) {
    SCOPED_TRACE(K.Number);
    if (K.IsComposite()) {
      EXPECT_EQ(K.Form.ButtonIndex, -1);
      continue;
    }
    EXPECT_TRUE(Places.insert({K.Is3D(), K.Form.ButtonIndex}).second);
    EXPECT_NE(*K.Form.Caption, '\0');
    EXPECT_NE(*K.Form.Template, '\0');
    EXPECT_NE(K.Form.RowLabels[0], nullptr);
    EXPECT_EQ(std::string(K.Form.RowLabels[0]), K.Variables[0].Name);
    // Whatever the form offers, a record may hold: on each side and in all.
    double Nodes = 1;
    for (size_t I = 0; I < 3; ++I) {
      const TSampleBounds& B = K.Form.Samples[I];
      if (K.Uses(kSampleCountFields[I])) {
        EXPECT_GT(B.Min, 0) << I;
        EXPECT_LE(B.Min, B.Max) << I;
        EXPECT_LE(B.Max, kMaxSampleCounts[I]) << I;
        Nodes *= B.Max;
      }
    }
    if (K.MaxNodes > 0) {
      EXPECT_LE(Nodes, K.MaxNodes);
    }
  }
  EXPECT_EQ(Places.size(), 16u);
  for (int Place = 0; Place < 8; ++Place) {
    EXPECT_TRUE(Places.count({false, Place})) << Place;
    EXPECT_TRUE(Places.count({true, Place})) << Place;
  }
}

}  // namespace
}  // namespace qv
