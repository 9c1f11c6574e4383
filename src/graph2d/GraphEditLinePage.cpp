// The "軸線等の編集" page of the graph edit dialog: colour, style and width of the pen of an
// axis, the major grid or the sub-grid.
#include <QVBoxLayout>

#include "GraphEditControls.h"
#include "GraphEditDlg.h"
#include "QPXYGraph.h"
#include "qvColorPickButton.h"
#include "qvFillingGuard.h"
#include "qvGraphEditValues.h"
#include "qvLineStyleCombo.h"

namespace qv {

using namespace graphedit;

namespace {
// Radio order of the targets.
enum TLineTarget { ltXAxis, ltYAxis, ltGrid, ltSubGrid };
}  // namespace

// The radio positions follow TLineTarget, so a clicked id can be used directly as FTargetIndex.
QWidget* TGraphEditDlg::CreateLinePage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  auto* Targets = new QVBoxLayout;
  FTargetGroup = NewRadioGroup(this, Targets, {"横(X)軸", "縦(Y)軸", "主目盛り線", "副目盛り線"}, "TargetGroup");
  Layout->addLayout(Targets);
  FTargetColorButton = Named(new TColorPickButton, "TargetColorButton");
  Layout->addLayout(LabelledRow("色", {FTargetColorButton}));
  FTargetStyleCombo = Named(new TLineStyleCombo, "TargetStyleCombo");
  Layout->addLayout(LabelledRow("線種", {FTargetStyleCombo}));
  // Slider positions are not thicknesses. PositionOfThickness and ThicknessOfPosition convert
  // between the two, and the label shows the thickness.
  FTargetWidthSlider = NewTrackBar(WidthPositionMax, "TargetWidthSlider");
  FTargetWidthLabel = Named(new QLabel, "TargetWidthLabel");
  FTargetWidthLabel->setMinimumWidth(48);
  auto* Width = LabelledRow("太さ", {FTargetWidthSlider, FTargetWidthLabel});
  Width->setStretchFactor(FTargetWidthSlider, 1);
  Layout->addLayout(Width);
  Layout->addStretch();
  return Page;
}

// Returns a reference into the graph, so the colour and style handlers change the pen in place.
// Any index other than 0, 1 or 2 selects the sub-grid.
TQPPen& TGraphEditDlg::TargetPen() const {
  switch (FTargetIndex) {
    case ltXAxis: return FGraph->XAxis().AxisPen();
    case ltYAxis: return FGraph->YAxis().AxisPen();
    case ltGrid: return FGraph->GridPen();
    default: return FGraph->SubGridPen();
  }
}

// Thickness is stored apart from the pen. This switch must pick the same target for each index as
// TargetPen and SetTargetThickness.
float TGraphEditDlg::TargetThickness() const {
  switch (FTargetIndex) {
    case ltXAxis: return FGraph->XAxis().LineThickness();
    case ltYAxis: return FGraph->YAxis().LineThickness();
    case ltGrid: return FGraph->GridThickness();
    default: return FGraph->SubGridThickness();
  }
}

// Uses the same index-to-target mapping as TargetThickness, so reading the value back right after
// setting it returns the stored value.
void TGraphEditDlg::SetTargetThickness(float Value) {
  switch (FTargetIndex) {
    case ltXAxis: FGraph->XAxis().SetLineThickness(Value); break;
    case ltYAxis: FGraph->YAxis().SetLineThickness(Value); break;
    case ltGrid: FGraph->SetGridThickness(Value); break;
    default: FGraph->SetSubGridThickness(Value); break;
  }
}

// The index is set before filling so that TargetPen reads the new target. Under the guard, the
// programmatic check and the refill write nothing back.
void TGraphEditDlg::SelectTarget(int Index) {
  TFillingGuard Filling(FEditing);
  FTargetIndex = Index;
  CheckButton(FTargetGroup, Index);
  FillLinePage();
}

void TGraphEditDlg::FillLinePage() {
  if (!FGraph) return;
  TFillingGuard Filling(FEditing);
  const TQPPen& Pen = TargetPen();
  FTargetColorButton->SetSelectedColor(Pen.Color());
  // Styles beyond the combo's StyleCount entries show no selection (-1); the style handler ignores
  // -1.
  FTargetStyleCombo->setCurrentIndex(Pen.Style() < TLineStyleCombo::StyleCount ? Pen.Style() : -1);
  FTargetWidthSlider->setValue(PositionOfThickness(TargetThickness()));
  FTargetWidthLabel->setText(ThicknessCaption(TargetThickness()));
}

void TGraphEditDlg::ConnectLineControls() {
  connect(FTargetGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    // Picking another target refills colour, style and width from that target's pen.
    if (FEditing) SelectTarget(Id);
  });
  connect(FTargetColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (FEditing) TargetPen().SetColor(Color);
  });
  connect(FTargetStyleCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FEditing && Index >= 0) TargetPen().SetStyle(static_cast<TPenStyle>(Index));
  });
  connect(FTargetWidthSlider, &QSlider::valueChanged, this, [this](int Position) {
    if (!FEditing) return;
    SetTargetThickness(ThicknessOfPosition(Position));
    // The label is read back from the graph after the set, so it shows the thickness actually
    // stored.
    FTargetWidthLabel->setText(ThicknessCaption(TargetThickness()));
  });
}

}  // namespace qv
