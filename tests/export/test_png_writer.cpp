// The PNG writer: images of several shapes decoded by Qt's reader (libpng) pixel for pixel,
// the chunk layout with its CRCs, compressed data larger than one IDAT chunk, and errors.
#include "qvExportError.h"
#include "qvPngWriter.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Reads a big-endian 32-bit value at At, the byte order PNG uses for chunk lengths, CRCs and
// header fields. The caller keeps At + 4 within B.
uint32_t Be32(const QByteArray& B, qsizetype At) {
  const auto* P = reinterpret_cast<const uint8_t*>(B.constData()) + At;
  return uint32_t(P[0]) << 24 | uint32_t(P[1]) << 16 | uint32_t(P[2]) << 8 | uint32_t(P[3]);
}

struct TChunk {
  std::string Type;
  QByteArray Data;
  bool CrcOk;
};

// The chunks after the signature; empty when the bytes run out in the middle of one.
std::vector<TChunk> Chunks(const QByteArray& Png) {
  std::vector<TChunk> Out;
  // A chunk is 4 length bytes, 4 type bytes, Size data bytes and a 4-byte CRC, hence the 12 fixed
  // bytes. Reading starts after the 8-byte signature, and fewer than 12 trailing bytes end the
  // loop.
  for (qsizetype At = 8; At + 12 <= Png.size();) {
    const qsizetype Size = Be32(Png, At);
    if (At + 12 + Size > Png.size()) return {};
    // The CRC covers the type and the data but not the length, so it starts 4 bytes in and spans
    // Size + 4 bytes.
    const auto* Crced = reinterpret_cast<const Bytef*>(Png.constData() + At + 4);
    Out.push_back({Png.mid(At + 4, 4).toStdString(), Png.mid(At + 8, Size),
                   crc32(0, Crced, uInt(Size + 4)) == Be32(Png, At + 8 + Size)});
    At += 12 + Size;
  }
  return Out;
}

QImage Drawn(int W, int H) {
  QImage Image(W, H, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Qt::red, 1.5));
  P.drawEllipse(QRectF(5, 5, W - 10, H - 10));
  P.drawLine(0, H / 2, W, H / 3);
  return Image;
}

QImage Noise(int W, int H) {
  QImage Image(W, H, QImage::Format_RGB32);
  // A fixed seed makes the noise the same on every run.
  QRandomGenerator Random(7);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) Image.setPixel(X, Y, Random.generate() | 0xFF000000u);
  return Image;
}

}  // namespace

TEST(PngWriter, DecodesToTheSamePixels) {
  struct TCase {
    const char* Name;
    std::function<QImage()> Make;
  };
  const TCase Cases[] = {
      {"one pixel", [] { QImage I(1, 1, QImage::Format_RGB32); I.fill(qRgb(12, 200, 99)); return I; }},
      {"graph-like 400 x 300", [] { return Drawn(400, 300); }},
      {"odd sizes 7 x 3", [] { return Drawn(7, 3); }},
      {"noise, several IDAT chunks", [] { return Noise(300, 200); }},
      {"another format", [] { return Drawn(50, 40).convertToFormat(QImage::Format_RGB888); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QImage Source = C.Make();
    const QByteArray Png = EncodePng(Source);
    EXPECT_EQ(Png, EncodePng(Source)) << "deterministic";
    QImage Back;
    ASSERT_TRUE(Back.loadFromData(Png, "PNG"));
    EXPECT_FALSE(Back.hasAlphaChannel());
    // Both sides are converted to RGB32 so that a source in another format, such as RGB888,
    // compares pixel by pixel.
    EXPECT_EQ(Back.convertToFormat(QImage::Format_RGB32), Source.convertToFormat(QImage::Format_RGB32));
  }
}

TEST(PngWriter, ChunkLayout) {
  const QByteArray Png = EncodePng(Noise(300, 200));
  ASSERT_TRUE(Png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
  const std::vector<TChunk> List = Chunks(Png);
  // At least four chunks means the noise needed two or more IDAT chunks between IHDR and IEND.
  ASSERT_GE(List.size(), 4u) << "IHDR, IDAT..., IEND";
  for (const TChunk& C : List) EXPECT_TRUE(C.CrcOk) << C.Type;
  const QByteArray& Header = List.front().Data;
  EXPECT_EQ(List.front().Type, "IHDR");
  // IHDR data is 13 bytes: width and height as big-endian 32-bit values, then five one-byte fields
  // compared below.
  ASSERT_EQ(Header.size(), 13);
  EXPECT_EQ(Be32(Header, 0), 300u);
  EXPECT_EQ(Be32(Header, 4), 200u);
  EXPECT_EQ(Header.mid(8), QByteArray("\x08\x02\x00\x00\x00", 5)) << "8-bit RGB, no interlace";
  EXPECT_EQ(List.back().Type, "IEND");
  EXPECT_TRUE(List.back().Data.isEmpty());
  // Every chunk between the first and the last must be IDAT, so the writer may add no other chunk
  // kinds.
  for (size_t I = 1; I + 1 < List.size(); ++I) EXPECT_EQ(List[I].Type, "IDAT");
}

TEST(PngWriter, AlphaIsDropped) {
  QImage Source(4, 4, QImage::Format_ARGB32);
  Source.fill(qRgba(200, 100, 50, 128));
  QImage Back;
  ASSERT_TRUE(Back.loadFromData(EncodePng(Source), "PNG"));
  EXPECT_FALSE(Back.hasAlphaChannel());
  // Every pixel has alpha 128. The decoded file must have no alpha channel and must match the
  // source once both are in RGB32.
  EXPECT_EQ(Back.convertToFormat(QImage::Format_RGB32), Source.convertToFormat(QImage::Format_RGB32));
}

TEST(PngWriter, NullImageIsAnError) {
  try {
    EncodePng(QImage());
    // Reached only when EncodePng returns instead of throwing.
    FAIL() << "no error";
  } catch (const EExportError& E) {
    EXPECT_STREQ(E.what(), "PNG 画像を作成できません");
  }
}
