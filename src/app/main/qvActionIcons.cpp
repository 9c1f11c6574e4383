/*
 * Builds the icons of the main window's actions. ActionIcon finds the image's row in kSources and
 * either returns the style's standard icon or has Drawn paint the row's function onto a 16 × 16
 * antialiased pixmap. The drawing functions share one coordinate space, origin at the top left,
 * and several reuse DrawCurve or DrawPlus as a base with an overlay. A value with no row gets an
 * empty icon.
 */
#include "qvActionIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace qv {

namespace {

// Drawn pictures are 16 × 16 pixels, drawn in device-independent pixels on a transparent ground.
constexpr int kSize = 16;

using TDraw = void (*)(QPainter&);

void DrawCurve(QPainter& P) {
  // The curve runs from the left edge near the bottom to the right near the top. The axes are
  // drawn after it, so they lie over it, crossing at (7, 8).
  QPainterPath Curve(QPointF(1, 12));
  Curve.cubicTo(5, 0, 9, 16, 14, 3);
  P.setPen(QPen(QColor(0, 0, 200), 1.5));
  P.drawPath(Curve);
  P.setPen(QPen(Qt::darkGray, 1));
  P.drawLine(0, 8, 15, 8);
  P.drawLine(7, 0, 7, 15);
}

void DrawPlus(QPainter& P) {
  // The cross is centred at (12, 12) in the lower right corner, where DrawAddPlot lays it over the
  // curve.
  P.setPen(QPen(QColor(0, 140, 0), 2));
  P.drawLine(12, 9, 12, 15);
  P.drawLine(9, 12, 15, 12);
}

void DrawNewGraph(QPainter& P) {
  DrawCurve(P);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(230, 180, 0));
  // A disc of radius 3 at (12.5, 3.5) reaches from 9.5 to 15.5 across and from 0.5 to 6.5 down, so
  // it stays inside the 16 pixels.
  P.drawEllipse(QPointF(12.5, 3.5), 3, 3);
}

void DrawChangePlot(QPainter& P) {
  DrawCurve(P);
  P.setPen(QPen(QColor(160, 80, 0), 2.5));
  P.drawLine(9, 15, 15, 9);
}

void DrawAddPlot(QPainter& P) {
  DrawCurve(P);
  DrawPlus(P);
}

void DrawCopyGraph(QPainter& P) {
  P.setPen(Qt::black);
  P.setBrush(Qt::white);
  P.drawRect(1, 1, 9, 10);
  // The second rectangle is drawn later with a white brush, so it covers part of the first and
  // appears in front of it.
  P.drawRect(5, 4, 9, 10);
  P.setPen(QPen(QColor(0, 0, 200), 1.5));
  P.drawLine(6, 12, 13, 6);
}

void DrawZoom(QPainter& P) {
  P.setPen(QPen(Qt::black, 1.5));
  P.setBrush(QColor(200, 230, 255));
  P.drawEllipse(QPointF(6, 6), 4.5, 4.5);
  P.setPen(QPen(Qt::black, 2.5));
  P.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
}

void DrawGraphOption(QPainter& P) {
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::darkGray);
  P.translate(8, 8);
  // Each of the eight teeth is drawn at the top and then turned 45° about the centre, which
  // translate has moved to (8, 8). Eight turns make 360°, so the discs are drawn unrotated. A
  // tooth spans y −7.5 to −3.5, and the radius-5 disc covers its inner end.
  for (int Tooth = 0; Tooth < 8; ++Tooth) {
    P.drawRect(QRectF(-1.5, -7.5, 3, 4));
    P.rotate(45);
  }
  P.drawEllipse(QPointF(0, 0), 5, 5);
  P.setBrush(Qt::white);
  P.drawEllipse(QPointF(0, 0), 2, 2);
}

void DrawCamera(QPainter& P) {
  P.setPen(QPen(QColor(0, 100, 0), 1.5));
  // QPainter takes arc angles in sixteenths of a degree. The arc starts at 30° and runs 300°,
  // which leaves a 60° gap on the right, where the two short lines meet at (14, 5).
  P.drawArc(QRectF(2, 2, 12, 12), 30 * 16, 300 * 16);
  P.drawLine(QPointF(14, 5), QPointF(14.5, 1));
  P.drawLine(QPointF(14, 5), QPointF(10, 4));
}

