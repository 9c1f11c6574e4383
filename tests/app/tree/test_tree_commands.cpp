// The tree's commands: a new document, new graphs, changed and added plots, new folders,
// renaming and deleting, and the change report of each.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "TreeFixture.h"

namespace qv::test {
namespace {

TEST(TreeNewDocument, OnlyTheRootSelectedAndKept) {
  TNaviTree Tree;
  // The spy records every NodeShown emission from here on, with the item as the first argument.
  QSignalSpy Shown(&Tree, &TNaviTree::NodeShown);
  Tree.NewDocument();
  EXPECT_EQ(Outline(Tree), "グラフ");
  QTreeWidgetItem* Root = Tree.topLevelItem(0);
  EXPECT_EQ(Tree.currentItem(), Root);
  // A new document reports exactly one shown node, the root, which has no record and carries the
  // folder picture.
  ASSERT_EQ(Shown.count(), 1);
  EXPECT_EQ(Shown.at(0).at(0).value<QTreeWidgetItem*>(), Root);
  EXPECT_EQ(Tree.RecordOf(Root), nullptr);
  EXPECT_TRUE(HasImage(Root, kFolderImage));
  // The root cannot be deleted: called with false, DeleteSelected shows no question, returns false
  // and leaves the tree as it was.
  EXPECT_FALSE(Tree.CanDelete());
  EXPECT_FALSE(Tree.DeleteSelected(false));
  EXPECT_EQ(Outline(Tree), "グラフ");
}

class CommandTest : public TTreeTest {};

TEST_F(CommandTest, NewGraphGoesToTheNearestPlainFolder) {
  struct TRow {
    const char* Selected;
    const char* Outline;
  };
  // A graph added under F1 or its graph a is appended to F1; from inside composite C2, or with C3
  // or the root selected, it goes to the end of the root; the empty folder F2 gets it as its first
  // child.
  const TRow Rows[] = {
      {"グラフ", "グラフ[F1[a b] C2[c d] C3[e] g h s F2 new]"},
      {"F1", "グラフ[F1[a b new] C2[c d] C3[e] g h s F2]"},
      {"a", "グラフ[F1[a b new] C2[c d] C3[e] g h s F2]"},
      {"c", "グラフ[F1[a b] C2[c d] C3[e] g h s F2 new]"},   // above the composite folder
      {"C3", "グラフ[F1[a b] C2[c d] C3[e] g h s F2 new]"},
      {"F2", "グラフ[F1[a b] C2[c d] C3[e] g h s F2[new]]"},
  };
  for (const TRow& Row : Rows) {
    // Each row adds a node, so SetUp reloads the starting tree before the next one.
    SetUp();
    Select(Row.Selected);
    QTreeWidgetItem* Item = Tree.AddGraph(MakeRecord(2, false, "new"));
    EXPECT_EQ(Outline(Tree), Row.Outline) << Row.Selected;
    EXPECT_EQ(Tree.currentItem(), Item);
    EXPECT_EQ(Tree.CurrentRecord()->InputText, "new");
    // The node's picture is that of image 2, the same number as the new record's kind.
    EXPECT_TRUE(HasImage(Item, 2));
  }
}

TEST_F(CommandTest, ChangedPlotRenamesUntitledNodesOnly) {
  Select("g");
  auto Changed = MakeRecord(1, false, "{Cos[t], Sin[t]}");
  // The GraphAsText given here is not kept: the record in the tree reads back empty.
  Changed->GraphAsText = "object Graph end";
  Tree.ReplaceRecord(Node("g"), std::move(Changed));
  // The untitled node g takes the new input as its text, so it is found by that text.
  QTreeWidgetItem* Item = Node("{Cos[t], Sin[t]}");
  EXPECT_TRUE(HasImage(Item, 1));
  EXPECT_EQ(Tree.RecordOf(Item)->GraphAsText, "") << "the graph on screen is captured when shown";

  auto Titled = MakeRecord(0, false, "x^3");
  // With TitleChanged set, the node keeps its text while its picture follows the new kind 0.
  Titled->TitleChanged = true;
  Tree.ReplaceRecord(Item, std::move(Titled));
  EXPECT_EQ(Item->text(0).toStdString(), "{Cos[t], Sin[t]}");
  EXPECT_TRUE(HasImage(Item, 0));
}

// Adding a plot to a lone graph puts both into a new composite folder, old one first; on a
// composite folder or one of its graphs, the plot joins that folder.
TEST_F(CommandTest, AddedPlotJoinsOrFormsACompositeFolder) {
  struct TRow {
    const char* Selected;
    bool Is3D;
    const char* Outline;
    int CompositeKind;  // of the folder holding the new node
  };
  // The lone graphs a, g and s are each wrapped, at their own place, in a new folder 複合プロット
  // holding the old graph first; composite C2, its graph d and e in C3 take the plot as their last
  // child.
  const TRow Rows[] = {
      {"a", false, "グラフ[F1[複合プロット[a new] b] C2[c d] C3[e] g h s F2]", 15},
      {"g", false, "グラフ[F1[a b] C2[c d] C3[e] 複合プロット[g new] h s F2]", 15},
      {"s", true, "グラフ[F1[a b] C2[c d] C3[e] g h 複合プロット[s new] F2]", 16},
      {"C2", false, "グラフ[F1[a b] C2[c d new] C3[e] g h s F2]", 15},
      {"d", false, "グラフ[F1[a b] C2[c d new] C3[e] g h s F2]", 15},
      {"e", true, "グラフ[F1[a b] C2[c d] C3[e new] g h s F2]", 16},
  };
  for (const TRow& Row : Rows) {
    SetUp();
    Select(Row.Selected);
    // Rows marked 3D add a record of kind 7 with the 3D flag; the others add kind 0.
    QTreeWidgetItem* Item = Tree.AddPlot(MakeRecord(Row.Is3D ? 7 : 0, Row.Is3D, "new"));
    ASSERT_NE(Item, nullptr) << Row.Selected;
    EXPECT_EQ(Outline(Tree), Row.Outline) << Row.Selected;
    EXPECT_EQ(Tree.currentItem(), Item);
    // The parent of the new node must hold a record, the composite folder's own, whose kind and 3D
    // flag match the row.
    const TNodeData* Composite = Tree.RecordOf(Item->parent());
    ASSERT_NE(Composite, nullptr);
    EXPECT_EQ(Composite->PlotKind, Row.CompositeKind) << Row.Selected;
    EXPECT_EQ(Composite->Plot3D, Row.Is3D) << Row.Selected;
    EXPECT_TRUE(HasImage(Item->parent(), Row.CompositeKind));
    const std::vector<TNodeData*> Children = Tree.ChildRecords(Item->parent());
    EXPECT_EQ(Children.back()->InputText, "new");
  }
}

TEST_F(CommandTest, AddedPlotNeedsASelectedGraphThatIsNoAnimation) {
  // The root, the plain folders and the animated graph h refuse; nothing changes, so the tree is
  // not rebuilt between them.
  for (const char* Selected : {"グラフ", "F1", "F2", "h"}) {
    Select(Selected);
    EXPECT_EQ(Tree.AddPlot(MakeRecord(0, false, "new")), nullptr) << Selected;
    EXPECT_EQ(Outline(Tree), kStart);
  }
}

TEST_F(CommandTest, FoldersAreAddedToPlainFoldersOnly) {
  struct TRow {
    const char* Selected;
    std::function<QTreeWidgetItem*(TNaviTree&)> Insert;
    const char* Outline;  // empty: refused
    int Image;
    bool Is3D;
  };
  // Each row picks one of these inserts: a plain folder, a 2D or a 3D composite folder.
  const auto Folder = [](TNaviTree& T) { return T.InsertFolder(); };
  const auto Composite2D = [](TNaviTree& T) { return T.InsertComposite(false); };
  const auto Composite3D = [](TNaviTree& T) { return T.InsertComposite(true); };
  // Inserts succeed on the plain folders F1 and F2 and on the root; graphs a and g and the
  // composite folders C2 and C3 refuse.
  const TRow Rows[] = {
      {"F1", Folder, "グラフ[F1[a b 新しいフォルダ] C2[c d] C3[e] g h s F2]", kFolderImage, false},
      {"F2", Composite2D, "グラフ[F1[a b] C2[c d] C3[e] g h s F2[複合グラフ]]", 15, false},
      {"グラフ", Composite3D, "グラフ[F1[a b] C2[c d] C3[e] g h s F2 複合グラフ]", 16, true},
      {"a", Folder, "", 0, false},
      {"C2", Folder, "", 0, false},
      {"C3", Composite3D, "", 0, false},
      {"g", Composite2D, "", 0, false},
  };
  for (const TRow& Row : Rows) {
    SetUp();
    Select(Row.Selected);
    QTreeWidgetItem* Item = Row.Insert(Tree);
    // An empty outline marks a row whose insert must be refused and leave kStart.
    if (!*Row.Outline) {
      EXPECT_EQ(Item, nullptr) << Row.Selected;
      EXPECT_EQ(Outline(Tree), kStart);
      continue;
    }
    ASSERT_NE(Item, nullptr) << Row.Selected;
    EXPECT_EQ(Outline(Tree), Row.Outline);
    EXPECT_EQ(Tree.currentItem(), Item);
    EXPECT_TRUE(HasImage(Item, Row.Image)) << Row.Selected;
    const TNodeData* Record = Tree.RecordOf(Item);
    // A plain folder has no record; a composite folder has one whose kind equals its image and
    // whose 3D flag matches the row.
    EXPECT_EQ(Record != nullptr, Row.Image != kFolderImage);
    if (Record) {
      EXPECT_EQ(Record->PlotKind, Row.Image);
      EXPECT_EQ(Record->Plot3D, Row.Is3D);
      EXPECT_TRUE(Tree.IsComposite(Item));
    }
  }
}

TEST_F(CommandTest, DeletingSelectsPreviousSiblingElseNextElseParent) {
  struct TRow {
    const char* Deleted;
    const char* Selected;
    const char* Outline;
  };
  // After a delete the previous sibling becomes current, else the next sibling, else the parent;
  // deleting C2 takes c and d with it.
  const TRow Rows[] = {
      {"b", "a", "グラフ[F1[a] C2[c d] C3[e] g h s F2]"},
      {"a", "b", "グラフ[F1[b] C2[c d] C3[e] g h s F2]"},
      {"e", "C3", "グラフ[F1[a b] C2[c d] C3 g h s F2]"},   // the last graph: its folder
      {"C2", "F1", "グラフ[F1[a b] C3[e] g h s F2]"},       // with its graphs
      {"F1", "C2", "グラフ[C2[c d] C3[e] g h s F2]"},
  };
  for (const TRow& Row : Rows) {
    SetUp();
    Select(Row.Deleted);
    // The spy is made after Select, so it counts only what the deletion emits: one NodeShown for
    // the new current item.
    QSignalSpy Shown(&Tree, &TNaviTree::NodeShown);
    EXPECT_TRUE(Tree.DeleteSelected(false)) << Row.Deleted;
    EXPECT_EQ(Outline(Tree), Row.Outline);
    EXPECT_EQ(Current(), Row.Selected) << Row.Deleted;
    ASSERT_EQ(Shown.count(), 1);
    EXPECT_EQ(Shown.at(0).at(0).value<QTreeWidgetItem*>(), Tree.currentItem());
  }
  SetUp();
  Select("グラフ");
  EXPECT_FALSE(Tree.CanDelete());
  EXPECT_FALSE(Tree.DeleteSelected(false));
  // Pressing Delete on the selected root leaves the tree as well.
  QTest::keyClick(&Tree, Qt::Key_Delete);
  EXPECT_EQ(Outline(Tree), kStart);
}

TEST_F(CommandTest, DeletingAsksFirstAndOnlyYesDeletes) {
  // Without an argument DeleteSelected asks first; No and Cancel keep the tree, and only Yes
  // deletes d.
  for (auto Answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes}) {
    SetUp();
    Select("d");
    QString Question;
    // The question is modal, so DeleteSelected waits in its own event loop; this zero-delay timer
    // runs inside that loop, reads the question and clicks the answer, and a failing ASSERT_NE
    // leaves only the lambda.
    QTimer::singleShot(0, [&Question, Answer] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(Box, nullptr);
      Question = Box->text();
      Box->button(Answer)->click();
    });
    EXPECT_EQ(Tree.DeleteSelected(), Answer == QMessageBox::Yes);
    EXPECT_EQ(Question.toStdString(), "dを削除してよろしいですか?");
    EXPECT_EQ(Outline(Tree), Answer == QMessageBox::Yes ? "グラフ[F1[a b] C2[c] C3[e] g h s F2]" : kStart);
  }
}

