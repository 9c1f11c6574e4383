// Loading a document's tree and records into the tree and storing them back.
#include <QTreeWidgetItemIterator>

#include "TreeFixture.h"
#include "qvLimits.h"
#include "qvStreamData.h"

namespace qv::test {
namespace {

const std::string kDemo = std::string(QUVEX_DATA_DIR) + "/demo.qvp";

TEST(TreeDocument, DemoRoundTripKeepsTreeAndRecords) {
  const TQuvexDocument Original = LoadDocument(kDemo);
  TQuvexDocument Loaded = Original;
  TNaviTree Tree;
  Tree.LoadFrom(Loaded);
  EXPECT_TRUE(Loaded.Records.empty()) << "the tree took the records";

  TQuvexDocument Stored = Original;
  Tree.StoreInto(Stored);
  EXPECT_EQ(Stored.Tree, Original.Tree);
  ASSERT_EQ(Stored.Records.size(), Original.Records.size());
  for (std::size_t I = 0; I < Stored.Records.size(); ++I) {
    EXPECT_EQ(Stored.Records[I]->NodeIndex, Original.Records[I]->NodeIndex) << I;
    EXPECT_EQ(Stored.Records[I]->InputText, Original.Records[I]->InputText) << I;
  }
  // Every field of every record: the written files are the same bytes.
  EXPECT_EQ(WriteDocument(Stored), WriteDocument(Original));
}

TEST(TreeDocument, LoadedNodesShowImagesExpandedAndLastRecordSelected) {
  TQuvexDocument Doc = LoadDocument(kDemo);
  const int LastNode = Doc.Records.back()->NodeIndex;
  TNaviTree Tree;
  Tree.LoadFrom(Doc);
  int Index = 0;
  for (QTreeWidgetItemIterator It(&Tree); *It; ++It, ++Index) {
    const TNodeData* Record = Tree.RecordOf(*It);
    EXPECT_TRUE(HasImage(*It, Record ? Record->PlotKind : kFolderImage)) << Index;
    EXPECT_TRUE((*It)->childCount() == 0 || (*It)->isExpanded()) << Index;
    EXPECT_EQ(Tree.currentItem() == *It, Index == LastNode) << Index;
  }
}

TEST(TreeDocument, WithoutRecordsTheFirstNodeIsSelected) {
  TQuvexDocument Doc = DocumentOf({{0, "グラフ"}, {1, "F"}});
  TNaviTree Tree;
  Tree.LoadFrom(Doc);
  EXPECT_EQ(Tree.currentItem(), Tree.topLevelItem(0));
}

TEST(TreeDocument, StoredRecordsAreNumberedByTheirNodes) {
  TNaviTree Tree;
  Tree.NewDocument();
  Tree.InsertFolder();
  Tree.AddGraph(MakeRecord(0, false, "x"));
  Tree.AddPlot(MakeRecord(7, true, "x y"));
  TQuvexDocument Doc;
  Tree.StoreInto(Doc);
  const std::vector<TTreeLine> Lines{
      {0, "グラフ"}, {1, "新しいフォルダ"}, {2, "複合プロット"}, {3, "x"}, {3, "x y"}};
  EXPECT_EQ(Doc.Tree, Lines);
  ASSERT_EQ(Doc.Records.size(), 3u);
  const int Kinds[] = {16, 0, 7};
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(Doc.Records[I]->NodeIndex, I + 2);
    EXPECT_EQ(Doc.Records[I]->PlotKind, Kinds[I]);
  }
  EXPECT_NO_THROW(ValidateDocument(Doc));
}

// A document that is not a tree is refused before the tree changes.
TEST(TreeDocument, BadDocumentLeavesTheTree) {
  TQuvexDocument Jump = DocumentOf({{0, "グラフ"}, {2, "deep", 0}});
  TQuvexDocument Misplaced = DocumentOf({{0, "グラフ"}, {1, "g", 0}});
  Misplaced.Records[0]->NodeIndex = 5;
  TQuvexDocument Empty;
  Empty.Tree.clear();
  for (TQuvexDocument* Doc : {&Jump, &Misplaced, &Empty}) {
    TNaviTree Tree;
    Tree.NewDocument();
    EXPECT_THROW(Tree.LoadFrom(*Doc), EStreamError);
    EXPECT_EQ(Outline(Tree), "グラフ");
    EXPECT_EQ(Tree.currentItem(), Tree.topLevelItem(0));
  }
}

// The view lays its nodes out recursively: the deepest tree a document may hold is shown,
// stored and freed; a deeper one is refused before the tree changes.
TEST(TreeDocument, DeepestTreeOfADocument) {
  TQuvexDocument Doc;
  for (int Level = 1; Level <= limits::kMaxTreeLevel; ++Level) Doc.Tree.push_back({Level, "f"});
  TNaviTree Tree;
  Tree.show();
  Tree.LoadFrom(Doc);
  TQuvexDocument Stored;
  Tree.StoreInto(Stored);
  EXPECT_EQ(Stored.Tree, Doc.Tree);
  Doc.Tree.push_back({limits::kMaxTreeLevel + 1, "f"});
  EXPECT_THROW(Tree.LoadFrom(Doc), EStreamError);
  Tree.NewDocument();
  EXPECT_EQ(Outline(Tree), "グラフ");
}

}  // namespace
}  // namespace qv::test
