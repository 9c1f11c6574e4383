// 3D graph pages in the main window, with the viewer drawing on a display: the surface on
// screen, the camera under the mouse, the viewer's size, pictures and animations of 3D graphs.
#include <cstdlib>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "BGLSceneViewer.h"
#include "ExportTestSupport.h"
#include "GraphPage.h"
#include "MainFormFixture.h"
#include "qvAnimationBar.h"
#include "qvCreateGifForm.h"
#include "qvGLScene.h"
#include "qvGraphDataForm.h"
#include "qvFormInput.h"

namespace qv {
namespace {

// Share of the pixels in the middle half of Picture that are bright colours of a colour map
// (neither the white background, nor black lines, nor grey).
double ColouredShare(const QImage& Picture) {
  int Coloured = 0, All = 0;
  for (int Y = Picture.height() / 4; Y < Picture.height() * 3 / 4; ++Y)
    for (int X = Picture.width() / 4; X < Picture.width() * 3 / 4; ++X, ++All) {
      const QColor C = Picture.pixelColor(X, Y);
      Coloured += C.hsvSaturation() > 100 && C.value() > 80;
    }
  return static_cast<double>(Coloured) / All;
}

// Share of the pixels where two pictures of one size differ by more than a little in a colour
// channel: the window's framebuffer and an offscreen one may round edges apart.
double DifferingShare(const QImage& A, const QImage& B) {
  int Differing = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QColor P = A.pixelColor(X, Y), Q = B.pixelColor(X, Y);
      Differing += std::abs(P.red() - Q.red()) > 24 || std::abs(P.green() - Q.green()) > 24 ||
                   std::abs(P.blue() - Q.blue()) > 24;
    }
  return static_cast<double>(Differing) / (A.width() * A.height());
}

class Graph3DPageTest : public MainFormTest {
 protected:
  // A surface made through the graph data form, as the user makes one; Animated adds the
  // parameter t over Frames frames.
  void NewSurface(const char* Input, bool Animated = false, int Frames = 4) {
    Dialogs->DataFormWork = [=](TGraphDataForm& DataForm) {
      DataForm.ChooseKind(kSurfaceKind);
      DataForm.InputEdit()->SetUserText(QString::fromUtf8(Input));
      if (Animated) {
        DataForm.findChild<QAbstractButton*>(QStringLiteral("AnimationCheckBox"))->setChecked(true);
        DataForm.findChild<QLineEdit*>(QStringLiteral("EditPname"))->setText(QStringLiteral("t"));
        DataForm.findChild<QSpinBox*>(QStringLiteral("EditFrames"))->setValue(Frames);
      }
      return DataForm.Build();
    };
    ASSERT_TRUE(Form->NewGraph());
    ASSERT_TRUE(Form->GraphPage().Shows3D());
    Form->resize(1200, 900);  // the whole viewer on screen
    Form->show();
    Viewer().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  TBGLSceneViewer& Viewer() { return Form->GraphPage().Viewer(); }
  // A left drag on the viewer from From to To with Modifiers held throughout.
  void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    auto Send = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Held) {
      QMouseEvent Event(Type, At, Viewer().mapToGlobal(At), Qt::LeftButton, Held, Modifiers);
      QCoreApplication::sendEvent(&Viewer(), &Event);
    };
    Send(QEvent::MouseButtonPress, From, Qt::LeftButton);
    Send(QEvent::MouseMove, To, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, To, Qt::NoButton);
  }
  TNodeData& Current() { return *Form->NaviTree().CurrentRecord(); }
  // Whether the display shows, where the viewer is, what a picture of the scene shows now.
  bool ScreenShowsTheScene() {
    QTest::qWait(300);
    const QPoint At = Viewer().mapTo(Form.get(), QPoint(0, 0));
    const QImage Screen =
        Form->screen()->grabWindow(Form->winId(), At.x(), At.y(), Viewer().width(), Viewer().height()).toImage();
    const QImage Scene = Viewer().Snapshot(Viewer().width(), Viewer().height());
    return Screen.size() == Scene.size() && DifferingShare(Screen.convertToFormat(QImage::Format_RGB32),
                                                           Scene.convertToFormat(QImage::Format_RGB32)) < 0.02;
  }
  TGLCamera& Camera() { return Form->GraphManager().Scene().Camera(); }
  float Distance() { return Length(Camera().VectorToTarget()); }

