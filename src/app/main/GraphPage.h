// The graph page of the main window: a scroll box holding, from top to bottom, the label of the
// plot kind, the formula of the record shown, the sliders of its graph and the graph itself:
// the manager's 2D graph control, or the 3D viewer showing the manager's scene.
//
// Coordinate space: pixels of the scroll box's content widget, (0, 0) at its top-left.
#pragma once

#include <QScrollArea>
#include <QStringList>
#include <memory>
#include <vector>

class QLabel;

namespace qv {

class TGraphManager;
class TNodeData;
struct TPlotKind;
class TFormulaBox;
class TbnSlider;
class TBGLSceneViewer;
class TPaintableView;

class TGraphPage : public QScrollArea {
  Q_OBJECT

 public:
  // The manager's 2D graph control moves onto the page and is shown there; the 3D viewer is
  // made hidden, as large as the manager's 3D preferences say.
  TGraphPage(TGraphManager& Manager, QWidget* Parent = nullptr);
  ~TGraphPage() override;

  // ---- showing
  // Shows Record (null for a plain folder). Children are the records of a composite folder's
  // children in tree order. A failed build raises its EQuvexError with the graph hidden.
  void ShowRecord(TNodeData* Record, const std::vector<TNodeData*>& Children);
  // Nothing shown: no label, formula, sliders or graph.
  void Clear();

  // ---- what is shown
  // The graph the commands act on: the 2D graph or the 3D viewer when it shows a built graph,
  // else null.
  QWidget* ActiveGraph() const;
  // What image files, the clipboard and GIF frames draw of the active graph; null without one.
  TPaintableView* ActiveView() const;
  bool Shows3D() const { return FGraphShown && F3DShown; }
  QString KindText() const;
  QString FormulaText() const;
  const std::vector<TbnSlider*>& Sliders() const { return FSliders; }
  TBGLSceneViewer& Viewer() const { return *FViewer; }
  QSize sizeHint() const override;

  // ---- camera mode of the 3D viewer
  // While on, a left drag orbits the camera, a Shift drag and the wheel move it nearer or
  // farther; each finished move is told by CameraMoved.
  void SetCameraMode(bool On);
  bool CameraMode() const { return FCameraMode; }
  // While the viewer is resized by hand: a still picture of it stands in its place (true), the
  // viewer again afterwards (false).
  void ShowViewerSnapshot(bool On);
  bool ShowsViewerSnapshot() const;
  // Draws the 3D graph again after its scene changed (the camera moved, a frame was shown).
  void RedrawGraph();

 signals:
  // A mouse press on the graph, with the keys held.
  void GraphPressed(Qt::KeyboardModifiers Modifiers);
  // A double click on the 2D graph.
  void GraphDoubleClicked();
  // A mouse press on the page outside the graph.
  void EmptyAreaPressed();
  // A slider moved, and its record keeps where.
  void SliderMoved();
  // A slider move whose re-sampling failed; the message is the kernel's.
  void SliderFailed(const QString& Message);
  // A camera drag ended, or the wheel moved the camera, in camera mode.
  void CameraMoved();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void RemoveSliders();
  // Shows a formula for each text under the kind label; none for no texts.
  void ShowFormula(const QStringList& Texts);
  static QStringList MemberFormulas(const TPlotKind& Composite, const std::vector<TNodeData*>& Children);
  int AddSliders(TNodeData& Record, int Top);
  void OnSliderChange(int Index, double Value);
  void PlaceBelow(QWidget* Widget, int Top);
  void FitContent();
  QSize VisibleSize(QSize Content) const;
  void SizeViewer(const TNodeData& Record);
  void ConnectViewer();

  TGraphManager& FManager;
  QWidget* FContent;
  QLabel* FKindLabel;
  TFormulaBox* FFormula;
  TBGLSceneViewer* FViewer;
  std::unique_ptr<TBGLSceneViewer> FDetachedViewer;  // FViewer when it is not in the window
  QLabel* FViewerSnapshot;  // stands in for the viewer while it is resized by hand
  class TViewerPicture;
  std::unique_ptr<TViewerPicture> FViewerPicture;
  std::vector<TbnSlider*> FSliders;
  std::vector<QWidget*> FSliderRows;  // the sliders, and notes for items that make none
  bool FGraphShown = false;
  bool F3DShown = false;  // the graph shown is the 3D viewer's
  bool FLiveViewer;       // the window system gives OpenGL: the viewer itself can be shown
  bool FStillPending = false;  // the still picture is to be made again
  bool FCameraMode = false;
};

}  // namespace qv
