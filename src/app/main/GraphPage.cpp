#include "GraphPage.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <utility>

#include "BGLSceneViewer.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "qvBusyGuard.h"
#include "qvExportError.h"
#include "bnSlider.h"
#include "qvCameraMouse.h"
#include "qvFormulaBox.h"
#include "qvGLScene.h"
#include "qvMainTexts.h"
#include "qvPlotKinds.h"
#include "qvGLError.h"
#include "qvScenePicture.h"
#include "qvSliderSetup.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// Layout of the page, in content pixels.
constexpr int kLeft = 20;          // left edge of label, formula, sliders and graph
constexpr int kTop = 8;            // top of the kind label
constexpr int kGap = 4;            // between the label and the formula
constexpr int kSliderWidth = 250;
constexpr int kSliderHeight = 28;
constexpr int kMargin = 20;        // kept free right of and below the lowest widget

}  // namespace

// The 3D graph as the exporter draws it: the scene's picture at the size asked for, by default
// the viewer's. The viewer's focal length is its own again afterwards.
class TGraphPage::TViewerPicture : public TPaintableView {
 public:
  TViewerPicture(TGraphManager& Manager, const QWidget& Viewer) : FManager(Manager), FViewer(Viewer) {}
  QSize ViewSize() const override { return FViewer.size(); }
  void PaintView(QPainter& Painter, const QSize& Size) override {
    try {
      TScenePicture(FManager, Size).PaintView(Painter, Size);
    } catch (const EGLContextError& E) {
      FManager.FitCameraTo(FViewer.width(), FViewer.height());
      throw EExportError(E.what());
    }
    FManager.FitCameraTo(FViewer.width(), FViewer.height());
  }

 private:
  TGraphManager& FManager;
  const QWidget& FViewer;
};

TGraphPage::TGraphPage(TGraphManager& Manager, QWidget* Parent)
    : QScrollArea(Parent), FManager(Manager), FContent(new QWidget) {
  setObjectName(QStringLiteral("GraphScrollBox"));
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Base);
  FContent->setBackgroundRole(QPalette::Base);
  FContent->installEventFilter(this);
  setWidget(FContent);

  FKindLabel = new QLabel(FContent);
  FKindLabel->move(kLeft, kTop);
  FFormula = new TFormulaBox(FContent);  // 13-point blue by default, as the page shows formulas

  FLiveViewer = TBGLSceneViewer::Supported();
  // Where the window system gives no OpenGL (the offscreen platform), an OpenGL widget inside
  // the window, even hidden, makes the toolkit flush the whole window through OpenGL, which
  // crashes: there the viewer stays outside the window, never shown, and gives only its size,
  // place and pictures.
  FViewer = new TBGLSceneViewer(FLiveViewer ? FContent : nullptr);
  if (!FLiveViewer) FDetachedViewer.reset(FViewer);
  FViewer->setObjectName(QStringLiteral("GLSceneViewer"));
  FViewer->SetView(&FManager.SceneView());
  FViewer->SetBackgroundColor(Qt::white);
  FViewer->resize(FManager.Setting3D().ViewerWidth, FManager.Setting3D().ViewerHeight);
  FViewer->hide();
  FViewer->installEventFilter(this);
  ConnectViewer();
  // Whatever changes the scene (a slider, a frame of an animation) draws the graph again.
  FManager.Scene().OnChange = [this] { RedrawGraph(); };
  FViewerPicture = std::make_unique<TViewerPicture>(FManager, *FViewer);
  FViewerSnapshot = new QLabel(FContent);
  FViewerSnapshot->setObjectName(QStringLiteral("GraphImage"));
  FViewerSnapshot->installEventFilter(this);
  FViewerSnapshot->hide();

  TQPXYGraph* Graph = FManager.QPXYGraph();
  Graph->setParent(FContent);
  Graph->hide();
  Graph->installEventFilter(this);
  Clear();
}

TGraphPage::~TGraphPage() {
  FManager.Scene().OnChange = nullptr;
  // The graph belongs to the manager, which may outlive the page.
  TQPXYGraph* Graph = FManager.QPXYGraph();
  Graph->removeEventFilter(this);
  Graph->hide();
  Graph->setParent(nullptr);
}

void TGraphPage::Clear() {
  RemoveSliders();
  FManager.QPXYGraph()->hide();
  FViewer->hide();
  FViewerSnapshot->hide();
  FGraphShown = false;
  F3DShown = false;
  FKindLabel->clear();
  FKindLabel->adjustSize();
  ShowFormula({});
  FitContent();
}

