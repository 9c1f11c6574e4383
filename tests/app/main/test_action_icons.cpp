// Every picture an action names exists and shows something.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "qvActionIcons.h"

namespace qv {
namespace {

// True as soon as one pixel has a non-zero alpha; a fully transparent image, or one with no
// pixels, gives false.
bool HasInk(const QImage& Image) {
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (qAlpha(Image.pixel(x, y)) > 0) return true;
  return false;
}

TEST(ActionIcons, EveryImageShowsSomething) {
  using enum TActionImage;
  for (TActionImage Image : {aiNew, aiOpen, aiSave, aiNewGraph, aiNextGraph, aiPreviousGraph, aiChangePlot, aiAddPlot,
                             aiHelp, aiCopyGraph, aiZoom, aiGraphOption, aiExit,
                             aiDeleteNode, aiNewFolder, aiAbout, aiCamera, aiSelectGraph, aiSaveGraph, aiStop}) {
    // Traces the enum's number so that a failure names the image that failed.
    SCOPED_TRACE(static_cast<int>(Image));
    const QIcon Icon = ActionIcon(*QApplication::style(), Image);
    ASSERT_FALSE(Icon.isNull());
    // Renders the icon at 16×16 and looks for any visible pixel there.
    EXPECT_TRUE(HasInk(Icon.pixmap(16, 16).toImage()));
  }
}

}  // namespace
}  // namespace qv
