// The 3D vector field series: where its arrows are, how long they are, which cells have none,
// and the grid counts it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "BGLArrowGeometry.h"
#include "BGLGraph.h"
#include "BGLVector3DSeries.h"
#include "CurveTestSupport.h"

namespace qv {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TGLVector Rotating(const TGLVector& P) { return {-P.Y, P.X, P.Z}; }

// A field over [-1, 1]³ with the given cells per axis.
void Sample(TBGLVector3DSeries& S, TFunctionField::TFn Field, int NX = 5, int NY = 5, int NZ = 5) {
  TFunctionField Source(std::move(Field));
  TUpdateBracket Bracket(S);
  S.SetNumXValues(NX);
  S.SetNumYValues(NY);
  S.SetNumZValues(NZ);
  S.Fill(Source);
  Bracket.Close();
}

TEST(VectorSeriesTest, ArrowsSitAtTheCellCentresInLayers) {
  struct TCase {
    int NX, NY, NZ;
  };
  for (const TCase C : {TCase{5, 5, 5}, TCase{2, 3, 4}, TCase{7, 2, 2}}) {
    SCOPED_TRACE(std::to_string(C.NX) + " " + std::to_string(C.NY) + " " + std::to_string(C.NZ));
    TBGLGraph Graph;
    auto& S = Graph.AddNewSeries<TBGLVector3DSeries>();
    // A field that is nowhere zero: every cell has an arrow.
    Sample(S, [](const TGLVector& P) { return TGLVector{1 + P.X * P.X, P.Y, 1}; }, C.NX, C.NY, C.NZ);
    EXPECT_EQ(S.ArrowCount(), C.NX * C.NY * C.NZ);
    for (int K = 0; K < C.NZ; ++K) {
      for (int J = 0; J < C.NY; ++J) {
        for (int I = 0; I < C.NX; ++I) {
          const TArrowValue& E = S.Value(I, J, K);
          ASSERT_FALSE(E.HasError);
          EXPECT_NEAR(E.pos.X, -1 + (2 * I + 1) / float(C.NX), 1e-6);
          EXPECT_NEAR(E.pos.Y, -1 + (2 * J + 1) / float(C.NY), 1e-6);
          // One layer per z index.
          EXPECT_NEAR(E.pos.Z, -1 + (2 * K + 1) / float(C.NZ), 1e-6);
        }
      }
    }
    Graph.UpdateGraphScale();
    const TGLGeometry& G = S.Geometry();
    ASSERT_EQ(G.size(), 1u);
    EXPECT_EQ(G[0].Primitive, TGLPrimitive::Triangles);
    EXPECT_EQ(int(G[0].Vertices.size()), S.ArrowCount() * kArrowVertices);
  }
}

TEST(VectorSeriesTest, RotatingFieldHasFiveLayersAndNoArrowOnItsAxis) {
  TBGLVector3DSeries S;
  Sample(S, Rotating);
  // {−y, x, z} vanishes only at the centre cell.
  EXPECT_EQ(S.ArrowCount(), 124);
  EXPECT_FALSE(S.Value(2, 2, 2).HasError);
  EXPECT_EQ(S.Value(2, 2, 2).dir, (TGLVector{0, 0, 0}));
  const float Layers[] = {-0.8f, -0.4f, 0, 0.4f, 0.8f};
  for (int K = 0; K < 5; ++K) EXPECT_NEAR(S.Value(0, 0, K).pos.Z, Layers[K], 1e-6);
}

// Cells whose vector is undefined in any component, or zero, draw no arrow; the others keep
// theirs.
TEST(VectorSeriesTest, UndefinedAndZeroCellsHaveNoArrow) {
  struct TCase {
    const char* Name;
    TFunctionField::TFn Field;
    int Arrows;
  };
  auto At = [](const TGLVector& P, float X, float Y, float Z) {
    return std::abs(P.X - X) < 1e-3f && std::abs(P.Y - Y) < 1e-3f && std::abs(P.Z - Z) < 1e-3f;
  };
  const TCase Cases[] = {
      {"UndefinedX", [&](const TGLVector& P) { return At(P, 0.4f, -0.8f, 0) ? TGLVector{NaN, 1, 1} : TGLVector{1, 1, 1}; }, 124},
      {"InfiniteZ", [&](const TGLVector& P) { return At(P, 0, 0, 0.8f) ? TGLVector{1, 1, INFINITY} : TGLVector{1, 1, 1}; }, 124},
      {"Zero", [&](const TGLVector& P) { return At(P, -0.8f, 0.8f, -0.4f) ? TGLVector{} : TGLVector{1, 1, 1}; }, 124},
      {"ZeroEverywhere", [](const TGLVector&) { return TGLVector{}; }, 0},
      {"NowhereDefined", [](const TGLVector&) { return TGLVector{NaN, NaN, NaN}; }, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBGLVector3DSeries S;
    Sample(S, C.Field);
    EXPECT_EQ(S.ArrowCount(), C.Arrows);
    EXPECT_EQ(S.Geometry().empty(), C.Arrows == 0);
    if (!S.Geometry().empty()) {
      EXPECT_EQ(int(S.Geometry()[0].Vertices.size()), C.Arrows * kArrowVertices);
    }
  }
  TBGLVector3DSeries S;
  Sample(S, Cases[0].Field);
  EXPECT_TRUE(S.Value(3, 0, 2).HasError);
}

// Multiplying a field by any non-zero number draws the same arrows (a negative factor turns
// each arrow around its centre, which draws the same shafts).
TEST(VectorSeriesTest, ArrowsDoNotDependOnTheFieldsScale) {
  auto Field = [](float Factor) {
    return [Factor](const TGLVector& P) { return TGLVector{-P.Y, P.X, P.Z * P.X} * Factor; };
  };
  TBGLVector3DSeries Unit;
  Sample(Unit, Field(1));
  for (const float Factor : {100.0f, 1e-3f, 1e6f, -2.0f}) {
    SCOPED_TRACE(Factor);
    TBGLVector3DSeries Scaled;
    Sample(Scaled, Field(Factor));
    for (int K = 0; K < 5; ++K)
      for (int J = 0; J < 5; ++J)
        for (int I = 0; I < 5; ++I) {
          const TGLVector A = Unit.ArrowVector(Unit.Value(I, J, K)),
                          B = Scaled.ArrowVector(Scaled.Value(I, J, K)) * (Factor < 0 ? -1.0f : 1.0f);
          EXPECT_NEAR(A.X, B.X, 1e-5);
          EXPECT_NEAR(A.Y, B.Y, 1e-5);
          EXPECT_NEAR(A.Z, B.Z, 1e-5);
        }
  }
}

// The longest arrow reaches 0.9 of a cell along its furthest axis and no arrow leaves its
// cell; arrows keep the field's directions and proportions.
TEST(VectorSeriesTest, ArrowLengthsFollowTheLargestVector) {
  TBGLVector3DSeries S;
  S.SetXMin(0), S.SetXMax(10);  // cells of 2 in x, 0.4 in y and z
  Sample(S, [](const TGLVector& P) { return TGLVector{P.X, 0, P.Z / 10}; });
  float Reach = 0;
  for (int K = 0; K < 5; ++K)
    for (int I = 0; I < 5; ++I) {
      const TArrowValue& E = S.Value(I, 0, K);
      const TGLVector A = S.ArrowVector(E);
      Reach = std::max({Reach, std::abs(A.X) / 2, std::abs(A.Z) / 0.4f});
      EXPECT_LE(std::abs(A.X), 0.9f * 2 + 1e-5f);
      EXPECT_LE(std::abs(A.Z), 0.9f * 0.4f + 1e-5f);
      EXPECT_NEAR(A.X * E.dir.Z, A.Z * E.dir.X, 1e-5);  // parallel to the field
    }
  EXPECT_NEAR(Reach, 0.9f, 1e-5);
}

// {−y, x, 0}: arrows lie in their layers.
TEST(VectorSeriesTest, PlanarFieldDrawsFlatArrows) {
  TBGLVector3DSeries S;
  Sample(S, [](const TGLVector& P) { return TGLVector{-P.Y, P.X, 0}; });
  for (int K = 0; K < 5; ++K)
    for (int J = 0; J < 5; ++J)
      for (int I = 0; I < 5; ++I) EXPECT_EQ(S.ArrowVector(S.Value(I, J, K)).Z, 0);
  EXPECT_EQ(S.ArrowCount(), 120);  // the middle column of cells, x = y = 0, has none
}

TEST(VectorSeriesTest, GridCountsAreChecked) {
  TBGLVector3DSeries S;
  struct TCase {
    const char* Name;
    std::function<void()> Set;
  };
  const TCase Refused[] = {{"OneX", [&] { S.SetNumXValues(1); }},
                           {"ZeroY", [&] { S.SetNumYValues(0); }},
                           {"NegativeZ", [&] { S.SetNumZValues(-3); }},
                           {"HugeX", [&] { S.SetNumXValues(1001); }}};
  for (const TCase& C : Refused) {
    SCOPED_TRACE(C.Name);
    try {
      C.Set();
      ADD_FAILURE() << "accepted";
    } catch (const EBGLGraphError& E) {
      EXPECT_STREQ(E.what(), "サンプル数は 2 から 1000 です");
    }
  }
  EXPECT_EQ(S.NumXValues(), 5);
  EXPECT_EQ(S.NumYValues(), 5);
  EXPECT_EQ(S.NumZValues(), 5);
  // 1000³ cells are refused before anything is sampled or allocated, and the previous
  // vectors stay.
  Sample(S, Rotating);
  int Calls = 0;
  TFunctionField Counting([&](const TGLVector& P) {
    ++Calls;
    return P;
  });
  S.SetNumXValues(1000);
  S.SetNumYValues(1000);
  S.SetNumZValues(1000);
  try {
    S.Fill(Counting);
    ADD_FAILURE() << "accepted";
  } catch (const EBGLGraphError& E) {
    EXPECT_STREQ(E.what(), "格子点が多すぎます (1000 × 1000 × 1000、最大 32768)");
  }
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(S.ArrowCount(), 124);
  EXPECT_EQ(S.SampledCount(0), 5);
}

TEST(VectorSeriesTest, SourceErrorsKeepThePreviousVectors) {
  TBGLVector3DSeries S;
  Sample(S, Rotating);
  TFunctionField Failing([](const TGLVector& P) -> TGLVector {
    if (P.Z > 0) throw std::runtime_error("stop");
    return P;
  });
  EXPECT_THROW(S.Fill(Failing), std::runtime_error);
  EXPECT_EQ(S.ArrowCount(), 124);
  EXPECT_EQ(S.Value(0, 0, 0).dir, Rotating(S.Value(0, 0, 0).pos));
}

TEST(VectorSeriesTest, AssignCopiesTheCounts) {
  TBGLVector3DSeries A, B;
  A.SetNumXValues(3);
  A.SetNumYValues(4);
  A.SetNumZValues(6);
  A.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  B.Assign(A);
  EXPECT_EQ(B.NumXValues(), 3);
  EXPECT_EQ(B.NumYValues(), 4);
  EXPECT_EQ(B.NumZValues(), 6);
  EXPECT_EQ(B.PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
}

}  // namespace
}  // namespace qv
