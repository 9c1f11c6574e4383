// TGraphEditDlg: the modal dialog that edits the look of a 2D graph: its series ("データ列"),
// the graph as a whole ("グラフ"), each axis ("軸") and the pens of axes and grid lines
// ("軸線等の編集"). Every control writes straight into the graph, its axes or the selected
// series, so the graph repaints behind the dialog; there is no OK/cancel step.
//
// Invariant: while the dialog fills its controls from the graph, Editing() is false and every
// change handler does nothing, so showing a value never writes it back.
//
// The axis value edits apply a typed value when they lose the focus, when Enter is pressed and
// when the dialog closes; a refused value shows its error and leaves the axis as it was.
#pragma once

#include <QRgb>

#include <array>
#include <functional>

#include "QPGraphAxis.h"
#include "qvGraphEditFrame.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace qv {

class TColorPickButton;
class TFoldPanel;
class THatchGrid;
class TLineStyleCombo;
class TQPXYGraph;
class TQPXYGraphSeries;
class TQPPen;

class TGraphEditDlg : public TGraphEditFrame {
  Q_OBJECT

 public:
  // ---- construction
  explicit TGraphEditDlg(QWidget* Parent = nullptr);
  // The graph to edit; fills every page (the first series, the X axis, the X axis pen).
  void SetGraph(TQPXYGraph* Graph);
  TQPXYGraph* Graph() const { return FGraph; }

  // ---- state
  TQPXYGraphSeries* SelectedSeries() const { return FSeries; }
  TQPGraphAxis* EditedAxis() const { return FAxis; }
  // The series combo's text of series Index: its name, or "Series<Index + 1>".
  static QString SeriesCaption(const TQPXYGraphSeries& Series, int Index);

  // The pages, in tab order.
  enum TPage { pgSeries, pgGraph, pgAxis, pgLines };

 private:
  // ---- series page (GraphEditSeriesPage.cpp)
  QWidget* CreateSeriesPage();
  TFoldPanel* CreatePaintPanel();
  TFoldPanel* CreateFillPanel();
  TFoldPanel* CreateLinePanel();
  TFoldPanel* CreateMarkerPanel();
  TFoldPanel* CreateArrowPanel();
  void FillSeriesList();
  void SelectSeries(int Index);
  void FillSeriesPanels();
  void FillPaintPanel();
  void FillFillPanel();
  void FillLinePanel();
  void ShowPaintModeControls();
  void ShowContourLineControls();
  void ConnectSeriesControls();
  void ConnectFillControls();
  void ConnectMarkerControls();

  // ---- graph page (GraphEditGraphPage.cpp)
  QWidget* CreateGraphPage();
  void FillGraphPage();
  void ConnectGraphControls();

  // ---- axis page (GraphEditAxisPage.cpp)
  enum TAxisValue { avMin, avMax, avStep, avOrigin };
  struct TValueRow {
    QCheckBox* Auto = nullptr;
    QLineEdit* Edit = nullptr;
  };
  QWidget* CreateAxisPage();
  TFoldPanel* CreateValuesPanel();
  TFoldPanel* CreateLabelsPanel();
  TFoldPanel* CreateAxisTitlePanel();
  TFoldPanel* CreateTickLengthPanel();
  void SelectAxis(int Index);
  void FillAxisPage();
  void FillAxisValues();
  void ConnectAxisControls();
  void ConnectAxisValueRows();
  // Runs a change of the edited axis, repaints the graph at once and shows the recalculated
  // values; an error is reported (Restore runs first) and the axis keeps its old values.
  void ChangeAxis(const std::function<void(TQPGraphAxis&)>& Change, const std::function<void()>& Restore = {});
  void ApplyValueEdit(TAxisValue Which);
  void ApplyPendingEdits() override;
  void ChangeScale(int Index);

  // ---- line page (GraphEditLinePage.cpp)
  QWidget* CreateLinePage();
  void SelectTarget(int Index);
  void FillLinePage();
  void ConnectLineControls();
  TQPPen& TargetPen() const;
  float TargetThickness() const;
  void SetTargetThickness(float Value);

