/*
 * Builds test documents from compact rows and reads back the shape of the navigation tree they
 * load into. DocumentOf turns each row into a tree line and, for rows with a kind, into a record
 * whose NodeIndex is that line's position; folders get lines but no records. TTreeTest::SetUp
 * loads such a document into Tree and checks that it starts as kStart; tests call SetUp again to
 * rebuild it between cases. Outline renders nesting as text for comparison, while Node, Current,
 * OpenEditor and HasImage find items by text, name the current item, locate the visible editor and
 * compare icons.
 */
#include "TreeFixture.h"

#include <QLineEdit>
#include <QTreeWidgetItemIterator>

#include "qvNodeImages.h"

namespace qv::test {

// Kind, 3D flag, input and the animation option come from the arguments; nothing else in the
// record is set here.
std::unique_ptr<TNodeData> MakeRecord(int Kind, bool Is3D, const std::string& Input, bool Animated) {
  auto Record = std::make_unique<TNodeData>();
  Record->PlotKind = Kind;
  Record->Plot3D = Is3D;
  Record->InputText = Input;
  Record->Options.SetAnimation(Animated);
  return Record;
}

TQuvexDocument DocumentOf(std::initializer_list<TNodeRow> Rows) {
  TQuvexDocument Doc;
  // Tree is cleared so that the NodeIndex values taken from Tree.size() count from the first row
  // given.
  Doc.Tree.clear();
  for (const TNodeRow& Row : Rows) {
    if (Row.Kind != kFolder) {
      Doc.Records.push_back(MakeRecord(Row.Kind, Row.Is3D, Row.Text, Row.Animated));
      // The index is the position this row's line is about to take: with rows グラフ, F1, a, record
      // "a" gets 2.
      Doc.Records.back()->NodeIndex = static_cast<int>(Doc.Tree.size());
    }
    Doc.Tree.push_back({Row.Level, Row.Text});
  }
  return Doc;
}

namespace {

std::string OutlineOf(const QTreeWidgetItem* Item) {
  std::string Text = Item->text(0).toStdString();
  if (Item->childCount() == 0) return Text;
  Text += '[';
  // Children are joined by spaces inside brackets, and a leaf is its text alone, so F1 holding a
  // and b gives "F1[a b]".
  for (int I = 0; I < Item->childCount(); ++I) Text += (I ? " " : "") + OutlineOf(Item->child(I));
  return Text + ']';
}

}  // namespace

std::string Outline(const QTreeWidget& Tree) {
  std::string Text;
  for (int I = 0; I < Tree.topLevelItemCount(); ++I) Text += (I ? " " : "") + OutlineOf(Tree.topLevelItem(I));
  return Text;
}

QLineEdit* OpenEditor(const TNaviTree& Tree) {
  // Only a visible editor is returned; hidden ones are skipped.
  for (QLineEdit* Editor : Tree.viewport()->findChildren<QLineEdit*>())
    if (Editor->isVisible()) return Editor;
  return nullptr;
}

bool HasImage(const QTreeWidgetItem* Item, int Index) {
  // The icons are compared as 16-pixel images, since the pixels show which picture a node carries.
  return Item->icon(0).pixmap(16).toImage() == NodeImage(Index).pixmap(16).toImage();
}

void TTreeTest::SetUp() {
  // Levels give the nesting of kStart; C3, e and s are 3D, and h is the animated graph.
  TQuvexDocument Doc = DocumentOf({{0, "グラフ"},
                                   {1, "F1"},
                                   {2, "a", 0},
                                   {2, "b", 0},
                                   {1, "C2", 15},
                                   {2, "c", 0},
                                   {2, "d", 3},
                                   {1, "C3", 16, true},
                                   {2, "e", 7, true},
                                   {1, "g", 0},
                                   {1, "h", 0, false, true},
                                   {1, "s", 7, true},
                                   {1, "F2"}});
  Tree.LoadFrom(Doc);
  ASSERT_EQ(Outline(Tree), kStart);
}

QTreeWidgetItem* TTreeTest::Node(const char* Text) const {
  // The iterator needs a non-const tree; it walks depth-first and the first exact match of the
  // text wins.
  for (QTreeWidgetItemIterator It(const_cast<TNaviTree*>(&Tree)); *It; ++It)
    if ((*It)->text(0) == QString::fromUtf8(Text)) return *It;
  // ADD_FAILURE fails the test without stopping it, and the caller receives null.
  ADD_FAILURE() << "no node " << Text;
  return nullptr;
}

std::string TTreeTest::Current() const {
  // "(none)" names the case of no current item, so a mismatch still prints readably.
  return Tree.currentItem() ? Tree.currentItem()->text(0).toStdString() : "(none)";
}

}  // namespace qv::test
