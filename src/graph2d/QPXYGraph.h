// The 2D graph control: title, plot area, grid, two axes crossing or framing the plot, and an
// ordered list of series; layout from the client size and measured texts, mouse zoom with one
// level of undo, and exports that draw exactly what the screen shows.
//
// Coordinate space: widget pixels, (0, 0) at the top-left of the client area. Rectangles are
// toolkit rectangles (Right and Bottom exclusive).
#pragma once

#include "QPGraphAxis.h"
#include "QPGraphTypes.h"
#include "QPXYGraphSeries.h"
#include "qvDrawSurface.h"
#include "qvPaintableView.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;

namespace qv {

enum TGraphGridStyle { gsNone, gsHorizontal, gsVertical, gsBoth };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Ranges and automatic flags of both axes before the first zoom.
struct TZoomingData {
  double XMax = 0, XMin = 0, YMax = 0, YMin = 0;
  bool XAutoMax = true, XAutoMin = true, YAutoMax = true, YAutoMin = true;
};

// The 16 default series colours (0x00BBGGRR), in the order GetFreeColor hands them out.
extern const TColor GraphColors[16];

class TQPXYGraph : public QWidget, public TPaintableView {
  Q_OBJECT

 public:
  // ---- construction
  explicit TQPXYGraph(QWidget* Parent = nullptr);
  ~TQPXYGraph() override;
  void Init();

  // ---- published properties (stream order)
  TQPGraphAxis& XAxis() { return *FXAxis; }
  TQPGraphAxis& YAxis() { return *FYAxis; }
  bool AllowZoom() const { return FAllowZoom; }
  void SetAllowZoom(bool Value) { FAllowZoom = Value; }
  double AspectRatio() const { return FAspectRatio; }
  void SetAspectRatio(double Value);
  bool AutoAspectRatio() const { return FAutoAspectRatio; }
  void SetAutoAspectRatio(bool Value);
  bool AspectRatioFixed() const { return FAspectRatioFixed; }
  void SetAspectRatioFixed(bool Value);
  bool AxesFront() const { return FAxesFront; }
  void SetAxesFront(bool Value);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value);
  bool Frame() const { return FFrame; }
  void SetFrame(bool Value);
  // A box in the plot's top-right corner naming each active series beside a sample of its line.
  bool Legend() const { return FLegend; }
  void SetLegend(bool Value);
  TQPPen& GridPen() { return FGridPen; }
  void SetGridPen(const TQPPen& Value) { FGridPen.Assign(Value); }
  TGraphGridStyle GridStyle() const { return FGridStyle; }
  void SetGridStyle(TGraphGridStyle Value);
  float GridThickness() const { return FGridThickness; }
  void SetGridThickness(float Value);
  bool SubGrid() const { return FSubGrid; }
  void SetSubGrid(bool Value);
  float SubGridThickness() const { return FSubGridThickness; }
  void SetSubGridThickness(float Value);
  QString PiSymbol() const { return FPiSymbol; }
  void SetPiSymbol(const QString& Value);
  TQPPen& SubGridPen() { return FSubGridPen; }
  void SetSubGridPen(const TQPPen& Value) { FSubGridPen.Assign(Value); }
  QStringList Title() const { return FTitle; }
  void SetTitle(const QStringList& Value);
  TQPFont& TitleFont() { return FTitleFont; }
  void SetTitleFont(const TQPFont& Value) { FTitleFont.Assign(Value); }
  TAlignment TitleAlignment() const { return FTitleAlignment; }
  void SetTitleAlignment(TAlignment Value);
  bool Initialized() const { return FInitialized; }
  void SetInitialized(bool Value) { FInitialized = Value; }
  // The toolkit control's colour: fills the whole control.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  // ---- public, not streamed
  TRect PlotArea() const { return FPlotArea; }
  TRect WorkRect() const { return FWorkRect; }
  TRect BoundsRect() const { return TRect{0, 0, width(), height()}; }
  bool Zoomed() const { return FZoomed; }
  const TZoomingData& ZoomingData() const { return FZoomingData; }
  TGPSurface* Surface() const { return FSurface; }  // set only while a drawing runs
  // Message of the error that stopped the last on-screen paint (empty when it completed).
  QString LastPaintError() const { return FLastPaintError; }
  bool Zooming() const { return FZooming; }

  // ---- series
  int SeriesCount() const { return static_cast<int>(FSeriesList.size()); }
  TQPXYGraphSeries* Series(int Index) const;
  void SetSeries(int Index, TQPXYGraphSeries* ASeries);
  void AddSeries(TQPXYGraphSeries* ASeries) { ASeries->SetParentGraph(this); }
  void RemoveSeries(TQPXYGraphSeries* ASeries);
  void RemoveAllSeries();
  void DeleteAllSeries();
  void SeriesUp(TQPXYGraphSeries* ASeries);
  void SeriesDown(TQPXYGraphSeries* ASeries);
  int SeriesIndexOf(const TQPXYGraphSeries* ASeries) const;
  TColor GetFreeColor() const;
  // The data extent the automatic axis ends take: that of the active series, unless an extent
  // is held.
  double MinXValue() const;
  double MaxXValue() const;
  double MinYValue() const;
  double MaxYValue() const;
  // Holds the extent of the series Counts accepts (by index), taken now, until released or
  // until the series are all deleted: an animation holds that of all its frames, shown or
  // hidden, so that its automatic axes stand still from frame to frame.
  void HoldExtent(const std::function<bool(int)>& Counts);
  void ReleaseExtent();
  bool ExtentHeld() const { return FHeldExtent.has_value(); }
  QPoint GetXYPoint(double X, double Y) const;
  // The same point without rounding to whole pixels (for anti-aliased lines and fills).
  QPointF GetXYPointF(double X, double Y) const;