  TQPXYGraph* FGraph = nullptr;
  TQPXYGraphSeries* FSeries = nullptr;
  int FAxisIndex = 0;  // 0 X, 1 Y
  TQPGraphAxis* FAxis = nullptr;
  int FTargetIndex = 0;  // 0 X axis, 1 Y axis, 2 major grid, 3 sub-grid
  QRgb FPreviewFore = 0xFF000000u, FPreviewBack = 0xFFFFFFFFu;

  // series page
  QComboBox* FSeriesCombo = nullptr;
  QLabel* FSeriesKindLabel = nullptr;
  TFoldPanel *FPaintPanel = nullptr, *FFillPanel = nullptr, *FLinePanel = nullptr, *FMarkerPanel = nullptr,
             *FArrowPanel = nullptr;
  QButtonGroup* FPaintModeGroup = nullptr;
  QComboBox* FColorMapCombo = nullptr;
  QLabel *FStartColorLabel = nullptr, *FEndColorLabel = nullptr;
  TColorPickButton *FStartColorButton = nullptr, *FEndColorButton = nullptr;
  QWidget* FContourLineBox = nullptr;
  QButtonGroup* FContourStyleGroup = nullptr;
  QButtonGroup* FFillStyleGroup = nullptr;
  TColorPickButton* FFillColorButton = nullptr;
  QSlider* FTransparencySlider = nullptr;
  QLabel* FTransparencyLabel = nullptr;
  THatchGrid* FHatchGrid = nullptr;
  TColorPickButton *FPatternForeButton = nullptr, *FPatternBackButton = nullptr;
  TColorPickButton* FLineColorButton = nullptr;
  TLineStyleCombo* FLineStyleCombo = nullptr;
  QSlider* FLineWidthSlider = nullptr;
  QLabel* FLineWidthLabel = nullptr;
  QCheckBox* FAsymptoteCheck = nullptr;
  QCheckBox* FMarkerVisibleCheck = nullptr;
  QComboBox* FMarkerShapeCombo = nullptr;
  QSpinBox* FMarkerSizeSpin = nullptr;
  TColorPickButton* FMarkerColorButton = nullptr;
  QCheckBox* FMarkerJoinedCheck = nullptr;
  QCheckBox* FArrowVisibleCheck = nullptr;
  QSpinBox* FArrowSizeSpin = nullptr;

  // graph page
  QCheckBox *FAspectCheck = nullptr, *FFrameCheck = nullptr, *FLegendCheck = nullptr, *FSubGridCheck = nullptr;
  TColorPickButton *FGraphColorButton = nullptr, *FPlotColorButton = nullptr;
  QButtonGroup* FGridGroup = nullptr;
  QPlainTextEdit* FTitleMemo = nullptr;
  QButtonGroup* FAlignGroup = nullptr;
  QPushButton* FTitleFontButton = nullptr;
  QLineEdit* FPiSymbolEdit = nullptr;

  // axis page
  QButtonGroup* FAxisGroup = nullptr;
  QCheckBox* FAxisVisibleCheck = nullptr;
  std::array<TValueRow, 4> FValueRows;
  QComboBox* FScaleCombo = nullptr;
  QCheckBox* FInvertedCheck = nullptr;
  QSpinBox* FSubTicksSpin = nullptr;
  QCheckBox *FLabelsCheck = nullptr, *FLabelsOnAxisCheck = nullptr, *FAutoDecimalCheck = nullptr;
  QSpinBox *FDecimalSpin = nullptr, *FTicksCountSpin = nullptr, *FLabelSpaceSpin = nullptr;
  QPushButton* FLabelFontButton = nullptr;
  QLineEdit* FAxisTitleEdit = nullptr;
  QComboBox *FTitleLocCombo = nullptr, *FTitleAngleCombo = nullptr;
  QPushButton* FAxisTitleFontButton = nullptr;
  QSpinBox *FTickLenSpin = nullptr, *FSubTickLenSpin = nullptr, *FExtraLenSpin = nullptr;

  // line page
  QButtonGroup* FTargetGroup = nullptr;
  TColorPickButton* FTargetColorButton = nullptr;
  TLineStyleCombo* FTargetStyleCombo = nullptr;
  QSlider* FTargetWidthSlider = nullptr;
  QLabel* FTargetWidthLabel = nullptr;
};

}  // namespace qv
