// The graph page of the main window: a scroll box holding, from top to bottom, the label of the
// plot kind, the formula of the record shown, the sliders of its graph and the graph itself.
//
// Coordinate space: pixels of the scroll box's content widget, (0, 0) at its top-left.
#pragma once

#include <QScrollArea>
#include <vector>

class QLabel;

namespace qv {

class TGraphManager;
class TNodeData;
class TFormulaBox;
class TbnSlider;

class TGraphPage : public QScrollArea {
  Q_OBJECT

 public:
  // The manager's 2D graph control moves onto the page and is shown there.
  TGraphPage(TGraphManager& Manager, QWidget* Parent = nullptr);
  ~TGraphPage() override;

  // ---- showing
  // Shows Record (null for a plain folder). Children are the records of a composite folder's
  // children in tree order. A failed build raises its EQuvexError with the graph hidden.
  void ShowRecord(TNodeData* Record, const std::vector<TNodeData*>& Children);
  // Nothing shown: no label, formula, sliders or graph.
  void Clear();

  // ---- what is shown
  // The graph the commands act on: the 2D graph when it shows a built graph, else null.
  QWidget* ActiveGraph() const;
  QString KindText() const;
  QString FormulaText() const;
  QLabel* No3DViewLabel() const { return FNo3DView; }
  const std::vector<TbnSlider*>& Sliders() const { return FSliders; }

 signals:
  // A mouse press on the graph, with the keys held.
  void GraphPressed(Qt::KeyboardModifiers Modifiers);
  // A double click on the 2D graph.
  void GraphDoubleClicked();
  // A mouse press on the page outside the graph.
  void EmptyAreaPressed();
  // A slider move whose re-sampling failed; the message is the kernel's.
  void SliderFailed(const QString& Message);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void RemoveSliders();
  void ShowFormula(const QString& Text);
  int AddSliders(TNodeData& Record, int Top);
  void OnSliderChange(int Index, double Value);
  void PlaceBelow(QWidget* Widget, int Top);
  void FitContent();

  TGraphManager& FManager;
  QWidget* FContent;
  QLabel* FKindLabel;
  TFormulaBox* FFormula;
  QLabel* FNo3DView;
  std::vector<TbnSlider*> FSliders;
  std::vector<QWidget*> FSliderRows;  // the sliders, and notes for items that make none
  bool FGraphShown = false;
};

}  // namespace qv
