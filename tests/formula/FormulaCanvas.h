// A white 96-DPI image with a painter, the canvas every formula test measures and draws on,
// and independent measures of the formula font taken straight from QFontMetricsF.
#pragma once

#include "qvExprClass.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

class TFormulaCanvas : public ::testing::Test {
 protected:
  static constexpr int PixelSize = 20;

  TFormulaCanvas() : Image(600, 300, QImage::Format_RGB32) {
    Image.setDotsPerMeterX(3780);  // 96 DPI
    Image.setDotsPerMeterY(3780);
    Image.fill(Qt::white);
    Painter.begin(&Image);
  }
  ~TFormulaCanvas() override { Painter.end(); }

  QFontMetricsF Metrics(bool Italic = false, double Scale = 1.0) const {
    QFont Font("Liberation Serif");
    Font.setPixelSize(int(std::nearbyint(PixelSize * Scale)));
    Font.setItalic(Italic);
    return QFontMetricsF(Font, &Image);
  }
  static int R(double V) { return int(std::nearbyint(V)); }
  // The thickness of a rule: the ink height of "_".
  int LineWY() const { return std::max(1, R(Metrics().boundingRect(QChar('_')).height())); }
  int TextH() const { return R(Metrics().height()); }
  // Advance of Text plus the overhang of its first and last glyphs.
  int InkW(const QString& Text, bool Italic = false) const {
    const QFontMetricsF M = Metrics(Italic);
    return R(M.horizontalAdvance(Text)) + std::max(0, -R(M.leftBearing(Text.front()))) +
           std::max(0, -R(M.rightBearing(Text.back())));
  }
  // Puts Box on the canvas in the test font.
  template <class T>
  T& Ready(T& Box) {
    QFont Font("Liberation Serif");
    Font.setPixelSize(PixelSize);
    Box.SetFont(Font);
    Box.SetCanvas(&Painter);
    return Box;
  }
  // Whether Image has a pixel that is not white in [X0, X1) × [Y0, Y1).
  bool HasInk(int X0, int Y0, int X1, int Y1) const {
    for (int Y = Y0; Y < Y1; ++Y)
      for (int X = X0; X < X1; ++X)
        if (Image.pixel(X, Y) != qRgb(255, 255, 255)) return true;
    return false;
  }

  QImage Image;
  QPainter Painter;
};
