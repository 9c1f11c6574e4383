// Export of a 3D graph's surfaces as a triangle mesh file, in data coordinates: Wavefront OBJ
// (text, shared vertices with normals), binary STL (one facet normal per triangle, vertices
// repeated as the format requires) and PLY (binary little-endian, shared vertices with
// normals). The format follows the file name's extension.
#pragma once

#include <QByteArray>
#include <QString>

#include "BGLTriangleMesh.h"

namespace qv {

class TBGLGraph;

namespace bglmsg {
// SaveGraphMesh of a graph whose series show no surface (an isosurface without sign change).
inline constexpr const char* NoTriangles = "書き出す三角形がありません";
// MeshFormatOf("graph.png"): the file name.
inline constexpr const char* UnknownMeshFormat = "%s: 形式が分かりません (.obj, .stl, .ply)";
}  // namespace bglmsg

enum class TMeshFormat { Obj, Stl, Ply };

// Whether FileName ends in .obj, .stl or .ply (any case).
bool IsMeshFileName(const QString& FileName);
// The format of that extension; EExportError UnknownMeshFormat for any other name.
TMeshFormat MeshFormatOf(const QString& FileName);

// The file bytes of Mesh in Format. The same mesh always gives the same bytes.
QByteArray EncodeMesh(const TTriangleMesh& Mesh, TMeshFormat Format);

// The triangles of every visible series of Graph (grid surfaces and isosurfaces), one mesh,
// cut to the axes' fixed ranges as the picture is: a point beyond one lies on the box's face.
TTriangleMesh GraphMesh(const TBGLGraph& Graph);
// Writes GraphMesh(Graph) to FileName as the exporter writes its files (a failure leaves an
// earlier file as it was; a FIFO or device is written through, never replaced). EExportError
// NoTriangles when there is nothing to write, UnknownMeshFormat, or the exporter's error when
// the file cannot be written.
void SaveGraphMesh(const TBGLGraph& Graph, const QString& FileName);

}  // namespace qv
