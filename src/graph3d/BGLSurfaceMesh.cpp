/*
 * Turns a vertex matrix's grid into index lists: full triangle strips when every node has a point,
 * per-cell triangles that skip nodes without point, and wire line pieces along u, then along v.
 * The functions keep no state; each reads only the matrix or its sizes.
 */
#include "BGLSurfaceMesh.h"

namespace qv {

// Each strip holds 2·Width nodes, which gives 2·(Width − 1) triangles; Width 3, Height 2 gives one
// strip of six nodes, four triangles.
std::vector<TGridStrip> SurfaceStrips(int Width, int Height) {
  std::vector<TGridStrip> Strips;
  for (int J = 0; J + 1 < Height; ++J) {
    TGridStrip& Strip = Strips.emplace_back();
    Strip.reserve(std::size_t(2) * Width);
    Strip.push_back({0, J + 1});
    for (int I = 0; I + 1 < Width; ++I) {
      Strip.push_back({I, J});
      Strip.push_back({I + 1, J + 1});
    }
    Strip.push_back({Width - 1, J});
  }
  return Strips;
}

std::vector<TGridIndex> SurfaceTriangles(const TSurfaceVertexMatrix& Matrix) {
  std::vector<TGridIndex> Triangles;
  auto Defined = [&](const TGridIndex& N) { return Matrix.Defined(N.I, N.J); };
  auto Add = [&](const TGridIndex& P, const TGridIndex& Q, const TGridIndex& R) {
    if (!Defined(P) || !Defined(Q) || !Defined(R)) return false;
    Triangles.insert(Triangles.end(), {P, Q, R});
    return true;
  };
  for (int J = 0; J + 1 < Matrix.Height(); ++J) {
    for (int I = 0; I + 1 < Matrix.Width(); ++I) {
      const TGridIndex A{I, J}, B{I, J + 1}, C{I + 1, J + 1}, D{I + 1, J};
      const bool First = Add(B, A, C);
      const bool Second = Add(C, A, D);
      // Reached only when both usual halves fail: with A missing this adds B D C, with C missing B
      // A D.
      if (!First && !Second && !Add(B, D, C)) Add(B, A, D);
    }
  }
  return Triangles;
}

namespace {

// Appends the pieces of the line of Count nodes At(0) .. At(Count − 1) between nodes without
// point.
template <class F>
void AddWirePieces(const TSurfaceVertexMatrix& Matrix, int Count, F At, std::vector<TGridStrip>& Strips) {
  TGridStrip Piece;
  // The moved-from Piece is cleared so that the next piece starts empty.
  auto Close = [&] {
    if (Piece.size() >= 2) Strips.push_back(std::move(Piece));
    Piece.clear();
  };
  for (int K = 0; K < Count; ++K) {
    const TGridIndex N = At(K);
    if (Matrix.Defined(N.I, N.J))
      Piece.push_back(N);
    else
      Close();
  }
  Close();
}

}  // namespace

std::vector<TGridStrip> WireStrips(const TSurfaceVertexMatrix& Matrix, int PitchU, int PitchV) {
  std::vector<TGridStrip> Strips;
  // Height 5 with PitchV 2 gives u lines on the v indices 0, 2 and 4.
  for (int J = 0; J < Matrix.Height(); J += PitchV)
    AddWirePieces(Matrix, Matrix.Width(), [J](int K) { return TGridIndex{K, J}; }, Strips);
  for (int I = 0; I < Matrix.Width(); I += PitchU)
    AddWirePieces(Matrix, Matrix.Height(), [I](int K) { return TGridIndex{I, K}; }, Strips);
  return Strips;
}

}  // namespace qv