// Edits the node's text as the user would: type Text, press Enter (the edit is committed from
// the event loop).
void EditText(TNaviTree& Tree, QTreeWidgetItem* Item, const QString& Text) {
  // Editing is started only if none is open, so this also serves the editor that InsertFolder
  // opens by itself.
  if (!Tree.EditingText()) Tree.editItem(Item);
  QLineEdit* Editor = OpenEditor(Tree);
  ASSERT_NE(Editor, nullptr);
  Editor->setText(Text);
  QTest::keyClick(Editor, Qt::Key_Return);
  // The commit happens in the event loop after Return, so events are processed before the caller
  // checks the result.
  QApplication::processEvents();
}

class RenameTest : public TTreeTest {
 protected:
  void SetUp() override {
    TTreeTest::SetUp();
    // Editing in place needs a shown widget; waiting until it is exposed keeps the editor from
    // opening on an unmapped window.
    Tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree));
  }
};

TEST_F(RenameTest, ChangedTextTitlesTheNodesOwnRecord) {
  struct TRow {
    const char* Node;
    const char* Typed;
    const char* Shown;
    bool Titled;
    int Changes;
  };
  // Renaming g or C2 sets their own record's TitleChanged; F1 shows the new text but has no
  // record; an empty or unchanged text shows the old name and reports no change.
  const TRow Rows[] = {
      {"g", "陽関数の例", "陽関数の例", true, 1},
      {"C2", "円", "円", true, 1},
      {"F1", "曲線", "曲線", false, 1},
      {"g", "", "g", false, 0},   // an empty text keeps the old one
      {"g", "g", "g", false, 0},  // so does the same text
  };
  for (const TRow& Row : Rows) {
    SetUp();
    // With a current, a rename of another node must not title a's record.
    Select("a");  // another node is current: its record must stay untitled
    QSignalSpy Modified(&Tree, &TNaviTree::Modified);
    QTreeWidgetItem* Item = Node(Row.Node);
    EditText(Tree, Item, QString::fromUtf8(Row.Typed));
    EXPECT_EQ(Item->text(0).toStdString(), Row.Shown) << Row.Node << " <- " << Row.Typed;
    // Folder F1 has no record, so for it only the text and the count are checked.
    if (const TNodeData* Record = Tree.RecordOf(Item)) {
      EXPECT_EQ(Record->TitleChanged, Row.Titled) << Row.Node;
    }
    EXPECT_FALSE(Tree.RecordOf(Node("a"))->TitleChanged);
    EXPECT_EQ(Modified.count(), Row.Changes) << Row.Node << " <- " << Row.Typed;
  }
}

