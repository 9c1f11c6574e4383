// The graph manager's 3D side: the scene it owns, the 3D reset, builds with rollback, composite
// 3D graphs and the stored state of a 3D record (graph and camera as text).
#include "QPGraphMgr.h"

#include <QSignalBlocker>
#include <algorithm>

#include "BGL3DGraphBuilders.h"
#include "BGLCurveStreaming.h"
#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "BGLGridSurfaceStreaming.h"
#include "BGLIsoSurfaceStreaming.h"
#include "qvGLOffscreen.h"
#include "qvGLSceneRenderer.h"
#include "qvLimits.h"
#include "qvMessages.h"
#include "qvPlotKinds.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// A picture of the scene at a size is taken with this focal length per pixel of its smaller
// side.
constexpr double kFocalLengthPerPixel = 0.28;

// What a failed 3D build gives back: the graph's own settings (through the graph's Assign: the
// text form would recompute the series it holds), the camera, and the series objects
// themselves, with their computed vertices, in their order.
class T3DBackup {
 public:
  T3DBackup(TGLScene& Scene, TBGLGraph& Graph)
      : FScene(Scene), FGraph(Graph), FCamera(Scene.Camera()), FInitialized(Graph.Initialized()) {
    FSettings.Assign(Graph);
    for (int i = 0; i < Graph.SeriesCount(); ++i) FOriginals.push_back(&Graph.Series(i));
  }
  // Retired holds the originals the build took out (and any series it made and retired);
  // everything else now in the graph goes.
  void Restore(TRetiredSeries& Retired) {
    while (FGraph.SeriesCount() > 0) Retired.push_back(FGraph.RemoveSeries(FGraph.Series(0)));
    FGraph.Assign(FSettings);
    FGraph.SetInitialized(FInitialized);
    for (TBGLGraphSeries* Original : FOriginals) {
      auto It = std::find_if(Retired.begin(), Retired.end(), [Original](const auto& S) { return S.get() == Original; });
      if (It != Retired.end()) FGraph.AddSeries(std::move(*It));
    }
    Retired.clear();
    FScene.Camera() = FCamera;
  }

 private:
  TGLScene& FScene;
  TBGLGraph& FGraph;
  TBGLGraph FSettings;
  TGLCamera FCamera;
  bool FInitialized;
  std::vector<TBGLGraphSeries*> FOriginals;
};

// Errors of the 3D graph's own (a grid without any defined point, a grid count out of range)
// end a build like kernel errors: the graph is rolled back and the record stays as it was.
template <class F>
void AsKernelError(F&& Step) {
  try {
    Step();
  } catch (const EBGLGraphError& E) {
    throw EQuvexError(E.what());
  }
}

}  // namespace

// The scene's camera looks at the graph; the lights are the scene's own three.
void TGraphManager::Create3D() {
  RegisterBGLGridSurfaceClasses();
  RegisterBGLIsoSurfaceClasses();
  RegisterBGLCurveClasses();
  FScene = std::make_unique<TGLScene>();
  FGraphFrame = &FScene->Objects().AddNewChild<TBGLGraph>();
  FScene->Camera().SetTargetObject(FGraphFrame);
  auto Renderer = std::make_unique<TGLSceneRenderer>(*FScene);
  Renderer->SetGraphFrame(FGraphFrame);
  FRenderer = std::move(Renderer);
  Reset3D();
}

TGLView& TGraphManager::SceneView() { return *FRenderer; }

void TGraphManager::FitCameraTo(int Width, int Height) {
  FScene->Camera().SetFocalLength(static_cast<float>(kFocalLengthPerPixel * std::min(Width, Height)));
}

QImage TGraphManager::SceneImage(int Width, int Height) {
  FitCameraTo(Width, Height);
  return RenderViewImage(SceneView(), Width, Height);
}

void TGraphManager::Reset3D() {
  const TPlot3DSetting& S = *FSetting3D;
  TGLCamera& Camera = FScene->Camera();
  Camera.SetFocalLength(125);
  Camera.SetPosition({6, -4.8f, 4});
  Camera.SetUp({0, 0, 1});
  TBGLGraph& G = *FGraphFrame;
  G.SetBoxed(S.Graph3DBoxed);
  G.SetZRatio(static_cast<float>(S.Graph3DAspectRatio));
  G.SetAutoBoxRatio(false);
  G.SetLightScheme(TBGLGraphLightScheme::glsDefault);
  const TColorVector Black{0, 0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    TBGLGraphAxis& A = G.Axis(i);
    A.SetLabelDecimal(0);  // before AutoDecimal: a decimal count set turns it off
    A.SetAutoDecimal(true);
    A.SetAutoScale(true);
    A.SetAutoStep(true);
    A.SetLabels(true);
    A.SetTitle("");
    A.SetTicks(true);
    A.SetTicksCount(5);
    A.SetVisible(S.Axes3D(i).Visible);
    A.SetColor(Black);
    A.SetLabelColor(ColorToVector(S.Axes3D(i).LabelColor));
    TBGLGraphWall& W = G.Wall(i);
    W.SetVisible(S.Walls3D(i).Visible);
    W.SetWallColor(ColorToVector(S.Walls3D(i).Color));
    W.SetLineColor(Black);
  }
}