void DrawSelectGraph(QPainter& P) {
  P.setPen(QPen(Qt::black, 1, Qt::DotLine));
  P.drawRect(2, 2, 11, 11);
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  // Each corner handle is a 3 × 3 square centred on its corner, so it reaches from −1 to +1 around
  // it.
  for (QPoint C : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)}) P.drawRect(C.x() - 1, C.y() - 1, 3, 3);
}

void DrawSaveGraph(QPainter& P) {
  P.setPen(Qt::black);
  P.setBrush(Qt::white);
  P.drawRect(1, 1, 13, 13);
  P.setPen(QPen(QColor(0, 0, 200), 1.5));
  P.drawLine(2, 11, 6, 5);
  P.drawLine(6, 5, 9, 9);
  P.drawLine(9, 9, 13, 3);
}

void DrawHelp(QPainter& P) {
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(40, 90, 200));
  P.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QFont Font = P.font();
  Font.setPixelSize(12);
  Font.setBold(true);
  P.setFont(Font);
  P.setPen(Qt::white);
  P.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

// Each call paints a new pixmap; nothing is cached between calls.
QIcon Drawn(TDraw Draw) {
  QPixmap Picture(kSize, kSize);
  Picture.fill(Qt::transparent);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing);
  Draw(P);
  return QIcon(Picture);
}

struct TIconSource {
  TActionImage Image;
  // In rows that have a Draw function, Standard holds SP_CustomBase and is not read.
  QStyle::StandardPixmap Standard;  // used when Draw is null
  TDraw Draw;
};

// One row per picture.
constexpr TIconSource kSources[] = {
    {TActionImage::aiNew, QStyle::SP_FileIcon, nullptr},
    {TActionImage::aiOpen, QStyle::SP_DialogOpenButton, nullptr},
    {TActionImage::aiSave, QStyle::SP_DialogSaveButton, nullptr},
    {TActionImage::aiNewGraph, QStyle::SP_CustomBase, &DrawNewGraph},
    {TActionImage::aiNextGraph, QStyle::SP_ArrowForward, nullptr},
    {TActionImage::aiPreviousGraph, QStyle::SP_ArrowBack, nullptr},
    {TActionImage::aiChangePlot, QStyle::SP_CustomBase, &DrawChangePlot},
    {TActionImage::aiAddPlot, QStyle::SP_CustomBase, &DrawAddPlot},
    {TActionImage::aiHelp, QStyle::SP_CustomBase, &DrawHelp},
    {TActionImage::aiCopyGraph, QStyle::SP_CustomBase, &DrawCopyGraph},
    {TActionImage::aiZoom, QStyle::SP_CustomBase, &DrawZoom},
    {TActionImage::aiGraphOption, QStyle::SP_CustomBase, &DrawGraphOption},
    {TActionImage::aiExit, QStyle::SP_DialogCloseButton, nullptr},
    {TActionImage::aiDeleteNode, QStyle::SP_TrashIcon, nullptr},
    {TActionImage::aiNewFolder, QStyle::SP_FileDialogNewFolder, nullptr},
    {TActionImage::aiAbout, QStyle::SP_MessageBoxInformation, nullptr},
    {TActionImage::aiCamera, QStyle::SP_CustomBase, &DrawCamera},
    {TActionImage::aiSelectGraph, QStyle::SP_CustomBase, &DrawSelectGraph},
    {TActionImage::aiSaveGraph, QStyle::SP_CustomBase, &DrawSaveGraph},
    {TActionImage::aiStop, QStyle::SP_BrowserStop, nullptr},
};

}  // namespace

QIcon ActionIcon(const QStyle& Style, TActionImage Image) {
  for (const TIconSource& Source : kSources)
    if (Source.Image == Image) return Source.Draw ? Drawn(Source.Draw) : Style.standardIcon(Source.Standard);
  return {};
}

}  // namespace qv
