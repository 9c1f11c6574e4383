// The exporter over a view of known colours: raster forms decoded pixel for pixel by readers
// other than the writers, animations frame by frame, the vector forms by their headers, the
// clipboard forms, and files that are written whole or not at all.
#include "ExportTestSupport.h"
#include "qvExportError.h"
#include "qvViewExporter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace qv;
using namespace qv::test;

namespace {

// Left-half colours for frames 0, 1 and 2. Frame 0 is what a view shows before ShowFrame is
// called.
const QRgb kFrameColors[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(255, 255, 0)};
const QRgb kRight = qRgb(0, 0, 255);

// The left half in the colour of the shown frame, the right half blue; each frame shows for
// 5 × (index + 1) hundredths of a second.
class TColorView : public TPaintableView, public TFrameSource {
 public:
  // The size returned by ViewSize; tests change it to check empty views and vector sizes.
  QSize Size{40, 30};
  bool Fails = false;  // painting raises, as a failing render would
  // The target size of each PaintView call, so tests can count paints and see the size used.
  std::vector<QSize> Painted;
  std::vector<int> Shown;

  QSize ViewSize() const override { return Size; }
  void PaintView(QPainter& Painter, const QSize& Target) override {
    if (Fails) throw std::runtime_error("paint failed");
    Painted.push_back(Target);
    // The split falls at width / 2, so a 40-wide target has columns 0-19 on the left and 20-39 on
    // the right. On odd widths the right rectangle takes the extra column.
    const int Half = Target.width() / 2;
    Painter.fillRect(QRect(0, 0, Half, Target.height()), QColor(kFrameColors[FFrame]));
    Painter.fillRect(QRect(Half, 0, Target.width() - Half, Target.height()), QColor(kRight));
  }

  int FrameCount() const override { return Frames; }
  int FrameDelay(int Index) const override { return 5 * (Index + 1); }
  void ShowFrame(int Index) override {
    FFrame = Index;
    Shown.push_back(Index);
  }
  int Frames = 3;

