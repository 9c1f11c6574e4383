// Dragging a node onto another: what may be dropped where, and where the node goes.
#include <QDrag>
#include <QDropEvent>
#include <algorithm>

#include "qvNaviTree.h"

namespace qv {

const QTreeWidgetItem* TNaviTree::CompositeHolding(const QTreeWidgetItem* Item) const {
  while (Item && !IsComposite(Item)) Item = Item->parent();
  return Item;
}

// A composite folder draws its graphs together on one graph of its dimension: it takes no
// folders and no animations, and only graphs of the dimension of the node dropped onto.
bool TNaviTree::DropAllowed(const QTreeWidgetItem* Dragged, const QTreeWidgetItem* Target) const {
  if (!Dragged || !Target) return false;
  for (const QTreeWidgetItem* Node = Target; Node; Node = Node->parent())
    if (Node == Dragged) return false;
  const QTreeWidgetItem* Composite = CompositeHolding(Target);
  if (!Composite) return true;
  const TNodeData* Moving = RecordOf(Dragged);
  const TNodeData* Place = RecordOf(Target) ? RecordOf(Target) : RecordOf(Composite);
  return Moving && !IsComposite(Dragged) && !Moving->Options.Animation() &&
         Moving->Plot3D == Place->Plot3D;
}

bool TNaviTree::DropNode(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target) {
  if (!DropAllowed(Dragged, Target)) return false;
  QTreeWidgetItem* Parent = Target->parent();
  QTreeWidgetItem* Before = Target;
  if (!RecordOf(Target) || IsComposite(Target)) {
    Parent = Target;
    Before = Target->child(0);
  } else {
    const std::vector<QTreeWidgetItem*> Items = DepthFirst();
    const auto TargetAt = std::find(Items.begin(), Items.end(), Target);
    if (TargetAt > std::find(Items.begin(), Items.end(), Dragged)) {
      QTreeWidgetItem* Following = TargetAt + 1 != Items.end() ? *(TargetAt + 1) : nullptr;
      if (RecordOf(Following)) {
        Parent = Following->parent();
        Before = Following;
      } else {
        Before = nullptr;
      }
    }
  }
  MoveNode(Dragged, Parent, Before);
  if (Parent) Parent->setExpanded(true);
  emit Modified();
  return true;
}

// The drop moves the node itself (DropNode); the drag only carries the selected node, so that
// nothing is removed again when the drag ends.
void TNaviTree::startDrag(Qt::DropActions) {
  QTreeWidgetItem* Item = currentItem();
  if (!Item) return;
  auto* Drag = new QDrag(this);
  Drag->setMimeData(mimeData({Item}));
  Drag->setPixmap(Item->icon(0).pixmap(16));
  Drag->exec(Qt::MoveAction);
}

void TNaviTree::dragMoveEvent(QDragMoveEvent* Event) {
  QTreeWidget::dragMoveEvent(Event);  // scrolling near the edges and the drop indicator
  if (Event->source() == this && DropAllowed(currentItem(), itemAt(Event->position().toPoint()))) {
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
  } else {
    Event->ignore();
  }
}

void TNaviTree::dropEvent(QDropEvent* Event) {
  const bool Moved = Event->source() == this && DropNode(currentItem(), itemAt(Event->position().toPoint()));
  if (Moved) {
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
  } else {
    Event->ignore();
  }
  stopAutoScroll();
  setState(QAbstractItemView::NoState);
  viewport()->update();
}

}  // namespace qv