  static constexpr int kSurfaceKind = 7;  // z = f(x, y)
};

// The surface fills the middle of the viewer in the colours of its colour map, on white, and
// the screen shows what every picture of the page shows.
TEST_F(Graph3DPageTest, ARecordShowsTheSurfaceInTheViewer) {
  NewSurface("x^2 - y^2");
  EXPECT_EQ(Form->ActiveGraph(), &Viewer());
  EXPECT_EQ(Viewer().size(),
            QSize(Form->GraphManager().Setting3D().ViewerWidth, Form->GraphManager().Setting3D().ViewerHeight));
  EXPECT_FALSE(Current().GraphAsText.empty());
  EXPECT_FALSE(Current().CameraAsText.empty());
  EXPECT_EQ(Current().ViewerWidth, Viewer().width());
  EXPECT_EQ(Current().ViewerHeight, Viewer().height());
  const QImage Shown = Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Shown.size(), Viewer().size());
  EXPECT_GT(ColouredShare(Shown), 0.25);
  EXPECT_EQ(Shown.pixelColor(1, 1), QColor(Qt::white));
  const QImage Picture = Viewer().Snapshot(Viewer().width(), Viewer().height());
  ASSERT_EQ(Picture.size(), Shown.size());
  EXPECT_LT(DifferingShare(Shown, Picture), 0.02);

  // Going back to a graph shown before puts that graph on the screen, not the last frame
  // drawn there.
  QTreeWidgetItem* Saddle = Form->NaviTree().currentItem();
  NewSurface("Sin[3 x] y");
  Form->NaviTree().setCurrentItem(Saddle);
  EXPECT_TRUE(ScreenShowsTheScene());
}

TEST_F(Graph3DPageTest, CameraModeOrbitsAndZoomsAndKeepsTheCamera) {
  NewSurface("x y");
  QAction* CameraMode = Action("ViewerSpinAction");
  ASSERT_TRUE(CameraMode->isEnabled());
  EXPECT_TRUE(CameraMode->isChecked());
  EXPECT_FALSE(Action("ZoomSwitchAction")->isEnabled());
  Form->SetModified(false);

  const std::string Before = Current().CameraAsText;
  const TGLVector Position = Camera().Position();
  Drag(QPoint(100, 100), QPoint(130, 80));
  EXPECT_NE(Camera().Position(), Position);
  EXPECT_TRUE(ScreenShowsTheScene());
  EXPECT_NE(Current().CameraAsText, Before);
  EXPECT_TRUE(Form->Modified());

  // Shift drag: 50 pixels down makes the distance 1.2 times as long.
  float Was = Distance();
  Drag(QPoint(100, 100), QPoint(100, 150), Qt::ShiftModifier);
  EXPECT_NEAR(Distance() / Was, 1.2, 1e-3);

  // The wheel: 240 units make it 1.1 times as long.
  Was = Distance();
  const QPoint At(50, 50);
  QWheelEvent Wheel(At, Viewer().mapToGlobal(At), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&Viewer(), &Wheel);
  EXPECT_NEAR(Distance() / Was, 1.1, 1e-3);

  // Out of camera mode the mouse leaves the camera alone.
  CameraMode->trigger();
  EXPECT_FALSE(CameraMode->isChecked());
  const TGLVector Kept = Camera().Position();
  Drag(QPoint(100, 100), QPoint(150, 150));
  EXPECT_EQ(Camera().Position(), Kept);
}

TEST_F(Graph3DPageTest, TheFocalLengthFollowsTheViewersSize) {
  NewSurface("x^2 - y^2");
  for (const QSize Size : {QSize(500, 200), QSize(240, 360)}) {
    Viewer().resize(Size);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 0.28f * std::min(Size.width(), Size.height()));
  }
}

