// Marching cubes slab by slab: the samples of two neighbouring z layers are classified once,
// every crossed edge of a layer (and between the two layers) gets its vertex before the cells
// are visited, and the cells only look their vertices up. Each vertex is thus computed once
// and shared by all cells around its edge; no memory is allocated per cell.
#include "BGLMarchingCubes.h"

#include "BGLMarchingCubesTables.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

// A crossing stays this fraction of its edge away from either corner: a sample exactly on the
// level would otherwise put the crossings of several edges on one point and collapse triangles.
constexpr float kMinEdgeFraction = 1.0f / 1024;

inline bool IsBelow(float Value, float Level) { return !(Value >= Level); }

// How the surface cuts one square face, from its corners in cyclic order (bit s: corner s
// below). Slot s is the side from corner s to corner s + 1. Same rule as the triangle table:
// the corners below are cut off, two diagonal ones each on its own.
struct TFaceCuts {
  int Count = 0;
  std::array<std::array<std::int8_t, 2>, 2> Segments{};
};

constexpr std::array<TFaceCuts, 16> MakeFaceCuts() {
  std::array<TFaceCuts, 16> Table{};
  for (int Bits = 0; Bits < 16; ++Bits) {
    auto B = [&](int S) { return (Bits >> (S & 3)) & 1; };
    auto Cut = [&](int Corner, int FarSlot) {
      Table[Bits].Segments[Table[Bits].Count++] = {std::int8_t((Corner + 3) & 3), std::int8_t(FarSlot & 3)};
    };
    const int Below = B(0) + B(1) + B(2) + B(3);
    if (Below == 1 || Below == 3) {
      for (int S = 0; S < 4; ++S)
        if (B(S) == (Below == 1)) Cut(S, S);
    } else if (Below == 2 && B(0) == B(2)) {
      for (int S = 0; S < 4; ++S)
        if (B(S)) Cut(S, S);
    } else if (Below == 2) {
      for (int S = 0; S < 4; ++S)
        if (B(S) && B(S + 1)) Cut(S, S + 1);
    }
  }
  return Table;
}

constexpr std::array<TFaceCuts, 16> FaceCuts = MakeFaceCuts();

class TMarcher {
 public:
  TMarcher(const TVolumeGrid& Grid, float Level, const TIsoWirePlanes& Wires, TIsoSurface& Out)
      : G(Grid), FLevel(Level), FWires(Wires), FOut(Out), NX(Grid.NX), NY(Grid.NY), NZ(Grid.NZ),
        FLayer(std::size_t(NX) * NY) {
    for (int S = 0; S < 2; ++S) {
      FBelow[S].resize(FLayer);
      FXEdge[S].resize(FLayer);
      FYEdge[S].resize(FLayer);
    }
    FZEdge.resize(FLayer);
  }

  void Run() {
    ClassifyLayer(0, 0);
    for (int K = 0; K + 1 < NZ; ++K) {
      ClassifyLayer(K + 1, 1);
      ZEdges(K);
      MarchSlab();
      std::swap(FBelow[0], FBelow[1]);
      std::swap(FXEdge[0], FXEdge[1]);
      std::swap(FYEdge[0], FYEdge[1]);
    }
  }

 private:
  std::size_t Node(int I, int J, int K) const { return std::size_t(I) + std::size_t(NX) * (std::size_t(J) + std::size_t(NY) * K); }
  bool WirePlane(int Axis, int Plane, int Count) const {
    const int Every = FWires.Every[Axis];
    return Every > 0 && (Plane % Every == 0 || Plane == Count - 1);
  }

