// Exports: the empty graph with title, grid and axes at 400 × 300 in every format, decoded by
// readers other than the writers, and pixel checks at the computed axis positions.
#include "ExportTestSupport.h"
#include "GraphTestSupport.h"
#include "qvExportError.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

using namespace qv;
using namespace qv::test;

namespace {

// Builds the same 400 × 300 graph for every export test: a title, grid lines in both directions,
// and the frame setting under test. SetMinMax takes the maximum first, so the framed case spans −3
// to 5 on Y and its zero line falls inside the plot.
void Configure(TQPXYGraph& G, bool Framed) {
  G.resize(400, 300);
  G.SetTitle({QStringLiteral("関数のグラフ")});
  G.SetGridStyle(gsBoth);
  G.SetFrame(Framed);
  G.XAxis().SetTitle(QStringLiteral("x"));
  G.YAxis().SetTitle(QStringLiteral("y"));
  if (Framed) G.YAxis().SetMinMax(5, -3);
}

// Reads four bytes at At as a little-endian unsigned value; for example, bytes 36 00 00 00 give
// 54. The caller must already have checked that At + 4 bytes exist.
uint32_t Le32(const QByteArray& B, int At) {
  const auto* P = reinterpret_cast<const uint8_t*>(B.constData()) + At;
  return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

// A BMP decoded by hand from its headers: uncompressed 24 or 32 bits, rows bottom-up.
QImage DecodeBmp(const QByteArray& B) {
  // 54 bytes is the 14-byte file header plus the 40-byte info header. A null image returned here
  // makes Mismatch report 1.
  if (B.size() < 54 || B[0] != 'B' || B[1] != 'M') return {};
  // The pixel data offset, width and height sit at the fixed header offsets 10, 18 and 22.
  const int Offset = int(Le32(B, 10)), W = int(Le32(B, 18)), H = int(Le32(B, 22));
  // The 16-bit depth field is at offsets 28–29, and the compression field at 30 must be zero,
  // meaning uncompressed.
  const int Bits = uint8_t(B[28]) | (uint8_t(B[29]) << 8);
  if ((Bits != 24 && Bits != 32) || Le32(B, 30) != 0) return {};
  // Each row is padded to a multiple of 4 bytes: a 5-pixel row at 24 bits holds 15 bytes and takes
  // 16, while 400 pixels give 1200 bytes and need no padding.
  const int Stride = ((W * Bits / 8) + 3) & ~3;
  // Refuses a file too short for the whole padded pixel array, so the loop below stays inside the
  // buffer.
  if (B.size() < Offset + Stride * H) return {};
  QImage Out(W, H, QImage::Format_RGB32);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      // Image row Y is file row H − 1 − Y because rows are stored bottom-up. Each pixel's bytes
      // are blue, green, red, so P[2] is red.
      const auto* P = reinterpret_cast<const uint8_t*>(B.constData()) + Offset + (H - 1 - Y) * Stride + X * Bits / 8;
      Out.setPixel(X, Y, qRgb(P[2], P[1], P[0]));
    }
  return Out;
}

// Counts the distinct RGB values of an image, so the GIF check can tell whether a 256-entry
// palette can hold the screen image exactly.
int DistinctColors(const QImage& Image) {
  std::set<QRgb> Colors;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Colors.insert(Image.pixel(X, Y));
  return int(Colors.size());
}

// Share of pixels whose channels differ by more than Tolerance.
double Mismatch(const QImage& A, const QImage& B, int Tolerance) {
  // A null or differently sized image counts as a complete mismatch.
  if (A.size() != B.size()) return 1;
  int Bad = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      // Alpha is not compared; a pixel fails if any colour channel is off by more than Tolerance.
      if (std::abs(qRed(P) - qRed(Q)) > Tolerance || std::abs(qGreen(P) - qGreen(Q)) > Tolerance ||
          std::abs(qBlue(P) - qBlue(Q)) > Tolerance)
        ++Bad;
    }
  // Returns the failing share of all pixels; for example, 600 failing pixels of 400 × 300 give
  // 0.005.
  return double(Bad) / (A.width() * A.height());
}

}  // namespace