  // ---- drawing and layout
  void DrawGraph(TGPSurface& Surface);  // lays out and draws; Surface is set for the duration
  void CalcLayout();                    // needs a surface (a drawing runs)
  void Invalidate();                    // request a repaint (no-op while loading)

  // ---- zoom
  void ZoomRect(const TRect& R);
  void UndoZoom();

  // ---- export (all draw the client size exactly as the screen, through TViewExporter; failures
  // raise EExportError)
  QSize ViewSize() const override { return size(); }
  // Draws the graph laid out for its client size, which is the size the exporter asks for.
  void PaintView(QPainter& Painter, const QSize& Size) override;
  QImage CreateGraphBitmap();
  void SaveGraphToBitmapFile(const QString& FileName);
  void SaveGraphToPngFile(const QString& FileName);
  void SaveGraphToGifFile(const QString& FileName);
  void SaveGraphToSvgFile(const QString& FileName);
  void SaveGraphToPdfFile(const QString& FileName);
  QByteArray GraphAsPng();
  QByteArray GraphAsSvg();
  void CopyToClipboardBitmap();
  void CopyToClipboardPngImage();
  void CopyToClipboardSvg();
  // Every form in one clipboard entry: the image, image/png and image/svg+xml.
  void CopyToClipboard();
  QMimeData* CreateGraphMimeData();

  // ---- streaming
  bool IsLoading() const { return FLoading; }
  // Start of reading a stream: the first time, Min and Max of both axes become 0 and BackColor
  // clBtnFace, so values the stream omits take their streamed defaults.
  void BeginLoading();
  // End of reading: validates both axes' ranges (may raise) and normalises their title angles.
  void Loaded();
  // A failed read: leaves the loading state without validating (the read's error is reported).
  void AbortLoading();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  virtual void LayoutCrossingAxes();


 signals:
  // A drawing of the graph finished (on screen or into an image).
  void AfterDraw();
  // The axes were zoomed to a rectangle, or a zoom was undone.
  void ZoomChanged();
  void ZoomUndone();

 private:
  friend class TQPXYGraphSeries;
  void AttachSeries(TQPXYGraphSeries* ASeries);
  void DetachSeries(TQPXYGraphSeries* ASeries);
  void LayoutFramedAxes();
  void PlotAreaFromAxes();
  void DrawBackground();
  void DrawTitle();
  void DrawSeriesList();
  void DrawGrid();
  void DrawAxes();
  void DrawLegend();
  int TitleBandHeight() const;
  template <typename Op>
  double SeriesExtreme(Op Extreme, bool Maximum, double Fallback,
                       const std::function<bool(int)>& Counts) const;
  // End 0 to 3: MinX, MaxX, MinY, MaxY (the order of TDataExtent).
  double ExtentEnd(int End, const std::function<bool(int)>& Counts) const;
  double HeldOrActiveEnd(int End) const;

  TGPSurface* FSurface = nullptr;
  using TDataExtent = std::array<double, 4>;  // MinX, MaxX, MinY, MaxY
  std::optional<TDataExtent> FHeldExtent;
  bool FAutoAspectRatio = false;
  bool FAspectRatioFixed = false;
  bool FLegend = false;
  TColor FBackColor = clWhite;
  TQPGraphAxis* FXAxis = nullptr;
  TQPGraphAxis* FYAxis = nullptr;
  TQPPen FGridPen;
  TGraphGridStyle FGridStyle = gsNone;
  bool FSubGrid = false;
  TQPPen FSubGridPen;
  TQPFont FTitleFont;
  QStringList FTitle;
  TAlignment FTitleAlignment = taLeftJustify;
  QString FPiSymbol = QStringLiteral("Pi");
  TRect FWorkRect{0, 0, 300, 200};
  TRect FPlotArea{0, 0, 300, 200};
  int FPlotWidth = 300, FPlotHeight = 200;
  std::vector<TQPXYGraphSeries*> FSeriesList;
  bool FAxesFront = true;
  bool FInitialized = false;
  bool FZooming = false;
  QPoint FAnchorPt, FDragPt;
  bool FAllowZoom = true;
  bool FZoomed = false;
  TZoomingData FZoomingData;
  double FAspectRatio = 0;
  float FSubGridThickness = 1.0f, FGridThickness = 1.0f;
  bool FFrame = false;
  TColor FColor = clWhite;
  bool FLoading = false;
  QImage FZoomBackdrop;
  QString FLastPaintError;  // the graph as drawn when a zoom drag started
};

}  // namespace qv
