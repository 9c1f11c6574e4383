// The mesh export: OBJ, binary STL and PLY files of a graph's surfaces, read back by small
// readers of each format and checked for closedness, positions and normals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace qv::test
