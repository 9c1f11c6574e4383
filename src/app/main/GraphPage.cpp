#include "GraphPage.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "qvBusyGuard.h"
#include "bnSlider.h"
#include "qvFormulaBox.h"
#include "qvMainTexts.h"
#include "qvPlotKinds.h"
#include "qvSliderSetup.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// Layout of the page, in content pixels.
constexpr int kLeft = 20;          // left edge of label, formula, sliders and graph
constexpr int kTop = 8;            // top of the kind label
constexpr int kGap = 4;            // between the label and the formula
constexpr int kSliderWidth = 250;
constexpr int kSliderHeight = 28;
constexpr int kMargin = 20;        // kept free right of and below the lowest widget

}  // namespace

TGraphPage::TGraphPage(TGraphManager& Manager, QWidget* Parent)
    : QScrollArea(Parent), FManager(Manager), FContent(new QWidget) {
  setObjectName(QStringLiteral("GraphScrollBox"));
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Base);
  FContent->setBackgroundRole(QPalette::Base);
  FContent->installEventFilter(this);
  setWidget(FContent);

  FKindLabel = new QLabel(FContent);
  FKindLabel->move(kLeft, kTop);
  FFormula = new TFormulaBox(FContent);  // 13-point blue by default, as the page shows formulas
  FNo3DView = new QLabel(QString::fromUtf8(mainform::kNo3DView), FContent);
  FNo3DView->hide();

  TQPXYGraph* Graph = FManager.QPXYGraph();
  Graph->setParent(FContent);
  Graph->hide();
  Graph->installEventFilter(this);
  Clear();
}

TGraphPage::~TGraphPage() {
  // The graph belongs to the manager, which may outlive the page.
  TQPXYGraph* Graph = FManager.QPXYGraph();
  Graph->removeEventFilter(this);
  Graph->hide();
  Graph->setParent(nullptr);
}

void TGraphPage::Clear() {
  RemoveSliders();
  FManager.QPXYGraph()->hide();
  FGraphShown = false;
  FNo3DView->hide();
  FKindLabel->clear();
  FKindLabel->adjustSize();
  ShowFormula(QString());
  FitContent();
}

void TGraphPage::ShowRecord(TNodeData* Record, const std::vector<TNodeData*>& Children) {
  Clear();
  if (!Record) return;
  const TPlotKind* Kind = FindPlotKind(Record->PlotKind);
  if (!Kind) return;
  if (Kind->IsComposite()) {
    FKindLabel->setText(QString::fromUtf8(mainform::kCompositeLabel));
    Record->InputText = mainform::kCompositeInput;
  } else {
    FKindLabel->setText(QString::fromUtf8(Kind->Name) + QString::fromUtf8(mainform::kGraphLabelSuffix));
  }
  FKindLabel->adjustSize();
  ShowFormula(QString::fromStdString(Record->InputText));
  int Top = FFormula->geometry().bottom() + 1;

  if (!TGraphManager::IsDrawnIn2D(*Record)) {
    PlaceBelow(FNo3DView, Top);
    FitContent();
    return;
  }
  const bool Animated = !Kind->IsComposite() && Record->Options.Animation();
  {
    TBusyGuard Busy(FManager.Kernel());
    if (FManager.BuildRecordGraph(*Record, Children) == TGraphManager::TDrawnIn::dnNone) {
      FitContent();
      return;
    }
  }
  // The build evaluated the slider items' values, which the sliders start from.
  if (!Kind->IsComposite() && !Animated) Top = AddSliders(*Record, Top);
  // A single graph's record keeps the graph as built; an animation's frames are not kept, the
  // graph of its first frame is stored when the animation stops.
  if (!Kind->IsComposite() && !Animated) FManager.CaptureGraphState(*Record);
  PlaceBelow(FManager.QPXYGraph(), Top);
  FGraphShown = true;
  FitContent();
}

QWidget* TGraphPage::ActiveGraph() const { return FGraphShown ? FManager.QPXYGraph() : nullptr; }

QString TGraphPage::KindText() const { return FKindLabel->text(); }

QString TGraphPage::FormulaText() const { return FFormula->Text(); }

void TGraphPage::RemoveSliders() {
  for (QWidget* Row : FSliderRows) delete Row;
  FSliderRows.clear();
  FSliders.clear();
}

// The formula sits under the kind label and is as large as the formula drawn in it.
void TGraphPage::ShowFormula(const QString& Text) {
  FFormula->SetText(Text);
  FFormula->move(kLeft, FKindLabel->geometry().bottom() + 1 + kGap);
  FFormula->adjustSize();
  FFormula->setVisible(!Text.isEmpty());
}

// One slider per slider item, stacked from Top downwards; an item that makes no slider shows
// why in its place. Returns the next free position.
int TGraphPage::AddSliders(TNodeData& Record, int Top) {
  for (int i = 0; i < Record.Sliders.Count(); ++i) {
    TSliderItem& Item = *Record.Sliders.Items(i);
    const TSliderSetup Setup = SliderSetup(Item);
    QWidget* Row = nullptr;
    if (!Setup.Error.empty()) {
      auto* Note = new QLabel(QString::fromStdString(Item.NameText + ": " + Setup.Error), FContent);
      Note->setStyleSheet(QStringLiteral("color: red"));
      Row = Note;
    } else {
      if (Setup.StepReplaced) {
        Item.StepValue = Setup.StepValue;
        Item.StepValueText = Setup.StepValueText;
      }
      auto* Slider = new TbnSlider(FContent);
      Slider->SetTitle(QString::fromStdString(Item.NameText));
      Slider->SetStartValue(Item.StartValue);
      Slider->SetEndValue(Item.EndValue);
      Slider->SetRange(Setup.Positions);
      Slider->SetLargeChange(Setup.LargeChange);
      connect(Slider, &TbnSlider::Change, this, [this, i, Slider] { OnSliderChange(i, Slider->PosValue()); });
      FSliders.push_back(Slider);
      Row = Slider;
    }
    Row->setGeometry(kLeft, Top, kSliderWidth, kSliderHeight);
    Row->show();
    FSliderRows.push_back(Row);
    Top += kSliderHeight;
  }
  return Top;
}

void TGraphPage::OnSliderChange(int Index, double Value) {
  try {
    TBusyGuard Busy(FManager.Kernel());
    FManager.MoveSlider(Index, Value);
  } catch (const EQuvexError& E) {
    emit SliderFailed(QString::fromStdString(E.what()));
  }
}

void TGraphPage::PlaceBelow(QWidget* Widget, int Top) {
  Widget->move(kLeft, Top);
  Widget->show();
}

// The content is as large as the widgets on it, so the scroll bars reach all of them.
void TGraphPage::FitContent() {
  QRect Used(0, 0, 1, 1);
  for (QWidget* Child : FContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Child->isVisibleTo(FContent)) Used |= Child->geometry();
  FContent->resize(Used.right() + 1 + kMargin, Used.bottom() + 1 + kMargin);
}

bool TGraphPage::eventFilter(QObject* Watched, QEvent* Event) {
  const bool OnGraph = Watched == FManager.QPXYGraph();
  if (Event->type() == QEvent::MouseButtonPress) {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (OnGraph) emit GraphPressed(Mouse->modifiers());
    else if (Watched == FContent) emit EmptyAreaPressed();
  } else if (OnGraph && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)) {
    FitContent();
  }
  return QScrollArea::eventFilter(Watched, Event);
}

}  // namespace qv
