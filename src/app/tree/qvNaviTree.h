// The document tree of the main window: plain folders, graphs and composite folders. Each
// graph and composite folder carries its record (TNodeData), which the tree owns; a plain
// folder carries none. The tree's commands keep the tree's rules (where a new graph goes, how
// an added plot forms a composite folder, what may be dropped where); the main window runs the
// dialogs and shows the node the tree reports. In the tree, Up and Down move from graph to
// graph and Delete deletes the selected node, except while a node's text is edited.
#pragma once

#include <QTreeWidget>
#include <map>
#include <memory>
#include <vector>

#include "qvDocument.h"

namespace qv {

class TNaviTree : public QTreeWidget {
  Q_OBJECT

 public:
  // --- construction and the document ------------------------------------------------------
  explicit TNaviTree(QWidget* Parent = nullptr);

  // Only the root "グラフ" (the folder image), selected.
  void NewDocument();
  // Builds the tree from Doc's tree lines (texts as stored, every node expanded) and takes
  // Doc's records out of it onto their nodes; selects the node of the last record, or the first
  // node when there is none. Doc is checked first: EStreamError names a bad level or record.
  void LoadFrom(TQuvexDocument& Doc);
  // Writes the tree lines in depth-first order and a copy of every record, in the same order,
  // with NodeIndex set to its node's line.
  void StoreInto(TQuvexDocument& Doc) const;

  // --- nodes and records --------------------------------------------------------------------
  // The record of Item; null for plain folders (and for no item).
  TNodeData* RecordOf(const QTreeWidgetItem* Item) const;
  TNodeData* CurrentRecord() const;
  // Whether a node of the tree owns Record (only the address is compared).
  bool HoldsRecord(const TNodeData* Record) const;
  bool IsPlainFolder(const QTreeWidgetItem* Item) const;
  bool IsComposite(const QTreeWidgetItem* Item) const;
  // Item or its nearest ancestor without a record; null when there is none.
  QTreeWidgetItem* NearestPlainFolder(QTreeWidgetItem* Item) const;
  // The records of the composite folder's children, in order.
  std::vector<TNodeData*> ChildRecords(const QTreeWidgetItem* Composite) const;
  // The node's image: its record's plot kind, or the folder image.
  int ImageIndexOf(const QTreeWidgetItem* Item) const;
  // The node's text for a record: the first line of the trimmed input, followed by "..." when
  // the input has further lines.
  static QString NodeTextOf(const TNodeData& Record);

  // --- commands -----------------------------------------------------------------------------
  // The commands given a record throw std::invalid_argument when it is null.
  // A new graph: the last child of the nearest plain folder at or above the selected node;
  // selected.
  QTreeWidgetItem* AddGraph(std::unique_ptr<TNodeData> Record);
  // Changed plot: Record replaces the record of Item, which must have one (its graph text
  // cleared, so that the graph on screen is captured when the node is shown); the text follows
  // unless the node was titled, the image always. The old record is freed: the caller shows
  // the node again.
  void ReplaceRecord(QTreeWidgetItem* Item, std::unique_ptr<TNodeData> Record);
  // An added plot of the selected graph, which must have a record: the last child of the
  // selected composite folder, or of the composite folder the graph belongs to; otherwise a new
  // composite folder "複合プロット" takes the graph's place and holds the graph and then the new
  // one. The new node is selected; null (and nothing done) when the selected node has no
  // record or is animated.
  QTreeWidgetItem* AddPlot(std::unique_ptr<TNodeData> Record);
  // A last child "新しいフォルダ" or "複合グラフ" of the selected plain folder, selected, its
  // text being edited; null (and nothing done) unless a plain folder is selected.
  QTreeWidgetItem* InsertFolder();
  QTreeWidgetItem* InsertComposite(bool Is3D);
  // Starts editing the selected node's text. An empty text keeps the old one; a changed text
  // sets the title flag of the node's own record.
  void RenameSelected();
  // Whether a node's text is being edited (its keys then belong to the editor).
  bool EditingText() const { return state() == QAbstractItemView::EditingState; }
  // Anything but the first node may be deleted.
  bool CanDelete() const;
  // Deletes the selected node with its children after asking "%sを削除してよろしいですか?"
  // (only Yes deletes). The previous sibling, else the next, else the parent is selected before
  // the node goes, so that its record is never the one shown. False when nothing was deleted.
  bool DeleteSelected(bool Ask = true);
  // The nearest node before / after the selected one in depth-first order that has a record;
  // null when there is none.
  QTreeWidgetItem* PreviousGraph() const;
  QTreeWidgetItem* NextGraph() const;

  // --- drag and drop ------------------------------------------------------------------------
  // Whether Dragged may be dropped onto Target. Refused: onto itself or a node below it; onto a
  // composite folder or a node inside one when Dragged is a folder, is animated, or differs
  // from Target in being 3D.
  bool DropAllowed(const QTreeWidgetItem* Dragged, const QTreeWidgetItem* Target) const;
  // Moves Dragged as a drop onto Target does: into a plain or composite folder as its first
  // child; onto a graph above Dragged, before that graph; onto a graph below Dragged, before the
  // graph that follows Target in depth-first order, or as Target's last sibling when no graph
  // follows it directly. Dragged stays selected. False (and nothing moved) when refused.
  bool DropNode(QTreeWidgetItem* Dragged, QTreeWidgetItem* Target);

 signals:
  // The document changed.
  void Modified();
  // The selection changed to Item (null when nothing is selected): the main window shows it.
  void NodeShown(QTreeWidgetItem* Item);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void startDrag(Qt::DropActions Actions) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  QTreeWidgetItem* NewNode(std::unique_ptr<TNodeData> Record, const QString& Text);
  void ShowImage(QTreeWidgetItem* Item);
  QTreeWidgetItem* AddEditedChild(std::unique_ptr<TNodeData> Record, const QString& Text);
  void ClearNodes();
  // Parent null stands for the top level; Before null for the end.
  QTreeWidgetItem* ChildAt(QTreeWidgetItem* Parent, int Index) const;
  void InsertNode(QTreeWidgetItem* Item, QTreeWidgetItem* Parent, QTreeWidgetItem* Before);
  void MoveNode(QTreeWidgetItem* Item, QTreeWidgetItem* Parent, QTreeWidgetItem* Before);
  std::vector<QTreeWidgetItem*> DepthFirst() const;
  QTreeWidgetItem* NearestGraph(int Step) const;
  void TitleEdited(QTreeWidgetItem* Item);
  const QTreeWidgetItem* CompositeHolding(const QTreeWidgetItem* Item) const;

  std::map<int, QIcon> FImages;  // node pictures by image index, made when first shown
};

}  // namespace qv
