// What the end-to-end tests need to know of the pictures quvex wrote, read with the toolkit's own
// decoders (not the project's encoders that wrote them):
//   e2e_image_facts gif FILE         prints "FRAMES WIDTH HEIGHT" of an animated GIF; fails on
//                                    anything else
//   e2e_image_facts same FILE FILE   succeeds when both pictures have the same size and the same
//                                    colour at every pixel; otherwise prints where they differ
//   e2e_image_facts recoloured FILE FILE
//                                    prints the share (0 to 1) of the pixels whose colour differs
//                                    by more than 48 in a channel between two pictures of one size
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Fail(const char* Format, const QString& Text) {
  std::fprintf(stderr, Format, qPrintable(Text));
  std::fputc('\n', stderr);
  return 1;
}

int GifFacts(const QString& Path) {
  QImageReader Reader(Path, "gif");
  if (!Reader.canRead()) return Fail("%s: not a GIF picture", Path);
  if (!Reader.supportsAnimation()) return Fail("%s: not animated", Path);
  const QSize Size = Reader.size();
  const int Frames = Reader.imageCount();
  for (int I = 0; I < Frames; ++I)
    if (Reader.read().isNull()) return Fail("%s: a frame cannot be read", Path);
  std::printf("%d %d %d\n", Frames, Size.width(), Size.height());
  return 0;
}

int SamePixels(const QString& PathA, const QString& PathB) {
  const QImage A = QImage(PathA).convertToFormat(QImage::Format_ARGB32);
  const QImage B = QImage(PathB).convertToFormat(QImage::Format_ARGB32);
  if (A.isNull()) return Fail("%s: cannot be read", PathA);
  if (B.isNull()) return Fail("%s: cannot be read", PathB);
  if (A.size() != B.size()) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", A.width(), A.height(), B.width(), B.height());
    return 1;
  }
  int Differing = 0;
  QPoint First;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X)
      if (A.pixel(X, Y) != B.pixel(X, Y) && Differing++ == 0) First = QPoint(X, Y);
  if (Differing == 0) return 0;
  std::fprintf(stderr, "%d pixels differ, the first at (%d, %d): #%08x and #%08x\n", Differing, First.x(), First.y(),
               A.pixel(First), B.pixel(First));
  return 1;
}

// Anti-aliased edges and rounding move a channel by a few steps; a new colour map by far more.
int RecolouredShare(const QString& PathA, const QString& PathB) {
  const QImage A = QImage(PathA).convertToFormat(QImage::Format_RGB32);
  const QImage B = QImage(PathB).convertToFormat(QImage::Format_RGB32);
  if (A.isNull()) return Fail("%s: cannot be read", PathA);
  if (B.isNull()) return Fail("%s: cannot be read", PathB);
  if (A.size() != B.size()) return Fail("%s: another size", PathB);
  constexpr int Step = 48;
  long Recoloured = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      Recoloured += std::abs(qRed(P) - qRed(Q)) > Step || std::abs(qGreen(P) - qGreen(Q)) > Step ||
                    std::abs(qBlue(P) - qBlue(Q)) > Step;
    }
  std::printf("%.4f\n", static_cast<double>(Recoloured) / (static_cast<double>(A.width()) * A.height()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Decoding needs no display: the application object only lets the readers find their plugins.
  QCoreApplication App(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "gif") == 0) return GifFacts(QString::fromLocal8Bit(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "same") == 0)
    return SamePixels(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "recoloured") == 0)
    return RecolouredShare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  std::fputs("usage: e2e_image_facts gif FILE | same FILE FILE | recoloured FILE FILE\n", stderr);
  return 2;
}
