// Where EGL finds no driver at all (run with __EGL_VENDOR_LIBRARY_FILENAMES naming no file):
// no context can be made, which is a clear error on every call and never a crash.
#include <gtest/gtest.h>

#include <string>

#include "BGLSceneViewer.h"
#include "GLTestView.h"
#include "qvGLOffscreen.h"

namespace qv::test {
namespace {

TEST(WithoutDriver, EveryPictureIsAClearError) {
  TTestView View;
  for (int Attempt = 0; Attempt < 2; ++Attempt) {
    try {
      RenderViewImage(View, 40, 30);
      ADD_FAILURE() << "no error in attempt " << Attempt;
    } catch (const EGLContextError& Error) {
      EXPECT_NE(std::string(Error.what()).find("surfaceless"), std::string::npos) << Error.what();
    }
  }
  EXPECT_EQ(View.RenderCount, 0);
}

TEST(WithoutDriver, SnapshotIsAClearError) {
  TTestView View;
  TBGLSceneViewer Viewer;
  Viewer.SetView(&View);
  EXPECT_THROW(Viewer.Snapshot(40, 30), EGLContextError);
  EXPECT_EQ(View.RenderCount, 0);
}

}  // namespace
}  // namespace qv::test
