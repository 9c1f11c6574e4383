// The viewer's widget on an X display: what it shows, its snapshots, its mouse and size
// reports, and the widget's own context surviving a snapshot.
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BGLSceneViewer.h"
#include "GLTestView.h"
#include "qvGLOffscreen.h"

// Xlib's macros break Qt's headers: after them.
#include <GL/glx.h>

namespace qv::test {
namespace {

class TViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Viewer.SetView(&View);
    Viewer.resize(160, 120);
    Viewer.show();
    // A fatal failure here skips the test body, so no test grabs frames from a window that was
    // never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Viewer));
  }

  // Members are destroyed in reverse order, so the widget goes before the view it was given.
  TTestView View;
  TBGLSceneViewer Viewer;
};

// ---- what the widget shows

// Every frame alike: the overlay's painter of one frame must not change how the next is drawn.
TEST_F(TViewerTest, PaintsTheViewAndItsOverlayInEveryFrame) {
  // Two frames in a row, so any state left by the first frame's overlay painting would show up in
  // the second.
  for (int Frame = 0; Frame < 2; ++Frame) {
    const QImage Shown = Viewer.grabFramebuffer();
    ASSERT_EQ(Shown.size(), QSize(160, 120));
    // The view must have been rendered at the widget's own size, not at some default.
    EXPECT_EQ(View.LastRenderSize, QSize(160, 120));
    ExpectKnownPixels(Shown);
    // Pixels in the triangle's edge rectangle that are neither the clear colour nor the triangle
    // colour are blends, which shows the frame is antialiased.
    EXPECT_GT(MixedPixels(Shown, TTestView::TriangleEdgeRect(Shown.size()), kClearColor, kTriangleColor), 0)
        << "edges not antialiased in frame " << Frame;
  }
}

// While the left button is held, frames follow the mouse with one sample per pixel; the frame
// after the release is antialiased again and is exactly the picture a snapshot makes.
TEST_F(TViewerTest, DragFramesAreSingleSampledUntilTheRelease) {
  const QRect Edge = TTestView::TriangleEdgeRect(Viewer.size());
  const QPoint Inside(5, 5);
  // The right button comes first as the control case that is not a drag. The left button comes
  // last, so the frame after its release is the one checked below.
  for (const Qt::MouseButton Button : {Qt::RightButton, Qt::LeftButton}) {
    QTest::mousePress(&Viewer, Button, Qt::NoModifier, Inside);
    const QImage Held = Viewer.grabFramebuffer();
    ExpectKnownPixels(Held);
    if (Button == Qt::LeftButton)
      EXPECT_EQ(MixedPixels(Held, Edge, kClearColor, kTriangleColor), 0) << "drag frame antialiased";
    else
      EXPECT_GT(MixedPixels(Held, Edge, kClearColor, kTriangleColor), 0) << "right button: not a drag";
    QTest::mouseRelease(&Viewer, Button, Qt::NoModifier, Inside);
  }
  // The frame is converted to RGB32 so that the comparison with Snapshot below is on matching
  // formats.
  const QImage Released = Viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(MixedPixels(Released, Edge, kClearColor, kTriangleColor), 0) << "not antialiased after the release";
  EXPECT_EQ(Released, Viewer.Snapshot(Viewer.width(), Viewer.height()));
}

TEST_F(TViewerTest, DrawsInACompatibilityProfileContext) {
  // On an X display with OpenGL the widget reports that it can be shown.
  EXPECT_TRUE(TBGLSceneViewer::Supported());
  ASSERT_NE(Viewer.context(), nullptr);
  EXPECT_EQ(Viewer.context()->format().profile(), QSurfaceFormat::CompatibilityProfile);
  EXPECT_EQ(Viewer.context()->format().renderableType(), QSurfaceFormat::OpenGL);
}

TEST_F(TViewerTest, ShowsTheBackgroundWithoutAView) {
  const QColor Background(10, 20, 30);
  // Without a view, both the widget's frame and a snapshot of another size must be filled with the
  // background colour.
  Viewer.SetView(nullptr);
  Viewer.SetBackgroundColor(Background);
  const QImage Shown = Viewer.grabFramebuffer();
  // Every pixel is the background: the count of matching pixels equals the image's area.
  EXPECT_EQ(PixelsOfColor(Shown, 0, Shown.height(), Background), Shown.width() * Shown.height());
  const QImage Snapshot = Viewer.Snapshot(50, 30);
  EXPECT_EQ(PixelsOfColor(Snapshot, 0, Snapshot.height(), Background), 50 * 30);
}

// ---- snapshots are the offscreen pictures

class TViewerSnapshotTest : public TViewerTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(TViewerSnapshotTest, EqualsRenderViewImage) {
  const QSize Size = GetParam();
  // The snapshot is made at the parameter's size, whatever the widget's own size is.
  const QImage Snapshot = Viewer.Snapshot(Size.width(), Size.height());
  EXPECT_EQ(Snapshot, RenderViewImage(View, Size.width(), Size.height()));
  ExpectKnownPixels(Snapshot);
}

// Snapshot draws elsewhere, yet afterwards the current context must still be the widget's, both as
// Qt records it and as GLX reports it. The two are checked separately because either could be left
// changed.
TEST_P(TViewerSnapshotTest, KeepsTheWidgetsContextCurrent) {
  Viewer.makeCurrent();
  QOpenGLContext* const WidgetContext = QOpenGLContext::currentContext();
  const GLXContext RawContext = glXGetCurrentContext();
  ASSERT_EQ(WidgetContext, Viewer.context());
  ExpectKnownPixels(Viewer.Snapshot(GetParam().width(), GetParam().height()));
  EXPECT_EQ(QOpenGLContext::currentContext(), WidgetContext);
  EXPECT_EQ(glXGetCurrentContext(), RawContext);
  Viewer.doneCurrent();
  // After doneCurrent, the widget must still draw a correct frame.
  ExpectKnownPixels(Viewer.grabFramebuffer());
}

