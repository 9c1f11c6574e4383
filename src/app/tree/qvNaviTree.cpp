// The tree's nodes and records, loading and storing the document's tree, and moving through
// the graphs.
#include "qvNaviTree.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>

#include "qvNaviItem.h"
#include "qvNodeImages.h"
#include "qvPlotKinds.h"

namespace qv {

namespace {

// Edits a node's text: an empty text, or the text it already had, is no edit at all; a real
// change is stored and reported through Edited.
class TNodeTextDelegate : public QStyledItemDelegate {
 public:
  TNodeTextDelegate(QObject* Parent, std::function<void(const QModelIndex&)> AEdited)
      : QStyledItemDelegate(Parent), Edited(std::move(AEdited)) {}

  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    auto* Line = qobject_cast<QLineEdit*>(Editor);
    if (!Line) return;
    const QString Text = Line->text();
    if (Text.isEmpty() || Text == Index.data(Qt::EditRole).toString()) return;
    Model->setData(Index, Text, Qt::EditRole);
    Edited(Index);
  }

 private:
  std::function<void(const QModelIndex&)> Edited;
};

int LevelOf(const QTreeWidgetItem* Item) {
  int Level = 0;
  for (const QTreeWidgetItem* P = Item->parent(); P; P = P->parent()) ++Level;
  return Level;
}

}  // namespace

// --- construction and the document ----------------------------------------------------------

TNaviTree::TNaviTree(QWidget* Parent) : QTreeWidget(Parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDropIndicatorShown(true);
  setItemDelegate(new TNodeTextDelegate(this, [this](const QModelIndex& Index) {
    TitleEdited(itemFromIndex(Index));
  }));
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* Current) { emit NodeShown(Current); });
}

void TNaviTree::NewDocument() {
  ClearNodes();
  QTreeWidgetItem* Root = NewNode(nullptr, QString::fromUtf8(kRootText));
  {
    const QSignalBlocker Quiet(this);
    addTopLevelItem(Root);
    setCurrentItem(nullptr);
  }
  setCurrentItem(Root);
}

void TNaviTree::LoadFrom(TQuvexDocument& Doc) {
  ValidateDocument(Doc);
  ClearNodes();
  std::vector<QTreeWidgetItem*> Lines;
  QTreeWidgetItem* Shown = nullptr;
  {
    const QSignalBlocker Quiet(this);
    // Path[L] is the latest node of level L; a checked level is at most one below the last.
    // The nodes are linked before they enter the view, which takes them in at once.
    std::vector<QTreeWidgetItem*> Path;
    QList<QTreeWidgetItem*> Tops;
    for (const TTreeLine& Line : Doc.Tree) {
      QTreeWidgetItem* Item = NewNode(nullptr, QString::fromStdString(Line.Text));
      Path.resize(static_cast<std::size_t>(Line.Level));
      if (Path.empty()) Tops.append(Item);
      else Path.back()->addChild(Item);
      Path.push_back(Item);
      Lines.push_back(Item);
    }
    addTopLevelItems(Tops);
    for (auto& Record : Doc.Records) {
      auto* Item = static_cast<TNaviItem*>(Lines[static_cast<std::size_t>(Record->NodeIndex)]);
      Item->Record = std::move(Record);
      ShowImage(Item);
      Shown = Item;
    }
    Doc.Records.clear();
    expandAll();
    setCurrentItem(nullptr);
  }
  setCurrentItem(Shown ? Shown : topLevelItem(0));
}

void TNaviTree::StoreInto(TQuvexDocument& Doc) const {
  Doc.Tree.clear();
  Doc.Records.clear();
  for (QTreeWidgetItem* Item : DepthFirst()) {
    const int Index = static_cast<int>(Doc.Tree.size());
    Doc.Tree.push_back({LevelOf(Item), Item->text(0).toStdString()});
    if (const TNodeData* Record = RecordOf(Item)) {
      auto Copy = std::make_unique<TNodeData>();
      Copy->Assign(*Record);
      Copy->NodeIndex = Index;
      Doc.Records.push_back(std::move(Copy));
    }
  }
}