void TGraphPage::ShowRecord(TNodeData* Record, const std::vector<TNodeData*>& Children) {
  Clear();
  if (!Record) return;
  const TPlotKind* Kind = FindPlotKind(Record->PlotKind);
  if (!Kind) return;
  if (Kind->IsComposite()) {
    FKindLabel->setText(QString::fromUtf8(mainform::kCompositeLabel));
    Record->InputText = mainform::kCompositeInput;
  } else {
    FKindLabel->setText(QString::fromUtf8(Kind->Name) + QString::fromUtf8(mainform::kGraphLabelSuffix));
  }
  FKindLabel->adjustSize();
  ShowFormula(Kind->IsComposite() ? MemberFormulas(*Kind, Children)
                                  : QStringList{QString::fromStdString(Record->InputText)});
  int Top = FFormula->geometry().bottom() + 1;
  // The header is painted while the graph builds, which can take long: the content holds it
  // whole from now on, not clipped to the empty page before it.
  FitContent();

  const bool Single = !Kind->IsComposite() && !Record->Options.Animation();
  if (TGraphManager::IsDrawnIn3D(*Record)) SizeViewer(*Record);
  TGraphManager::TDrawnIn Drawn;
  {
    TBusyGuard Busy(FManager.Kernel());
    Drawn = FManager.BuildRecordGraph(*Record, Children);
  }
  if (Drawn == TGraphManager::TDrawnIn::dnNone) {
    FitContent();
    return;
  }
  const bool In3D = Drawn == TGraphManager::TDrawnIn::dn3D;
  // The record's camera came with the build; its focal length is the viewer's.
  if (In3D) FManager.FitCameraTo(FViewer->width(), FViewer->height());
  // The build evaluated the slider items' values, which the sliders start from.
  if (Single) Top = AddSliders(*Record, Top);
  // A single graph's record keeps the graph as built (with the camera and the viewer's size in
  // 3D); an animation's frames are not kept, the graph of its first frame is stored when the
  // animation stops.
  if (Single) FManager.CaptureGraphState(*Record, FViewer->width(), FViewer->height());
  FGraphShown = true;
  F3DShown = In3D;
  if (In3D) {
    FViewer->move(kLeft, Top);
    ShowViewerSnapshot(false);
    // The viewer keeps its last frame until asked to draw the scene built since.
    RedrawGraph();
  } else {
    PlaceBelow(FManager.QPXYGraph(), Top);
  }
  FitContent();
}

QWidget* TGraphPage::ActiveGraph() const {
  if (!FGraphShown) return nullptr;
  return F3DShown ? static_cast<QWidget*>(FViewer) : FManager.QPXYGraph();
}

TPaintableView* TGraphPage::ActiveView() const {
  if (!FGraphShown) return nullptr;
  return F3DShown ? static_cast<TPaintableView*>(FViewerPicture.get()) : FManager.QPXYGraph();
}

// A record keeps the size its viewer had; one that never had a viewer takes the preferences'.
void TGraphPage::SizeViewer(const TNodeData& Record) {
  const TPlot3DSetting& Setting = FManager.Setting3D();
  const bool Kept = Record.ViewerWidth > 0 && Record.ViewerHeight > 0;
  FViewer->resize(Kept ? Record.ViewerWidth : Setting.ViewerWidth, Kept ? Record.ViewerHeight : Setting.ViewerHeight);
}

// The camera follows the viewer's size, so the graph fills the same part of any viewer.
void TGraphPage::ConnectViewer() {
  connect(FViewer, &TBGLSceneViewer::Resized, this, [this](int Width, int Height) {
    FManager.FitCameraTo(Width, Height);
  });
  connect(FViewer, &TBGLSceneViewer::Dragged, this, [this](int Dx, int Dy, Qt::KeyboardModifiers Modifiers) {
    if (!FCameraMode) return;
    TGLCamera& Camera = FManager.Scene().Camera();
    if (Modifiers & Qt::ShiftModifier) DollyCamera(Camera, Dy);
    else OrbitCamera(Camera, QPoint(Dx, Dy));
    RedrawGraph();
  });
  connect(FViewer, &TBGLSceneViewer::Wheeled, this, [this](int Delta) {
    if (!FCameraMode) return;
    WheelCamera(FManager.Scene().Camera(), Delta);
    RedrawGraph();
    emit CameraMoved();
  });
  connect(FViewer, &TBGLSceneViewer::Released, this, [this] {
    if (FCameraMode) emit CameraMoved();
  });
}

