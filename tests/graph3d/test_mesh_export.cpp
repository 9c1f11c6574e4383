// The mesh export: OBJ, binary STL and PLY files of a graph's surfaces, read back by small
// readers of each format and checked for closedness, positions and normals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLIsoSurfaceSeries.h"
#include "BGLMeshExport.h"
#include "IsoTestSupport.h"
#include "SurfaceTestSupport.h"
#include "qvExportError.h"

namespace qv::test {
namespace {

// ---- readers ------------------------------------------------------------------------------

TTriangleMesh ReadObj(const QByteArray& Bytes) {
  TTriangleMesh Mesh;
  std::istringstream In(Bytes.toStdString());
  std::string Tag;
  while (In >> Tag) {
    if (Tag == "v" || Tag == "vn") {
      TGLVector V;
      In >> V.X >> V.Y >> V.Z;
      (Tag == "v" ? Mesh.Positions : Mesh.Normals).push_back(V);
    } else if (Tag == "f") {
      std::array<std::uint32_t, 3> T{};
      for (auto& Index : T) {
        std::string Corner;
        In >> Corner;
        const auto Slash = Corner.find("//");
        EXPECT_EQ(Corner.substr(0, Slash), Corner.substr(Slash + 2));  // normal n with vertex n
        Index = std::uint32_t(std::stoul(Corner.substr(0, Slash)) - 1);
      }
      Mesh.Triangles.push_back(T);
    } else {
      std::getline(In, Tag);  // a comment
    }
  }
  return Mesh;
}

template <class T>
T Take(const char*& At) {
  T Value;
  std::memcpy(&Value, At, sizeof Value);  // the test machine is little-endian like the files
  At += sizeof Value;
  return Value;
}

TGLVector TakeVector(const char*& At) {
  const float X = Take<float>(At), Y = Take<float>(At), Z = Take<float>(At);
  return {X, Y, Z};
}

// Every facet's three corners as vertices of their own, the facet normal as theirs.
TTriangleMesh ReadStl(const QByteArray& Bytes) {
  TTriangleMesh Mesh;
  EXPECT_FALSE(Bytes.startsWith("solid"));
  const char* At = Bytes.constData() + 80;
  const auto Count = Take<std::uint32_t>(At);
  EXPECT_EQ(std::size_t(Bytes.size()), 84 + 50 * std::size_t(Count));
  for (std::uint32_t F = 0; F < Count; ++F) {
    const TGLVector Normal = TakeVector(At);
    const auto Base = std::uint32_t(Mesh.Positions.size());
    for (int C = 0; C < 3; ++C) {
      Mesh.Positions.push_back(TakeVector(At));
      Mesh.Normals.push_back(Normal);
    }
    EXPECT_EQ(Take<std::uint16_t>(At), 0);
    Mesh.Triangles.push_back({Base, Base + 1, Base + 2});
  }
  return Mesh;
}

TTriangleMesh ReadPly(const QByteArray& Bytes) {
  TTriangleMesh Mesh;
  const qsizetype End = Bytes.indexOf("end_header\n");
  EXPECT_GT(End, 0);
  const std::string Header = Bytes.left(End).toStdString();
  EXPECT_EQ(Header.rfind("ply\nformat binary_little_endian 1.0\n", 0), 0u);
  EXPECT_NE(Header.find("property float nz\n"), std::string::npos);
  EXPECT_NE(Header.find("property list uchar int vertex_indices\n"), std::string::npos);
  std::size_t Vertices = 0, Faces = 0;
  std::sscanf(Header.c_str() + Header.find("element vertex"), "element vertex %zu", &Vertices);
  std::sscanf(Header.c_str() + Header.find("element face"), "element face %zu", &Faces);
  const char* At = Bytes.constData() + End + std::strlen("end_header\n");
  EXPECT_EQ(std::size_t(Bytes.size()), std::size_t(At - Bytes.constData()) + 24 * Vertices + 13 * Faces);
  for (std::size_t V = 0; V < Vertices; ++V) {
    Mesh.Positions.push_back(TakeVector(At));
    Mesh.Normals.push_back(TakeVector(At));
  }
  for (std::size_t F = 0; F < Faces; ++F) {
    EXPECT_EQ(Take<std::uint8_t>(At), 3);
    std::array<std::uint32_t, 3> T{};
    for (auto& Index : T) Index = Take<std::uint32_t>(At);
    Mesh.Triangles.push_back(T);
  }
  return Mesh;
}

QByteArray ReadFile(const QString& Name) {
  QFile File(Name);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
  return File.readAll();
}

struct TFormatCase {
  const char* FileName;
  TTriangleMesh (*Read)(const QByteArray&);
  bool SharedVertices;
};
const TFormatCase Formats[] = {
    {"sphere.obj", ReadObj, true}, {"sphere.STL", ReadStl, false}, {"sphere.ply", ReadPly, true}};

// ---- files of an isosurface -----------------------------------------------------------------

class MeshExportTest : public testing::Test {
 protected:
  void AddSphere(float Lo, float Hi) {
    auto& S = Graph.AddNewSeries<TBGLIsoSurfaceSeries>();
    S.SetXMin(Lo), S.SetXMax(Hi), S.SetYMin(Lo), S.SetYMax(Hi), S.SetZMin(Lo), S.SetZMax(Hi);
    TFieldSource Sphere(SphereField);
    S.Fill(Sphere);
  }
  QString Path(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
  QTemporaryDir Dir;
  TBGLGraph Graph;
};

TEST_F(MeshExportTest, ClosedSphereInEveryFormat) {
  AddSphere(-1.5f, 1.5f);
  const TTriangleMesh Source = GraphMesh(Graph);
  for (const TFormatCase& F : Formats) {
    SCOPED_TRACE(F.FileName);
    SaveGraphMesh(Graph, Path(F.FileName));
    const TTriangleMesh Read = F.Read(ReadFile(Path(F.FileName)));
    EXPECT_EQ(Read.Triangles.size(), Source.Triangles.size());
    if (F.SharedVertices) {
      EXPECT_EQ(Read.Positions.size(), Source.Positions.size());
    }
    ExpectClosedSphereLike(Read);
    ExpectUnitNormals(Read);
    for (const TGLVector& P : Read.Positions) EXPECT_NEAR(Length(P), 1, 0.02);
    // Normals point outwards, and so do the windings.
    for (std::size_t N = 0; N < Read.Positions.size(); ++N)
      EXPECT_GT(Dot(Read.Normals[N], Read.Positions[N]), 0.9f);
    for (const auto& T : Read.Triangles) {
      const TGLVector &A = Read.Positions[T[0]], &B = Read.Positions[T[1]], &C = Read.Positions[T[2]];
      EXPECT_GT(Dot(Cross(B - A, C - A), A + B + C), 0);
    }
  }
  // No temporary file is left beside them.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(MeshExportTest, BytesAreTheSameEachTime) {
  AddSphere(-1.5f, 1.5f);
  for (const TMeshFormat F : {TMeshFormat::Obj, TMeshFormat::Stl, TMeshFormat::Ply})
    EXPECT_EQ(EncodeMesh(GraphMesh(Graph), F), EncodeMesh(GraphMesh(Graph), F));
}

TEST_F(MeshExportTest, HiddenSeriesAndEmptyGraphs) {
  AddSphere(-0.5f, 0.5f);  // inside the sphere: no triangles
  const QString Name = Path("old.obj");
  {
    QFile Old(Name);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("earlier");
  }
  try {
    SaveGraphMesh(Graph, Name);
    FAIL() << "no error";
  } catch (const EExportError& E) {
    EXPECT_STREQ(E.what(), "書き出す三角形がありません");
  }
  EXPECT_EQ(ReadFile(Name), QByteArray("earlier"));
  AddSphere(-1.5f, 1.5f);
  const std::size_t Shown = GraphMesh(Graph).Triangles.size();
  EXPECT_GT(Shown, 0u);
  Graph.Series(1).SetVisible(false);
  EXPECT_TRUE(GraphMesh(Graph).Empty());
}

TEST_F(MeshExportTest, FileNamesAndFailures) {
  struct TNameCase { const char* Name; bool Mesh; };
  for (const TNameCase C : {TNameCase{"a.obj", true}, {"a.Ply", true}, {"dir.x/a.STL", true},
                            {"a.png", false}, {"obj", false}, {"a.obj.gif", false}})
    EXPECT_EQ(IsMeshFileName(QString::fromUtf8(C.Name)), C.Mesh) << C.Name;
  AddSphere(-1.5f, 1.5f);
  try {
    SaveGraphMesh(Graph, Path("sphere.png"));
    FAIL() << "no error";
  } catch (const EExportError& E) {
    EXPECT_EQ(std::string(E.what()), Path("sphere.png").toStdString() + ": 形式が分かりません (.obj, .stl, .ply)");
  }
  EXPECT_THROW(SaveGraphMesh(Graph, Path("missing/sphere.obj")), EExportError);
}

// ---- which way the triangles face -----------------------------------------------------------

// The volume a closed mesh encloses: positive when its triangles wind counter-clockwise seen
// from outside.
double SignedVolume(const TTriangleMesh& Mesh) {
  double Sum = 0;
  for (const auto& T : Mesh.Triangles)
    Sum += Dot(Mesh.Positions[T[0]], Cross(Mesh.Positions[T[1]], Mesh.Positions[T[2]]));
  return Sum / 6;
}

// An isosurface faces outward whichever way its relation is written (an implicit surface
// samples rhs − lhs, so writing the sides the other way round negates the field). Rows: the
// field written one way, whether the surface closes inside the box, and the point its outside
// faces away from (the centre of a sphere; for a plane, a point on its side that is not the
// outside). Every row is checked with the field and with its negation.
TEST_F(MeshExportTest, SurfacesFaceOutwardWhicheverWayTheRelationIsWritten) {
  struct TCase {
    const char* What;
    TField Field;
    bool Closed;
    TGLVector Inner;
  };
  const TCase Cases[] = {
      {"0.64 - r^2 (inside positive)", [](double X, double Y, double Z) { return 0.64 - (X * X + Y * Y + Z * Z); },
       true, {0, 0, 0}},
      {"off-centre ball", [](double X, double Y, double Z) { return 0.25 - ((X - 0.4) * (X - 0.4) + Y * Y + Z * Z); },
       true, {0.4f, 0, 0}},
      // Cut by the box: the corners lie outside the ball, and most of the border lies inside the
      // second one.
      {"ball wider than the box", [](double X, double Y, double Z) { return 1.44 - (X * X + Y * Y + Z * Z); }, false,
       {0, 0, 0}},
      {"ball holding most of the box's faces", [](double X, double Y, double Z) { return 1.96 - (X * X + Y * Y + Z * Z); },
       false, {0, 0, 0}},
      {"cylinder", [](double X, double Y, double) { return 0.2 - (X * X + Y * Y); }, false, {0, 0, 0}},
  };
  for (const TCase& C : Cases)
    for (const double Sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::string(C.What) + (Sign > 0 ? "" : ", negated"));
      TBGLGraph Own;
      auto& S = Own.AddNewSeries<TBGLIsoSurfaceSeries>();
      S.SetXMin(-1), S.SetXMax(1), S.SetYMin(-1), S.SetYMax(1), S.SetZMin(-1), S.SetZMax(1);
      TFieldSource Source([&](double X, double Y, double Z) { return Sign * C.Field(X, Y, Z); });
      S.Fill(Source);
      const TTriangleMesh Mesh = GraphMesh(Own);
      ASSERT_FALSE(Mesh.Empty());
      if (C.Closed) {
        EXPECT_GT(SignedVolume(Mesh), 0);
      }
      for (const TFormatCase& F : Formats) {
        SCOPED_TRACE(F.FileName);
        const TTriangleMesh Read = F.Read(EncodeMesh(Mesh, MeshFormatOf(QString::fromUtf8(F.FileName))));
        int Inward = 0;
        for (std::size_t N = 0; N < Read.Positions.size(); ++N)
          Inward += Dot(Read.Normals[N], Read.Positions[N] - C.Inner) <= 0;
        for (const auto& T : Read.Triangles) {
          const TGLVector &A = Read.Positions[T[0]], &B = Read.Positions[T[1]], &D = Read.Positions[T[2]];
          Inward += Dot(Cross(B - A, D - A), (A + B + D) * (1.0f / 3) - C.Inner) <= 0;
        }
        EXPECT_EQ(Inward, 0) << "normals and windings all point away from the inside";
      }
    }
}

// Triangles whose winding disagrees with their corners' normals.
int FacesAgainstNormals(const TTriangleMesh& Mesh) {
  int Against = 0;
  for (const auto& T : Mesh.Triangles) {
    const TGLVector &A = Mesh.Positions[T[0]], &B = Mesh.Positions[T[1]], &C = Mesh.Positions[T[2]];
    const TGLVector Normals = Mesh.Normals[T[0]] + Mesh.Normals[T[1]] + Mesh.Normals[T[2]];
    Against += Dot(Cross(B - A, C - A), Normals) <= 0;
  }
  return Against;
}

// Vertex for vertex the same surface both ways, facing the same side; only cells whose
// corners alternate may be cut along the other diagonal. An open surface (a plane, a bowl
// through the box) faces the same side written either way too.
TEST_F(MeshExportTest, BothWritingsGiveTheSameSurface) {
  const TField Fields[] = {
      [](double X, double Y, double Z) { return 0.64 - (X * X + Y * Y + Z * Z); },
      [](double X, double, double Z) { return Z - 0.3 * X - 0.1234; },  // no node on the level
      [](double X, double Y, double Z) { return Z - X * X - Y * Y + 0.4321; },
  };
  for (const TField& Field : Fields) {
    TTriangleMesh Both[2];
    for (int Way = 0; Way < 2; ++Way) {
      TBGLGraph Own;
      auto& S = Own.AddNewSeries<TBGLIsoSurfaceSeries>();
      S.SetXMin(-1), S.SetXMax(1), S.SetYMin(-1), S.SetYMax(1), S.SetZMin(-1), S.SetZMax(1);
      TFieldSource Source([&](double X, double Y, double Z) { return Way == 0 ? Field(X, Y, Z) : -Field(X, Y, Z); });
      S.Fill(Source);
      Both[Way] = GraphMesh(Own);
    }
    ASSERT_FALSE(Both[0].Empty());
    EXPECT_EQ(Both[0].Positions, Both[1].Positions);
    EXPECT_EQ(Both[0].Normals, Both[1].Normals);
    EXPECT_EQ(Both[0].Triangles.size(), Both[1].Triangles.size());
    EXPECT_EQ(FacesAgainstNormals(Both[0]), 0);
    EXPECT_EQ(FacesAgainstNormals(Both[1]), 0);
  }
}

// ---- files of a grid surface ----------------------------------------------------------------

TEST_F(MeshExportTest, GridSurfacesShareTheirNodes) {
  auto& S = Graph.AddNewSeries<TBGLSurfaceSeries>();
  S.SetNumXValues(4), S.SetNumYValues(3);
  TValueSource Bowl([](double U, double V) { return U * U + V * V; });
  S.Fill(Bowl);
  TTriangleMesh Mesh = ReadObj(EncodeMesh(GraphMesh(Graph), TMeshFormat::Obj));
  EXPECT_EQ(Mesh.Positions.size(), 12u);
  EXPECT_EQ(Mesh.Triangles.size(), 2u * 3 * 2);
  const TTopology T = Topology(Mesh);
  EXPECT_EQ(T.OverusedEdges + T.MisorientedEdges + T.DegenerateTriangles, 0);
  EXPECT_EQ(T.Euler, 1);  // a disc
  // A height surface's outer side is up.
  for (const auto& Tri : Mesh.Triangles) {
    const TGLVector &A = Mesh.Positions[Tri[0]], &B = Mesh.Positions[Tri[1]], &C = Mesh.Positions[Tri[2]];
    EXPECT_GT(Cross(B - A, C - A).Z, 0);
  }
  // A node without point is left out with its triangles.
  auto& P = Graph.AddNewSeries<TBGLParamSurfaceSeries>();
  P.SetNumXValues(4), P.SetNumYValues(3);
  TValueSource Plane(nullptr, [](double U, double V) {
    return TGLVector{float(U), float(V), U > 0.9 && V > 0.9 ? NAN : float(U + V)};
  });
  P.Fill(Plane);
  TTriangleMesh Only;
  P.AppendMesh(Only);
  EXPECT_EQ(Only.Positions.size(), 11u);
  EXPECT_EQ(Only.Triangles.size(), 11u);
  // A sphere of azimuth u and polar angle v winds outwards (its outer side is v × u).
  auto& Ball = Graph.AddNewSeries<TBGLSphericalSurfaceSeries>();
  Ball.SetUMinMax(0, 6.2831853f), Ball.SetVMinMax(0, 3.1415926f);
  TValueSource Unit([](double, double) { return 1.0; });
  Ball.Fill(Unit);
  TTriangleMesh Sphere;
  Ball.AppendMesh(Sphere);
  for (const auto& Tri : Sphere.Triangles) {
    const TGLVector &A = Sphere.Positions[Tri[0]], &B = Sphere.Positions[Tri[1]], &C = Sphere.Positions[Tri[2]];
    const float Area = Length(Cross(B - A, C - A));
    if (Area > 1e-4f) {
      EXPECT_GT(Dot(Cross(B - A, C - A), A + B + C), 0);
    }
  }
}

// An axis given a fixed range cuts the picture there (points are put into the box), and the
// mesh the same way: the bowl x² + y² under a z axis ending at 1 is flat at 1 beyond the unit
// circle, facing up there.
TEST_F(MeshExportTest, AFixedAxisRangeCutsTheMeshAsThePicture) {
  auto& S = Graph.AddNewSeries<TBGLSurfaceSeries>();
  S.SetUMinMax(-1, 1), S.SetVMinMax(-1, 1);
  S.SetNumXValues(9), S.SetNumYValues(9);
  TValueSource Bowl([](double U, double V) { return U * U + V * V; });
  S.Fill(Bowl);
  float Highest = 0;
  for (const TGLVector& P : GraphMesh(Graph).Positions) Highest = std::max(Highest, P.Z);
  EXPECT_FLOAT_EQ(Highest, 2) << "an axis scaling to the data cuts nothing";
  Graph.ZAxis().SetMinMax(0, 1);
  const TTriangleMesh Cut = GraphMesh(Graph);
  int Flat = 0;
  for (std::size_t N = 0; N < Cut.Positions.size(); ++N) {
    const TGLVector& P = Cut.Positions[N];
    EXPECT_LE(P.Z, 1);
    if (P.X * P.X + P.Y * P.Y > 1.0001f) {
      EXPECT_EQ(P.Z, 1);
      EXPECT_EQ(Cut.Normals[N], (TGLVector{0, 0, 1}));
      ++Flat;
    }
  }
  EXPECT_GT(Flat, 0);
}

}  // namespace
}  // namespace qv::test
