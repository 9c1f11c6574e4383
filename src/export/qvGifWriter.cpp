/*
 * Turns Qt images into 256-colour indexed frames and writes them with giflib into an in-memory
 * byte array. ReduceToPalette keeps the exact colours when an image has at most 256 distinct ones;
 * otherwise it builds a median-cut palette from a colour histogram and maps each colour to its
 * nearest entry. TGifWriter writes the screen descriptor and optional loop extension in its
 * constructor, appends one frame per AddFrame, and closes the encoder in Finish; after Finish,
 * AddFrame throws and Finish returns the same bytes again. Failed giflib calls become
 * EExportError.
 */
#include "qvGifWriter.h"

#include "qvExportError.h"

#include <gif_lib.h>

#include <QPainter>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace qv {

namespace {

struct TColorCount {
  QRgb Color;
  uint32_t Count;
};

// Axis 0, 1 and 2 select red, green and blue.
int Channel(QRgb C, int Axis) { return Axis == 0 ? qRed(C) : Axis == 1 ? qGreen(C) : qBlue(C); }

// One box of median cut: a run of the colour table.
struct TBox {
  // Begin and End are a half-open run of the colour table; Extent is the range of channel Axis,
  // and Population sums the pixel counts of the run.
  size_t Begin, End;
  int Axis = 0, Extent = 0;
  uint64_t Population = 0;
};

// Picks the channel with the widest range; the strict comparison lets an earlier channel win ties,
// so red beats green of equal range.
void MeasureBox(TBox& Box, const std::vector<TColorCount>& Colors) {
  int Lo[3] = {255, 255, 255}, Hi[3] = {0, 0, 0};
  Box.Population = 0;
  for (size_t I = Box.Begin; I < Box.End; ++I) {
    for (int A = 0; A < 3; ++A) {
      Lo[A] = std::min(Lo[A], Channel(Colors[I].Color, A));
      Hi[A] = std::max(Hi[A], Channel(Colors[I].Color, A));
    }
    Box.Population += Colors[I].Count;
  }
  Box.Axis = 0;
  for (int A = 1; A < 3; ++A)
    if (Hi[A] - Lo[A] > Hi[Box.Axis] - Lo[Box.Axis]) Box.Axis = A;
  Box.Extent = Hi[Box.Axis] - Lo[Box.Axis];
}

// Splits the box with the widest channel range (weighted by its population) at the pixel
// median along that channel, until there are 256 boxes or none can be split.
std::vector<QRgb> MedianCut(std::vector<TColorCount>& Colors) {
  std::vector<TBox> Boxes(1, TBox{0, Colors.size()});
  MeasureBox(Boxes[0], Colors);
  while (Boxes.size() < 256) {
    // A box with a single colour scores 0, so the loop ends once every box holds one colour or no
    // box has any range left.
    auto Score = [](const TBox& B) { return B.End - B.Begin < 2 ? 0.0 : double(B.Extent) * double(B.Population); };
    auto Widest = std::max_element(Boxes.begin(), Boxes.end(),
                                   [&](const TBox& A, const TBox& B) { return Score(A) < Score(B); });
    if (Score(*Widest) <= 0) break;
    TBox Box = *Widest;
    std::sort(Colors.begin() + Box.Begin, Colors.begin() + Box.End,
              [&](const TColorCount& A, const TColorCount& B) { return Channel(A.Color, Box.Axis) < Channel(B.Color, Box.Axis); });
    uint64_t Half = Box.Population / 2, Seen = 0;
    size_t Cut = Box.Begin;
    while (Cut < Box.End - 1 && Seen + Colors[Cut].Count <= Half) Seen += Colors[Cut++].Count;
    if (Cut == Box.Begin) Cut = Box.Begin + 1;
    TBox Low{Box.Begin, Cut}, High{Cut, Box.End};
    MeasureBox(Low, Colors);
    MeasureBox(High, Colors);
    *Widest = Low;
    Boxes.push_back(High);
  }
  std::vector<QRgb> Palette;
  for (const TBox& B : Boxes) {
    // Each entry is the pixel-weighted mean of its box; N is never 0 because every box holds at
    // least one colour with a count of at least 1.
    uint64_t Sum[3] = {0, 0, 0}, N = 0;
    for (size_t I = B.Begin; I < B.End; ++I) {
      for (int A = 0; A < 3; ++A) Sum[A] += uint64_t(Channel(Colors[I].Color, A)) * Colors[I].Count;
      N += Colors[I].Count;
    }
    Palette.push_back(qRgb(int(Sum[0] / N), int(Sum[1] / N), int(Sum[2] / N)));
  }
  return Palette;
}

uint8_t Nearest(QRgb C, const std::vector<QRgb>& Palette) {
  int Best = 0;
  int BestDistance = std::numeric_limits<int>::max();
  for (size_t I = 0; I < Palette.size(); ++I) {
    const int Dr = qRed(C) - qRed(Palette[I]), Dg = qGreen(C) - qGreen(Palette[I]),
              Db = qBlue(C) - qBlue(Palette[I]);
    // A weighted squared distance with green weighted most; on a tie the lower index is kept.
    const int D = 2 * Dr * Dr + 4 * Dg * Dg + 3 * Db * Db;
    if (D < BestDistance) {
      BestDistance = D;
      Best = static_cast<int>(I);
    }
  }
  return static_cast<uint8_t>(Best);
}

}  // namespace

