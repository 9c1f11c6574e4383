// The tree's commands: new graph, changed and added plots, new folders, renaming and deleting.
#include <QMessageBox>
#include <QSignalBlocker>
#include <stdexcept>

#include "qvDocMessages.h"
#include "qvNaviItem.h"
#include "qvNaviTree.h"
#include "qvPlotKinds.h"

namespace qv {

namespace {

// Texts given to nodes the commands below create: plain folders and composites from
// AddEditedChild, which opens them for editing at once, and the composite AddPlot builds, which
// keeps its text.
constexpr const char* kFolderText = "新しいフォルダ";
constexpr const char* kCompositeText = "複合グラフ";
constexpr const char* kAddedPlotsText = "複合プロット";
// Asked before a node is deleted, with the node's text.
constexpr const char* kDeleteQuestion = "%sを削除してよろしいですか?";

// Record of a composite folder: its plot kind is the composite kind of the given dimension, and
// its Plot3D is what DropAllowed compares a dropped graph against when the drop lands on the
// folder itself.
std::unique_ptr<TNodeData> NewCompositeRecord(bool Is3D) {
  auto Record = std::make_unique<TNodeData>();
  Record->PlotKind = CompositeKind(Is3D).Number;
  Record->Plot3D = Is3D;
  return Record;
}

// Commands that need a record throw std::invalid_argument naming the command rather than working
// on null.
void RequireRecord(const void* Record, const char* Command) {
  if (!Record) throw std::invalid_argument(std::string(Command) + ": no record");
}

}  // namespace

QTreeWidgetItem* TNaviTree::AddGraph(std::unique_ptr<TNodeData> Record) {
  RequireRecord(Record.get(), "AddGraph");
  // The graph goes into the plain folder nearest the selection, or to the top level when
  // NearestPlainFolder finds none.
  QTreeWidgetItem* Folder = NearestPlainFolder(currentItem());
  // The text is read before the record is moved into the node, since Record is empty afterwards.
  const QString Text = NodeTextOf(*Record);
  QTreeWidgetItem* Item = NewNode(std::move(Record), Text);
  if (Folder) {
    Folder->addChild(Item);
    Folder->setExpanded(true);
  } else {
    addTopLevelItem(Item);
  }
  setCurrentItem(Item);
  emit Modified();
  return Item;
}

void TNaviTree::ReplaceRecord(QTreeWidgetItem* Item, std::unique_ptr<TNodeData> Record) {
  RequireRecord(Record.get(), "ReplaceRecord");
  RequireRecord(RecordOf(Item), "ReplaceRecord on a folder");
  // Any GraphAsText the incoming record carries is dropped before it is stored.
  Record->GraphAsText.clear();
  // The node's text follows its record until the user gives the node a title of its own.
  if (!Record->TitleChanged) Item->setText(0, NodeTextOf(*Record));
  // Overwriting the node's unique_ptr destroys its previous record; ShowImage runs after the swap
  // so it works from the new one.
  static_cast<TNaviItem*>(Item)->Record = std::move(Record);
  ShowImage(Item);
  emit Modified();
}

QTreeWidgetItem* TNaviTree::AddPlot(std::unique_ptr<TNodeData> Record) {
  RequireRecord(Record.get(), "AddPlot");
  QTreeWidgetItem* Selected = currentItem();
  // An animation is never part of a composite folder (nor dropped into one).
  const TNodeData* SelectedRecord = RecordOf(Selected);
  // Nothing is added then: nullptr comes back and the passed record is freed with its unique_ptr.
  if (!SelectedRecord || SelectedRecord->Options.Animation()) return nullptr;
  const bool Is3D = Record->Plot3D;
  const QString Text = NodeTextOf(*Record);
  QTreeWidgetItem* Item = NewNode(std::move(Record), Text);
  // The selection itself when it is a composite, else its parent when that is; e.g. with a graph
  // inside a composite selected, the new plot joins that composite.
  QTreeWidgetItem* Composite = IsComposite(Selected)            ? Selected
                               : IsComposite(Selected->parent()) ? Selected->parent()
                                                                 : nullptr;
  if (!Composite) {
    // The new composite folder takes the selected graph's place and holds it.
    Composite = NewNode(NewCompositeRecord(Is3D), QString::fromUtf8(kAddedPlotsText));
    // Insertion comes before the move, because Selected still marks the spot in its parent until
    // MoveNode takes it out.
    InsertNode(Composite, Selected->parent(), Selected);
    MoveNode(Selected, Composite, nullptr);
  }
  // addChild appends, so the new plot follows the moved graph and any plots added earlier.
  Composite->addChild(Item);
  Composite->setExpanded(true);
  setCurrentItem(Item);
  emit Modified();
  return Item;
}

QTreeWidgetItem* TNaviTree::InsertFolder() {
  return AddEditedChild(nullptr, QString::fromUtf8(kFolderText));
}

QTreeWidgetItem* TNaviTree::InsertComposite(bool Is3D) {
  return AddEditedChild(NewCompositeRecord(Is3D), QString::fromUtf8(kCompositeText));
}

// Adds only under a selected plain folder, otherwise returns nullptr and creates nothing;
// InsertFolder passes no record, so its node is a plain folder.
QTreeWidgetItem* TNaviTree::AddEditedChild(std::unique_ptr<TNodeData> Record, const QString& Text) {
  QTreeWidgetItem* Folder = currentItem();
  if (!IsPlainFolder(Folder)) return nullptr;
  QTreeWidgetItem* Item = NewNode(std::move(Record), Text);
  Folder->addChild(Item);
  Folder->setExpanded(true);
  setCurrentItem(Item);
  emit Modified();
  // Editing starts last, once the node is current and Modified has been sent.
  editItem(Item);
  return Item;
}

void TNaviTree::RenameSelected() {
  if (QTreeWidgetItem* Item = currentItem()) editItem(Item);
}

// The node now has a title of its own: its record no longer names it.
void TNaviTree::TitleEdited(QTreeWidgetItem* Item) {
  // Modified is sent even for a node without a record.
  if (TNodeData* Record = RecordOf(Item)) Record->TitleChanged = true;
  emit Modified();
}

bool TNaviTree::CanDelete() const {
  const QTreeWidgetItem* Selected = currentItem();
  // The first top-level item can never be deleted, and nothing can be while no item is current.
  return Selected && Selected != topLevelItem(0);
}

bool TNaviTree::DeleteSelected(bool Ask) {
  if (!CanDelete()) return false;
  QTreeWidgetItem* Item = currentItem();
  if (Ask) {
    // The node's text fills the question's placeholder.
    const std::string Question = FormatDocMessage(kDeleteQuestion, {Item->text(0).toStdString()});
    const auto Answer = QMessageBox::question(this, QString(), QString::fromStdString(Question),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No and Cancel both leave the tree untouched and return false.
    if (Answer != QMessageBox::Yes) return false;
  }
  QTreeWidgetItem* Parent = Item->parent();
  const int Index = Parent ? Parent->indexOfChild(Item) : indexOfTopLevelItem(Item);
  // The selection moves before the deletion: to the previous sibling, else the next, else the
  // parent; e.g. deleting a folder's only child selects the folder.
  QTreeWidgetItem* Previous = Index > 0 ? ChildAt(Parent, Index - 1) : nullptr;
  QTreeWidgetItem* Next = ChildAt(Parent, Index + 1);
  setCurrentItem(Previous ? Previous : Next ? Next : Parent);
  // Deleting the item removes it from the tree together with all its children.
  delete Item;
  emit Modified();
  return true;
}

}  // namespace qv
