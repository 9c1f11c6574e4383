// Layout and drawing of the graph control: CalcLayout with crossing or framed axes and the
// aspect-ratio rules, background, title, grid, axes and series, and the on-screen paint.
#include "QPXYGraph.h"

#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Pixel of the Min end that, with the Max end kept at MaxPos, maps the origin onto Target.
// None when the origin sits on Min of an inverted axis (no such pixel).
std::optional<int> MinEndFor(const TQPGraphAxis& A, int Target) {
  const double O = A.Origin(), Min = A.Min(), Max = A.Max(), R = Max - Min;
  if (!A.Inverted() && O != Max) return RoundPixel((Target * R - (O - Min) * A.MaxPos()) / (Max - O));
  if (O == Min) return std::nullopt;
  return RoundPixel((Target * R - (Max - O) * A.MaxPos()) / (O - Min));
}

// Pixel of the Max end that, with MinPos kept, maps the origin onto the current MaxPos.
std::optional<int> MaxEndFor(const TQPGraphAxis& A) {
  const double O = A.Origin(), Min = A.Min(), Max = A.Max(), R = Max - Min;
  if (!A.Inverted() && O != Min) return RoundPixel((A.MaxPos() * R - (Max - O) * A.MinPos()) / (O - Min));
  if (O == Max) return std::nullopt;
  return RoundPixel((A.MaxPos() * R - (O - Min) * A.MinPos()) / (Max - O));
}

// Keeps the graph's surface reference valid for exactly one drawing, whatever happens.
class TSurfaceScope {
 public:
  TSurfaceScope(TGPSurface*& Slot, TGPSurface& Surface) : FSlot(Slot) { FSlot = &Surface; }
  ~TSurfaceScope() { FSlot = nullptr; }

 private:
  TGPSurface*& FSlot;
};

}  // namespace

// ---- layout ------------------------------------------------------------------------------

int TQPXYGraph::TitleBandHeight() const {
  if (FTitle.join(QString()).isEmpty()) return 0;
  const QString First = FTitle.first().isEmpty() ? QStringLiteral(" ") : FTitle.first();
  const int LineHeight = static_cast<int>(FSurface->MeasureString(First, ToDrawFont(FTitleFont)).height());
  return LineHeight * static_cast<int>(FTitle.size());
}

void TQPXYGraph::CalcLayout() {
  if (!FSurface) return;
  FWorkRect = BoundsRect();
  FWorkRect.Top += TitleBandHeight();
  auto LayoutAxes = [this] {
    if (FFrame)
      LayoutFramedAxes();
    else
      LayoutCrossingAxes();
  };
  LayoutAxes();
  double Target;
  if (FAutoAspectRatio)
    Target = (FYAxis->Max() - FYAxis->Min()) / (FXAxis->Max() - FXAxis->Min());
  else if (FAspectRatioFixed)
    Target = FAspectRatio;
  else
    return;
  if (!(Target > 0) || !std::isfinite(Target)) return;
  const double Current = FPlotWidth == 0 ? 1000.0 : static_cast<double>(FPlotHeight) / FPlotWidth;
  if (Current > Target) {
    const int Cut = (FPlotHeight - RoundPixel(Target * FPlotWidth)) / 2;
    FWorkRect.Top += Cut;
    FWorkRect.Bottom -= Cut;
  } else {
    const int Cut = (FPlotWidth - RoundPixel(FPlotHeight / Target)) / 2;
    FWorkRect.Left += Cut;
    FWorkRect.Right -= Cut;
  }
  LayoutAxes();
}

void TQPXYGraph::PlotAreaFromAxes() {
  FPlotArea = TRect{FXAxis->MinPos(), FYAxis->MaxPos(), FXAxis->MaxPos() + 1, FYAxis->MinPos() + 1};
  FPlotWidth = FPlotArea.Width();
  FPlotHeight = FPlotArea.Height();
}

void TQPXYGraph::LayoutFramedAxes() {
  TRect V = FWorkRect;
  V.Bottom -= FXAxis->TitleHeightAt(tlFixed) + FXAxis->AxisHeight();
  FYAxis->SetAxisBounds(V);
  V.Left += FYAxis->TitleWidthAt(tlFixed) + FYAxis->AxisWidth();
  FXAxis->SetAxisBounds(V);
  PlotAreaFromAxes();
}

