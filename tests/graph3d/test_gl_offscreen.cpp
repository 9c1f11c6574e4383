// Pictures of a view without any display: Mesa's surfaceless EGL context, the framebuffer
// objects, the read-back and the overlay, and pictures prepared ahead.
#include <QImage>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <thread>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "GLTestView.h"
#include "qvGLOffscreen.h"
#include "qvLimits.h"

namespace qv::test {
namespace {

// ---- the picture at several sizes

class RenderViewImageSize : public ::testing::TestWithParam<QSize> {};

TEST_P(RenderViewImageSize, DrawsTheViewThenItsOverlay) {
  TTestView View;
  const QImage Image = RenderViewImage(View, GetParam().width(), GetParam().height());
  ASSERT_EQ(Image.size(), GetParam());
  EXPECT_EQ(Image.format(), QImage::Format_RGB32);
  EXPECT_EQ(View.PrepareCount, 1);
  EXPECT_EQ(View.RenderCount, 1);
  EXPECT_EQ(View.LastRenderSize, GetParam());
  ExpectKnownPixels(Image);
}

TEST_P(RenderViewImageSize, RowZeroIsTheTop) {
  // The triangle lies in the upper half of the frame only.
  TTestView View;
  const QImage Image = RenderViewImage(View, GetParam().width(), GetParam().height());
  const int Middle = Image.height() / 2;
  EXPECT_GT(PixelsOfColor(Image, 0, Middle, kTriangleColor), 0);
  EXPECT_EQ(PixelsOfColor(Image, Middle, Image.height(), kTriangleColor), 0);
}

TEST_P(RenderViewImageSize, EdgesAreAntialiased) {
  TTestView View;
  const QImage Image = RenderViewImage(View, GetParam().width(), GetParam().height());
  EXPECT_GT(MixedPixels(Image, TTestView::TriangleEdgeRect(Image.size()), kClearColor, kTriangleColor), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderViewImageSize,
                         ::testing::Values(QSize(64, 48), QSize(48, 64), QSize(41, 333), QSize(257, 129)));

// ---- repeated calls share one context, and a small picture's framebuffer is kept

TEST(RenderViewImage, RepeatedCallsGiveTheSamePicture) {
  TTestView View;
  const QImage First = RenderViewImage(View, 120, 90);
  EXPECT_EQ(RenderViewImage(View, 120, 90), First);
  const QImage Other = RenderViewImage(View, 90, 120);
  EXPECT_EQ(Other.size(), QSize(90, 120));
  ExpectKnownPixels(Other);
  EXPECT_EQ(RenderViewImage(View, 120, 90), First);
  // Too large to keep: drawn in buffers of its own, after which the small size draws alike.
  const QImage Large = RenderViewImage(View, 1400, 1000);
  EXPECT_EQ(Large.size(), QSize(1400, 1000));
  ExpectKnownPixels(Large);
  EXPECT_EQ(RenderViewImage(View, 120, 90), First);
  EXPECT_EQ(View.RenderCount, 6);
}

// ---- pictures prepared ahead, on another thread as quvex-cli does

TEST(PrepareOffscreenPictures, LeavesThePicturesAsTheyWereAndErrorsToThem) {
  TTestView View;
  const QImage Before = RenderViewImage(View, 130, 70);
  std::thread([] { PrepareOffscreenPictures(130, 70); }).join();
  EXPECT_EQ(RenderViewImage(View, 130, 70), Before);
  std::thread([] { PrepareOffscreenPictures(70, 130); }).join();
  ExpectKnownPixels(RenderViewImage(View, 70, 130));
  PrepareOffscreenPictures(0, 70);  // refused, silently
  EXPECT_THROW(RenderViewImage(View, 0, 70), EGLContextError);
}

// ---- the background the frame starts from

struct TBackgroundCase {
  const char* Name;
  QColor Background;
  QColor Expected;
};

class RenderViewImageBackground : public ::testing::TestWithParam<TBackgroundCase> {};

TEST_P(RenderViewImageBackground, FillsTheFrameBeforeTheViewDraws) {
  TEmptyGLView View;  // the frame keeps what it was filled with
  const QImage Image = RenderViewImage(View, 50, 40, GetParam().Background);
  EXPECT_EQ(PixelsOfColor(Image, 0, Image.height(), GetParam().Expected), 50 * 40);
}

INSTANTIATE_TEST_SUITE_P(Colors, RenderViewImageBackground,
                         ::testing::Values(TBackgroundCase{"grey", QColor(128, 128, 128), QColor(128, 128, 128)},
                                           TBackgroundCase{"mixed", QColor(12, 200, 34), QColor(12, 200, 34)},
                                           TBackgroundCase{"transparent_is_opaque", QColor(12, 200, 34, 0),
                                                           QColor(12, 200, 34)},
                                           TBackgroundCase{"black", QColor(0, 0, 0), QColor(0, 0, 0)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RenderViewImage, DefaultBackgroundIsWhite) {
  TEmptyGLView View;  // the frame keeps what it was filled with
  const QImage Image = RenderViewImage(View, 30, 20);
  EXPECT_EQ(PixelsOfColor(Image, 0, Image.height(), Qt::white), 30 * 20);
}

// ---- sizes refused

struct TBadSize {
  const char* Name;
  int Width, Height;
};

class RenderViewImageBadSize : public ::testing::TestWithParam<TBadSize> {};

TEST_P(RenderViewImageBadSize, IsRefusedBeforeDrawing) {
  TTestView View;
  try {
    RenderViewImage(View, GetParam().Width, GetParam().Height);
    ADD_FAILURE() << "no error";
  } catch (const EGLContextError& Error) {
    const std::string Size = std::to_string(GetParam().Width) + " x " + std::to_string(GetParam().Height);
    EXPECT_NE(std::string(Error.what()).find(Size), std::string::npos) << Error.what();
  }
  EXPECT_EQ(View.RenderCount, 0);
}

constexpr int kTooLarge = limits::kMaxImageSize + 1;
INSTANTIATE_TEST_SUITE_P(Sizes, RenderViewImageBadSize,
                         ::testing::Values(TBadSize{"zero_width", 0, 10}, TBadSize{"zero_height", 10, 0},
                                           TBadSize{"negative_width", -5, 10}, TBadSize{"negative_height", 10, -5},
                                           TBadSize{"too_wide", kTooLarge, 10}, TBadSize{"too_high", 10, kTooLarge},
                                           TBadSize{"int_min", INT_MIN, 1}, TBadSize{"int_max", INT_MAX, INT_MAX}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RenderViewImage, LargestSizeIsAccepted) {
  TEmptyGLView View;  // the frame keeps what it was filled with
  EXPECT_EQ(RenderViewImage(View, limits::kMaxImageSize, 1).size(), QSize(limits::kMaxImageSize, 1));
  EXPECT_EQ(RenderViewImage(View, 1, limits::kMaxImageSize).size(), QSize(1, limits::kMaxImageSize));
}

// ---- the caller's context

// An OpenGL ES context of the caller's own on the same surfaceless display, current with the
// ES API bound. The display is never terminated: EGL displays are shared within a process,
// and terminating it would end the context RenderViewImage keeps.
class TCallerContext {
 public:
  TCallerContext() {
    const auto GetPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    FDisplay = GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (!eglInitialize(FDisplay, nullptr, nullptr)) throw std::runtime_error("no surfaceless display");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint ConfigAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig Config = nullptr;
    EGLint Count = 0;
    eglChooseConfig(FDisplay, ConfigAttributes, &Config, 1, &Count);
    const EGLint ContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    FContext = eglCreateContext(FDisplay, Config, EGL_NO_CONTEXT, ContextAttributes);
    if (FContext == EGL_NO_CONTEXT || !eglMakeCurrent(FDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, FContext))
      throw std::runtime_error("no OpenGL ES context");
  }
  ~TCallerContext() {
    eglBindAPI(EGL_OPENGL_ES_API);
    eglMakeCurrent(FDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(FDisplay, FContext);
    eglBindAPI(EGL_OPENGL_API);
  }
  EGLContext Context() const { return FContext; }

 private:
  EGLDisplay FDisplay;
  EGLContext FContext;
};

// Records which context and API are current while the view draws.
class TContextProbeView : public TTestView {
 public:
  void RenderGL(int Width, int Height) override {
    Api = eglQueryAPI();
    Context = eglGetCurrentContext();
    TTestView::RenderGL(Width, Height);
  }
  EGLenum Api = EGL_NONE;
  EGLContext Context = EGL_NO_CONTEXT;
};

class TFailingView : public TTestView {
 public:
  void RenderGL(int Width, int Height) override {
    TTestView::RenderGL(Width, Height);
    throw std::logic_error("view failed");
  }
};

TEST(RenderViewImage, LeavesNoContextCurrentWhenNoneWas) {
  TContextProbeView View;
  RenderViewImage(View, 40, 40);
  EXPECT_EQ(View.Api, static_cast<EGLenum>(EGL_OPENGL_API));
  EXPECT_NE(View.Context, EGL_NO_CONTEXT);
  EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST(RenderViewImage, RestoresTheCallersContextAndApi) {
  const TCallerContext Caller;
  TContextProbeView View;
  const QImage Image = RenderViewImage(View, 64, 48);
  EXPECT_EQ(View.Api, static_cast<EGLenum>(EGL_OPENGL_API));
  EXPECT_NE(View.Context, Caller.Context());
  EXPECT_EQ(eglQueryAPI(), static_cast<EGLenum>(EGL_OPENGL_ES_API));
  EXPECT_EQ(eglGetCurrentContext(), Caller.Context());
  ExpectKnownPixels(Image);
}

TEST(RenderViewImage, ErrorOfTheViewLeavesEverythingAsItWas) {
  const TCallerContext Caller;
  TFailingView Failing;
  EXPECT_THROW(RenderViewImage(Failing, 64, 48), std::logic_error);
  EXPECT_EQ(eglQueryAPI(), static_cast<EGLenum>(EGL_OPENGL_ES_API));
  EXPECT_EQ(eglGetCurrentContext(), Caller.Context());
  TTestView View;
  ExpectKnownPixels(RenderViewImage(View, 64, 48));
}

}  // namespace
}  // namespace qv::test
