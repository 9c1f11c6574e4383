// Node texts from records, and moving from graph to graph with the commands and the arrow keys.
#include <QLineEdit>
#include <QTest>

#include "TreeFixture.h"

namespace qv::test {
namespace {

TEST(TreeNodeText, FirstLineOfTheTrimmedInput) {
  struct TRow {
    const char* Input;
    const char* Text;
  };
  const TRow Rows[] = {
      {"Sin[x]", "Sin[x]"},
      {"  Sin[x]\t", "Sin[x]"},
      {"a = 2;\r\na Sin[x]", "a = 2;..."},
      {"a\nb\nc", "a..."},
      {"a\rb", "a..."},
      {"\r\n\r\nx^2\r\n\r\n", "x^2"},     // blank lines around one line are trimmed away
      {"a  \r\n\r\nb", "a  ..."},        // the first line itself is not trimmed again
      {"　全角", "　全角"},               // the ideographic space is no blank of the input box
      {"", ""},
  };
  for (const TRow& Row : Rows) {
    TNodeData Record;
    Record.InputText = Row.Input;
    EXPECT_EQ(TNaviTree::NodeTextOf(Record).toStdString(), Row.Text) << '"' << Row.Input << '"';
  }
}

// A graph with several lines of input shows the first and "...", unless its node was titled.
TEST(TreeNodeText, MultiLineInputUnlessTitled) {
  TNaviTree Tree;
  Tree.NewDocument();
  QTreeWidgetItem* Item = Tree.AddGraph(MakeRecord(0, false, "f[x_] := x^2\nf[x]"));
  EXPECT_EQ(Item->text(0).toStdString(), "f[x_] := x^2...");
  auto Titled = MakeRecord(0, false, "g[x]\ng[x]");
  Titled->TitleChanged = true;
  Tree.ReplaceRecord(Item, std::move(Titled));
  EXPECT_EQ(Item->text(0).toStdString(), "f[x_] := x^2...");
}

class NavigationTest : public TTreeTest {};

TEST_F(NavigationTest, GraphsInDepthFirstOrderOverFolders) {
  const char* Forward[] = {"a", "b", "C2", "c", "d", "C3", "e", "g", "h", "s"};
  Select("グラフ");
  EXPECT_EQ(Tree.PreviousGraph(), nullptr);
  for (const char* Expected : Forward) {
    QTreeWidgetItem* Next = Tree.NextGraph();
    ASSERT_NE(Next, nullptr) << Expected;
    EXPECT_EQ(Next->text(0).toStdString(), Expected);
    Tree.setCurrentItem(Next);
  }
  EXPECT_EQ(Tree.NextGraph(), nullptr);
  for (int I = std::size(Forward) - 2; I >= 0; --I) {
    QTreeWidgetItem* Previous = Tree.PreviousGraph();
    ASSERT_NE(Previous, nullptr) << Forward[I];
    EXPECT_EQ(Previous->text(0).toStdString(), Forward[I]);
    Tree.setCurrentItem(Previous);
  }
  EXPECT_EQ(Tree.PreviousGraph(), nullptr);
  Select("F2");
  EXPECT_EQ(Tree.PreviousGraph(), Node("s"));
  EXPECT_EQ(Tree.NextGraph(), nullptr);
  Select("F1");
  EXPECT_EQ(Tree.PreviousGraph(), nullptr);
  EXPECT_EQ(Tree.NextGraph(), Node("a"));
}

TEST_F(NavigationTest, ArrowKeysMoveFromGraphToGraph) {
  struct TRow {
    const char* From;
    Qt::Key Key;
    const char* To;
  };
  const TRow Rows[] = {
      {"F1", Qt::Key_Down, "a"}, {"b", Qt::Key_Down, "C2"}, {"C3", Qt::Key_Down, "e"},
      {"e", Qt::Key_Down, "g"},  {"s", Qt::Key_Down, "s"},   // no graph below: the key is used up
      {"g", Qt::Key_Up, "e"},    {"C2", Qt::Key_Up, "b"},     {"F2", Qt::Key_Up, "s"},
      {"a", Qt::Key_Up, "a"},    {"グラフ", Qt::Key_Up, "グラフ"},
  };
  for (const TRow& Row : Rows) {
    Select(Row.From);
    QTest::keyClick(&Tree, Row.Key);
    EXPECT_EQ(Current(), Row.To) << Row.From << (Row.Key == Qt::Key_Up ? " up" : " down");
  }
}

// While a node's text is edited the arrow keys belong to the editor.
TEST_F(NavigationTest, ArrowKeysLeftToTheTextEditor) {
  Tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree));
  Select("b");
  Tree.RenameSelected();
  ASSERT_TRUE(Tree.EditingText());
  QLineEdit* Editor = OpenEditor(Tree);
  ASSERT_NE(Editor, nullptr);
  QTest::keyClick(Editor, Qt::Key_Down);
  QTest::keyClick(Editor, Qt::Key_Up);
  EXPECT_EQ(Current(), "b");
  EXPECT_TRUE(Tree.EditingText());
}

}  // namespace
}  // namespace qv::test