TIndexedImage ReduceToPalette(const QImage& Source) {
  // RGB32 ignores alpha; forcing the top byte to 0xFF at every lookup makes the histogram keys and
  // IndexOf agree.
  const QImage Image = Source.convertToFormat(QImage::Format_RGB32);
  TIndexedImage Out;
  Out.Width = Image.width();
  Out.Height = Image.height();
  std::unordered_map<QRgb, uint32_t> Histogram;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    for (int X = 0; X < Image.width(); ++X) ++Histogram[Row[X] | 0xFF000000u];
  }
  std::unordered_map<QRgb, uint8_t> IndexOf;
  // Here the palette order follows the map's iteration order, which IndexOf records, so indices
  // match whatever that order is.
  if (Histogram.size() <= 256) {
    for (const auto& [Color, Count] : Histogram) {
      IndexOf[Color] = static_cast<uint8_t>(Out.Palette.size());
      Out.Palette.push_back(Color);
    }
  } else {
    std::vector<TColorCount> Colors;
    Colors.reserve(Histogram.size());
    for (const auto& [Color, Count] : Histogram) Colors.push_back({Color, Count});
    Out.Palette = MedianCut(Colors);
    for (const auto& [Color, Count] : Histogram) IndexOf[Color] = Nearest(Color, Out.Palette);
  }
  // An empty image yields no colours; one white entry keeps the colour map from being empty.
  if (Out.Palette.empty()) Out.Palette.push_back(qRgb(255, 255, 255));
  Out.Indices.resize(size_t(Out.Width) * size_t(Out.Height));
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    for (int X = 0; X < Image.width(); ++X)
      Out.Indices[size_t(Y) * size_t(Out.Width) + size_t(X)] = IndexOf[Row[X] | 0xFF000000u];
  }
  return Out;
}

// giflib's output callback: UserData is FBytes, handed to EGifOpen, so every encoded byte lands
// there.
int TGifWriter::Write(GifFileType* Gif, const uint8_t* Data, int Length) {
  static_cast<QByteArray*>(Gif->UserData)->append(reinterpret_cast<const char*>(Data), Length);
  return Length;
}

void TGifWriter::Check(int Result, const char* What) {
  if (Result == GIF_OK) return;
  const int Code = FGif ? FGif->Error : 0;
  throw EExportError(std::string("GIF の書き込みに失敗しました: ") + What + " (" +
                     (GifErrorString(Code) ? GifErrorString(Code) : "") + ")");
}

