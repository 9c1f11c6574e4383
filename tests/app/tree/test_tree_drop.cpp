// Dragging nodes: which drops are refused, and where an accepted drop puts the node.
#include <QSignalSpy>

#include "TreeFixture.h"

namespace qv::test {
namespace {

class DropTest : public TTreeTest {};

TEST_F(DropTest, RefusedAndAcceptedDrops) {
  struct TRow {
    const char* Dragged;
    const char* Target;
    bool Allowed;
  };
  const TRow Rows[] = {
      {"s", "C2", false},      // a 3D graph onto a 2D composite folder
      {"s", "c", false},       // ... or onto one of its graphs
      {"s", "C3", true},       // onto a 3D composite folder
      {"g", "C3", false},      // a 2D graph onto a 3D composite folder
      {"g", "e", false},
      {"g", "C2", true},
      {"g", "c", true},
      {"h", "C2", false},      // an animated graph onto any composite folder
      {"h", "d", false},
      {"h", "F1", true},       // ... but into a plain folder
      {"h", "a", true},
      {"F2", "C2", false},     // a folder into a composite folder
      {"F2", "c", false},
      {"C3", "C2", false},     // a composite folder into another
      {"F1", "F1", false},     // a folder onto itself
      {"F1", "a", false},      // ... or onto a node inside it
      {"グラフ", "F2", false},
      {"C2", "d", false},
      {"F1", "F2", true},      // a folder into a plain folder
      {"C2", "F2", true},
      {"g", "g", false},       // a graph onto itself
      {"a", "g", true},
  };
  for (const TRow& Row : Rows)
    EXPECT_EQ(Tree.DropAllowed(Node(Row.Dragged), Node(Row.Target)), Row.Allowed)
        << Row.Dragged << " onto " << Row.Target;
  EXPECT_FALSE(Tree.DropAllowed(Node("g"), nullptr));
  EXPECT_FALSE(Tree.DropAllowed(nullptr, Node("g")));
}

TEST_F(DropTest, PlacementsOfADroppedNode) {
  struct TRow {
    const char* Dragged;
    const char* Target;
    const char* Outline;
  };
  const TRow Rows[] = {
      // Into a plain or composite folder: its first child.
      {"g", "F1", "グラフ[F1[g a b] C2[c d] C3[e] h s F2]"},
      {"g", "C2", "グラフ[F1[a b] C2[g c d] C3[e] h s F2]"},
      {"C2", "F2", "グラフ[F1[a b] C3[e] g h s F2[C2[c d]]]"},
      {"b", "F1", "グラフ[F1[b a] C2[c d] C3[e] g h s F2]"},
      // Onto a graph above the dragged node: before that graph.
      {"h", "b", "グラフ[F1[a h b] C2[c d] C3[e] g s F2]"},
      {"g", "c", "グラフ[F1[a b] C2[g c d] C3[e] h s F2]"},
      // Onto a graph below: before the next node in depth-first order when it is a graph...
      {"a", "g", "グラフ[F1[b] C2[c d] C3[e] g a h s F2]"},
      {"a", "d", "グラフ[F1[b] C2[c d] a C3[e] g h s F2]"},
      // ... otherwise as the target's last sibling.
      {"a", "s", "グラフ[F1[b] C2[c d] C3[e] g h s F2 a]"},
  };
  for (const TRow& Row : Rows) {
    SetUp();
    Select(Row.Dragged);
    QTreeWidgetItem* Dragged = Tree.currentItem();
    QSignalSpy Shown(&Tree, &TNaviTree::NodeShown);
    QSignalSpy Modified(&Tree, &TNaviTree::Modified);
    EXPECT_TRUE(Tree.DropNode(Dragged, Node(Row.Target))) << Row.Dragged << " onto " << Row.Target;
    EXPECT_EQ(Outline(Tree), Row.Outline) << Row.Dragged << " onto " << Row.Target;
    EXPECT_EQ(Tree.currentItem(), Dragged) << "the dropped node stays selected";
    EXPECT_EQ(Shown.count(), 0) << "and is not shown again";
    EXPECT_EQ(Modified.count(), 1);
  }
}

TEST_F(DropTest, RefusedDropChangesNothing) {
  Select("F1");
  QSignalSpy Modified(&Tree, &TNaviTree::Modified);
  EXPECT_FALSE(Tree.DropNode(Node("F1"), Node("b")));
  EXPECT_FALSE(Tree.DropNode(Node("h"), Node("C2")));
  EXPECT_EQ(Outline(Tree), kStart);
  EXPECT_EQ(Modified.count(), 0);
}

// A moved folder keeps its records and the expansion of its nodes.
TEST_F(DropTest, MovedSubtreeKeepsRecordsAndExpansion) {
  Node("C2")->setExpanded(true);
  Node("F1")->setExpanded(false);
  Select("C2");
  ASSERT_TRUE(Tree.DropNode(Node("C2"), Node("F1")));
  EXPECT_TRUE(Node("C2")->isExpanded());
  const std::vector<TNodeData*> Records = Tree.ChildRecords(Node("C2"));
  ASSERT_EQ(Records.size(), 2u);
  EXPECT_EQ(Records[0]->InputText, "c");
  EXPECT_EQ(Records[1]->InputText, "d");
  EXPECT_TRUE(Tree.IsComposite(Node("C2")));
}

}  // namespace
}  // namespace qv::test