// Moves the plot inwards just far enough for one axis's label block to fit beside the other
// axis where they cross. The corrections for a crossing too near the top or right only act on
// inverted axes; for a normal axis they come out zero or negative.
void TQPXYGraph::LayoutCrossingAxes() {
  TQPGraphAxis& X = *FXAxis;
  TQPGraphAxis& Y = *FYAxis;
  TRect V = FWorkRect;
  V.Bottom -= X.TitleHeightAt(tlFixed);
  Y.SetAxisBounds(V);
  const int HX = X.AxisHeight();
  if (Y.GetOriginMargin() < HX) {
    const int L = V.Bottom - HX;
    int A = 0;
    if (Y.MaxPos() >= L)
      A = Y.AxisBounds().Bottom - Y.MinPos();
    else if (auto M = MinEndFor(Y, L))
      A = Y.MinPos() - *M;
    if (A > 0) {
      V.Bottom -= A;
      Y.SetAxisBounds(V);
    }
  } else if (Y.AxisHeight() - Y.GetOriginMargin() < HX) {
    int A = 0;
    if (Y.MaxPos() >= Y.MinPos())
      A = Y.MaxPos() - Y.AxisBounds().Top;
    else if (auto Top = MaxEndFor(Y))
      A = *Top - Y.MaxPos();
    if (A > 0) {
      V.Top += A;
      Y.SetAxisBounds(V);
    }
  }
  V.Left += Y.TitleWidthAt(tlFixed);
  X.SetAxisBounds(V);
  const int WY = Y.AxisWidth();
  if (X.GetOriginMargin() < WY) {
    int A = 0;
    if (V.Left + WY < X.MaxPos()) {
      if (auto M = MinEndFor(X, V.Left + WY)) A = *M - X.MinPos();
    } else {
      A = X.MinPos() - X.AxisBounds().Left;
    }
    if (A > 0) {
      V.Left += A;
      X.SetAxisBounds(V);
    }
  } else if (X.AxisWidth() - X.GetOriginMargin() < WY) {
    int A = 0;
    if (X.MinPos() >= X.MaxPos())
      A = X.AxisBounds().Right - X.MaxPos();
    else if (auto Right = MaxEndFor(X))
      A = X.MaxPos() - *Right;
    if (A > 0) {
      V.Right -= A;
      X.SetAxisBounds(V);
    }
  }
  PlotAreaFromAxes();
}

// ---- drawing -----------------------------------------------------------------------------

void TQPXYGraph::DrawGraph(TGPSurface& Surface) {
  TSurfaceScope Scope(FSurface, Surface);
  CalcLayout();
  DrawBackground();
  DrawTitle();
  if (FAxesFront) {
    DrawSeriesList();
    DrawGrid();
    DrawAxes();
  } else {
    DrawGrid();
    DrawAxes();
    DrawSeriesList();
  }
  DrawLegend();
  emit AfterDraw();
}

// The control colour covers every pixel; the plot area's fill starts half a pixel inside the
// axis lines at its left and top edges.
void TQPXYGraph::DrawBackground() {
  FSurface->FillRectangle(TGPBrush::Solid(ColorToArgb(FColor)), QRectF(-0.5, -0.5, width(), height()));
  FSurface->FillRectangle(TGPBrush::Solid(ColorToArgb(FBackColor)),
                          QRectF(FPlotArea.Left + 0.5, FPlotArea.Top + 0.5, FPlotArea.Width() + 0.5,
                                 FPlotArea.Height() + 0.5));
}

void TQPXYGraph::DrawTitle() {
  const QString Text = FTitle.join(QLatin1Char('\n'));
  if (Text.isEmpty()) return;
  const TGPStringAlignment Align = FTitleAlignment == taRightJustify ? saFar
                                   : FTitleAlignment == taCenter     ? saCenter
                                                                     : saNear;
  FSurface->DrawString(Text, TGPFont(FTitleFont.Name(), FTitleFont.Size()),
                       QRectF(0, 0, width(), height()), Align,
                       TGPBrush::Solid(ColorToArgb(FTitleFont.Color())));
}

void TQPXYGraph::DrawSeriesList() {
  for (TQPXYGraphSeries* S : FSeriesList) {
    if (!S->Active()) continue;
    S->SetGraphWindow(FXAxis->Min(), FXAxis->Max(), FYAxis->Min(), FYAxis->Max());
    FSurface->Painter().save();
    S->DrawSeries(*FSurface);
    FSurface->Painter().restore();
  }
}

// Major grid lines reach into the axis extensions; sub-grid lines stay inside the plot.
void TQPXYGraph::DrawGrid() {
  if (FGridStyle == gsNone) return;
  auto GridDrawPen = [](const TQPPen& Pen, float Thickness) {
    return ToDrawPen(Pen, Pen.Width() < 2 ? Thickness : static_cast<float>(Pen.Width()));
  };
  const TGPPen Major = GridDrawPen(FGridPen, FGridThickness);
  const TGPPen Minor = GridDrawPen(FSubGridPen, FSubGridThickness);
  const TQPGraphAxis& X = *FXAxis;
  const TQPGraphAxis& Y = *FYAxis;
  if (FGridStyle == gsHorizontal || FGridStyle == gsBoth) {
    for (double V : Y.TickDataList().Items()) {
      const int At = Y.GetValuePos(V);
      FSurface->DrawLine(Major, QPointF(X.StartPos(), At), QPointF(X.EndPos(), At));
    }
    if (FSubGrid)
      for (double V : Y.SubTickDataList().Items()) {
        const int At = Y.GetValuePos(V);
        FSurface->DrawLine(Minor, QPointF(X.MinPos(), At), QPointF(X.MaxPos(), At));
      }
  }
  if (FGridStyle == gsVertical || FGridStyle == gsBoth) {
    for (double V : X.TickDataList().Items()) {
      const int At = X.GetValuePos(V);
      FSurface->DrawLine(Major, QPointF(At, Y.EndPos()), QPointF(At, Y.StartPos()));
    }
    if (FSubGrid)
      for (double V : X.SubTickDataList().Items()) {
        const int At = X.GetValuePos(V);
        FSurface->DrawLine(Minor, QPointF(At, Y.MaxPos()), QPointF(At, Y.MinPos()));
      }
  }
}

