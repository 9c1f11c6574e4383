// TGraphDataForm ("グラフデータ入力"): the modal dialog in which the user chooses a plot kind, types
// the plot expression, sets the ranges, sliders, animation, sampling and markers of one graph,
// and builds it through the graph manager. It works on a copy of a record that the caller keeps
// or discards. The expression pad docks at its right edge.
//
// Kinds the manager cannot build yet (the three-dimensional ones) are checked and stored only.
#pragma once

#include <QDialog>
#include <array>

#include "qvSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace qv {

class EQuvexError;
class TExprPad;
class TFormInput;
class TFormulaBox;
class TGraphManager;
class TSliderGrid;
struct TPlotKind;

class TGraphDataForm : public QDialog {
  Q_OBJECT

 public:
  enum TWorkMode { wmNew, wmChange, wmAdd };

  // ---- construction
  TGraphDataForm(TGraphManager& Manager, const TPlot2DSetting& Setting2D, const TPlot3DSetting& Setting3D,
                 QWidget* Parent = nullptr);
  ~TGraphDataForm() override;

  // ---- operations
  // Loads the controls from Record (a working copy), shows the form modally; on OK the record
  // holds what was built and the manager's graph shows it (a 3D record is stored unbuilt).
  // False on cancel (the record may be partly written; the caller discards it).
  bool Execute(TNodeData& Record, TWorkMode Mode);
  // The first half of Execute: the controls show Record, which the form then works on.
  void Load(TNodeData& Record, TWorkMode Mode);
  // Writes the controls into the record and builds it (stores it, for a 3D kind); true when
  // that succeeded. Otherwise the error is shown under the input with the caret at its field.
  bool Build();
  // Chooses a kind as its button does: the input is cleared and the ranges reset.
  void ChooseKind(int Number);

  // ---- state
  int PlotType() const { return FPlotType; }
  bool Building() const { return FBuilding; }
  TExprPad* ExprPad() const { return FPad; }
  bool PadDocked() const { return FDocked; }
  TFormInput* InputEdit() const { return FInput; }

 signals:
  // The text for the main window's status bar during a build: "<function>を処理中" now and
  // then, and "" when the build is over.
  void StatusMessage(const QString& Text);

 public slots:
  void DockPad();
  void FloatPad();
  void ClosePad();

 protected:
  void hideEvent(QHideEvent* Event) override;
  void reject() override;

 private:
  // ---- layout (qvDataFormLayout.cpp)
  void CreateControls();
  QWidget* CreateKindBars();
  QWidget* CreateRangePage();
  QWidget* CreateSliderPage();
  QWidget* CreateAnimationPage();
  QWidget* CreateSamplingPage();
  QWidget* CreateMarkerPage();
  QWidget* CreateButtons();
  // ---- kinds and fields (qvGraphDataForm.cpp)
  void ApplyKind(const TPlotKind& Kind);
  void ApplyNewPlotDefaults(const TPlotKind& Kind);
  void LoadRecordValues(bool KeepSamples);
  void LoadFrames();
  void UpdateEnabled();
  void CopyRanges();
  void StoreRecord();
  void UpdatePreview();
  void TrackActiveEdit(QWidget* Now);
  void Undock();
  void SetDockCheck(bool Docked);
  // ---- building and errors (qvDataFormBuild.cpp)
  void OnBuildAction();
  void BuildRecord();
  void ReportProgress();
  void SetBuilding(bool Value);
  void ShowError(const EQuvexError& Error);
  void PutCaretAt(const EQuvexError& Error);
  void FocusField(QWidget* Field);

  // ---- data
  TGraphManager& FManager;
  const TPlot2DSetting& FSetting2D;
  const TPlot3DSetting& FSetting3D;
  TNodeData* FData = nullptr;
  TWorkMode FWorkMode = wmNew;
  int FPlotType = -1;
  bool FLoading = false;
  bool FBuilding = false;
  bool FDocked = true;   // the pad sits in the right panel
  bool FPadOpen = true;  // the pad was not closed by the user
  int FOrgPadWidth = 0;

  // ---- controls
  QTabWidget* FKindTabs = nullptr;
  QButtonGroup* FKindButtons = nullptr;
  TFormulaBox* FMathHead = nullptr;
  TFormInput* FInput = nullptr;
  QLineEdit* FExample = nullptr;
  QScrollArea* FPreviewArea = nullptr;
  TFormulaBox* FPreview = nullptr;
  QTabWidget* FPages = nullptr;
  QWidget *FRangePage = nullptr, *FMarkerPage = nullptr;
  std::array<QComboBox*, 3> FMinCombos{}, FMaxCombos{};
  std::array<QLabel*, 3> FRowLabels{};
  QCheckBox* FAutoRange = nullptr;
  QPushButton* FRangeCopy = nullptr;
  TSliderGrid* FSliderGrid = nullptr;
  QPushButton* FSliderDelete = nullptr;
  QCheckBox* FAnimation = nullptr;
  QLineEdit *FParamMin = nullptr, *FParamName = nullptr, *FParamMax = nullptr;
  QSpinBox* FFrames = nullptr;
  std::array<QSpinBox*, 3> FSamples{};
  std::array<QLabel*, 2> FSampleTimes{};
  QSpinBox* FDivisions = nullptr;
  QSlider* FMaxBend = nullptr;
  QCheckBox *FMarker = nullptr, *FMarkerJoin = nullptr;
  QPushButton *FOkButton = nullptr, *FCancelButton = nullptr;
  QCheckBox* FDockCheck = nullptr;
  QAction* FStopAction = nullptr;
  QWidget* FPadPanel = nullptr;
  TExprPad* FPad = nullptr;
};

}  // namespace qv