void TGraphManager::Add3DGraphSeries(TNode* Tree, bool IsNewGraph) {
  if (!FCurrData || !FPlot) return;
  TQuvexKernel::TBusyScope Busy(FKernel);
  TNode* Evaluated = Tree->Eval();
  const TBuildContext C = Context();
  AsKernelError([&] { FPlot->Kind->Builder3D(C, *FGraphFrame, Evaluated, IsNewGraph)->GetGraph(); });
}

// Runs inside one scene update: the viewer repaints once, after the build or the rollback.
void TGraphManager::Build3D() {
  const TNodeData& D = *FCurrData;
  const bool Stored = HasStoredState(D, "TBGLGraph");
  FTimer.stop();
  TUpdateBracket<TGLScene> SceneUpdate(*FScene);
  T3DBackup Backup(*FScene, *FGraphFrame);
  FBuilding3D = true;
  try {
    if (Stored || D.Options.NewPlot()) {
      while (FGraphFrame->SeriesCount() > 0) FRetired.push_back(FGraphFrame->RemoveSeries(FGraphFrame->Series(0)));
      Reset3D();
    }
    if (Stored) {
      FGraphFrame->SetInitialized(false);
      AsKernelError([&] {
        TextToObject(D.GraphAsText, *FGraphFrame);
        if (!D.CameraAsText.empty()) TextToObject(D.CameraAsText, FScene->Camera());
      });
    }
    BuildFrames();
  } catch (...) {
    FBuilding3D = false;
    Backup.Restore(FRetired);
    throw;
  }
  FBuilding3D = false;
  FRetired.clear();
  if (!Stored) Apply3DRules();
}

// A graph built afresh: the box ratio and the z axis as the kind wants them.
void TGraphManager::Apply3DRules() {
  const TGraph3DRules& Rules = FPlot->Kind->Graph3D;
  FGraphFrame->SetAutoBoxRatio(Rules.AutoBoxRatio);
  if (!Rules.ZAxisRange) return;
  TBGLGraphAxis& Z = FGraphFrame->ZAxis();
  Z.SetMinMax(FPlot->Ymin, FPlot->Ymax);
  Z.SetAutoScale(FCurrData->Options.Automatic());
}

void TGraphManager::BuildMulti3DGraph(const std::vector<TNodeData*>& List) {
  TBGLGraph Holder;
  auto MoveAll = [](TBGLGraph& From, TBGLGraph& To) {
    while (From.SeriesCount() > 0) To.AddSeries(From.RemoveSeries(From.Series(0)));
  };
  {
    const QSignalBlocker OnlyTheWhole(this);  // the composite finishes once, not per child
    for (TNodeData* Data : List) {
      BuildNewGraph(Data);
      MoveAll(*FGraphFrame, Holder);
    }
  }
  MoveAll(Holder, *FGraphFrame);
  emit BuildFinished();
  emit Modified();
}

bool TGraphManager::IsDrawnIn3D(const TNodeData& Record) {
  const TPlotKind* Kind = FindPlotKind(Record.PlotKind);
  if (!Kind) return false;
  return Kind->Dimension == TPlotDimension::pdComposite3D || Kind->Is3D() || (Kind->Is2D() && Record.Plot3D);
}

std::string TGraphManager::GraphFrameText() const { return ObjectToText(*FGraphFrame); }

void TGraphManager::Capture3DState(TNodeData& Record, int ViewerWidth, int ViewerHeight) {
  Record.GraphAsText = GraphFrameText();
  Record.CameraAsText = ObjectToText(FScene->Camera());
  if (ViewerWidth > 0 && ViewerHeight > 0) {
    Record.ViewerWidth = std::min(ViewerWidth, limits::kMaxViewerSize);
    Record.ViewerHeight = std::min(ViewerHeight, limits::kMaxViewerSize);
  }
}

}  // namespace qv