void TGraphPage::SetCameraMode(bool On) { FCameraMode = On && Shows3D(); }

// Where the window system gives no OpenGL (the offscreen platform), the viewer is never shown:
// a still picture of it stands in its place, at its place and size.
void TGraphPage::ShowViewerSnapshot(bool On) {
  if (!Shows3D()) return;
  if (On || !FLiveViewer) {
    FViewerSnapshot->setGeometry(FViewer->geometry());
    try {
      FViewerSnapshot->setPixmap(QPixmap::fromImage(FViewer->Snapshot(FViewer->width(), FViewer->height())));
    } catch (const EGLContextError& E) {
      FViewerSnapshot->setText(QString::fromUtf8(E.what()));  // no picture can be made here
    }
    FViewerSnapshot->show();
    FViewer->hide();
  } else {
    FViewerSnapshot->hide();
    FViewer->show();
  }
}

bool TGraphPage::ShowsViewerSnapshot() const { return FViewerSnapshot->isVisibleTo(FContent); }

// The scene changed (camera, slider, frame): the viewer draws it again, or the still picture
// that stands in for it is made again once control is back in the event loop: a build changes
// the scene many times, and only its end is worth a picture.
void TGraphPage::RedrawGraph() {
  if (!Shows3D()) return;
  if (!ShowsViewerSnapshot()) {
    FViewer->update();
    return;
  }
  if (std::exchange(FStillPending, true)) return;
  QTimer::singleShot(0, this, [this] {
    FStillPending = false;
    if (Shows3D() && ShowsViewerSnapshot()) ShowViewerSnapshot(true);
  });
}

QString TGraphPage::KindText() const { return FKindLabel->text(); }

QString TGraphPage::FormulaText() const { return FFormula->Text(); }

void TGraphPage::RemoveSliders() {
  for (QWidget* Row : FSliderRows) delete Row;
  FSliderRows.clear();
  FSliders.clear();
}

// The formula sits under the kind label and is as large as the formula drawn in it.
void TGraphPage::ShowFormula(const QStringList& Texts) {
  FFormula->SetTexts(Texts);
  FFormula->move(kLeft, FKindLabel->geometry().bottom() + 1 + kGap);
  FFormula->adjustSize();
  FFormula->setVisible(!FFormula->Texts().isEmpty());
}

// The inputs of the members a composite folder draws, in tree order: those of its dimension.
QStringList TGraphPage::MemberFormulas(const TPlotKind& Composite, const std::vector<TNodeData*>& Children) {
  const bool In3D = Composite.Dimension == TPlotDimension::pdComposite3D;
  QStringList Texts;
  for (const TNodeData* Child : Children) {
    const TPlotKind* Kind = Child ? FindPlotKind(Child->PlotKind) : nullptr;
    if (!Kind || Kind->IsComposite()) continue;
    if (In3D ? TGraphManager::IsDrawnIn3D(*Child) : TGraphManager::IsDrawnIn2D(*Child))
      Texts.push_back(QString::fromStdString(Child->InputText));
  }
  return Texts;
}

// One slider per slider item, stacked from Top downwards; an item that makes no slider shows
// why in its place. Returns the next free position.
int TGraphPage::AddSliders(TNodeData& Record, int Top) {
  for (int i = 0; i < Record.Sliders.Count(); ++i) {
    TSliderItem& Item = *Record.Sliders.Items(i);
    const TSliderSetup Setup = SliderSetup(Item);
    QWidget* Row = nullptr;
    if (!Setup.Error.empty()) {
      auto* Note = new QLabel(QString::fromStdString(Item.NameText + ": " + Setup.Error), FContent);
      Note->setStyleSheet(QStringLiteral("color: red"));
      Row = Note;
    } else {
      if (Setup.StepReplaced) {
        Item.StepValue = Setup.StepValue;
        Item.StepValueText = Setup.StepValueText;
      }
      auto* Slider = new TbnSlider(FContent);
      Slider->SetTitle(QString::fromStdString(Item.NameText));
      Slider->SetStartValue(Item.StartValue);
      Slider->SetEndValue(Item.EndValue);
      Slider->SetRange(Setup.Positions);
      Slider->SetLargeChange(Setup.LargeChange);
      Slider->SetPosValue(Item.CurrentValue());  // where it was left; the build used that value
      connect(Slider, &TbnSlider::Change, this, [this, i, Slider] { OnSliderChange(i, Slider->PosValue()); });
      FSliders.push_back(Slider);
      Row = Slider;
    }
    Row->setGeometry(kLeft, Top, kSliderWidth, kSliderHeight);
    Row->show();
    FSliderRows.push_back(Row);
    Top += kSliderHeight;
  }
  return Top;
}

