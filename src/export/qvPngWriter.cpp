#include "qvPngWriter.h"

#include "qvExportError.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

namespace {

constexpr int kDeflateLevel = 3;
// IDAT chunks are written whenever this much compressed data has gathered, so memory stays
// bounded for the largest exports.
constexpr size_t kIdatSize = size_t(1) << 16;
constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kColorTypeRgb = 2;
constexpr const char* kFailure = "PNG 画像を作成できません";

void PutBigEndian(QByteArray& Out, uint32_t Value) {
  const char Bytes[4] = {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
  Out.append(Bytes, 4);
}

// Length, type, data and the CRC of type and data.
void PutChunk(QByteArray& Out, const char* Type, const uint8_t* Data, size_t Size) {
  PutBigEndian(Out, static_cast<uint32_t>(Size));
  const qsizetype Start = Out.size();
  Out.append(Type, 4);
  if (Size > 0) Out.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  const auto* Crced = reinterpret_cast<const Bytef*>(Out.constData() + Start);
  PutBigEndian(Out, static_cast<uint32_t>(crc32(0, Crced, static_cast<uInt>(Out.size() - Start))));
}

// The deflate stream of the image data, emitted as IDAT chunks.
class TIdatWriter {
 public:
  explicit TIdatWriter(QByteArray& Out) : FOut(Out), FBuffer(kIdatSize) {
    if (deflateInit(&FStream, kDeflateLevel) != Z_OK) throw EExportError(kFailure);
    FStream.next_out = FBuffer.data();
    FStream.avail_out = static_cast<uInt>(FBuffer.size());
  }
  ~TIdatWriter() { deflateEnd(&FStream); }
  TIdatWriter(const TIdatWriter&) = delete;
  TIdatWriter& operator=(const TIdatWriter&) = delete;

  // Compresses Size bytes; Last ends the stream.
  void Write(const uint8_t* Data, size_t Size, bool Last) {
    FStream.next_in = const_cast<Bytef*>(Data);
    FStream.avail_in = static_cast<uInt>(Size);
    const int Flush = Last ? Z_FINISH : Z_NO_FLUSH;
    // A full buffer may leave output pending in the stream: call again until it is not.
    for (;;) {
      const int Result = deflate(&FStream, Flush);
      if (Result == Z_STREAM_ERROR) throw EExportError(kFailure);
      const bool Full = FStream.avail_out == 0;
      if (Full) EmitChunk();
      if (!Full && (Last ? Result == Z_STREAM_END : FStream.avail_in == 0)) break;
    }
    if (Last) EmitChunk();
  }

 private:
  void EmitChunk() {
    const size_t Used = FBuffer.size() - FStream.avail_out;
    if (Used > 0) PutChunk(FOut, "IDAT", FBuffer.data(), Used);
    FStream.next_out = FBuffer.data();
    FStream.avail_out = static_cast<uInt>(FBuffer.size());
  }

  QByteArray& FOut;
  std::vector<uint8_t> FBuffer;
  z_stream FStream{};
};

}  // namespace

QByteArray EncodePng(const QImage& Source) {
  if (Source.isNull()) throw EExportError(kFailure);
  const QImage Image = Source.format() == QImage::Format_RGB32 ? Source : Source.convertToFormat(QImage::Format_RGB32);
  const auto Width = static_cast<uint32_t>(Image.width());
  const auto Height = static_cast<uint32_t>(Image.height());

  QByteArray Out("\x89PNG\r\n\x1a\n", 8);
  std::array<uint8_t, 13> Header = {uint8_t(Width >> 24), uint8_t(Width >> 16), uint8_t(Width >> 8), uint8_t(Width),
                                    uint8_t(Height >> 24), uint8_t(Height >> 16), uint8_t(Height >> 8), uint8_t(Height),
                                    8, kColorTypeRgb, 0, 0, 0};
  PutChunk(Out, "IHDR", Header.data(), Header.size());

  // One filtered row: the filter byte, then each channel minus the same channel of the pixel
  // to its left (modulo 256).
  std::vector<uint8_t> Row(1 + 3 * size_t(Width));
  TIdatWriter Idat(Out);
  for (uint32_t Y = 0; Y < Height; ++Y) {
    const auto* Pixels = reinterpret_cast<const QRgb*>(Image.constScanLine(static_cast<int>(Y)));
    uint8_t* P = Row.data();
    *P++ = kFilterSub;
    uint8_t R0 = 0, G0 = 0, B0 = 0;
    for (uint32_t X = 0; X < Width; ++X) {
      const uint8_t R = uint8_t(qRed(Pixels[X])), G = uint8_t(qGreen(Pixels[X])), B = uint8_t(qBlue(Pixels[X]));
      *P++ = uint8_t(R - R0);
      *P++ = uint8_t(G - G0);
      *P++ = uint8_t(B - B0);
      R0 = R, G0 = G, B0 = B;
    }
    Idat.Write(Row.data(), Row.size(), Y + 1 == Height);
  }
  PutChunk(Out, "IEND", nullptr, 0);
  return Out;
}

}  // namespace qv
