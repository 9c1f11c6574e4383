// Exports of the graph control: bitmap, BMP, PNG, GIF, SVG and PDF files and the clipboard.
// Every form is drawn by DrawGraph at the client size, so each shows what the screen shows.
#include "QPXYGraph.h"

#include "qvGifWriter.h"
#include "qvPngWriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace qv {

namespace {

QByteArray ImageBytes(const QImage& Image, const char* Format) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (!Image.save(&Buffer, Format))
    throw EQPXYGraphError(std::string(Format) + " 画像を作成できません");
  return Bytes;
}

}  // namespace

// Draws the graph on a paint device of the client size; Extra prepares the painter.
template <typename DrawOp>
void TQPXYGraph::DrawOn(QPaintDevice& Device, DrawOp&& Extra) {
  QPainter Painter(&Device);
  if (!Painter.isActive()) throw EQPXYGraphError("描画先を開けません");
  Extra(Painter);
  TGPSurface Surface(Painter);
  DrawGraph(Surface);
}

QImage TQPXYGraph::CreateGraphBitmap() {
  QImage Image(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
  Image.fill(Qt::white);
  DrawOn(Image, [](QPainter&) {});
  return Image;
}

QByteArray TQPXYGraph::GraphAsPng() { return EncodePng(CreateGraphBitmap()); }

QByteArray TQPXYGraph::GraphAsSvg() {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Buffer);
  Generator.setSize(size());
  Generator.setViewBox(QRect(QPoint(0, 0), size()));
  Generator.setResolution(96);
  Generator.setTitle(QStringLiteral("Quvex"));
  DrawOn(Generator, [](QPainter&) {});
  return Bytes;
}

// Writes through a temporary file renamed over the target, so a failed export never leaves a
// truncated file in place of an earlier one.
void TQPXYGraph::WriteFileAtomically(const QString& FileName, const QByteArray& Bytes) {
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit())
    throw EQPXYGraphError((FileName + QStringLiteral("に書き込めません")).toStdString());
}

void TQPXYGraph::SaveGraphToBitmapFile(const QString& FileName) {
  WriteFileAtomically(FileName, ImageBytes(CreateGraphBitmap(), "BMP"));
}

void TQPXYGraph::SaveGraphToPngFile(const QString& FileName) {
  WriteFileAtomically(FileName, GraphAsPng());
}

void TQPXYGraph::SaveGraphToGifFile(const QString& FileName) {
  WriteFileAtomically(FileName, TGifWriter::EncodeImage(CreateGraphBitmap()));
}

void TQPXYGraph::SaveGraphToSvgFile(const QString& FileName) {
  WriteFileAtomically(FileName, GraphAsSvg());
}

// One page of the client size at 96 dots per inch, so one device unit is one screen pixel.
void TQPXYGraph::SaveGraphToPdfFile(const QString& FileName) {
  QByteArray Bytes;
  {
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Buffer);
    Writer.setResolution(96);
    Writer.setPageSize(QPageSize(QSizeF(width() * 72.0 / 96, height() * 72.0 / 96), QPageSize::Point,
                                 QString(), QPageSize::ExactMatch));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer.setCreator(QStringLiteral("Quvex"));
    DrawOn(Writer, [](QPainter&) {});
  }
  WriteFileAtomically(FileName, Bytes);
}

QMimeData* TQPXYGraph::CreateGraphMimeData() {
  auto* Data = new QMimeData;
  const QImage Image = CreateGraphBitmap();
  Data->setImageData(Image);
  Data->setData(QStringLiteral("image/svg+xml"), GraphAsSvg());
  Data->setData(QStringLiteral("image/png"), EncodePng(Image));
  return Data;
}

void TQPXYGraph::CopyToClipboardBitmap() { QGuiApplication::clipboard()->setImage(CreateGraphBitmap()); }

void TQPXYGraph::CopyToClipboardPngImage() {
  auto* Data = new QMimeData;
  Data->setData(QStringLiteral("image/png"), GraphAsPng());
  QGuiApplication::clipboard()->setMimeData(Data);
}

void TQPXYGraph::CopyToClipboardSvg() {
  auto* Data = new QMimeData;
  Data->setData(QStringLiteral("image/svg+xml"), GraphAsSvg());
  QGuiApplication::clipboard()->setMimeData(Data);
}

void TQPXYGraph::CopyToClipboard() { QGuiApplication::clipboard()->setMimeData(CreateGraphMimeData()); }

}  // namespace qv
