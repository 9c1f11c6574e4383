// TQuvexOptionForm ("Quvex環境オプション"): the modal dialog in which the user edits the
// application-wide defaults of new graphs (TPlot2DSetting, TPlot3DSetting) and the kernel's
// parenthesis option. Every control writes its setting at once; Cancel (or closing the dialog)
// puts back every value from the copies taken when the form was made, so one form serves one
// opening. New graphs take the new defaults; existing graphs keep their own properties.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "qvLimits.h"
#include "qvOptionFormDialogs.h"
#include "qvSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TColorButton;
class TSampleEdit;

class TQuvexOptionForm : public QDialog {
  Q_OBJECT

 public:
  // ---- construction
  // The form edits the records and UseWithParen in place; they must outlive it.
  TQuvexOptionForm(TPlot2DSetting& Setting2D, TPlot3DSetting& Setting3D, bool& UseWithParen,
                   TOptionFormDialogs Dialogs = TOptionFormDialogs::Modal(), QWidget* Parent = nullptr);
  ~TQuvexOptionForm() override;

  // ---- state
  // The custom line chosen in the line list (0..7), -1 before one is chosen.
  int CurrLineIndex() const { return FCurrLineIndex; }
  // The page control of the 2D pages, of the 3D pages, and the outer one holding both.
  QTabWidget* Pages() const { return FPages; }
  QTabWidget* Pages2D() const { return FPages2D; }
  QTabWidget* Pages3D() const { return FPages3D; }

  // ---- closing
  // Checks the typed sample counts first: a refused count keeps the dialog open on its page.
  void accept() override;
  // Puts every value back as it was when the form was made.
  void reject() override;

 private:
  // ---- 2D pages (qvOptionPages2D.cpp)
  QWidget* CreateGraphPage2D();
  QWidget* CreateLinePage();
  QWidget* CreateMarkerPage();
  QWidget* CreateContourPage();
  QWidget* CreateRegionPage();
  QWidget* CreateSamplePage2D();
  void ShowAxisColor();
  void ChooseLine(int Index);
  void ShowCurrPen();
  void StoreCurrPen();
  void RefreshLineList();
  void ShowMarkerEntry();
  void ChooseContourDrawType(int Type);
  void ShowContourColors();
  void ShowRegionControls();
  // ---- 3D pages and the general page (qvOptionPages3D.cpp)
  QWidget* CreateViewerPage();
  QWidget* CreateGraphPage3D();
  QWidget* CreateSurfacePage();
  QWidget* CreateSamplePage3D();
  QWidget* CreateGeneralPage();
  void ShowAxisOption();
  void ShowWallOption();
  void ShowSurfaceSeries();
  void EnableSurfaceControls();
  // ---- shared (qvQuvexOptionForm.cpp)
  void ShowPageOf(QWidget* Control);
  TColorButton* NewColorButton(const char* Name, const QString& Caption);
  QSpinBox* NewSpin(const char* Name, int Min, int Max, int Value, int Step = 1);
  TSampleEdit* NewSampleEdit(const char* Name, limits::TSampleLimits Limits, int& Setting);
  QComboBox* NewCombo(const char* Name, const std::vector<const char*>& Items);
  QComboBox* NewEntryCombo(const char* Name, const char* Format);
  // Captions beside their controls, the controls at their own size.
  static QFormLayout* NewFormLayout(QWidget* Page = nullptr);

  // ---- what the form edits, and the copies Cancel restores
  TPlot2DSetting& FS2;
  TPlot3DSetting& FS3;
  bool& FUseWithParen;
  const TPlot2DSetting FSaved2D;
  const TPlot3DSetting FSaved3D;
  const bool FSavedUseWithParen;
  TOptionFormDialogs FDialogs;

  // ---- the pen being edited on the line page
  int FCurrLineIndex = -1;
  TColor FCurrPenColor = 0;
  std::uint8_t FCurrPenStyle = 0;  // TPenStyle ordinal
  int FCurrPenWidth = 1;

  // ---- controls
  QTabWidget *FPages = nullptr, *FPages2D = nullptr, *FPages3D = nullptr;
  std::vector<TSampleEdit*> FSampleEdits;  // every sample count, in page order
  // 2D graph page
  QButtonGroup* FAxisKind = nullptr;
  TColorButton* FAxisColor = nullptr;
  // line page
  QWidget* FLineEditor = nullptr;
  QListWidget* FLineList = nullptr;
  TColorButton* FPenColor = nullptr;
  QComboBox* FPenStyle = nullptr;
  QSpinBox* FPenWidth = nullptr;
  QLabel* FPenSample = nullptr;
  QPushButton* FChangeLine = nullptr;
  // marker page
  QComboBox *FMarkerEntry = nullptr, *FMarkerShape = nullptr;
  TColorButton* FMarkerColor = nullptr;
  // contour page
  QComboBox* FContourDrawType = nullptr;
  QGroupBox* FContourColors = nullptr;
  TColorButton *FContourStart = nullptr, *FContourFinal = nullptr;
  QLabel* FGradation = nullptr;
  // region page
  QComboBox *FInnerDrawType = nullptr, *FRegionEntry = nullptr, *FRegionPattern = nullptr;
  QLabel* FRegionSeriesLabel = nullptr;
  TColorButton* FRegionColor = nullptr;
  // 3D pages
  QComboBox* FLightScheme = nullptr;
  QButtonGroup *FAxis3D = nullptr, *FWall3D = nullptr;
  QCheckBox *FAxisVisible = nullptr, *FAxisLabels = nullptr, *FWallVisible = nullptr, *FWallBoxed = nullptr;
  TColorButton *FAxisLabelColor = nullptr, *FWallColor = nullptr;
  QComboBox *FSurfaceSeries = nullptr, *FColorMap = nullptr;
  QButtonGroup* FPaintMode = nullptr;
  TColorButton* FSurfaceColor = nullptr;
};

}  // namespace qv