// While the viewer is resized by hand a still picture of it stands in its place.
TEST_F(Graph3DPageTest, ASnapshotStandsInWhileTheViewerIsResized) {
  NewSurface("Sin[x y]");
  Action("GraphSelectAction")->trigger();
  ASSERT_TRUE(Form->GraphSelecting());
  EXPECT_FALSE(Action("ViewerSpinAction")->isChecked());
  auto* Stand = Form->GraphPage().findChild<QLabel*>(QStringLiteral("GraphImage"));
  ASSERT_NE(Stand, nullptr);
  Form->GraphPage().ShowViewerSnapshot(true);
  EXPECT_TRUE(Stand->isVisible());
  EXPECT_FALSE(Viewer().isVisible());
  EXPECT_EQ(Stand->geometry(), Viewer().geometry());
  Form->GraphPage().ShowViewerSnapshot(false);
  EXPECT_FALSE(Stand->isVisible());
  EXPECT_TRUE(Viewer().isVisible());
  // Ending the selection keeps the viewer's size in the record and goes back to camera mode.
  Viewer().resize(360, 280);
  Action("GraphSelectAction")->trigger();
  EXPECT_TRUE(Action("ViewerSpinAction")->isChecked());
  EXPECT_EQ(Current().ViewerWidth, 360);
  EXPECT_EQ(Current().ViewerHeight, 280);
}

// The picture of a 3D page is the one quvex-cli renders of the same document at that size.
TEST_F(Graph3DPageTest, APictureOfThePageIsWhatTheCommandLineRenders) {
  NewSurface("Sin[x] Cos[y]");
  const QString Document = Scratch(QStringLiteral("surface.qvp"));
  Dialogs->Files.push_back({Document, {}});
  ASSERT_TRUE(Form->FileSaveAs());
  const QString Picture = Scratch(QStringLiteral("surface.png"));
  Dialogs->Files.push_back({Picture, {}});
  ASSERT_TRUE(Form->SaveGraphImage());
  const QImage Saved(Picture);
  ASSERT_EQ(Saved.size(), Viewer().size());

  const QString Out = Scratch(QStringLiteral("out"));
  QProcess Cli;
  Cli.start(QStringLiteral(QUVEX_CLI), {QStringLiteral("render"), Document, QStringLiteral("-o"), Out,
                                        QStringLiteral("--size"),
                                        QStringLiteral("%1x%2").arg(Saved.width()).arg(Saved.height())});
  ASSERT_TRUE(Cli.waitForFinished(60000));
  ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();
  const QStringList Rendered = QDir(Out).entryList({QStringLiteral("*.png")}, QDir::Files);
  ASSERT_EQ(Rendered.size(), 1);
  const QImage FromCli(QDir(Out).filePath(Rendered[0]));
  EXPECT_EQ(FromCli.convertToFormat(QImage::Format_RGB32), Saved.convertToFormat(QImage::Format_RGB32));
}

TEST_F(Graph3DPageTest, AnAnimatedSurfaceStepsAndMakesAGif) {
  NewSurface("Sin[x + t] Cos[y]", true, 4);
  TAnimationBar& Bar = Form->AnimationBar();
  ASSERT_TRUE(Bar.isEnabled());
  EXPECT_EQ(Form->GraphManager().Frames(), 4);
  const QImage First = Viewer().Snapshot(200, 150);
  Bar.ForwardAction()->trigger();
  EXPECT_EQ(Form->GraphManager().FramePos(), 1);
  EXPECT_NE(Viewer().Snapshot(200, 150), First);
  EXPECT_TRUE(ScreenShowsTheScene());

  const QSize Size = Viewer().size();
  // The chosen size is the frames'; the viewer keeps its own while the form is open.
  Dialogs->GifFormWork = [&](TCreateGifForm& Gif) {
    for (QRadioButton* Item : Gif.findChildren<QRadioButton*>())
      if (Item->text() == QStringLiteral("320×240")) Item->click();
    EXPECT_EQ(Viewer().size(), Size);
    ASSERT_TRUE(Gif.CreateGif());
    const test::TGifRead Read = test::DecodeGif(Gif.Gif());
    ASSERT_EQ(Read.Frames.size(), 4);
    for (const QImage& Frame : Read.Frames) EXPECT_EQ(Frame.size(), QSize(320, 240));
    EXPECT_NE(Read.Frames[0], Read.Frames[2]);
    Gif.close();
  };
  Form->CreateGifAnime();
  EXPECT_EQ(Viewer().size(), Size);
}

}  // namespace
}  // namespace qv