 private:
  int FFrame = 0;
};

// Samples the top, middle and bottom rows at the outer edges and on both sides of the 19/20 split
// rather than every pixel. The OR with 0xFF000000 ignores the alpha byte, so images with and
// without alpha compare alike.
void ExpectColorHalves(const QImage& Image, QRgb Left) {
  ASSERT_EQ(Image.size(), QSize(40, 30));
  for (int Y : {0, 15, 29}) {
    for (int X : {0, 19}) EXPECT_EQ(Image.pixel(X, Y) | 0xFF000000u, Left) << X << "," << Y;
    for (int X : {20, 39}) EXPECT_EQ(Image.pixel(X, Y) | 0xFF000000u, kRight) << X << "," << Y;
  }
}

// Lists every entry, hidden ones included, so a leftover temporary file would show.
QStringList Entries(const QString& Dir) {
  return QDir(Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Runs Export, which must raise EExportError with Message.
void ExpectExportError(const std::function<void()>& Export, const QString& Message) {
  try {
    Export();
    ADD_FAILURE() << "no error";
  } catch (const EExportError& E) {
    // Compared as a QString decoded from UTF-8, since the messages hold non-ASCII text.
    EXPECT_EQ(QString::fromUtf8(E.what()), Message);
  }
}

}  // namespace

TEST(ViewExporter, RasterFormatsDecodeToTheViewColours) {
  struct TCase {
    const char* Name;
    TExportFormat Format;
    std::function<QImage(const QByteArray&)> Decode;
  };
  // Builds a decoder that reads the bytes through Qt's image reader for the given format name.
  const auto ByQt = [](const char* Format) {
    return [Format](const QByteArray& Bytes) { return QImage::fromData(Bytes, Format); };
  };
  const TCase Cases[] = {
      {"PNG", TExportFormat::Png, ByQt("PNG")},
      {"BMP", TExportFormat::Bmp, ByQt("BMP")},
      {"GIF", TExportFormat::Gif,
       [](const QByteArray& Bytes) {
         // A still GIF must decode to one frame. value(0) gives a null image when none was
         // decoded, so ExpectColorHalves then fails on size instead of crashing.
         const TGifRead Gif = DecodeGif(Bytes);
         EXPECT_EQ(Gif.Frames.size(), 1);
         EXPECT_FALSE(Gif.Loops) << "a still image has no looping extension";
         return Gif.Frames.value(0);
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TColorView View;
    TViewExporter Exporter(View);
    ExpectColorHalves(Case.Decode(Exporter.Bytes(Case.Format)), kFrameColors[0]);
    // Each format requires exactly one paint at 40 × 30 per export.
    EXPECT_EQ(View.Painted, std::vector<QSize>{QSize(40, 30)}) << "painted once at the view size";
  }
  TColorView View;
  ExpectColorHalves(TViewExporter(View).Image(), kFrameColors[0]);
}

TEST(ViewExporter, EmptyViewGivesOnePixelImage) {
  TColorView View;
  // A zero size is raised to 1 × 1, both for the image and for the paint target.
  View.Size = QSize(0, 0);
  const QImage Image = TViewExporter(View).Image();
  EXPECT_EQ(Image.size(), QSize(1, 1));
  EXPECT_EQ(View.Painted, std::vector<QSize>{QSize(1, 1)});
}

TEST(ViewExporter, AnimatedGifHasEveryFrameWithItsDelay) {
  TColorView View;
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Path = Dir.filePath("anim.gif");
  TViewExporter(View).SaveAnimationToFile(Path, View);
  // ShowFrame is called once for each frame, in the order 0, 1, 2.
  EXPECT_EQ(View.Shown, (std::vector<int>{0, 1, 2}));
  const TGifRead Gif = DecodeGif(ReadFile(Path));
  ASSERT_EQ(Gif.Frames.size(), 3);
  EXPECT_TRUE(Gif.Loops);
  // FrameDelay gives 5 × (index + 1), so 5, 10 and 15 hundredths.
  EXPECT_EQ(Gif.Delays, (QList<int>{5, 10, 15}));
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    ExpectColorHalves(Gif.Frames[I], kFrameColors[I]);
  }

  View.Frames = 0;
  // With no frames, AnimatedGif raises EExportError instead of producing an empty animation.
  ExpectExportError([&] { TViewExporter(View).AnimatedGif(View); }, QStringLiteral("GIF アニメのフレームがありません"));
}

TEST(ViewExporter, VectorFilesStartWithTheirMagicAndHaveTheViewSize) {
  struct TCase {
    TExportFormat Format;
    const char* File;
    const char* Magic;
    QByteArrayList Sizes;  // the ways the format may state the view's size
  };
  // 48 × 32 pixels at 96 per inch are 36 × 24 points.
  const TCase Cases[] = {
      {TExportFormat::Svg, "v.svg", "<?xml", {"viewBox=\"0 0 48 32\""}},
      {TExportFormat::Pdf, "v.pdf", "%PDF-1.", {"/MediaBox [0 0 36 24]", "/MediaBox [0 0 36.000000 24.000000]"}},
  };
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.File);
    TColorView View;
    View.Size = QSize(48, 32);
    TViewExporter(View).SaveToFile(Dir.filePath(Case.File), Case.Format);
    const QByteArray Bytes = ReadFile(Dir.filePath(Case.File));
    EXPECT_TRUE(Bytes.startsWith(Case.Magic)) << Bytes.left(16).toStdString();
    // Any one of the listed spellings passes, so a size printed as an integer or with decimals
    // both match.
    EXPECT_TRUE(std::any_of(Case.Sizes.begin(), Case.Sizes.end(), [&](const QByteArray& S) { return Bytes.contains(S); }));
    // Vector output is painted once at the view size, as the raster forms are.
    EXPECT_EQ(View.Painted, std::vector<QSize>{QSize(48, 32)});
  }
}

TEST(ViewExporter, ClipboardEntryHoldsTheAskedForms) {
  // cfAllForms and each single form alone. The checks below test each bit, so a form must appear
  // exactly when its bit is set.
  for (unsigned Forms : {unsigned(cfAllForms), unsigned(cfImage), unsigned(cfPng), unsigned(cfSvg)}) {
    SCOPED_TRACE(Forms);
    TColorView View;
    TViewExporter(View).CopyToClipboard(Forms);
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->hasImage(), bool(Forms & cfImage));
    EXPECT_EQ(Data->hasFormat("image/png"), bool(Forms & cfPng));
    EXPECT_EQ(Data->hasFormat("image/svg+xml"), bool(Forms & cfSvg));
    if (Forms & cfImage) ExpectColorHalves(qvariant_cast<QImage>(Data->imageData()), kFrameColors[0]);
    if (Forms & cfPng) ExpectColorHalves(QImage::fromData(Data->data("image/png"), "PNG"), kFrameColors[0]);
    if (Forms & cfSvg) {
      EXPECT_TRUE(Data->data("image/svg+xml").contains("<svg"));
    }
  }
}

TEST(ViewExporter, UnwritablePathsReportAnErrorAndLeaveNothing) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // A directory named taken blocks a file of that name. The other path fails because its parent
  // directory does not exist.
  ASSERT_TRUE(QDir(Dir.path()).mkdir("taken"));
  const QString Paths[] = {Dir.filePath("no-such-dir/view.png"), Dir.filePath("taken")};
  for (const QString& Path : Paths) {
    SCOPED_TRACE(Path.toStdString());
    TColorView View;
    ExpectExportError([&] { TViewExporter(View).SaveToFile(Path, TExportFormat::Png); },
                      Path + QStringLiteral("に書き込めません"));
    // Hidden entries count too, so a leftover temporary file in either directory fails the check.
    EXPECT_EQ(Entries(Dir.path()), QStringList{"taken"}) << "no partial or temporary file";
    EXPECT_TRUE(Entries(Dir.filePath("taken")).isEmpty());
  }
}

TEST(ViewExporter, FailedPaintKeepsTheEarlierFile) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Path = Dir.filePath("view.png");
  {
    QFile Old(Path);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("earlier");
  }
  TColorView View;
  View.Fails = true;
  // The paint's own exception passes through unchanged rather than being turned into EExportError.
  EXPECT_THROW(TViewExporter(View).SaveToFile(Path, TExportFormat::Png), std::runtime_error);
  EXPECT_EQ(ReadFile(Path), QByteArray("earlier"));
  EXPECT_EQ(Entries(Dir.path()), QStringList{"view.png"});
}