TGifWriter::TGifWriter(int Width, int Height, int LoopCount) : FWidth(Width), FHeight(Height) {
  // GIF screen dimensions are 16-bit values.
  if (Width <= 0 || Height <= 0 || Width > 65535 || Height > 65535)
    throw EExportError("GIF の画像サイズが不正です");
  int Error = 0;
  FGif = EGifOpen(&FBytes, &TGifWriter::Write, &Error);
  if (!FGif) throw EExportError("GIF の書き込みに失敗しました");
  // true selects GIF89, which the graphics control and application extensions need.
  EGifSetGifVersion(FGif, true);
  // Colour resolution 8, background 0 and no global map: every frame carries its own local map.
  Check(EGifPutScreenDesc(FGif, Width, Height, 8, 0, nullptr), "screen");
  if (LoopCount >= 0) {
    // The loop count is stored little-endian after a 1: for 300 the bytes are 1, 44, 1. A negative
    // count writes no loop extension.
    const uint8_t Loop[3] = {1, uint8_t(LoopCount & 0xFF), uint8_t((LoopCount >> 8) & 0xFF)};
    Check(EGifPutExtensionLeader(FGif, APPLICATION_EXT_FUNC_CODE), "loop");
    Check(EGifPutExtensionBlock(FGif, 11, "NETSCAPE2.0"), "loop");
    Check(EGifPutExtensionBlock(FGif, 3, Loop), "loop");
    Check(EGifPutExtensionTrailer(FGif), "loop");
  }
}

// Without Finish the encoder is closed here and its bytes are never returned.
TGifWriter::~TGifWriter() {
  if (FGif) EGifCloseFile(FGif, nullptr);
}

void TGifWriter::AddFrame(const QImage& Frame, int DelayCentiseconds) {
  if (!FGif) throw EExportError("GIF の書き込みは終了しています");
  QImage Canvas = Frame;
  // A frame of another size is drawn at the top left of a white canvas of the screen size;
  // anything larger is clipped.
  if (Frame.size() != QSize(FWidth, FHeight)) {
    Canvas = QImage(FWidth, FHeight, QImage::Format_RGB32);
    Canvas.fill(Qt::white);
    QPainter(&Canvas).drawImage(0, 0, Frame);
  }
  const TIndexedImage Indexed = ReduceToPalette(Canvas);
  GraphicsControlBlock Control{};
  // Each frame covers the whole screen, so nothing of the previous frame shows through.
  Control.DisposalMode = DISPOSE_DO_NOT;
  Control.DelayTime = std::clamp(DelayCentiseconds, 0, 65535);
  Control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType Extension[4];
  const size_t Length = EGifGCBToExtension(&Control, Extension);
  Check(EGifPutExtension(FGif, GRAPHICS_EXT_FUNC_CODE, int(Length), Extension), "control");
  // The map size must be a power of two of at least 2: 130 colours give 256, one colour gives 2;
  // the extra entries are black.
  int MapSize = 2;
  while (MapSize < int(Indexed.Palette.size())) MapSize *= 2;
  std::vector<GifColorType> Colors(size_t(MapSize), GifColorType{0, 0, 0});
  for (size_t I = 0; I < Indexed.Palette.size(); ++I)
    Colors[I] = {GifByteType(qRed(Indexed.Palette[I])), GifByteType(qGreen(Indexed.Palette[I])),
                 GifByteType(qBlue(Indexed.Palette[I]))};
  ColorMapObject* Map = GifMakeMapObject(MapSize, Colors.data());
  if (!Map) throw EExportError("GIF の書き込みに失敗しました");
  const int Result = EGifPutImageDesc(FGif, 0, 0, FWidth, FHeight, false, Map);
  // Freed before Check so that a failed descriptor does not leak the map.
  GifFreeMapObject(Map);
  Check(Result, "image");
  std::vector<GifPixelType> Row(static_cast<size_t>(FWidth));
  for (int Y = 0; Y < FHeight; ++Y) {
    std::copy_n(Indexed.Indices.begin() + ptrdiff_t(Y) * FWidth, FWidth, Row.begin());
    Check(EGifPutLine(FGif, Row.data(), FWidth), "pixels");
  }
}

QByteArray TGifWriter::Finish() {
  if (!FGif) return FBytes;
  int Error = 0;
  const int Result = EGifCloseFile(FGif, &Error);
  // Cleared before the result is checked, so the destructor never closes the encoder a second
  // time, even after a failure.
  FGif = nullptr;
  if (Result != GIF_OK) throw EExportError("GIF の書き込みに失敗しました");
  return FBytes;
}

}  // namespace qv
