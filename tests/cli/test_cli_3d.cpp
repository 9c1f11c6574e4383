// quvex-cli drawing 3D graphs without a display: sizes, colours of the surfaces, pictures equal
// to RenderViewImage of the same graph built in this process, vector files with the picture
// embedded, animated GIFs, documents and the kinds the command line offers.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QPGraphMgr.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

struct TRun {
  std::string Out;
  int Status = -1;
};

// Runs quvex-cli with Args (each quoted for the shell; none holds a single quote).
TRun RunCli(const std::vector<std::string>& Args) {
  std::string Command = QUVEX_CLI;
  for (const std::string& A : Args) Command += " '" + A + "'";
  TRun R;
  FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
  if (!Pipe) return R;
  std::array<char, 4096> Buf;
  for (size_t N; (N = fread(Buf.data(), 1, Buf.size(), Pipe)) > 0;) R.Out.append(Buf.data(), N);
  const int Status = pclose(Pipe);
  R.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return R;
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), {});
}

// Pixels of strong colour: the colour map of a surface, not the black, grey or white of box,
// labels and background.
int ColourfulPixels(const QImage& Image) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QColor C = Image.pixelColor(X, Y);
      Count += std::max({C.red(), C.green(), C.blue()}) - std::min({C.red(), C.green(), C.blue()}) > 120;
    }
  return Count;
}

class Cli3DTest : public ::testing::Test {
 protected:
  // No display: the pictures come from Mesa's surfaceless EGL context, in the program and here.
  static void SetUpTestSuite() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int Argc = 1;
    static char Name[] = "test";
    static char* Argv[] = {Name, nullptr};
    if (!QApplication::instance()) new QApplication(Argc, Argv);
  }

  std::string Dir = ::testing::TempDir();
};

struct TPlotCase {
  const char* Kind;
  const char* Input;
  std::vector<std::string> Extra;
};

const TPlotCase kPlots[] = {
    {"surface", "x^2 - y^2", {}},
    {"spherical", "1", {}},
    {"cylindrical", "z", {}},
    {"parametric-surface", "{Cos[u] Sin[v], Sin[u] Sin[v], Cos[v]}", {"--hrange", "0", "Pi"}},
    {"revolution", "t^2", {}},
    {"space-curve", "{Cos[4 t], Sin[4 t], t}", {}},
    {"vector-field-3d", "{-y, x, 0}", {}},
};

// The record the command line makes of a plot: the kind's default ranges (or the given second
// range), the 3D preference's samples on every side.
TNodeData RecordOf(const TPlotCase& C, const TGraphManager& M) {
  const TPlotKind& K = *FindPlotKind(std::string_view(C.Kind));
  TNodeData D;
  D.PlotKind = K.Number;
  D.Plot3D = true;
  D.InputText = C.Input;
  D.RangeMinText = K.DefaultMin;
  D.RangeMaxText = K.DefaultMax;
  D.HorzMinText = D.VertMinText = K.DefaultMin2;
  D.HorzMaxText = D.VertMaxText = K.DefaultMax2;
  if (!C.Extra.empty()) {
    D.HorzMinText = C.Extra[1];
    D.HorzMaxText = C.Extra[2];
  }
  D.Options.SetPlotPoints(K.DefaultSamples(M.Setting2D(), M.Setting3D()));
  D.Options.SetPlotPoints2(D.Options.PlotPoints());
  D.Options.SetPlotPoints3(D.Options.PlotPoints());
  return D;
}

TEST_F(Cli3DTest, PlotsAreThePicturesOfTheSceneAtTheirSize) {
  for (const TPlotCase& C : kPlots) {
    SCOPED_TRACE(C.Kind);
    const std::string Path = Dir + "/plot3d-" + C.Kind + ".png";
    std::vector<std::string> Args{"plot", "--kind", C.Kind, C.Input, "--size", "320x240", "-o", Path};
    Args.insert(Args.end(), C.Extra.begin(), C.Extra.end());
    const TRun R = RunCli(Args);
    ASSERT_EQ(R.Status, 0) << R.Out;
    EXPECT_EQ(R.Out, Path + "\n");
    QImage Picture(QString::fromStdString(Path));
    ASSERT_FALSE(Picture.isNull());
    EXPECT_EQ(Picture.size(), QSize(320, 240));
    EXPECT_GT(ColourfulPixels(Picture), 320 * 240 / 40) << "the surface's colours";

    TQuvexKernel Kernel;
    TGraphManager M(Kernel);
    TNodeData D = RecordOf(C, M);
    M.BuildNewGraph(&D);
    const QImage Expected = M.SceneImage(320, 240).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Picture.convertToFormat(QImage::Format_RGB32) == Expected);
  }
}