// --- nodes and records --------------------------------------------------------------------------

TNodeData* TNaviTree::RecordOf(const QTreeWidgetItem* Item) const {
  if (!Item || Item->type() != TNaviItem::kType) return nullptr;
  return static_cast<const TNaviItem*>(Item)->Record.get();
}

TNodeData* TNaviTree::CurrentRecord() const { return RecordOf(currentItem()); }

bool TNaviTree::HoldsRecord(const TNodeData* Record) const {
  for (QTreeWidgetItemIterator It(const_cast<TNaviTree*>(this)); *It; ++It)
    if (RecordOf(*It) == Record) return true;
  return false;
}

bool TNaviTree::IsPlainFolder(const QTreeWidgetItem* Item) const { return Item && !RecordOf(Item); }

bool TNaviTree::IsComposite(const QTreeWidgetItem* Item) const {
  const TNodeData* Record = RecordOf(Item);
  const TPlotKind* Kind = Record ? FindPlotKind(Record->PlotKind) : nullptr;
  return Kind && Kind->IsComposite();
}

QTreeWidgetItem* TNaviTree::NearestPlainFolder(QTreeWidgetItem* Item) const {
  while (Item && RecordOf(Item)) Item = Item->parent();
  return Item;
}

std::vector<TNodeData*> TNaviTree::ChildRecords(const QTreeWidgetItem* Composite) const {
  std::vector<TNodeData*> Records;
  if (!Composite) return Records;
  for (int I = 0; I < Composite->childCount(); ++I)
    if (TNodeData* Record = RecordOf(Composite->child(I))) Records.push_back(Record);
  return Records;
}

int TNaviTree::ImageIndexOf(const QTreeWidgetItem* Item) const {
  const TNodeData* Record = RecordOf(Item);
  return Record ? Record->PlotKind : kFolderImage;
}

QString TNaviTree::NodeTextOf(const TNodeData& Record) {
  const QString Input = QString::fromStdString(Record.InputText);
  // Trimmed as the input box trims: blanks and control characters at either end.
  qsizetype Begin = 0, End = Input.size();
  while (Begin < End && Input[Begin].unicode() <= u' ') ++Begin;
  while (End > Begin && Input[End - 1].unicode() <= u' ') --End;
  const QString Text = Input.mid(Begin, End - Begin);
  // Lines end with CR LF, LF or CR; after trimming, any line end means another line follows.
  qsizetype Break = 0;
  while (Break < Text.size() && Text[Break] != u'\r' && Text[Break] != u'\n') ++Break;
  return Break == Text.size() ? Text : Text.left(Break) + QStringLiteral("...");
}