  // d value / d axis at a node with a finite value, in data units, from the finite neighbours.
  float Derivative(std::size_t N, int Index, int Count, std::size_t Stride, float H) const {
    const float* V = G.Values;
    const bool Lo = Index > 0 && std::isfinite(V[N - Stride]);
    const bool Hi = Index + 1 < Count && std::isfinite(V[N + Stride]);
    if (Lo && Hi) return (V[N + Stride] - V[N - Stride]) / (2 * H);
    if (Hi) return (V[N + Stride] - V[N]) / H;
    if (Lo) return (V[N] - V[N - Stride]) / H;
    return 0;
  }
  TGLVector Gradient(int I, int J, int K) const {
    const std::size_t N = Node(I, J, K);
    return {Derivative(N, I, NX, 1, G.Step.X), Derivative(N, J, NY, std::size_t(NX), G.Step.Y),
            Derivative(N, K, NZ, FLayer, G.Step.Z)};
  }

  // The vertex where the level crosses the edge from node (I, J, K) one step along Axis.
  std::uint32_t AddVertex(int I, int J, int K, int Axis) {
    static constexpr int Offsets[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int* D = Offsets[Axis];
    const float S1 = G.Values[Node(I, J, K)], S2 = G.Values[Node(I + D[0], J + D[1], K + D[2])];
    TGLVector Along;
    Along[Axis] = IsBelow(S1, FLevel) ? 1.0f : -1.0f;  // from below to above
    float Mu = 0.5f;
    TGLVector Normal = Along;
    if (std::isfinite(S1) && std::isfinite(S2)) {
      Mu = std::fmin(std::fmax((FLevel - S1) / (S2 - S1), kMinEdgeFraction), 1 - kMinEdgeFraction);
      const TGLVector G1 = Gradient(I, J, K), G2 = Gradient(I + D[0], J + D[1], K + D[2]);
      Normal = Normalized(G1 * (1 - Mu) + G2 * Mu, Along);
    }
    TGLVector P{float(I), float(J), float(K)};
    P[Axis] += Mu;
    FOut.Mesh.Positions.push_back({G.Origin.X + P.X * G.Step.X, G.Origin.Y + P.Y * G.Step.Y,
                                   G.Origin.Z + P.Z * G.Step.Z});
    FOut.Mesh.Normals.push_back(Normal);
    return std::uint32_t(FOut.Mesh.Positions.size() - 1);
  }

  // The below flags of layer K and the vertices of its crossed x and y edges, into slot S;
  // then its wire lines when it is a wire plane.
  void ClassifyLayer(int K, int S) {
    const float* V = G.Values + std::size_t(K) * FLayer;
    std::uint8_t* B = FBelow[S].data();
    for (std::size_t N = 0; N < FLayer; ++N) B[N] = IsBelow(V[N], FLevel);
    for (int J = 0; J < NY; ++J) {
      const std::size_t Row = std::size_t(J) * NX;
      for (int I = 0; I + 1 < NX; ++I)
        if (B[Row + I] != B[Row + I + 1]) FXEdge[S][Row + I] = AddVertex(I, J, K, 0);
      if (J + 1 < NY)
        for (int I = 0; I < NX; ++I)
          if (B[Row + I] != B[Row + NX + I]) FYEdge[S][Row + I] = AddVertex(I, J, K, 1);
    }
    if (WirePlane(2, K, NZ)) ZPlaneWires(S);
  }

  void ZEdges(int K) {
    const std::uint8_t *B0 = FBelow[0].data(), *B1 = FBelow[1].data();
    for (int J = 0; J < NY; ++J)
      for (int I = 0; I < NX; ++I) {
        const std::size_t N = std::size_t(J) * NX + I;
        if (B0[N] != B1[N]) FZEdge[N] = AddVertex(I, J, K, 2);
      }
  }

  // The cuts of one face: Bits of its corners in cyclic order, Edges its sides' vertices.
  void FaceWires(unsigned Bits, const std::uint32_t (&Edges)[4]) {
    const TFaceCuts& Cuts = FaceCuts[Bits];
    for (int C = 0; C < Cuts.Count; ++C)
      FOut.Wires.push_back({Edges[Cuts.Segments[C][0]], Edges[Cuts.Segments[C][1]]});
  }

  void ZPlaneWires(int S) {
    const std::uint8_t* B = FBelow[S].data();
    const std::uint32_t *X = FXEdge[S].data(), *Y = FYEdge[S].data();
    for (int J = 0; J + 1 < NY; ++J)
      for (int I = 0; I + 1 < NX; ++I) {
        const std::size_t N = std::size_t(J) * NX + I;
        const unsigned Bits = B[N] | B[N + 1] << 1 | B[N + NX + 1] << 2 | B[N + NX] << 3;
        if (Bits != 0 && Bits != 15) FaceWires(Bits, {X[N], Y[N + 1], X[N + NX], Y[N]});
      }
  }

  // Faces of planes y = J and x = I between the two layers of the slab.
  void SideWires() {
    const std::uint8_t *B0 = FBelow[0].data(), *B1 = FBelow[1].data();
    const std::uint32_t* Z = FZEdge.data();
    for (int J = 0; J < NY; ++J) {
      if (!WirePlane(1, J, NY)) continue;
      for (int I = 0; I + 1 < NX; ++I) {
        const std::size_t N = std::size_t(J) * NX + I;
        const unsigned Bits = B0[N] | B0[N + 1] << 1 | B1[N + 1] << 2 | B1[N] << 3;
        if (Bits != 0 && Bits != 15) FaceWires(Bits, {FXEdge[0][N], Z[N + 1], FXEdge[1][N], Z[N]});
      }
    }
    for (int I = 0; I < NX; ++I) {
      if (!WirePlane(0, I, NX)) continue;
      for (int J = 0; J + 1 < NY; ++J) {
        const std::size_t N = std::size_t(J) * NX + I;
        const unsigned Bits = B0[N] | B0[N + NX] << 1 | B1[N + NX] << 2 | B1[N] << 3;
        if (Bits != 0 && Bits != 15) FaceWires(Bits, {FYEdge[0][N], Z[N + NX], FYEdge[1][N], Z[N]});
      }
    }
  }

  void MarchSlab() {
    const std::uint8_t *B0 = FBelow[0].data(), *B1 = FBelow[1].data();
    const std::uint32_t *X0 = FXEdge[0].data(), *X1 = FXEdge[1].data();
    const std::uint32_t *Y0 = FYEdge[0].data(), *Y1 = FYEdge[1].data(), *Z = FZEdge.data();
    for (int J = 0; J + 1 < NY; ++J) {
      const std::size_t R = std::size_t(J) * NX;
      // Corners 0, 3, 4, 7 of a cell are corners 1, 2, 5, 6 of the cell before it.
      unsigned Left = B0[R] | B0[R + NX] << 3 | B1[R] << 4 | B1[R + NX] << 7;
      for (int I = 0; I + 1 < NX; ++I) {
        const std::size_t N = R + I;
        const unsigned Right = B0[N + 1] << 1 | B0[N + NX + 1] << 2 | B1[N + 1] << 5 | B1[N + NX + 1] << 6;
        const unsigned Case = Left | Right;
        Left = (Right >> 1 & 0x11) | (Right << 1 & 0x88);
        if (mc::EdgeTable[Case] == 0) continue;
        const std::uint32_t Ids[12] = {X0[N], Y0[N + 1], X0[N + NX], Y0[N], X1[N], Y1[N + 1],
                                       X1[N + NX], Y1[N], Z[N], Z[N + 1], Z[N + NX + 1], Z[N + NX]};
        const std::int8_t* Row = mc::TriangleTable[Case];
        for (int T = 0; Row[T] >= 0; T += 3)
          FOut.Mesh.Triangles.push_back({Ids[Row[T]], Ids[Row[T + 1]], Ids[Row[T + 2]]});
      }
    }
    SideWires();
  }

  const TVolumeGrid& G;
  const float FLevel;
  const TIsoWirePlanes& FWires;
  TIsoSurface& FOut;
  const int NX, NY, NZ;
  const std::size_t FLayer;
  // Per slot (0: the slab's lower layer, 1: its upper one): below flags, and the vertex of
  // the x edge and of the y edge starting at each node (valid only where the edge is crossed).
  std::vector<std::uint8_t> FBelow[2];
  std::vector<std::uint32_t> FXEdge[2], FYEdge[2];
  // The vertex of the z edge from each node of the lower layer to the upper one.
  std::vector<std::uint32_t> FZEdge;
};

// Counts of samples strictly above and below a level, and the side of the first one counted
// that is off the level; NaN and samples on the level do not count.
struct TSideCount {
  float Level;
  long Above = 0, Below = 0;
  int First = 0;

