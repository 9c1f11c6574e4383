#include "BGLMeshExport.h"

#include <QFileInfo>

#include <array>
#include <charconv>
#include <cstring>

#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "qvExportError.h"
#include "qvViewExporter.h"

namespace qv {

namespace {

void PutText(QByteArray& Out, const char* Text) { Out.append(Text); }

// The shortest text that reads back as the same float, whatever the locale.
void PutFloat(QByteArray& Out, float Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  Out.append(Buffer, Result.ptr - Buffer);
}

void PutVectorLine(QByteArray& Out, const char* Tag, const TGLVector& V) {
  PutText(Out, Tag);
  for (int A = 0; A < 3; ++A) {
    Out.append(' ');
    PutFloat(Out, V[A]);
  }
  Out.append('\n');
}

// "f a//a b//b c//c": vertex and normal numbers, counted from 1.
QByteArray Obj(const TTriangleMesh& Mesh) {
  QByteArray Out("# Quvex\n");
  for (const TGLVector& P : Mesh.Positions) PutVectorLine(Out, "v", P);
  for (const TGLVector& N : Mesh.Normals) PutVectorLine(Out, "vn", N);
  for (const auto& T : Mesh.Triangles) {
    PutText(Out, "f");
    for (const std::uint32_t V : T) {
      const std::string Number = std::to_string(V + 1);
      Out.append(' ').append(Number.c_str()).append("//").append(Number.c_str());
    }
    Out.append('\n');
  }
  return Out;
}

void PutLittleEndian(QByteArray& Out, std::uint32_t Value, int Bytes) {
  for (int B = 0; B < Bytes; ++B) Out.append(char(Value >> (8 * B) & 0xff));
}

void PutBinaryFloat(QByteArray& Out, float Value) {
  std::uint32_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  PutLittleEndian(Out, Bits, 4);
}

void PutBinaryVector(QByteArray& Out, const TGLVector& V) {
  for (int A = 0; A < 3; ++A) PutBinaryFloat(Out, V[A]);
}

// An 80-byte header that does not start with "solid" (that marks the text form), the count,
// then per triangle its facet normal, three vertices and a zero attribute word.
QByteArray Stl(const TTriangleMesh& Mesh) {
  QByteArray Out("Quvex binary STL");
  Out.append(80 - Out.size(), ' ');
  PutLittleEndian(Out, std::uint32_t(Mesh.Triangles.size()), 4);
  for (const auto& T : Mesh.Triangles) {
    const TGLVector &A = Mesh.Positions[T[0]], &B = Mesh.Positions[T[1]], &C = Mesh.Positions[T[2]];
    const TGLVector Average = Mesh.Normals[T[0]] + Mesh.Normals[T[1]] + Mesh.Normals[T[2]];
    PutBinaryVector(Out, Normalized(Cross(B - A, C - A), Normalized(Average)));
    PutBinaryVector(Out, A);
    PutBinaryVector(Out, B);
    PutBinaryVector(Out, C);
    PutLittleEndian(Out, 0, 2);
  }
  return Out;
}

QByteArray Ply(const TTriangleMesh& Mesh) {
  QByteArray Out;
  Out.append("ply\nformat binary_little_endian 1.0\ncomment Quvex\n");
  Out.append("element vertex " + QByteArray::number(qsizetype(Mesh.Positions.size())) + '\n');
  for (const char* Name : {"x", "y", "z", "nx", "ny", "nz"})
    Out.append("property float ").append(Name).append('\n');
  Out.append("element face " + QByteArray::number(qsizetype(Mesh.Triangles.size())) + '\n');
  Out.append("property list uchar int vertex_indices\nend_header\n");
  for (std::size_t N = 0; N < Mesh.Positions.size(); ++N) {
    PutBinaryVector(Out, Mesh.Positions[N]);
    PutBinaryVector(Out, Mesh.Normals[N]);
  }
  for (const auto& T : Mesh.Triangles) {
    Out.append(char(3));
    for (const std::uint32_t V : T) PutLittleEndian(Out, V, 4);
  }
  return Out;
}

// The picture puts every point into the box of the axes' ranges (AdjustToGraphBox clamps), so an
// axis given a fixed range cuts the data: a surface reaching z = 2 under a z axis that ends at 1
// shows flat at z = 1 there. The mesh is cut the same way. A point moved onto a face of the box
// gets that face's direction as normal, on the side its own normal was on. Axes that scale to
// the data hold it whole and move nothing.
void ClampToFixedAxes(const TBGLGraph& Graph, TTriangleMesh& Mesh) {
  for (int A = 0; A < 3; ++A) {
    const TBGLGraphAxis& Axis = Graph.Axis(A);
    if (Axis.AutoScale()) continue;
    const float Lo = float(Axis.Min()), Hi = float(Axis.Max());
    for (std::size_t N = 0; N < Mesh.Positions.size(); ++N) {
      float& Coordinate = Mesh.Positions[N][A];
      if (Coordinate >= Lo && Coordinate <= Hi) continue;
      Coordinate = Coordinate < Lo ? Lo : Hi;
      TGLVector Face;
      Face[A] = Mesh.Normals[N][A] < 0 ? -1.0f : 1.0f;
      Mesh.Normals[N] = Face;
    }
  }
}

}  // namespace

bool IsMeshFileName(const QString& FileName) {
  const QString Suffix = QFileInfo(FileName).suffix().toLower();
  return Suffix == u"obj" || Suffix == u"stl" || Suffix == u"ply";
}

TMeshFormat MeshFormatOf(const QString& FileName) {
  const QString Suffix = QFileInfo(FileName).suffix().toLower();
  if (Suffix == u"obj") return TMeshFormat::Obj;
  if (Suffix == u"stl") return TMeshFormat::Stl;
  if (Suffix == u"ply") return TMeshFormat::Ply;
  throw EExportError(QString::asprintf(bglmsg::UnknownMeshFormat, FileName.toUtf8().constData()).toStdString());
}

QByteArray EncodeMesh(const TTriangleMesh& Mesh, TMeshFormat Format) {
  switch (Format) {
    case TMeshFormat::Obj: return Obj(Mesh);
    case TMeshFormat::Stl: return Stl(Mesh);
    case TMeshFormat::Ply: return Ply(Mesh);
  }
  return {};
}

TTriangleMesh GraphMesh(const TBGLGraph& Graph) {
  TTriangleMesh Mesh;
  for (int I = 0; I < Graph.SeriesCount(); ++I)
    if (Graph.Series(I).Visible()) Graph.Series(I).AppendMesh(Mesh);
  ClampToFixedAxes(Graph, Mesh);
  return Mesh;
}

void SaveGraphMesh(const TBGLGraph& Graph, const QString& FileName) {
  const TMeshFormat Format = MeshFormatOf(FileName);
  const TTriangleMesh Mesh = GraphMesh(Graph);
  if (Mesh.Empty()) throw EExportError(bglmsg::NoTriangles);
  TViewExporter::SaveBytesToFile(FileName, EncodeMesh(Mesh, Format));
}

}  // namespace qv