// A 3D picture is a raster image: BMP and GIF hold it, SVG and PDF embed it.
TEST_F(Cli3DTest, EveryFormatHoldsThePicture) {
  for (const char* Ext : {".bmp", ".gif", ".svg", ".pdf"}) {
    const std::string Path = Dir + "/formats3d" + Ext;
    const TRun R = RunCli({"plot", "--kind", "spherical", "1", "--size", "200x150", "-o", Path});
    ASSERT_EQ(R.Status, 0) << Ext << R.Out;
    EXPECT_GT(ReadFile(Path).size(), 1000u) << Ext;
  }
  EXPECT_EQ(ReadFile(Dir + "/formats3d.bmp").substr(0, 2), "BM");
  EXPECT_EQ(ReadFile(Dir + "/formats3d.gif").substr(0, 6), "GIF89a");
  EXPECT_NE(ReadFile(Dir + "/formats3d.svg").find("<image"), std::string::npos);
  EXPECT_EQ(ReadFile(Dir + "/formats3d.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(QImage(QString::fromStdString(Dir + "/formats3d.bmp")).size(), QSize(200, 150));
}

TEST_F(Cli3DTest, AnimatedSurfacesBecomeAnimatedGifs) {
  const std::string Path = Dir + "/wave3d.gif";
  const TRun R = RunCli({"plot", "--kind", "surface", "Sin[3 x + p] y", "--animate", "p=0:6:4", "--size", "160x120",
                         "-o", Path});
  ASSERT_EQ(R.Status, 0) << R.Out;
  int Error = 0;
  GifFileType* Gif = DGifOpenFileName(Path.c_str(), &Error);
  ASSERT_NE(Gif, nullptr);
  ASSERT_EQ(DGifSlurp(Gif), GIF_OK);
  EXPECT_EQ(Gif->ImageCount, 4);
  EXPECT_EQ(Gif->SWidth, 160);
  EXPECT_EQ(Gif->SHeight, 120);
  const auto Bytes = [&](int I) {
    const SavedImage& Frame = Gif->SavedImages[I];
    return std::string(reinterpret_cast<char*>(Frame.RasterBits), size_t(Frame.ImageDesc.Width) * Frame.ImageDesc.Height);
  };
  EXPECT_NE(Bytes(0), Bytes(1)) << "the frames differ";
  DGifCloseFile(Gif, &Error);
}

// The example document holds one graph of each 3D kind the program draws.
TEST_F(Cli3DTest, DocumentsRenderTheirThreeDimensionalGraphs) {
  const std::string Out = Dir + "/demo3d";
  const TRun R = RunCli({"render", QUVEX_DATA "/demo3d.qvp", "-o", Out});
  ASSERT_EQ(R.Status, 0) << R.Out;
  const std::vector<std::string> Names{"1-鞍点", "2-球", "3-円錐", "4-トーラス", "5-回転放物面"};
  std::string Expected;
  for (const std::string& N : Names) Expected += Out + "/" + N + ".png\n";
  EXPECT_EQ(R.Out, Expected);
  for (const std::string& N : Names) {
    QImage Picture(QString::fromStdString(Out + "/" + N + ".png"));
    EXPECT_EQ(Picture.size(), QSize(400, 300)) << N;
    EXPECT_GT(ColourfulPixels(Picture), 400 * 300 / 20) << N;
  }
}

TEST_F(Cli3DTest, TheKindsOfferedAreThoseWithABuilder) {
  const TRun Help = RunCli({"plot", "--help"});
  EXPECT_EQ(Help.Status, 0);
  for (const char* Offered : {"surface(7)", "spherical(8)", "cylindrical(9)", "parametric-surface(10)",
                              "space-curve(11)", "implicit-surface(13)", "revolution(14)",
                              "vector-field-3d(17)"})
    EXPECT_NE(Help.Out.find(Offered), std::string::npos) << Offered;
  const TRun Pair = RunCli({"plot", "--kind", "space-curve", "{Cos[t], Sin[t]}", "-o", Dir + "/pair.png"});
  EXPECT_EQ(Pair.Status, 1);
  EXPECT_NE(Pair.Out.find("3D曲線のプロット: 長さ3のリスト(または、そのリスト)が必要です"), std::string::npos)
      << Pair.Out;
  const TRun Shape = RunCli({"plot", "--kind", "revolution", "{1, 2, 3}", "-o", Dir + "/shape.png"});
  EXPECT_EQ(Shape.Status, 1);
  EXPECT_NE(Shape.Out.find("回転体のプロット: 書式が違います。"), std::string::npos) << Shape.Out;
  const TRun Points = RunCli({"plot", "--kind", "surface", "x y", "--points", "1", "-o", Dir + "/points.png"});
  EXPECT_EQ(Points.Status, 2);
}

// Implicit surfaces as pictures and as triangle meshes: a closed sphere in every mesh format,
// 2D graphs refused, and a document's 3D graphs written as meshes.
TEST_F(Cli3DTest, ImplicitSurfacesAsPicturesAndMeshes) {
  const std::vector<std::string> Sphere{"plot", "--kind", "13", "x^2 + y^2 + z^2 == 1", "--range", "-1.5", "1.5",
                                        "--hrange", "-1.5", "1.5", "--vrange", "-1.5", "1.5"};
  auto Run = [&](const std::string& Out) {
    std::vector<std::string> Args = Sphere;
    Args.insert(Args.end(), {"-o", Dir + "/" + Out});
    return RunCli(Args);
  };
  const TRun Picture = Run("iso.png");
  ASSERT_EQ(Picture.Status, 0) << Picture.Out;
  EXPECT_GT(ColourfulPixels(QImage(QString::fromStdString(Dir + "/iso.png"))), 400 * 300 / 20);
  struct TMeshCase { const char* Name; const char* Starts; };
  for (const TMeshCase C : {TMeshCase{"iso.obj", "# Quvex\nv "}, {"iso.STL", "Quvex binary STL"}, {"iso.ply", "ply\n"}}) {
    const TRun R = Run(C.Name);
    ASSERT_EQ(R.Status, 0) << R.Out;
    EXPECT_EQ(R.Out, Dir + "/" + C.Name + "\n");
    EXPECT_EQ(ReadFile(Dir + "/" + C.Name).rfind(C.Starts, 0), 0u) << C.Name;
  }
  const TRun Flat = RunCli({"plot", "Sin[x]", "-o", Dir + "/flat.obj"});
  EXPECT_EQ(Flat.Status, 1);
  EXPECT_NE(Flat.Out.find("3次元グラフだけです"), std::string::npos) << Flat.Out;
  const TRun Doc = RunCli({"render", QUVEX_DATA "/demo3d.qvp", "-o", Dir + "/meshes", "--format", "ply"});
  ASSERT_EQ(Doc.Status, 0) << Doc.Out;
  EXPECT_NE(Doc.Out.find(Dir + "/meshes/2-球.ply\n"), std::string::npos) << Doc.Out;
  EXPECT_EQ(ReadFile(Dir + "/meshes/2-球.ply").rfind("ply\nformat binary_little_endian 1.0\n", 0), 0u);
}

// The vertices, normals and triangles of a file written by quvex-cli: OBJ ("v", "vn", "f a//a")
// or binary STL (each facet's normal given to its three corners).
struct TReadMesh {
  std::vector<std::array<double, 3>> Positions, Normals;
  std::vector<std::array<size_t, 3>> Triangles;
};

TReadMesh ReadObj(const std::string& Bytes) {
  TReadMesh M;
  std::istringstream In(Bytes);
  for (std::string Tag; In >> Tag;) {
    if (Tag == "v" || Tag == "vn") {
      std::array<double, 3> V{};
      In >> V[0] >> V[1] >> V[2];
      (Tag == "v" ? M.Positions : M.Normals).push_back(V);
    } else if (Tag == "f") {
      std::array<size_t, 3> T{};
      for (size_t& I : T) {
        std::string Corner;
        In >> Corner;
        I = std::stoul(Corner) - 1;
      }
      M.Triangles.push_back(T);
    } else {
      std::getline(In, Tag);
    }
  }
  return M;
}

TReadMesh ReadStl(const std::string& Bytes) {
  TReadMesh M;
  auto Float = [&](size_t At) {
    float F;
    std::memcpy(&F, Bytes.data() + At, 4);
    return double(F);
  };
  uint32_t Count = 0;
  std::memcpy(&Count, Bytes.data() + 80, 4);
  EXPECT_EQ(Bytes.size(), 84 + 50 * size_t(Count));
  for (size_t F = 0, At = 84; F < Count && At + 50 <= Bytes.size(); ++F, At += 50) {
    const std::array<double, 3> Normal{Float(At), Float(At + 4), Float(At + 8)};
    for (size_t C = 0; C < 3; ++C) {
      M.Positions.push_back({Float(At + 12 + 12 * C), Float(At + 16 + 12 * C), Float(At + 20 + 12 * C)});
      M.Normals.push_back(Normal);
    }
    M.Triangles.push_back({3 * F, 3 * F + 1, 3 * F + 2});
  }
  return M;
}

double Dot3(const std::array<double, 3>& A, const std::array<double, 3>& B) {
  return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}
std::array<double, 3> Cross3(const std::array<double, 3>& A, const std::array<double, 3>& B) {
  return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

// The sphere of radius 0.8 written either way round is a closed mesh of positive volume whose
// facet and vertex normals all point away from the centre, in STL and OBJ alike.
TEST_F(Cli3DTest, ClosedImplicitSurfacesFaceOutwardInTheirFiles) {
  for (const char* Relation : {"x^2 + y^2 + z^2 == 0.64", "0.64 == x^2 + y^2 + z^2"}) {
    for (const char* Name : {"ball.stl", "ball.obj"}) {
      SCOPED_TRACE(std::string(Relation) + " → " + Name);
      const std::string Path = Dir + "/" + Name;
      const TRun R = RunCli({"plot", "--kind", "implicit-surface", Relation, "-o", Path});
      ASSERT_EQ(R.Status, 0) << R.Out;
      const TReadMesh M = std::string(Name).ends_with(".stl") ? ReadStl(ReadFile(Path)) : ReadObj(ReadFile(Path));
      ASSERT_EQ(M.Normals.size(), M.Positions.size());
      double Volume = 0;
      for (const auto& T : M.Triangles)
        Volume += Dot3(M.Positions[T[0]], Cross3(M.Positions[T[1]], M.Positions[T[2]])) / 6;
      EXPECT_NEAR(Volume, 4 * 3.14159265 / 3 * 0.512, 0.1);
      int Inward = 0;
      for (size_t N = 0; N < M.Positions.size(); ++N) Inward += Dot3(M.Normals[N], M.Positions[N]) <= 0;
      EXPECT_EQ(Inward, 0);
    }
  }
}

// A surface of revolution samples the count asked for; a mesh is cut where the picture is, at
// the vertical range given.
TEST_F(Cli3DTest, RevolutionCountsAndVerticalRangesReachTheMesh) {
  std::vector<size_t> Vertices;
  std::vector<std::string> Pictures;
  for (const char* Points : {"5", "60"}) {
    const std::string Mesh = Dir + "/rev" + Points + ".obj", Picture = Dir + "/rev" + Points + ".png";
    ASSERT_EQ(RunCli({"plot", "--kind", "revolution", "t^2", "--points", Points, "-o", Mesh}).Status, 0);
    ASSERT_EQ(RunCli({"plot", "--kind", "revolution", "t^2", "--points", Points, "-o", Picture}).Status, 0);
    Vertices.push_back(ReadObj(ReadFile(Mesh)).Positions.size());
    Pictures.push_back(ReadFile(Picture));
  }
  EXPECT_EQ(Vertices[0], 5u * 5);
  EXPECT_EQ(Vertices[1], 60u * 60);
  EXPECT_NE(Pictures[0], Pictures[1]);

  auto Highest = [&](const std::vector<std::string>& Extra) {
    std::vector<std::string> Args{"plot", "--kind", "surface", "x^2 + y^2", "-o", Dir + "/bowl.obj"};
    Args.insert(Args.end(), Extra.begin(), Extra.end());
    EXPECT_EQ(RunCli(Args).Status, 0);
    double Top = -1e9;
    for (const auto& P : ReadObj(ReadFile(Dir + "/bowl.obj")).Positions) Top = std::max(Top, P[2]);
    return Top;
  };
  EXPECT_DOUBLE_EQ(Highest({}), 2);
  EXPECT_DOUBLE_EQ(Highest({"--vrange", "0", "1"}), 1);
}

}  // namespace
}  // namespace qv