TEST_F(RenameTest, NewFolderTextIsEditedAtOnce) {
  Select("F2");
  QSignalSpy Modified(&Tree, &TNaviTree::Modified);
  QTreeWidgetItem* Item = Tree.InsertFolder();
  ASSERT_TRUE(Tree.EditingText());
  EditText(Tree, Item, "円錐曲線");
  EXPECT_EQ(Outline(Tree), "グラフ[F1[a b] C2[c d] C3[e] g h s F2[円錐曲線]]");
  // InsertFolder reports one change and the rename that follows reports a second.
  EXPECT_EQ(Modified.count(), 2) << "created, then renamed";
}

// Every change of the document is reported once; selecting and loading are no changes.
TEST_F(CommandTest, EachChangeIsReportedOnce) {
  struct TRow {
    const char* Name;
    const char* Selected;
    std::function<void(TNaviTree&)> Change;
  };
  // Each command runs on a freshly loaded tree; the drop moves g onto F1, the root's first child.
  const TRow Rows[] = {
      {"new graph", "F1", [](TNaviTree& T) { T.AddGraph(MakeRecord(0, false, "x")); }},
      {"changed plot", "g", [](TNaviTree& T) { T.ReplaceRecord(T.currentItem(), MakeRecord(0, false, "x")); }},
      {"added plot", "g", [](TNaviTree& T) { T.AddPlot(MakeRecord(0, false, "x")); }},
      {"new folder", "F1", [](TNaviTree& T) { T.InsertFolder(); }},
      {"new composite folder", "F1", [](TNaviTree& T) { T.InsertComposite(true); }},
      {"delete", "g", [](TNaviTree& T) { T.DeleteSelected(false); }},
      {"drop", "g", [](TNaviTree& T) { T.DropNode(T.currentItem(), T.topLevelItem(0)->child(0)); }},
  };
  for (const TRow& Row : Rows) {
    SetUp();
    Select(Row.Selected);
    QSignalSpy Modified(&Tree, &TNaviTree::Modified);
    Row.Change(Tree);
    EXPECT_EQ(Modified.count(), 1) << Row.Name;
  }
  // The spy starts before Select, NewDocument and the reload in SetUp, and none of these count as
  // changes.
  QSignalSpy Modified(&Tree, &TNaviTree::Modified);
  Select("e");
  Tree.NewDocument();
  SetUp();
  EXPECT_EQ(Modified.count(), 0);
}

}  // namespace
}  // namespace qv::test