// Over everything else, inset from the plot area's top-right corner: one row per active
// series, a sample of its line and its text in the x axis' label font, on the plot colour in
// a thin frame. Texts longer than kLegendChars characters are cut off.
void TQPXYGraph::DrawLegend() {
  constexpr int kLegendChars = 40, kInset = 6, kPad = 4, kSwatch = 24, kGap = 6;
  if (!FLegend) return;
  std::vector<std::pair<TQPXYGraphSeries*, QString>> Rows;
  for (TQPXYGraphSeries* S : FSeriesList) {
    if (!S->Active()) continue;
    QString Text = S->LegendText().simplified();
    if (Text.size() > kLegendChars) Text = Text.left(kLegendChars - 1) + QChar(u'\u2026');
    Rows.emplace_back(S, Text);
  }
  if (Rows.empty()) return;
  const TGPFont Font = ToDrawFont(FXAxis->LabelFont());
  double TextWidth = 0, RowHeight = 0;
  for (const auto& Row : Rows) {
    const QRectF Box = FSurface->MeasureString(Row.second.isEmpty() ? QStringLiteral(" ") : Row.second, Font);
    TextWidth = std::max(TextWidth, Box.width());
    RowHeight = std::max(RowHeight, Box.height());
  }
  const double Width = std::ceil(kPad + kSwatch + kGap + TextWidth + kPad);
  const double Height = std::ceil(2 * kPad + RowHeight * static_cast<double>(Rows.size()));
  const QRectF Frame(FPlotArea.Right - 1 - kInset - Width, FPlotArea.Top + kInset, Width, Height);
  FSurface->FillRectangle(TGPBrush::Solid(ColorToArgb(FBackColor)), Frame);
  FSurface->DrawRectangle(TGPPen(ColorToArgb(clBlack)), Frame);
  const TGPBrush Ink = TGPBrush::Solid(ColorToArgb(FXAxis->LabelFont().Color()));
  double Y = Frame.top() + kPad;
  for (const auto& [Series, Text] : Rows) {
    FSurface->Painter().save();
    Series->DrawLegendSwatch(*FSurface, QRectF(Frame.left() + kPad, Y, kSwatch, RowHeight));
    FSurface->Painter().restore();
    FSurface->DrawString(Text, Font, Ink, QPointF(Frame.left() + kPad + kSwatch + kGap, Y));
    Y += RowHeight;
  }
}

// Crossing: each axis at the other's origin. Framed: labelled axes at the bottom and left,
// line-and-ticks copies at the top and right, and a plain line through an origin that lies
// strictly inside the range; the framed axes label the origin tick too.
void TQPXYGraph::DrawAxes() {
  TQPGraphAxis& X = *FXAxis;
  TQPGraphAxis& Y = *FYAxis;
  if (!FFrame) {
    X.Draw(Y.OriginPos(), false);
    Y.Draw(X.OriginPos(), false);
    return;
  }
  auto DrawFramed = [](TQPGraphAxis& A, const TQPGraphAxis& Across) {
    const bool Saved = A.FLabelsOnAxis;
    A.FLabelsOnAxis = true;
    A.Draw(Across.StartPos(), false);
    A.Draw(Across.EndPos(), true);
    if (Across.Origin() > Across.Min() && Across.Origin() < Across.Max()) A.DrawAxisLine(Across.OriginPos());
    A.FLabelsOnAxis = Saved;
  };
  DrawFramed(X, Y);
  DrawFramed(Y, X);
}

// ---- on-screen paint ---------------------------------------------------------------------

// While a zoom drag runs, the graph as it was drawn at the press is shown with the band over
// it (XOR with the plot colour). An axis error stops the drawing; the widget keeps what was
// drawn so far and LastPaintError tells why.
void TQPXYGraph::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  if (FZooming && !FZoomBackdrop.isNull()) {
    Painter.drawImage(0, 0, FZoomBackdrop);
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Painter.setPen(QPen(QColor::fromRgb(ColorToArgb(FBackColor)), 1));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(QRect(FAnchorPt, FDragPt).normalized());
    return;
  }
  TGPSurface Surface(Painter);
  try {
    DrawGraph(Surface);
    FLastPaintError.clear();
  } catch (const std::exception& E) {
    FLastPaintError = QString::fromUtf8(E.what());
  }
}

}  // namespace qv