QTreeWidgetItem* TNaviTree::NewNode(std::unique_ptr<TNodeData> Record, const QString& Text) {
  auto* Item = new TNaviItem(std::move(Record));
  Item->setFlags(Item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
  Item->setText(0, Text);
  ShowImage(Item);
  return Item;
}

// Each picture is made once per tree: the folder picture is decoded from the style's files.
void TNaviTree::ShowImage(QTreeWidgetItem* Item) {
  const int Index = ImageIndexOf(Item);
  auto Found = FImages.find(Index);
  if (Found == FImages.end()) Found = FImages.emplace(Index, NodeImage(Index)).first;
  Item->setIcon(0, Found->second);
}

// Nothing is selected while the nodes go, so that the main window lets go of their records
// before they are freed.
void TNaviTree::ClearNodes() {
  setCurrentItem(nullptr);
  clear();
}

std::vector<QTreeWidgetItem*> TNaviTree::DepthFirst() const {
  std::vector<QTreeWidgetItem*> Items;
  for (QTreeWidgetItemIterator It(const_cast<TNaviTree*>(this)); *It; ++It) Items.push_back(*It);
  return Items;
}

QTreeWidgetItem* TNaviTree::ChildAt(QTreeWidgetItem* Parent, int Index) const {
  const int Count = Parent ? Parent->childCount() : topLevelItemCount();
  if (Index < 0 || Index >= Count) return nullptr;
  return Parent ? Parent->child(Index) : topLevelItem(Index);
}

void TNaviTree::InsertNode(QTreeWidgetItem* Item, QTreeWidgetItem* Parent, QTreeWidgetItem* Before) {
  const int Count = Parent ? Parent->childCount() : topLevelItemCount();
  const int Index = !Before ? Count : Parent ? Parent->indexOfChild(Before) : indexOfTopLevelItem(Before);
  if (Parent) Parent->insertChild(Index, Item);
  else insertTopLevelItem(Index, Item);
}

// Taking a node out of the view forgets which of its nodes were expanded and moves the
// selection elsewhere; both are put back, and no selection change is reported for it.
void TNaviTree::MoveNode(QTreeWidgetItem* Item, QTreeWidgetItem* Parent, QTreeWidgetItem* Before) {
  if (Item == Before) return;
  const QSignalBlocker Quiet(this);
  const bool WasCurrent = currentItem() == Item;
  std::vector<QTreeWidgetItem*> Expanded;
  for (std::vector<QTreeWidgetItem*> Pending{Item}; !Pending.empty();) {
    QTreeWidgetItem* Node = Pending.back();
    Pending.pop_back();
    if (Node->isExpanded()) Expanded.push_back(Node);
    for (int I = 0; I < Node->childCount(); ++I) Pending.push_back(Node->child(I));
  }
  if (QTreeWidgetItem* OldParent = Item->parent()) OldParent->removeChild(Item);
  else takeTopLevelItem(indexOfTopLevelItem(Item));
  InsertNode(Item, Parent, Before);
  for (QTreeWidgetItem* Node : Expanded) Node->setExpanded(true);
  if (WasCurrent) setCurrentItem(Item);
}

// --- moving through the graphs ------------------------------------------------------------------

QTreeWidgetItem* TNaviTree::PreviousGraph() const { return NearestGraph(-1); }

QTreeWidgetItem* TNaviTree::NextGraph() const { return NearestGraph(+1); }

// Step -1 looks backwards in depth-first order, +1 forwards.
QTreeWidgetItem* TNaviTree::NearestGraph(int Step) const {
  const std::vector<QTreeWidgetItem*> Items = DepthFirst();
  const auto Here = std::find(Items.begin(), Items.end(), currentItem());
  if (Here == Items.end()) return nullptr;
  const auto Count = static_cast<std::ptrdiff_t>(Items.size());
  for (std::ptrdiff_t I = (Here - Items.begin()) + Step; I >= 0 && I < Count; I += Step)
    if (RecordOf(Items[static_cast<std::size_t>(I)])) return Items[static_cast<std::size_t>(I)];
  return nullptr;
}

// Up and Down move from graph to graph, over folders, and are used up even when there is no
// graph to go to; Delete deletes the node. While a text is edited, keys its editor leaves
// alone come here too: they must not move the selection away from the editor.
void TNaviTree::keyPressEvent(QKeyEvent* Event) {
  if (EditingText()) {
    Event->accept();
    return;
  }
  QTreeWidgetItem* Graph = nullptr;
  switch (Event->key()) {
    case Qt::Key_Up:
      Graph = PreviousGraph();
      break;
    case Qt::Key_Down:
      Graph = NextGraph();
      break;
    case Qt::Key_Delete:
      DeleteSelected();
      break;
    default:
      QTreeWidget::keyPressEvent(Event);
      return;
  }
  if (Graph) setCurrentItem(Graph);
  Event->accept();
}

}  // namespace qv
