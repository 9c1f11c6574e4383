// The document file: exact bytes of the edge cases, files built by hand from the format's
// rules, the tree section's encodings, checks of values read, replay of definitions, and saving
// that never destroys the previous file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ByteBuilder.h"
#include "qvDocument.h"
#include "qvLimits.h"

using namespace qv;
using qvtest::TBytes;
namespace fs = std::filesystem;

namespace {

const std::string kRootCp932 = "\x83\x4F\x83\x89\x83\x74";  // グラフ

// An empty body: the signature, the class name, an empty object name, two collections of value
// type 0x0E that end at once with 0x00, and two closing zero bytes.
TBytes EmptyWrapper() {
  TBytes B;
  B.Raw("TPF0").Short("TCollectionWrapper").Short("");
  B.Prop("NodeCollection", 0x0E).Raw({0x00});
  B.Prop("ItemCollection", 0x0E).Raw({0x00});
  B.Raw({0x00, 0x00});
  return B;
}

// Each test gets a folder named by process id and test name, so tests and parallel runs never
// share files. The folder is removed after each test.
class DocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("quvex-doc-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }
  void WriteFile(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
  }
  std::string ReadFile(const std::string& Name) const {
    std::ifstream In(PathOf(Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  fs::path Dir;
};

TEST(Document, RootOnlyDocumentBytes) {
  TBytes E;
  // A default document writes exactly this: header, empty body, the four marker bytes, and only
  // the root line in CP932 with its CR LF.
  E.Raw(qvtest::DocumentHeader()).Raw(EmptyWrapper().S).Raw({0xDE, 0xFF, 0xFF, 0xFF}).Raw(kRootCp932 + "\r\n");
  EXPECT_EQ(WriteDocument(TQuvexDocument()), E.S);
}

// An older file without header, built from the rules: Japanese texts, a slider with reals of
// several value types, a sheet, definitions, a positive graph count whose record needs nothing,
// and a tree line starting with a blank.
std::string OlderFile() {
  // Every collection item below opens with 0x01 and closes with 0x00, and a collection closes with
  // one more 0x00. NodeCollection therefore ends with the two zeros after the slider.
  TBytes B;
  B.Raw("TPF0").Short("TCollectionWrapper").Short("");
  B.Prop("NodeCollection", 0x0E).Raw({0x01});
  B.Prop("NodeData.NodeIndex", 0x02).Raw({0x01});
  // Value type 0x09 carries no payload bytes; the expectations read both TitleChanged and
  // Animation as true.
  B.Prop("NodeData.TitleChanged", 0x09);
  B.Prop("NodeData.PlotKind", 0x02).Raw({0x00});
  B.Prop("NodeData.InputText", 0x12).Wide({0x6B63, 0x5F26});  // 正弦
  B.Prop("NodeData.Plot3D", 0x08);
  B.Prop("NodeData.Options.PlotPoints", 0x03).U16(200);
  B.Prop("NodeData.Options.MaxBend", 0x15).U64(0x4000000000000000ull);  // vaDouble 2.0
  B.Prop("NodeData.Options.Animation", 0x09);
  B.Prop("NodeData.Options.MovieFrames", 0x02).Raw({0x00});
  B.Prop("NodeData.Options.ParamNameText", 0x06).Short("n");
  B.Prop("NodeData.Options.Manipulator", 0x08);
  B.Prop("NodeData.GraphAsText", 0x0C).U32(24).Raw("object TQPXYGraph\r\nend\r\n");
  B.Prop("NodeData.Sliders", 0x0E).Raw({0x01});
  B.Prop("NameText", 0x06).Short("a");
  B.Prop("StartValueText", 0x06).Short("-5");
  B.Prop("StartValue", 0x02).Raw({0xFB});                             // vaInt8 -5
  B.Prop("EndValueText", 0x14).U32(1).Raw("5");                       // vaUTF8String
  // Ten bytes of extended: mantissa 0xA000000000000000 (1.25) and exponent 0x4001 (2^2), so 1.25 ×
  // 4 = 5.
  B.Prop("EndValue", 0x05).Raw({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40});  // 5.0
  B.Prop("StepValueText", 0x06).Short("0.5");
  B.Prop("StepValue", 0x0F).U32(0x3F000000);                           // vaSingle 0.5
  B.Raw({0x00, 0x00});  // end of slider item, end of Sliders
  B.Raw({0x00, 0x00});  // end of node item, end of NodeCollection
  B.Prop("ItemCollection", 0x0E);
  B.Raw({0x01}).Prop("ItemData.Num", 0x02).Raw({0x01}).Prop("ItemData.Code", 0x07).Short("fcInput").Raw({0x00});
  B.Raw({0x01}).Prop("ItemData.Num", 0x02).Raw({0x01}).Prop("ItemData.Code", 0x07).Short("fcOutput").Raw({0x00});
  B.Raw({0x00});
  // A list value: each string is tagged 0x06 with its length byte, and 0x00 ends the list. These
  // two become the sheet texts paired with the two items above.
  B.Prop("CalcStrings.Strings", 0x01).Raw({0x06}).Short("Quvex> 1+1").Raw({0x06}).Short("2").Raw({0x00});
  B.Prop("DefinedStrings.Strings", 0x01).Raw({0x06}).Short("a = 5").Raw({0x00});
  B.Raw({0x00, 0x00});
  B.U32(1);  // one legacy graph slot: record 0 has its text already, so nothing follows
  // Each leading tab or blank adds one level: the root is level 0, the tab line is level 1, and
  // the tab-then-blank line is level 2.
  B.Raw(kRootCp932 + "\r\n\t\x90\xB3\x8C\xB7\r\n\t \x83\x74\x83\x48\x83\x8B\x83\x5F\r\n");
  return B.S;
}

TEST(Document, ReadsAnOlderFileBuiltByHand) {
  const TQuvexDocument D = ReadDocument(OlderFile());
  // Without the header there is no version, and the tree, having no byte order mark, is read as
  // CP932.
  EXPECT_EQ(D.Version, "");
  EXPECT_EQ(D.TreeEncoding, TTreeEncoding::teCp932);
  EXPECT_EQ(D.Tree, (std::vector<TTreeLine>{{0, "グラフ"}, {1, "正弦"}, {2, "フォルダ"}}));
  ASSERT_EQ(D.Records.size(), 1u);
  const TNodeData& R = *D.Records[0];
  EXPECT_EQ(R.NodeIndex, 1);
  EXPECT_TRUE(R.TitleChanged);
  EXPECT_EQ(R.InputText, "正弦");
  // Left out: equal to the stream default when it was saved, so read as that default (a new
  // record would start with "-5" and "0").
  EXPECT_EQ(R.RangeMinText, "");
  EXPECT_EQ(R.Options.PlotPoints(), 200);
  EXPECT_EQ(R.Options.MaxBend(), 2.0);
  EXPECT_TRUE(R.Options.Animation());
  EXPECT_EQ(R.Options.MovieFrames(), 0);
  EXPECT_EQ(R.Options.ParamNameText(), "n");
  // ParamMinText is not in the stream, so it takes the stream default, like RangeMinText.
  EXPECT_EQ(R.Options.ParamMinText(), "");
  EXPECT_EQ(R.GraphAsText, "object TQPXYGraph\r\nend\r\n");
  ASSERT_EQ(R.Sliders.Count(), 1);
  const TSliderItem& S = *R.Sliders.Items(0);
  EXPECT_EQ(S.NameText, "a");
  EXPECT_EQ(S.StartValue, -5.0);
  EXPECT_EQ(S.EndValueText, "5");
  EXPECT_EQ(S.EndValue, 5.0);
  EXPECT_EQ(S.StepValue, 0.5);
  EXPECT_FALSE(S.PosValue.has_value());  // a file from before positions were kept: at the start
  // With no saved position, the current value falls back to the start value.
  EXPECT_EQ(S.CurrentValue(), -5.0);
  ASSERT_EQ(D.Sheet.size(), 2u);
  EXPECT_EQ(D.Sheet[0].Text, "Quvex> 1+1");
  EXPECT_EQ(D.Sheet[0].Data.Code, fcInput);
  EXPECT_EQ(D.Sheet[1].Data.Code, fcOutput);
  EXPECT_EQ(D.Sheet[1].Data.Num, 1);
  EXPECT_EQ(D.Definitions, std::vector<std::string>{"a = 5"});
}

// An old file is rewritten with the header and the wide-string form of InputText, and that output
// must then read and write back byte for byte.
TEST(Document, WritesTheModernFormAndReadsItBackUnchanged) {
  const TQuvexDocument D = ReadDocument(OlderFile());
  const std::string Bytes = WriteDocument(D);
  EXPECT_EQ(Bytes.substr(0, 28), qvtest::DocumentHeader());
  EXPECT_NE(Bytes.find(TBytes().Prop("NodeData.InputText", 0x12).Wide({0x6B63, 0x5F26}).S), std::string::npos);
  const TQuvexDocument Again = ReadDocument(Bytes);
  EXPECT_EQ(WriteDocument(Again), Bytes);
  EXPECT_EQ(Again.Tree, D.Tree);
}

// The writer leaves out values equal to the stream defaults, so the reader must fill in those
// defaults rather than a new record's starting values. Otherwise the cleared RangeMinText would
// reopen as "-5". The untouched fields check that their own defaults survive too.
TEST(Document, ValuesEqualToTheirStreamDefaultsReopenAsSaved) {
  TQuvexDocument D;
  D.Tree.push_back({1, "g"});
  auto R = std::make_unique<TNodeData>();
  R->NodeIndex = 1;
  R->RangeMinText.clear();
  R->Options.SetMaxBend(0);
  R->Options.SetParamNameText("");
  D.Records.push_back(std::move(R));
  const TQuvexDocument Back = ReadDocument(WriteDocument(D));
  EXPECT_EQ(Back.Records[0]->RangeMinText, "");
  EXPECT_EQ(Back.Records[0]->RangeMaxText, "5");
  EXPECT_EQ(Back.Records[0]->Options.MaxBend(), 0.0);
  EXPECT_EQ(Back.Records[0]->Options.ParamNameText(), "");
  EXPECT_EQ(Back.Records[0]->Options.ParamStepText(), "0.1");
}

TEST(Document, TreeLinesThatStartWithABlankAreStoredWithoutIt) {
  // The blank would be read back as one more level; line breaks would split the node.
  TQuvexDocument D;
  D.Tree.push_back({1, "  lead"});
  D.Tree.push_back({1, "two\r\nlines"});
  const TQuvexDocument Back = ReadDocument(WriteDocument(D));
  // A default document already holds the root line. Leading blanks are dropped, and CR and LF each
  // become one blank, giving two blanks between "two" and "lines".
  EXPECT_EQ(Back.Tree, (std::vector<TTreeLine>{{0, "グラフ"}, {1, "lead"}, {1, "two  lines"}}));
}

// Each section holds the same two-line tree, as the shared expectation checks, under a different
// byte order mark. The two UTF-16 literals give their lengths because they contain NUL bytes.
TEST(Document, TreeSectionsWithByteOrderMarksKeepTheirEncoding) {
  struct TCase {
    std::string Section;
    TTreeEncoding Encoding;
  } Cases[] = {
      {"\xEF\xBB\xBF" "グラフ\r\n\t正弦\r\n", TTreeEncoding::teUtf8Bom},
      {std::string("\xFF\xFE\xB0\x30\xE9\x30\xD5\x30\r\0\n\0\t\0\x63\x6B\x26\x5F\r\0\n\0", 22), TTreeEncoding::teUtf16LeBom},
      {std::string("\xFE\xFF\x30\xB0\x30\xE9\x30\xD5\0\r\0\n\0\t\x6B\x63\x5F\x26", 18), TTreeEncoding::teUtf16BeBom},
  };
  for (const auto& C : Cases) {
    const std::string File = EmptyWrapper().S + "\xDE\xFF\xFF\xFF" + C.Section;
    const TQuvexDocument D = ReadDocument(File);
    EXPECT_EQ(D.TreeEncoding, C.Encoding);
    EXPECT_EQ(D.Tree, (std::vector<TTreeLine>{{0, "グラフ"}, {1, "正弦"}}));
    const std::string Written = WriteDocument(D);
    // Only the big-endian section lacks a final line end; the writer ends every line, so four more
    // bytes appear.
    if (C.Encoding == TTreeEncoding::teUtf16BeBom)  // the last line gains its line end
      EXPECT_EQ(Written.substr(Written.size() - C.Section.size() - 4), C.Section + std::string("\0\r\0\n", 4));
    else
      EXPECT_EQ(Written.substr(Written.size() - C.Section.size()), C.Section);
  }
}

// A text with a character outside Shift JIS cannot be stored in CP932, so the writer switches to
// UTF-8 with a mark and reports the choice through the out parameter.
TEST(Document, TextsWithoutShiftJisCodeSwitchTheTreeToUtf8) {
  TQuvexDocument D;
  D.Tree.push_back({1, "graph 😀"});
  TTreeEncoding Used;
  const std::string Bytes = WriteDocument(D, &Used);
  EXPECT_EQ(Used, TTreeEncoding::teUtf8Bom);
  EXPECT_EQ(ReadDocument(Bytes).Tree[1].Text, "graph 😀");
}

TEST(Document, LegacyGraphStreamsNeedTheGraphLibrary) {
  // A 2D record marked "220Updated" with a positive count is followed by a TQPXYGraph stream,
  // which only the 2D graph library can read: until it is registered this is a read error.
  TQuvexDocument D;
  D.Tree.push_back({1, "g"});
  auto R = std::make_unique<TNodeData>();
  R->NodeIndex = 1;
  R->GraphAsText = "220Updated";
  D.Records.push_back(std::move(R));
  std::string Bytes = WriteDocument(D);
  // The marker sits where an older file keeps its 32-bit graph count. Each variant below replaces
  // those four bytes with a count and keeps the tree text after them.
  const std::size_t Count = Bytes.find("\xDE\xFF\xFF\xFF");
  const std::string Graph = TBytes().Raw("TPF0").Short("TQPXYGraph").Short("").Raw({0, 0}).S;
  const std::string Legacy = Bytes.substr(0, Count) + "\x01\0\0\0" + Graph + Bytes.substr(Count + 4);
  EXPECT_THROW(ReadDocument(Legacy), EStreamError);
  // A 3D record is skipped without reading anything.
  D.Records[0]->Plot3D = true;
  Bytes = WriteDocument(D);
  const std::string Skipped = Bytes.substr(0, Count) + std::string("\x01\0\0\0", 4) + Bytes.substr(Count + 4);
  // The 3D record reads nothing for its slot and keeps its text unchanged.
  EXPECT_EQ(ReadDocument(Skipped).Records[0]->GraphAsText, "220Updated");
  // A count beyond the records.
  const std::string Beyond = Bytes.substr(0, Count) + std::string("\x02\0\0\0", 4) + Bytes.substr(Count + 4);
  EXPECT_THROW(ReadDocument(Beyond), EStreamError);
}

// Each case starts from a valid document with one node and one record, confirmed below, and spoils
// one thing. Validation must then throw EStreamError, and the writer must refuse the same
// document. Messages are compared only where a case gives one.
TEST(Document, ValuesReadFromAFileAreChecked) {
  struct TCase {
    const char* What;
    void (*Spoil)(TQuvexDocument&);
    const char* Message = nullptr;  // checked where given
  } Cases[] = {
      {"NodeIndex beyond the tree", [](TQuvexDocument& D) { D.Records[0]->NodeIndex = 9999; },
       "NodeIndex out of range: 9999"},
      {"NodeIndex -1 (not placed)", [](TQuvexDocument& D) { D.Records[0]->NodeIndex = -1; },
       "NodeIndex out of range: -1"},
      {"NodeIndex below -1", [](TQuvexDocument& D) { D.Records[0]->NodeIndex = -2; }},
      {"two records of one node", [](TQuvexDocument& D) {
         D.Records.push_back(std::make_unique<TNodeData>());
         D.Records[1]->NodeIndex = 1;
       }},
      {"PlotKind 18", [](TQuvexDocument& D) { D.Records[0]->PlotKind = 18; }},
      {"PlotKind -1", [](TQuvexDocument& D) { D.Records[0]->PlotKind = -1; }},
      {"1 sample", [](TQuvexDocument& D) { D.Records[0]->Options.SetPlotPoints(1); }},
      {"1001 samples", [](TQuvexDocument& D) { D.Records[0]->Options.SetPlotPoints3(1001); }},
      {"41 divisions", [](TQuvexDocument& D) { D.Records[0]->Options.SetPlotDivisions(41); }},
      {"1 frame", [](TQuvexDocument& D) { D.Records[0]->Options.SetMovieFrames(1); }},
      {"7 sliders", [](TQuvexDocument& D) { for (int I = 0; I < 7; ++I) D.Records[0]->Sliders.Add(); }},
      {"huge viewer", [](TQuvexDocument& D) { D.Records[0]->ViewerWidth = 1 << 30; }},
      {"level jump", [](TQuvexDocument& D) { D.Tree.push_back({3, "x"}); }},
      {"first line below the top", [](TQuvexDocument& D) { D.Tree[0].Level = 1; }},
      {"nesting too deep", [](TQuvexDocument& D) {
         // With the root at 0 and "g" at 1, this climbs one level per line up to kMaxTreeLevel +
         // 1, so only the last line is too deep.
         for (int L = 2; L <= limits::kMaxTreeLevel + 1; ++L) D.Tree.push_back({L, "x"});
       }, "tree level 257 is deeper than 256"},
  };
  for (const auto& C : Cases) {
    TQuvexDocument D;
    D.Tree.push_back({1, "g"});
    D.Records.push_back(std::make_unique<TNodeData>());
    D.Records[0]->NodeIndex = 1;
    EXPECT_NO_THROW(ValidateDocument(D));
    C.Spoil(D);
    try {
      ValidateDocument(D);
      ADD_FAILURE() << C.What;
    } catch (const EStreamError& E) {
      if (C.Message) {
        EXPECT_EQ(std::string(E.what()), C.Message);
      }
    }
    EXPECT_THROW(WriteDocument(D), EStreamError) << C.What;  // never write what cannot be read
  }
  TQuvexDocument Deepest;
  for (int L = 1; L <= limits::kMaxTreeLevel; ++L) Deepest.Tree.push_back({L, "x"});
  // Levels up to kMaxTreeLevel itself are accepted, so the bound is inclusive.
  EXPECT_NO_THROW(ValidateDocument(Deepest));
  // The same checks guard reading: a level jump in the tree section.
  EXPECT_THROW(ReadDocument(EmptyWrapper().S + "\xDE\xFF\xFF\xFF" + kRootCp932 + "\r\n\t\tdeep\r\n"), EStreamError);
  EXPECT_THROW(ReadDocument(EmptyWrapper().S + "\xDE\xFF\xFF\xFF"), EStreamError);  // no tree at all
  // an unknown property, and sheet lines without their records
  EXPECT_THROW(ReadDocument(TBytes().Raw("TPF0").Short("TCollectionWrapper").Short("").Prop("Extra", 2).Raw({1, 0, 0}).S +
                            "\xDE\xFF\xFF\xFF" + kRootCp932),
               EStreamError);
  TBytes Sheet;
  Sheet.Raw("TPF0").Short("TCollectionWrapper").Short("");
  Sheet.Prop("CalcStrings.Strings", 1).Raw({6}).Short("x").Raw({0, 0, 0});
  // One sheet text with no ItemCollection item to pair with it is refused.
  EXPECT_THROW(ReadDocument(Sheet.S + "\xDE\xFF\xFF\xFF" + kRootCp932), EStreamError);
}

// Content that cannot be parsed and a missing file give the same message: the path followed by the
// fixed suffix.
TEST_F(DocumentFile, UnreadableFilesGiveTheMessageNamingTheFile) {
  WriteFile("bad.qvp", "not a document");
  for (const std::string Name : {"bad.qvp", "missing.qvp"}) {
    try {
      LoadDocument(PathOf(Name));
      ADD_FAILURE() << Name;
    } catch (const EDocumentError& E) {
      EXPECT_EQ(std::string(E.what()), PathOf(Name) + "が読み取れません");
    }
  }
  EXPECT_THROW(LoadDocument(Dir.string()), EDocumentError);  // a folder
}

// The callback replays each definition and returns an error text, or an empty string to accept it.
// Refused ones are kept in RejectedDefinitions and named, with their reason, in the warning.
TEST_F(DocumentFile, RefusedDefinitionsAreReportedKeptAndSavedAgain) {
  TQuvexDocument D;
  D.Definitions = {"a = 1", "b = -/ x", "c := a + 1"};
  SaveDocument(D, PathOf("defs.qvp"));
  std::vector<std::string> Replayed;
  std::string Warning;
  TQuvexDocument L = LoadDocument(
      PathOf("defs.qvp"),
      [&](const std::string& Def) -> std::string {
        Replayed.push_back(Def);
        return Def[0] == 'b' ? "式が必要です" : "";
      },
      &Warning);
  EXPECT_EQ(Replayed, D.Definitions);  // each one on its own, the refusal stops nothing
  EXPECT_EQ(L.RejectedDefinitions, std::vector<std::string>{"b = -/ x"});
  EXPECT_NE(Warning.find("b = -/ x: 式が必要です"), std::string::npos);
  // The kernel now lists only the accepted ones; the refused one is still saved.
  L.Definitions = {"a = 1", "c := a + 1"};
  // Definitions to save are the current list followed by the refused ones, so a refusal at load
  // never drops text from the file.
  EXPECT_EQ(L.DefinitionsToSave(), (std::vector<std::string>{"a = 1", "c := a + 1", "b = -/ x"}));
}

TEST_F(DocumentFile, AnInterruptedSaveLeavesTheOldFileReadable) {
  TQuvexDocument Old;
  Old.Tree.push_back({1, "old"});
  SaveDocument(Old, PathOf("doc.qvp"));
  const std::string OldBytes = ReadFile("doc.qvp");
  TQuvexDocument New;
  New.Tree.push_back({1, "new"});
  // The third argument runs during the save and throws here; the old file must stay as it was, and
  // no temporary may be left beside it.
  EXPECT_THROW(WriteFileAtomically(PathOf("doc.qvp"), WriteDocument(New), [] { throw std::runtime_error("disk full"); }),
               std::runtime_error);
  EXPECT_EQ(ReadFile("doc.qvp"), OldBytes);
  EXPECT_EQ(LoadDocument(PathOf("doc.qvp")).Tree[1].Text, "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);  // no temporary left
  // A save that fails keeps the document modified.
  New.Modified = true;
  // A save into a missing folder throws and leaves Modified set; only a save that succeeds clears
  // it.
  EXPECT_THROW(SaveDocument(New, PathOf("no/such/folder/doc.qvp")), EDocumentError);
  EXPECT_TRUE(New.Modified);
  SaveDocument(New, PathOf("doc.qvp"));
  EXPECT_FALSE(New.Modified);
  EXPECT_EQ(LoadDocument(PathOf("doc.qvp")).Tree[1].Text, "new");
}

// Saving through a symbolic link keeps the link itself and puts the new content in the file it
// points to.
TEST_F(DocumentFile, SavingThroughALinkReplacesTheLinkedFile) {
  SaveDocument(*std::make_unique<TQuvexDocument>(), PathOf("real.qvp"));
  fs::create_symlink(PathOf("real.qvp"), PathOf("link.qvp"));
  TQuvexDocument D;
  D.Tree.push_back({1, "via link"});
  SaveDocument(D, PathOf("link.qvp"));
  EXPECT_TRUE(fs::is_symlink(PathOf("link.qvp")));
  EXPECT_EQ(LoadDocument(PathOf("real.qvp")).Tree[1].Text, "via link");
}

}  // namespace