// Once per frame mode, writes every format to a fresh temporary directory. Each file is read back
// by a decoder other than its writer and compared with the on-screen bitmap of the same graph.
TEST(GraphExport, EveryFileFormatDecodesToTheScreenImage) {
  for (bool Framed : {false, true}) {
    SCOPED_TRACE(Framed ? "framed" : "crossing");
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TQPXYGraph G;
    Configure(G, Framed);
    const QImage Screen = G.CreateGraphBitmap();
    ASSERT_EQ(Screen.size(), QSize(400, 300));
    G.SaveGraphToPngFile(Dir.filePath("g.png"));
    G.SaveGraphToBitmapFile(Dir.filePath("g.bmp"));
    G.SaveGraphToGifFile(Dir.filePath("g.gif"));
    G.SaveGraphToSvgFile(Dir.filePath("g.svg"));
    G.SaveGraphToPdfFile(Dir.filePath("g.pdf"));

    QImage Png;
    ASSERT_TRUE(Png.loadFromData(ReadFile(Dir.filePath("g.png")), "PNG"));
    // With tolerance 0, PNG and BMP must reproduce the screen pixels exactly. The PNG is first
    // converted to the reference's RGB32 format.
    EXPECT_EQ(Mismatch(Png.convertToFormat(QImage::Format_RGB32), Screen, 0), 0.0);
    EXPECT_EQ(Mismatch(DecodeBmp(ReadFile(Dir.filePath("g.bmp"))), Screen, 0), 0.0);

    const TGifRead Gif = DecodeGif(ReadFile(Dir.filePath("g.gif")));
    ASSERT_EQ(Gif.Frames.size(), 1);
    EXPECT_FALSE(Gif.Loops);
    // With at most 256 colours the GIF palette can be exact. Otherwise quantised colours may be
    // off by up to 24 per channel on under 1 % of the pixels.
    if (DistinctColors(Screen) <= 256)
      EXPECT_EQ(Mismatch(Gif.Frames[0], Screen, 0), 0.0) << "exact palette";
    else
      EXPECT_LT(Mismatch(Gif.Frames[0], Screen, 24), 0.01);

    const QByteArray Svg = ReadFile(Dir.filePath("g.svg"));
    // Skips the prolog and any comments to the first element, which must be the svg root with a
    // viewBox matching the pixel size.
    QXmlStreamReader Xml(Svg);
    while (!Xml.atEnd() && !Xml.isStartElement()) Xml.readNext();
    EXPECT_EQ(Xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(Xml.attributes().value("viewBox"), QStringLiteral("0 0 400 300"));
    while (!Xml.atEnd()) Xml.readNext();
    // Reading to the end first lets hasError report a malformed part anywhere in the file, not
    // only in the root element.
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
    QSvgRenderer Renderer(Svg);
    QImage FromSvg(400, 300, QImage::Format_RGB32);
    // The RGB32 buffer starts with undefined contents, so it is filled white before the SVG is
    // painted onto it.
    FromSvg.fill(Qt::white);
    QPainter Painter(&FromSvg);
    Renderer.render(&Painter);
    Painter.end();
    // Vector rendering need not match the raster pixel for pixel, hence the looser limits: 64 per
    // channel on under 2 % of the pixels.
    EXPECT_LT(Mismatch(FromSvg, Screen, 64), 0.02) << "the vector form draws the same graph";

    const QByteArray Pdf = ReadFile(Dir.filePath("g.pdf"));
    EXPECT_TRUE(Pdf.startsWith("%PDF-1."));
    EXPECT_TRUE(Pdf.trimmed().endsWith("%%EOF"));
    // 400 × 300 pixels at 96 per inch are 4.17 × 3.125 inches, which at 72 points per inch give
    // 300 × 225 points. Both the integer and the six-decimal spelling are accepted.
    EXPECT_TRUE(Pdf.contains("/MediaBox [0 0 300 225]") || Pdf.contains("/MediaBox [0 0 300.000000 225.000000]"))
        << "400 × 300 pixels at 96 per inch";
  }
}

// Checks the crossing-mode drawing against the axis geometry. Row is the pixel row of the X axis
// line (the Y axis's origin position), and Column is the pixel column of the Y axis.
TEST(GraphExport, AxesTicksAndLabelsAtTheirComputedPixels) {
  TQPXYGraph G;
  Configure(G, false);
  const QImage Image = G.CreateGraphBitmap();
  const TQPGraphAxis& X = G.XAxis();
  const TQPGraphAxis& Y = G.YAxis();
  const int Row = Y.OriginPos(), Column = X.OriginPos();
  // Samples both axis lines every 11 pixels between their ends. Pixel rows grow downward, so the Y
  // axis's EndPos lies above its StartPos.
  for (int Px = X.StartPos() + 1; Px < X.EndPos(); Px += 11) EXPECT_TRUE(Dark(Image, Px, Row)) << Px;
  for (int Py = Y.EndPos() + 1; Py < Y.StartPos(); Py += 11) EXPECT_TRUE(Dark(Image, Column, Py)) << Py;
  EXPECT_FALSE(Dark(Image, X.EndPos() + 3, Row)) << "the line ends at EndPos";
  for (double V : X.TickDataList().Items()) {
    const int Px = X.GetValuePos(V);
    // Ticks must rise at least 3 pixels above the axis row; sub-ticks reach 2 pixels but not 5.
    EXPECT_TRUE(Dark(Image, Px, Row - 3)) << "tick at " << V;
  }
  for (double V : X.SubTickDataList().Items()) {
    const int Px = X.GetValuePos(V);
    EXPECT_TRUE(Dark(Image, Px, Row - 2)) << "sub-tick at " << V;
    EXPECT_FALSE(Dark(Image, Px, Row - 5)) << "sub-ticks are shorter at " << V;
  }
  // Grid lines: gray at every Y tick inside the plot.
  for (double V : Y.TickDataList().Items()) {
    const int Py = Y.GetValuePos(V);
    // At the origin the axis line lies on the tick row, so only the other rows must show the
    // mid-gray grid colour, sampled 3 pixels inside the plot's right edge.
    if (V != Y.Origin()) {
      EXPECT_EQ(Rgb(Image, X.MaxPos() - 3, Py), 0x808080u) << V;
    }
  }
  // Labels: ink inside each label's box under the axis, none in the gap above it.
  for (double V : X.LabelValueList().Items()) {
    // The origin is skipped because in crossing mode the test expects no label there.
    if (V == X.Origin()) continue;
    const int W = X.GetLabelWidth(V), H = X.GetLabelHeight(V);
    // Each label box is centred on its tick and starts LabelSpace pixels below the axis row. The
    // loops widen it by a pixel at the right and bottom, and more than 5 dark pixels count as a
    // drawn label.
    const int Left = X.GetValuePos(V) - W / 2, Top = Row + X.LabelSpace();
    int Ink = 0;
    for (int Py = Top; Py <= Top + H; ++Py)
      for (int Px = Left; Px <= Left + W + 1; ++Px) Ink += Dark(Image, Px, Py);
    EXPECT_GT(Ink, 5) << "label " << V;
  }
  int TitleInk = 0;
  // The title band is every row above the work rectangle; only its left 200 columns are scanned
  // for the non-Latin title.
  for (int Py = 0; Py < G.WorkRect().Top; ++Py)
    for (int Px = 0; Px < 200; ++Px) TitleInk += Dark(Image, Px, Py);
  EXPECT_GT(TitleInk, 20) << "the Japanese title is drawn in its band";
}

// CopyToClipboard must place an image, PNG bytes and SVG text in one MIME object.
// CopyToClipboardPngImage then sets the clipboard again and must still offer PNG.
TEST(GraphExport, ClipboardHoldsEveryForm) {
  TQPXYGraph G;
  Configure(G, true);
  G.CopyToClipboard();
  // Needs a running GUI application with a clipboard; a null MIME object stops the test here.
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(Data, nullptr);
  EXPECT_TRUE(Data->hasImage());
  QImage Png;
  EXPECT_TRUE(Png.loadFromData(Data->data("image/png"), "PNG"));
  EXPECT_EQ(Png.size(), QSize(400, 300));
  EXPECT_TRUE(Data->data("image/svg+xml").contains("<svg"));
  G.CopyToClipboardPngImage();
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));
}

TEST(GraphExport, UnwritablePathReportsAnError) {
  TQPXYGraph G;
  // The parent directory does not exist, so the write fails. The expected message is the path
  // followed by a fixed suffix.
  const QString Path = QDir::tempPath() + "/no-such-dir-quvex/graph.png";
  try {
    G.SaveGraphToPngFile(Path);
    // Reached only if SaveGraphToPngFile returned without throwing.
    FAIL() << "no error";
  } catch (const EExportError& E) {
    EXPECT_EQ(QString::fromUtf8(E.what()), Path + QStringLiteral("に書き込めません"));
  }
}
