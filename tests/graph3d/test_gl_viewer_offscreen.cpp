// The viewer's widget where the window system offers no OpenGL (the offscreen platform without
// a display, as in the windows' tests and quvex-cli): it says it cannot be shown, and its
// snapshots still come from the surfaceless context.
#include <gtest/gtest.h>

#include "BGLSceneViewer.h"
#include "GLTestView.h"
#include "qvGLOffscreen.h"

namespace qv::test {
namespace {

TEST(SceneViewerWithoutDisplay, IsNotSupported) { EXPECT_FALSE(TBGLSceneViewer::Supported()); }

TEST(SceneViewerWithoutDisplay, SnapshotIsRenderViewImage) {
  TTestView View;
  TBGLSceneViewer Viewer;
  Viewer.SetView(&View);
  const QImage Snapshot = Viewer.Snapshot(100, 70);
  EXPECT_EQ(Snapshot, RenderViewImage(View, 100, 70));
  ExpectKnownPixels(Snapshot);
}

TEST(SceneViewerWithoutDisplay, SnapshotWithoutAViewIsTheBackground) {
  const QColor Background(200, 100, 50);
  TBGLSceneViewer Viewer;
  Viewer.SetBackgroundColor(Background);
  const QImage Snapshot = Viewer.Snapshot(30, 20);
  EXPECT_EQ(PixelsOfColor(Snapshot, 0, Snapshot.height(), Background), 30 * 20);
}

TEST(SceneViewerWithoutDisplay, SnapshotRefusesBadSizes) {
  TTestView View;
  TBGLSceneViewer Viewer;
  Viewer.SetView(&View);
  EXPECT_THROW(Viewer.Snapshot(0, 10), EGLContextError);
  EXPECT_THROW(Viewer.Snapshot(10, -1), EGLContextError);
  EXPECT_EQ(View.RenderCount, 0);
}

}  // namespace
}  // namespace qv::test
