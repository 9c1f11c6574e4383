// The 3D graph edit dialog: its pages, filling them from the graph, and the "グラフ" page.
#include "Graph3dEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "BGLGraph.h"
#include "GraphEditControls.h"
#include "qvFillingGuard.h"
#include "qvGraph3dEditValues.h"

namespace qv {

using namespace graphedit;

namespace {
// The client size the pages are laid out for; the dialog grows when its texts need more.
constexpr QSize ClientSize(359, 316);
}  // namespace

// The pages are created before the Connect calls, because those calls use the widgets the Create
// functions store. The tab order matches TPage.
TGraph3dEditForm::TGraph3dEditForm(QWidget* Parent)
    : TGraphEditFrame(Parent, "Graph3DEditForm", "グラフ(3D)の編集") {
  Pages()->addTab(CreateGraphPage(), QStringLiteral("グラフ"));
  Pages()->addTab(CreateSeriesPage(), QStringLiteral("系列"));
  Pages()->addTab(CreateAxisPage(), QStringLiteral("軸"));
  Pages()->addTab(CreateWallPage(), QStringLiteral("壁"));
  ConnectGraphControls();
  ConnectSeriesControls();
  ConnectWireControls();
  ConnectAxisControls();
  ConnectWallControls();
  // Modal dialogs with a parent are centred on it by the toolkit.
  FinishFrame(ClientSize);
}

// The pointers into the previous graph are dropped first, so nothing refers to it while the pages
// refill. The axis and wall indexes carry over, and their buttons are checked again.
void TGraph3dEditForm::SetGraph(TBGLGraph* Value) {
  FEditGraph = Value;
  FSelectedSeries = nullptr;
  FCurrAxis = nullptr;
  FCurrWall = nullptr;
  {
    TFillingGuard Filling(FEditing);
    CheckButton(FAxisGroup, FCurrAxisIndex);
    CheckButton(FWallGroup, FCurrWallIndex);
    // With no graph, every fill returns early or disables the series pages.
    if (Value) {
      FCurrAxis = &Value->Axis(FCurrAxisIndex);
      FCurrWall = &Value->Wall(FCurrWallIndex);
    }
    FillSeriesList();
    FillGraphControls();
    FillSeriesControls();
    FillAxisControls();
    FillWallControls();
  }
  // Editing is switched on only after the filling block has closed, and only when there is a graph
  // to write to.
  FEditing = Value != nullptr;
}

bool TGraph3dEditForm::eventFilter(QObject* Watched, QEvent* Event) {
  // After the click that gave the focus has placed the cursor.
  if (auto* Edit = qobject_cast<QLineEdit*>(Watched); Edit && Event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, Edit, &QLineEdit::selectAll);
  // The focus event still reaches the base filter, so focusing works as usual.
  return TGraphEditFrame::eventFilter(Watched, Event);
}

// ---- graph page ------------------------------------------------------------------------------

QWidget* TGraph3dEditForm::CreateGraphPage() {
  auto* Page = new QWidget;
  FAutoBoxRatioCheck = NewCheck("高さと幅の単位長を等しくする(&A)", "AutoBoxRatioCheck");
  FZRatioSpin = NewSpin(ZRatioPercentMin, ZRatioPercentMax, "ZRatioEdit");
  // This is a default shown before any graph is set.
  FZRatioSpin->setValue(40);
  FBoxedCheck = NewCheck("グラフを枠で囲む(&B)", "BoxedCheck");
  FAllAxesCheck = NewCheck("すべての軸を表示する(&S)", "AllAxesVisibleCheck");
  auto* Layout = new QVBoxLayout(Page);
  Layout->addWidget(FAutoBoxRatioCheck);
  Layout->addLayout(LabelledRow("幅に対する高さの比率（パーセント）", {FZRatioSpin}));
  Layout->addSpacing(8);
  Layout->addWidget(FBoxedCheck);
  Layout->addWidget(FAllAxesCheck);
  Layout->addStretch();
  return Page;
}

void TGraph3dEditForm::FillGraphControls() {
  if (!FEditGraph) return;
  TFillingGuard Filling(FEditing);
  FBoxedCheck->setChecked(FEditGraph->Boxed());
  FillAllAxesCheck();
  FAutoBoxRatioCheck->setChecked(FEditGraph->AutoBoxRatio());
  FZRatioSpin->setValue(ZRatioPercent(FEditGraph->ZRatio()));
  // The light-scheme combo sits on the series page but is filled here from the graph, so changing
  // the series refreshes it too.
  FLightSchemeCombo->setCurrentIndex(static_cast<int>(FEditGraph->LightScheme()));
}

void TGraph3dEditForm::FillAllAxesCheck() {
  if (!FEditGraph) return;
  TFillingGuard Filling(FEditing);
  // Ticked only when all three axes are visible; a single hidden axis unticks it.
  FAllAxesCheck->setChecked(FEditGraph->Axis(0).Visible() && FEditGraph->Axis(1).Visible() &&
                            FEditGraph->Axis(2).Visible());
}

void TGraph3dEditForm::ConnectGraphControls() {
  connect(FAutoBoxRatioCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FEditGraph->SetAutoBoxRatio(On);
  });
  connect(FBoxedCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FEditGraph->SetBoxed(On);
  });
  connect(FZRatioSpin, &QSpinBox::valueChanged, this, [this](int Percent) {
    if (FEditing) FEditGraph->SetZRatio(ZRatioOfPercent(Percent));
  });
  connect(FAllAxesCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (!FEditing) return;
    // Ticking or unticking sets all three axes, and the current axis' page is then refilled to
    // match.
    for (int Index = 0; Index < 3; ++Index) FEditGraph->Axis(Index).SetVisible(On);
    FillAxisControls();
  });
}

}  // namespace qv