void TGraphPage::OnSliderChange(int Index, double Value) {
  try {
    TBusyGuard Busy(FManager.Kernel());
    FManager.MoveSlider(Index, Value);
    RedrawGraph();
    if (TNodeData* Record = FManager.CurrData(); Record && Index < Record->Sliders.Count()) {
      Record->Sliders.Items(Index)->MoveTo(Value);
      emit SliderMoved();
    }
  } catch (const EQuvexError& E) {
    emit SliderFailed(QString::fromStdString(E.what()));
  }
}

void TGraphPage::PlaceBelow(QWidget* Widget, int Top) {
  Widget->move(kLeft, Top);
  Widget->show();
}

// The content is as large as the widgets on it, so the scroll bars reach all of them, and at
// least as large as the visible page: a graph selected for resizing is dragged anywhere on the
// page, which is the area the drag resizer works in.
void TGraphPage::FitContent() {
  QRect Used(0, 0, 1, 1);
  for (QWidget* Child : FContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Child->isVisibleTo(FContent)) Used |= Child->geometry();
  const QSize Needed(Used.right() + 1 + kMargin, Used.bottom() + 1 + kMargin);
  FContent->resize(Needed.expandedTo(VisibleSize(Needed)));
  // The whole page is painted again: at a fractional scale factor what a graph that moved,
  // shrank or went left behind is rounded to device pixels, and a line of it stayed.
  FContent->update();
}

// The viewport's size once the scroll bars that a content of size Content calls for are shown
// (so that filling the viewport never calls for a scroll bar by itself).
QSize TGraphPage::VisibleSize(QSize Content) const {
  const QSize Whole = maximumViewportSize();
  const int Bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  bool Horizontal = Content.width() > Whole.width(), Vertical = Content.height() > Whole.height();
  Vertical = Vertical || (Horizontal && Content.height() > Whole.height() - Bar);
  Horizontal = Horizontal || (Vertical && Content.width() > Whole.width() - Bar);
  return Whole - QSize(Vertical ? Bar : 0, Horizontal ? Bar : 0);
}

void TGraphPage::resizeEvent(QResizeEvent* Event) {
  QScrollArea::resizeEvent(Event);
  FitContent();
}

// Room for the header (the kind label and a formula) and a graph of the size new
// graphs and viewers get, with the page's margins: a window that starts without settings shows
// such a graph whole.
QSize TGraphPage::sizeHint() const {
  const QSize Graph = QSize(FManager.Setting2D().GraphWidth, FManager.Setting2D().GraphHeight)
                          .expandedTo(QSize(FManager.Setting3D().ViewerWidth, FManager.Setting3D().ViewerHeight));
  // A line of text for the label, two for a formula with powers or fractions.
  const int Header = kTop + 3 * fontMetrics().height() + kGap;
  const int Frame = 2 * frameWidth();
  const int Bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return {kLeft + Graph.width() + kMargin + Frame + Bar, Header + Graph.height() + kMargin + Frame + Bar};
}

bool TGraphPage::eventFilter(QObject* Watched, QEvent* Event) {
  const bool OnGraph = Watched == FManager.QPXYGraph() || Watched == FViewer || Watched == FViewerSnapshot;
  if (Event->type() == QEvent::MouseButtonPress) {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (OnGraph) emit GraphPressed(Mouse->modifiers());
    else if (Watched == FContent) emit EmptyAreaPressed();
  } else if (OnGraph && Event->type() == QEvent::MouseButtonDblClick) {
    emit GraphDoubleClicked();
  } else if (OnGraph && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)) {
    // A still picture standing in for the viewer keeps the viewer's place and size.
    if (Watched == FViewer && ShowsViewerSnapshot()) ShowViewerSnapshot(true);
    FitContent();
  }
  return QScrollArea::eventFilter(Watched, Event);
}

}  // namespace qv