// 301×77 has an odd width and an aspect unlike the widget's 160×120.
INSTANTIATE_TEST_SUITE_P(Sizes, TViewerSnapshotTest,
                         ::testing::Values(QSize(160, 120), QSize(64, 48), QSize(301, 77)));

// ---- mouse reports

struct TDrag {
  // One expected Dragged emission: the modifiers it carries and the pixel movement since the
  // previous position.
  Qt::KeyboardModifiers Modifiers;
  int DeltaX, DeltaY;
};

struct TDragCase {
  const char* Name;
  Qt::MouseButton Button;
  Qt::KeyboardModifiers Modifiers;
  std::vector<QPoint> Path;          // press at the first point, move through the others, release
  std::vector<TDrag> ExpectedDrags;  // one per move that changed the position
  // The number of Released emissions expected after the final release.
  int ExpectedReleases;
};

class TViewerDragTest : public TViewerTest, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(TViewerDragTest, ReportsPixelDeltas) {
  const TDragCase& Case = GetParam();
  QSignalSpy Drags(&Viewer, &TBGLSceneViewer::Dragged);
  QSignalSpy Releases(&Viewer, &TBGLSceneViewer::Released);
  QTest::mousePress(&Viewer, Case.Button, Case.Modifiers, Case.Path.front());
  for (std::size_t i = 1; i < Case.Path.size(); ++i)
    QTest::mouseEvent(QTest::MouseMove, &Viewer, Qt::NoButton, Case.Modifiers, Case.Path[i]);
  QTest::mouseRelease(&Viewer, Case.Button, Case.Modifiers, Case.Path.back());
  // This is a fatal check, so the indexing below stays in range.
  ASSERT_EQ(Drags.size(), static_cast<qsizetype>(Case.ExpectedDrags.size()));
  for (std::size_t i = 0; i < Case.ExpectedDrags.size(); ++i) {
    const TDrag& Expected = Case.ExpectedDrags[i];
    // The signal's arguments are, in order, X delta, Y delta and modifiers.
    EXPECT_EQ(Drags[i][0].toInt(), Expected.DeltaX) << "drag " << i;
    EXPECT_EQ(Drags[i][1].toInt(), Expected.DeltaY) << "drag " << i;
    EXPECT_EQ(Drags[i][2].value<Qt::KeyboardModifiers>(), Expected.Modifiers) << "drag " << i;
  }
  EXPECT_EQ(Releases.size(), Case.ExpectedReleases);
}

// Deltas are differences between successive points: (10,10)→(25,4) gives 15,−6, and (25,4)→(20,30)
// gives −5,26. In "standing_still" the move to the same point yields no drag, leaving only 1,0. A
// right-button drag reports no drags and no release.
INSTANTIATE_TEST_SUITE_P(
    Drags, TViewerDragTest,
    ::testing::Values(
        TDragCase{"left", Qt::LeftButton, Qt::NoModifier, {{10, 10}, {25, 4}, {20, 30}},
                  {{Qt::NoModifier, 15, -6}, {Qt::NoModifier, -5, 26}}, 1},
        TDragCase{"left_with_shift", Qt::LeftButton, Qt::ShiftModifier, {{50, 50}, {48, 60}, {100, 61}},
                  {{Qt::ShiftModifier, -2, 10}, {Qt::ShiftModifier, 52, 1}}, 1},
        TDragCase{"standing_still", Qt::LeftButton, Qt::NoModifier, {{30, 30}, {30, 30}, {31, 30}},
                  {{Qt::NoModifier, 1, 0}}, 1},
        TDragCase{"right_button", Qt::RightButton, Qt::NoModifier, {{10, 10}, {40, 40}}, {}, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class TViewerWheelTest : public TViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TViewerWheelTest, ReportsTheAngleDelta) {
  QSignalSpy Wheels(&Viewer, &TBGLSceneViewer::Wheeled);
  const QPointF At(80, 60);
  // Only the vertical angle delta is set, to the parameter; the pixel delta is empty.
  QWheelEvent Event(At, Viewer.mapToGlobal(At), QPoint(), QPoint(0, GetParam()), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Viewer, &Event);
  // A zero delta must emit nothing.
  if (GetParam() == 0) {
    EXPECT_EQ(Wheels.size(), 0);
  } else {
    ASSERT_EQ(Wheels.size(), 1);
    EXPECT_EQ(Wheels[0][0].toInt(), GetParam());
  }
}

// 15 is less than one 120-unit wheel step and must still be reported unchanged.
INSTANTIATE_TEST_SUITE_P(Deltas, TViewerWheelTest, ::testing::Values(120, -240, 15, 0));

// ---- size reports

TEST_F(TViewerTest, ReportsEverySizeAndRepaintsAtIt) {
  QSignalSpy Resizes(&Viewer, &TBGLSceneViewer::Resized);
  const std::vector<QSize> Sizes{{200, 150}, {90, 210}};
  for (const QSize& Size : Sizes) {
    Viewer.resize(Size);
    // Each resize must give exactly one Resized. Clearing the spy afterwards lets each size be
    // checked on its own.
    ASSERT_EQ(Resizes.size(), 1) << Size.width() << " x " << Size.height();
    EXPECT_EQ(Resizes[0][0].toInt(), Size.width());
    EXPECT_EQ(Resizes[0][1].toInt(), Size.height());
    Resizes.clear();
    // Nothing but the event loop: the widget asked for its repaint itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View.LastRenderSize == Size; }));
  }
}

}  // namespace
}  // namespace qv::test
