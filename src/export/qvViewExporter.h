// One exporter for every view: raster images (BMP, PNG, GIF), animated GIF, the vector forms
// (SVG, PDF), files and the clipboard. Every form is painted by the view at its ViewSize, so
// each shows what the screen shows. Failures raise EExportError.
#pragma once

#include "qvPaintableView.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;
class QPaintDevice;

namespace qv {

enum class TExportFormat { Bmp, Png, Gif, Svg, Pdf };

// The forms one clipboard entry holds; they combine as bits.
enum TClipboardForm : unsigned {
  cfImage = 1,  // the toolkit image
  cfPng = 2,    // "image/png": the PNG file bytes
  cfSvg = 4,    // "image/svg+xml": the vector form
  cfAllForms = cfImage | cfPng | cfSvg,
};

class TViewExporter {
 public:
  explicit TViewExporter(TPaintableView& View) : FView(View) {}

  // ---- forms in memory
  // RGB32 over white, at least 1 × 1 pixels.
  QImage Image();
  // The file bytes of the view in Format.
  QByteArray Bytes(TExportFormat Format);
  // One endlessly looping GIF of every frame of Frames, each with its own delay; a source
  // without frames is an error.
  QByteArray AnimatedGif(TFrameSource& Frames);

  // ---- files: written whole or not at all; a failure leaves an earlier file as it was, and a
  // FIFO or device is written through, a folder refused (qvOutputFile.h)
  void SaveToFile(const QString& FileName, TExportFormat Format);
  void SaveAnimationToFile(const QString& FileName, TFrameSource& Frames);
  // Bytes made earlier (Bytes, AnimatedGif) written the same way.
  static void SaveBytesToFile(const QString& FileName, const QByteArray& Bytes);

  // ---- clipboard
  // A new entry holding Forms; the caller owns it.
  QMimeData* MimeData(unsigned Forms = cfAllForms);
  void CopyToClipboard(unsigned Forms = cfAllForms);

 private:
  QSize ImageSize() const;
  void Paint(QPaintDevice& Device, const QSize& Size);
  QByteArray Svg();
  QByteArray Pdf();

  TPaintableView& FView;
};

}  // namespace qv
