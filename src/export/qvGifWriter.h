// GIF encoding through giflib: single images and animations (frames with their own delay,
// optional looping). Colours are reduced to at most 256 per frame by the project's own
// quantiser: an exact palette when the frame has at most 256 colours, median cut otherwise.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

struct GifFileType;

namespace qv {

// A frame reduced to a palette: one index per pixel, rows top to bottom.
struct TIndexedImage {
  int Width = 0, Height = 0;
  std::vector<QRgb> Palette;  // opaque colours, at most 256
  std::vector<uint8_t> Indices;
};

// Exact palette when the image has at most 256 distinct colours (alpha ignored), else a
// median-cut palette of 256 colours with each pixel mapped to its nearest entry.
TIndexedImage ReduceToPalette(const QImage& Image);

class TGifWriter {
 public:
  // LoopCount: -1 writes no looping extension (a still image), 0 loops forever, n > 0 repeats
  // n times. Throws EExportError for an empty size.
  TGifWriter(int Width, int Height, int LoopCount = -1);
  ~TGifWriter();
  TGifWriter(const TGifWriter&) = delete;
  TGifWriter& operator=(const TGifWriter&) = delete;

  // Appends a frame shown for DelayCentiseconds (0: no delay); a frame of another size is
  // placed at the top-left of a white canvas of the writer's size.
  void AddFrame(const QImage& Frame, int DelayCentiseconds = 0);
  // Ends the stream and returns the file bytes; the writer takes no more frames.
  QByteArray Finish();

  static QByteArray EncodeImage(const QImage& Image) {
    TGifWriter Writer(Image.width(), Image.height());
    Writer.AddFrame(Image);
    return Writer.Finish();
  }

 private:
  void Check(int Result, const char* What);
  static int Write(::GifFileType* Gif, const uint8_t* Data, int Length);

  ::GifFileType* FGif = nullptr;
  int FWidth, FHeight;
  QByteArray FBytes;
};

}  // namespace qv
