// TGraph3dEditForm: the modal dialog that edits the look of the shown 3D graph: the box
// ("グラフ"), the series' colouring and wire mesh ("系列"), each axis ("軸") and each back wall
// ("壁"). Every control writes straight into the graph or the selected series, so the scene
// redraws behind the dialog; there is no OK/cancel step and nothing is undone on closing.
//
// Invariant: while the dialog fills its controls from the graph, Editing() is false and every
// change handler does nothing, so showing a value never writes it back.
//
// The axis range edits apply a typed value when they lose the focus, when Enter is pressed and
// when the dialog closes; a text that is no number is refused with its error and the axis keeps
// its range.
#pragma once

#include <QString>

#include "qvColorMaps.h"
#include "qvGraphEditFrame.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace qv {

class TBGLGraph;
class TBGLGraphAxis;
class TBGLGraphSeries;
class TBGLGraphWall;
class TColorPickButton;

class TGraph3dEditForm : public TGraphEditFrame {
  Q_OBJECT

 public:
  // ---- construction
  explicit TGraph3dEditForm(QWidget* Parent = nullptr);
  // The graph to edit (not owned); fills every page for the current axis and wall.
  void SetGraph(TBGLGraph* Value);
  TBGLGraph* EditGraph() const { return FEditGraph; }

  // ---- state
  int CurrAxisIndex() const { return FCurrAxisIndex; }
  TBGLGraphAxis* CurrAxis() const { return FCurrAxis; }
  int CurrWallIndex() const { return FCurrWallIndex; }
  TBGLGraphWall* CurrWall() const { return FCurrWall; }
  TBGLGraphSeries* SelectedSeries() const { return FSelectedSeries; }

  // The pages, in tab order.
  enum TPage { pgGraph, pgSeries, pgAxis, pgWall };
  // The sub-pages of "系列" ("色づけ方法", "ワイヤーフレーム") and of "軸" ("範囲", "ラベル").
  QTabWidget* SeriesPages() const { return FSeriesPages; }
  QTabWidget* AxisPages() const { return FAxisPages; }

  // The colouring items in radio order and the maps in combo order.
  static constexpr int PaintModeCount = 6;
  static constexpr int ColorMapCount = 9;

 protected:
  // Also shows a range edit's text selected when it gets the focus, so typing replaces it.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void ApplyPendingEdits() override;

 private:
  // ---- graph page
  QWidget* CreateGraphPage();
  void FillGraphControls();
  void FillAllAxesCheck();
  void ConnectGraphControls();

  // ---- series page (Graph3dEditSeriesPage.cpp)
  QWidget* CreateSeriesPage();
  QWidget* CreatePaintPage();
  QWidget* CreateWirePage();
  void FillSeriesList();
  void FillSeriesControls();
  void FillWireControls();
  void EnablePaintControls(int Item);
  void EnableWireControls(bool WireFrame);
  void ChoosePaintMode(int Item);
  void ConnectSeriesControls();
  void ConnectWireControls();

  // ---- axis and wall pages (Graph3dEditAxisPage.cpp)
  QWidget* CreateAxisPage();
  QWidget* CreateWallPage();
  void SelectAxis(int Index);
  void FillAxisControls();
  void FillRangeControls();
  // Runs a change of the current axis and shows the axis again; a refused value is reported
  // and the axis keeps what it had.
  void ChangeAxis(const std::function<void(TBGLGraphAxis&)>& Change);
  void ApplyRangeEdit(QLineEdit* Edit);
  void ConnectAxisControls();
  void SelectWall(int Index);
  void FillWallControls();
  void ConnectWallControls();

  TBGLGraph* FEditGraph = nullptr;
  int FCurrAxisIndex = 0;
  TBGLGraphAxis* FCurrAxis = nullptr;
  int FCurrWallIndex = 0;
  TBGLGraphWall* FCurrWall = nullptr;
  TBGLGraphSeries* FSelectedSeries = nullptr;

  // graph page
  QCheckBox *FAutoBoxRatioCheck = nullptr, *FBoxedCheck = nullptr, *FAllAxesCheck = nullptr;
  QSpinBox* FZRatioSpin = nullptr;

  // series page
  QComboBox* FSeriesCombo = nullptr;
  QTabWidget* FSeriesPages = nullptr;
  QButtonGroup* FPaintModeGroup = nullptr;
  QComboBox *FLightSchemeCombo = nullptr, *FColorMapCombo = nullptr;
  TColorPickButton* FFillColorButton = nullptr;
  QCheckBox *FWireFrameCheck = nullptr, *FWireZOnlyCheck = nullptr;
  TColorPickButton* FWireColorButton = nullptr;
  QSpinBox *FWireXSpin = nullptr, *FWireYSpin = nullptr, *FWireZSpin = nullptr;

  // axis page
  QButtonGroup* FAxisGroup = nullptr;
  QTabWidget* FAxisPages = nullptr;
  QCheckBox *FAxisVisibleCheck = nullptr, *FAutoScaleCheck = nullptr;
  QLineEdit *FMinEdit = nullptr, *FMaxEdit = nullptr;
  QSpinBox *FTicksCountSpin = nullptr, *FDecimalSpin = nullptr;
  QCheckBox *FLabelsCheck = nullptr, *FAutoDecimalCheck = nullptr;

  // wall page
  QButtonGroup* FWallGroup = nullptr;
  QCheckBox* FWallVisibleCheck = nullptr;
  TColorPickButton* FWallColorButton = nullptr;
};

}  // namespace qv
