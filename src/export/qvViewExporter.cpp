#include "qvViewExporter.h"

#include "qvExportError.h"
#include "qvGifWriter.h"
#include "qvOutputFile.h"
#include "qvPngWriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace qv {

namespace {

// The bytes Write puts into an in-memory device; they are complete once Write returns.
QByteArray Collect(const std::function<void(QIODevice&)>& Write) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Write(Buffer);
  return Bytes;
}

QByteArray ImageBytes(const QImage& Image, const char* Format) {
  return Collect([&](QIODevice& Device) {
    if (!Image.save(&Device, Format)) throw EExportError(std::string(Format) + " 画像を作成できません");
  });
}

// Every file of the exporter is written by the one writer of the program's files, so an
// earlier file survives a failure and a FIFO or device named as the output is written through,
// never replaced.
void WriteFile(const QString& FileName, const QByteArray& Bytes) {
  try {
    WriteFileAtomically(QFile::encodeName(FileName).toStdString(), std::string_view(Bytes.constData(), std::size_t(Bytes.size())));
  } catch (const EOutputFileError&) {
    throw EExportError((FileName + QStringLiteral("に書き込めません")).toStdString());
  }
}

}  // namespace

void TViewExporter::Paint(QPaintDevice& Device, const QSize& Size) {
  QPainter Painter(&Device);
  if (!Painter.isActive()) throw EExportError("描画先を開けません");
  FView.PaintView(Painter, Size);
}

QSize TViewExporter::ImageSize() const {
  const QSize View = FView.ViewSize();
  return {std::max(View.width(), 1), std::max(View.height(), 1)};
}

QImage TViewExporter::Image() {
  QImage Image(ImageSize(), QImage::Format_RGB32);
  Image.fill(Qt::white);
  Paint(Image, Image.size());
  return Image;
}

// 96 dots per inch, so one user unit of the SVG is one screen pixel.
QByteArray TViewExporter::Svg() {
  const QSize Size = FView.ViewSize();
  return Collect([&](QIODevice& Device) {
    QSvgGenerator Generator;
    Generator.setOutputDevice(&Device);
    Generator.setSize(Size);
    Generator.setViewBox(QRect(QPoint(0, 0), Size));
    Generator.setResolution(96);
    Generator.setTitle(QStringLiteral("Quvex"));
    Paint(Generator, Size);
  });
}

// One page of the view's size at 96 dots per inch, so one device unit is one screen pixel.
QByteArray TViewExporter::Pdf() {
  const QSize Size = FView.ViewSize();
  return Collect([&](QIODevice& Device) {
    QPdfWriter Writer(&Device);
    Writer.setResolution(96);
    Writer.setPageSize(QPageSize(QSizeF(Size.width() * 72.0 / 96, Size.height() * 72.0 / 96), QPageSize::Point,
                                 QString(), QPageSize::ExactMatch));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer.setCreator(QStringLiteral("Quvex"));
    Paint(Writer, Size);
  });  // the writer completes the file when it is destroyed, before Collect returns
}

QByteArray TViewExporter::Bytes(TExportFormat Format) {
  switch (Format) {
    case TExportFormat::Bmp: return ImageBytes(Image(), "BMP");
    case TExportFormat::Png: return EncodePng(Image());
    case TExportFormat::Gif: return TGifWriter::EncodeImage(Image());
    case TExportFormat::Svg: return Svg();
    case TExportFormat::Pdf: return Pdf();
  }
  throw EExportError("画像の形式が不正です");
}

QByteArray TViewExporter::AnimatedGif(TFrameSource& Frames) {
  if (Frames.FrameCount() <= 0) throw EExportError("GIF アニメのフレームがありません");
  const QSize Size = ImageSize();
  TGifWriter Writer(Size.width(), Size.height(), 0);
  for (int I = 0; I < Frames.FrameCount(); ++I) {
    Frames.ShowFrame(I);
    Writer.AddFrame(Image(), Frames.FrameDelay(I));
  }
  return Writer.Finish();
}

void TViewExporter::SaveToFile(const QString& FileName, TExportFormat Format) {
  WriteFile(FileName, Bytes(Format));
}

void TViewExporter::SaveAnimationToFile(const QString& FileName, TFrameSource& Frames) {
  WriteFile(FileName, AnimatedGif(Frames));
}

void TViewExporter::SaveBytesToFile(const QString& FileName, const QByteArray& Bytes) {
  WriteFile(FileName, Bytes);
}

QMimeData* TViewExporter::MimeData(unsigned Forms) {
  auto Data = std::make_unique<QMimeData>();
  const QImage Picture = Forms & (cfImage | cfPng) ? Image() : QImage();
  if (Forms & cfImage) Data->setImageData(Picture);
  if (Forms & cfSvg) Data->setData(QStringLiteral("image/svg+xml"), Svg());
  if (Forms & cfPng) Data->setData(QStringLiteral("image/png"), EncodePng(Picture));
  return Data.release();
}

void TViewExporter::CopyToClipboard(unsigned Forms) { QGuiApplication::clipboard()->setMimeData(MimeData(Forms)); }

}  // namespace qv
