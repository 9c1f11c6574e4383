// The GIF writer: animations with their delays and looping, decoded by giflib's reader, and the
// palette reduction.
#include "ExportTestSupport.h"
#include "qvExportError.h"
#include "qvGifWriter.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace qv;
using namespace qv::test;

TEST(GifWriter, AnimationWithDelaysAndLooping) {
  TGifWriter Writer(40, 30, 0);
  const QColor Colors[3] = {Qt::red, Qt::green, Qt::blue};
  for (int I = 0; I < 3; ++I) {
    QImage Frame(40, 30, QImage::Format_RGB32);
    Frame.fill(Colors[I]);
    // The delays are 10, 20 and 30 hundredths, and DecodeGif must read them back unchanged.
    Writer.AddFrame(Frame, 10 * (I + 1));
  }
  const TGifRead Gif = DecodeGif(Writer.Finish());
  ASSERT_EQ(Gif.Frames.size(), 3);
  EXPECT_TRUE(Gif.Loops);
  EXPECT_EQ(Gif.Delays, (QList<int>{10, 20, 30}));
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Gif.Frames[I].pixel(5, 5), Colors[I].rgb());
  // A zero width is rejected at construction.
  EXPECT_THROW(TGifWriter(0, 10), EExportError);
}

TEST(GifWriter, PaletteIsExactUpTo256ColoursAndCloseBeyond) {
  QImage Few(16, 16, QImage::Format_RGB32);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) Few.setPixel(X, Y, qRgb(X * 17, Y * 13, 200));
  const TIndexedImage Exact = ReduceToPalette(Few);
  // The palette must therefore hold all 256 colours and map each pixel back to its exact colour.
  EXPECT_EQ(Exact.Palette.size(), 256u);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) EXPECT_EQ(Exact.Palette[Exact.Indices[size_t(Y * 16 + X)]], Few.pixel(X, Y));

  QImage Many(256, 64, QImage::Format_RGB32);
  for (int Y = 0; Y < 64; ++Y)
    for (int X = 0; X < 256; ++X) Many.setPixel(X, Y, qRgb(X, Y * 4, 255 - X));
  const TIndexedImage Reduced = ReduceToPalette(Many);
  EXPECT_LE(Reduced.Palette.size(), 256u);
  double Error = 0;
  for (int Y = 0; Y < 64; ++Y)
    for (int X = 0; X < 256; ++X) {
      const QRgb P = Reduced.Palette[Reduced.Indices[size_t(Y * 256 + X)]], Q = Many.pixel(X, Y);
      Error += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) + std::abs(qBlue(P) - qBlue(Q));
    }
  // The sum of absolute channel differences is divided by the number of channel samples. For
  // example, an average error of 5 per channel passes.
  EXPECT_LT(Error / (256 * 64 * 3), 6.0) << "mean channel error of median cut";
}
