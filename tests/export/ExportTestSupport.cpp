/*
 * Reads files and decodes GIFs with giflib's own reader, apart from the writers under test.
 * DecodeGif feeds giflib from a read-only QBuffer through a read callback and slurps all the
 * images. It then expands each frame's palette indices to RGB32 pixels and records the frame's
 * delay and any NETSCAPE2.0 looping block.
 */
#include "ExportTestSupport.h"

#include <QBuffer>
#include <QFile>

#include <gif_lib.h>

#include <cstring>

namespace qv::test {

QByteArray ReadFile(const QString& Path) {
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

namespace {

// giflib pulls bytes through this callback. UserData is the QBuffer passed to DGifOpen, and a
// short count marks the end of the data.
int ReadFromBuffer(GifFileType* Gif, GifByteType* Out, int Length) {
  auto* Buffer = static_cast<QBuffer*>(Gif->UserData);
  return int(Buffer->read(reinterpret_cast<char*>(Out), Length));
}

}  // namespace

TGifRead DecodeGif(QByteArray Bytes) {
  TGifRead Out;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::ReadOnly);
  int Error = 0;
  GifFileType* Gif = DGifOpen(&Buffer, ReadFromBuffer, &Error);
  if (!Gif) return Out;
  if (DGifSlurp(Gif) == GIF_OK) {
    for (int I = 0; I < Gif->ImageCount; ++I) {
      const SavedImage& S = Gif->SavedImages[I];
      const ColorMapObject* Map = S.ImageDesc.ColorMap ? S.ImageDesc.ColorMap : Gif->SColorMap;
      QImage Frame(S.ImageDesc.Width, S.ImageDesc.Height, QImage::Format_RGB32);
      for (int Y = 0; Y < Frame.height(); ++Y)
        for (int X = 0; X < Frame.width(); ++X) {
          const GifColorType C = Map->Colors[S.RasterBits[Y * Frame.width() + X]];
          Frame.setPixel(X, Y, qRgb(C.Red, C.Green, C.Blue));
        }
      Out.Frames << Frame;
      GraphicsControlBlock Control;
      // -1 marks a frame with no graphics control block, which keeps Delays aligned with Frames.
      Out.Delays << (DGifSavedExtensionToGCB(Gif, I, &Control) == GIF_OK ? Control.DelayTime : -1);
      for (int E = 0; E < S.ExtensionBlockCount; ++E)
        if (S.ExtensionBlocks[E].Function == APPLICATION_EXT_FUNC_CODE &&
            S.ExtensionBlocks[E].ByteCount == 11 && std::memcmp(S.ExtensionBlocks[E].Bytes, "NETSCAPE2.0", 11) == 0)
          Out.Loops = true;
    }
  }
  DGifCloseFile(Gif, &Error);
  return Out;
}

}  // namespace qv::test
