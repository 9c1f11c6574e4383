// The least a picture through the toolkit costs, for bench_startup to time as a whole process:
// the application object on the offscreen platform (its platform plugin and font database),
// then a line and a label drawn into an image. It writes no file, so its time is below that of
// any plot quvex-cli could make with the toolkit.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication App(argc, argv);
  QImage Image(640, 480, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.drawLine(0, 0, 639, 479);
  Painter.drawText(20, 20, "-0.5");
  return Painter.isActive() ? 0 : 1;
}