  void Add(float Value) {
    const int Side = Value > Level ? 1 : Value < Level ? -1 : 0;  // NaN compares false both ways
    if (Side > 0) ++Above;
    if (Side < 0) ++Below;
    if (First == 0) First = Side;
  }
  // The side most samples lie on; 0 on a tie.
  int Majority() const { return Above == Below ? 0 : Above > Below ? 1 : -1; }
};

}  // namespace

// The corners first: they lie farthest from anything drawn, so a ball that the box cuts (its
// faces mostly inside it) still faces away from its centre. Then the whole border, which decides
// for a plane through the box; then its first sample off the level.
int OutsideSide(const TVolumeGrid& Grid, float Level) {
  const int NX = Grid.NX, NY = Grid.NY, NZ = Grid.NZ;
  auto At = [&](int I, int J, int K) {
    return Grid.Values[std::size_t(I) + std::size_t(NX) * (std::size_t(J) + std::size_t(NY) * K)];
  };
  TSideCount Corners{Level};
  for (const int K : {0, NZ - 1})
    for (const int J : {0, NY - 1})
      for (const int I : {0, NX - 1}) Corners.Add(At(I, J, K));
  if (const int Side = Corners.Majority()) return Side;
  // Border nodes only: the whole first and last layer and row, the first and last node of the
  // others.
  TSideCount Border{Level};
  for (int K = 0; K < NZ; ++K)
    for (int J = 0; J < NY; ++J) {
      if (K == 0 || K == NZ - 1 || J == 0 || J == NY - 1) {
        for (int I = 0; I < NX; ++I) Border.Add(At(I, J, K));
      } else {
        Border.Add(At(0, J, K));
        Border.Add(At(NX - 1, J, K));
      }
    }
  if (const int Side = Border.Majority()) return Side;
  return Border.First;
}

void FaceOutward(const TVolumeGrid& Grid, float Level, TIsoSurface& Surface) {
  if (Surface.Mesh.Empty() || OutsideSide(Grid, Level) >= 0) return;  // made facing above
  for (auto& T : Surface.Mesh.Triangles) std::swap(T[1], T[2]);
  for (TGLVector& N : Surface.Mesh.Normals) N = N * -1.0f;
}

void MarchingCubes(const TVolumeGrid& Grid, float Level, const TIsoWirePlanes& Wires,
                   TIsoSurface& Out) {
  if (Grid.NX < 2 || Grid.NY < 2 || Grid.NZ < 2)
    throw std::invalid_argument("marching cubes: fewer than 2 samples along an axis");
  if (!Grid.Values) throw std::invalid_argument("marching cubes: no samples");
  // Each node starts at most three crossed edges; vertex numbers are 32 bits.
  const double Nodes = double(Grid.NX) * Grid.NY * Grid.NZ;
  if (Nodes * 3 >= double(std::numeric_limits<std::uint32_t>::max()))
    throw std::invalid_argument("marching cubes: too many samples");
  Out.Mesh.Clear();
  Out.Wires.clear();
  TMarcher(Grid, Level, Wires, Out).Run();
}

}  // namespace qv
