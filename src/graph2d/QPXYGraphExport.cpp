// Exports of the graph control: bitmap, BMP, PNG, GIF, SVG and PDF files and the clipboard, all
// made by the exporter from the graph as a paintable view.
#include "QPXYGraph.h"

#include "qvViewExporter.h"

namespace qv {

// Lays out and draws the whole graph, emitting AfterDraw, on a surface over the exporter's
// painter. Size goes unused because CalcLayout always takes the client size. Errors from the
// drawing are not caught here as they are in the on-screen paint, so they reach the exporter.
void TQPXYGraph::PaintView(QPainter& Painter, const QSize&) {
  TGPSurface Surface(Painter);
  DrawGraph(Surface);
}

// Each export builds a new exporter over this view, and nothing is kept between calls.
QImage TQPXYGraph::CreateGraphBitmap() { return TViewExporter(*this).Image(); }

QByteArray TQPXYGraph::GraphAsPng() { return TViewExporter(*this).Bytes(TExportFormat::Png); }

QByteArray TQPXYGraph::GraphAsSvg() { return TViewExporter(*this).Bytes(TExportFormat::Svg); }

void TQPXYGraph::SaveGraphToBitmapFile(const QString& FileName) {
  TViewExporter(*this).SaveToFile(FileName, TExportFormat::Bmp);
}

void TQPXYGraph::SaveGraphToPngFile(const QString& FileName) {
  TViewExporter(*this).SaveToFile(FileName, TExportFormat::Png);
}

void TQPXYGraph::SaveGraphToGifFile(const QString& FileName) {
  TViewExporter(*this).SaveToFile(FileName, TExportFormat::Gif);
}

void TQPXYGraph::SaveGraphToSvgFile(const QString& FileName) {
  TViewExporter(*this).SaveToFile(FileName, TExportFormat::Svg);
}

void TQPXYGraph::SaveGraphToPdfFile(const QString& FileName) {
  TViewExporter(*this).SaveToFile(FileName, TExportFormat::Pdf);
}

QMimeData* TQPXYGraph::CreateGraphMimeData() { return TViewExporter(*this).MimeData(cfAllForms); }

void TQPXYGraph::CopyToClipboardBitmap() { TViewExporter(*this).CopyToClipboard(cfImage); }

void TQPXYGraph::CopyToClipboardPngImage() { TViewExporter(*this).CopyToClipboard(cfPng); }

void TQPXYGraph::CopyToClipboardSvg() { TViewExporter(*this).CopyToClipboard(cfSvg); }

// Takes the same forms as CreateGraphMimeData, but puts them on the clipboard instead of returning
// them.
void TQPXYGraph::CopyToClipboard() { TViewExporter(*this).CopyToClipboard(cfAllForms); }

}  // namespace qv
