// A document tree built from rows, and ways to name its nodes and read its shape.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "qvNaviTree.h"

class QLineEdit;

namespace qv {
inline void PrintTo(const TTreeLine& Line, std::ostream* Out) { *Out << Line.Level << ':' << Line.Text; }
}  // namespace qv

namespace qv::test {

inline constexpr int kFolder = -1;  // a row's kind for a plain folder

// One tree line; a row with a kind gets a record whose input is the row's text.
struct TNodeRow {
  int Level;
  const char* Text;
  int Kind = kFolder;
  bool Is3D = false;
  bool Animated = false;
};

std::unique_ptr<TNodeData> MakeRecord(int Kind, bool Is3D, const std::string& Input, bool Animated = false);
TQuvexDocument DocumentOf(std::initializer_list<TNodeRow> Rows);
// The tree's shape: each node's text, its children in brackets, "グラフ[F1[a b] g]".
std::string Outline(const QTreeWidget& Tree);
// The open text editor of the tree, or null; editors closed before may still wait for their
// deletion.
QLineEdit* OpenEditor(const TNaviTree& Tree);
// Whether the node shows the picture of image Index.
bool HasImage(const QTreeWidgetItem* Item, int Index);

// The tree most tests start from: folders, a 2D and a 3D composite folder, 2D graphs, an
// animated graph and a 3D graph.
class TTreeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The first node with the text, depth-first; fails the test when there is none.
  QTreeWidgetItem* Node(const char* Text) const;
  void Select(const char* Text) { Tree.setCurrentItem(Node(Text)); }
  std::string Current() const;

  static constexpr const char* kStart = "グラフ[F1[a b] C2[c d] C3[e] g h s F2]";
  TNaviTree Tree;
};

}  // namespace qv::test
