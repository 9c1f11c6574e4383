// Reading and writing the document's bytes, and the checks of values read from a file.
#include "qvDocument.h"

#include <algorithm>
#include <set>

#include "qvLimits.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// The magic is "Quvex-Plus" as ten UTF-16LE characters, 20 bytes. A file without it is read from
// its first byte.
constexpr std::string_view kMagic("Q\0u\0v\0e\0x\0-\0P\0l\0u\0s\0", 20);
constexpr std::size_t kVersionBytes = 8;  // four UTF-16LE characters
constexpr const char* kLegacyGraphMark = "220Updated";
constexpr const char* kLegacyGraphClass = "TQPXYGraph";


[[noreturn]] void Bad(const std::string& What) { throw EStreamError(What); }

// A 2D record whose graph text is empty or the legacy mark has its graph stored as a separate
// stream after the component stream.
bool NeedsLegacyGraph(const TNodeData& R) {
  return !R.Plot3D && (R.GraphAsText == kLegacyGraphMark || R.GraphAsText.empty());
}

// The graph of an older file: a TQPXYGraph stream, read into a fresh graph control (when the
// 2D graph library has registered it) and kept as its text form.
std::string ReadLegacyGraph(TByteReader& Reader) {
  TStreamComponent Data = ReadComponentStream(Reader);
  if (Data.ClassName != kLegacyGraphClass) Bad("a graph stream holds a " + Data.ClassName);
  const TClassInfo* C = TClassRegistry::Global().Find(kLegacyGraphClass);
  if (!C || !C->Create) Bad("the graph of an older file needs the 2D graph library");
  TStreamObject Graph = CreateFromStream(Data);
  std::string Text;
  try {
    Text = ComponentToText(ObjectToStream(Graph));
  } catch (...) {
    // The control comes from the registry's Create, so the matching Destroy releases it on both
    // the failing and the normal path.
    C->Destroy(Graph.Ptr());
    throw;
  }
  C->Destroy(Graph.Ptr());
  return Text;
}

void CheckRange(std::int64_t V, std::int64_t Lo, std::int64_t Hi, const char* What) {
  if (V < Lo || V > Hi) Bad(std::string(What) + " out of range: " + std::to_string(V));
}

// Saving numbers every record it writes by its node, so a stored record is always placed: the
// "not placed" -1 of a fresh record is out of range like any index beyond the tree.
void ValidateRecord(const TNodeData& R, std::size_t TreeSize, std::set<int>& Used) {
  // For a tree of three lines, NodeIndex must lie in 0..2.
  CheckRange(R.NodeIndex, 0, static_cast<std::int64_t>(TreeSize) - 1, "NodeIndex");
  // Used is shared by all records of one document, so a second record for the same node is
  // rejected.
  if (!Used.insert(R.NodeIndex).second) Bad("two records for node " + std::to_string(R.NodeIndex));
  CheckRange(R.PlotKind, 0, kPlotKindCount - 1, "PlotKind");
  const TPlotOptions& O = R.Options;
  CheckRange(O.PlotPoints(), limits::kMinPlotPoints, limits::kMaxPlotPoints, "PlotPoints");
  CheckRange(O.PlotPoints2(), limits::kMinPlotPoints, limits::kMaxPlotPoints, "PlotPoints2");
  CheckRange(O.PlotPoints3(), limits::kMinPlotPoints, limits::kMaxPlotPoints, "PlotPoints3");
  CheckRange(O.PlotDivisions(), 0, limits::kMaxPlotDivisions, "PlotDivisions");
  // Zero frames is accepted as is. Any other count must lie in the movie range.
  if (O.MovieFrames() != 0) CheckRange(O.MovieFrames(), limits::kMinMovieFrames, limits::kMaxMovieFrames, "MovieFrames");
  CheckRange(R.ViewerWidth, 0, limits::kMaxViewerSize, "ViewerWidth");
  CheckRange(R.ViewerHeight, 0, limits::kMaxViewerSize, "ViewerHeight");
  CheckRange(R.Sliders.Count(), 0, limits::kMaxSliders, "slider count");
}

}  // namespace

// --- model ---------------------------------------------------------------------------------------

TQuvexDocument::TQuvexDocument() { Tree.push_back({0, kRootText}); }

// Records are held by unique_ptr, so each one is deep-copied with Assign. The self-assignment
// check keeps Records from being cleared before they are copied.
TQuvexDocument& TQuvexDocument::operator=(const TQuvexDocument& O) {
  if (this == &O) return *this;
  Version = O.Version;
  TreeEncoding = O.TreeEncoding;
  Tree = O.Tree;
  Records.clear();
  for (const auto& R : O.Records) {
    auto Copy = std::make_unique<TNodeData>();
    Copy->Assign(*R);
    Records.push_back(std::move(Copy));
  }
  Sheet = O.Sheet;
  Definitions = O.Definitions;
  RejectedDefinitions = O.RejectedDefinitions;
  Modified = O.Modified;
  return *this;
}

// A linear search that returns the first match. A validated document holds at most one record per
// node.
TNodeData* TQuvexDocument::RecordOfNode(int Index) const {
  for (const auto& R : Records)
    if (R->NodeIndex == Index) return R.get();
  return nullptr;
}

// Keeps the order of Definitions and appends each rejected one not already present: {a, b} with
// rejected {b, c} gives {a, b, c}.
std::vector<std::string> TQuvexDocument::DefinitionsToSave() const {
  std::vector<std::string> All = Definitions;
  for (const std::string& D : RejectedDefinitions)
    if (std::find(All.begin(), All.end(), D) == All.end()) All.push_back(D);
  return All;
}

void ValidateDocument(const TQuvexDocument& Doc) {
  if (Doc.Tree.empty()) Bad("the tree is empty");
  int Previous = -1;
  for (const TTreeLine& L : Doc.Tree) {
    // The first line must be at level 0, since Previous starts at -1. Each later line may go at
    // most one level deeper: 0,1,1,2,0 passes and 0,2 fails.
    if (L.Level < 0 || L.Level > Previous + 1)
      Bad("tree level " + std::to_string(L.Level) + " of \"" + L.Text + "\" is invalid");
    if (L.Level > limits::kMaxTreeLevel)
      Bad("tree level " + std::to_string(L.Level) + " is deeper than " + std::to_string(limits::kMaxTreeLevel));
    Previous = L.Level;
  }
  std::set<int> Used;
  for (const auto& R : Doc.Records) ValidateRecord(*R, Doc.Tree.size(), Used);
}

// --- reading -------------------------------------------------------------------------------------

TQuvexDocument ReadDocument(std::string_view Bytes) {
  RegisterSettingsClasses();
  TQuvexDocument Doc;
  TByteReader Reader(Bytes);
  if (Bytes.substr(0, kMagic.size()) == kMagic) {
    Reader.Take(kMagic.size());
    std::string_view V = Reader.Take(kVersionBytes);
    std::u16string Wide;
    // Each of the four characters is a byte pair, low byte first.
    for (std::size_t I = 0; I < kVersionBytes; I += 2)
      Wide += static_cast<char16_t>(static_cast<std::uint8_t>(V[I]) | static_cast<std::uint8_t>(V[I + 1]) << 8);
    Doc.Version = Utf16ToUtf8(Wide);
  } else {
    Doc.Version.clear();  // an older file without header: read from its first byte
  }

  TStreamComponent Data = ReadComponentStream(Reader);
  if (Data.ClassName != "TCollectionWrapper") Bad("the document holds a " + Data.ClassName);
  TCollectionWrapper Wrapper;
  // The streaming system fills the wrapper. Its records are then copied into records the document
  // owns.
  StreamToObject(Data, TStreamObject::From(&Wrapper));
  for (int I = 0; I < Wrapper.NodeCollection.Count(); ++I) {
    auto R = std::make_unique<TNodeData>();
    R->Assign(Wrapper.NodeCollection.Items(I)->NodeData);
    Doc.Records.push_back(std::move(R));
  }
  // Sheet texts and their item records are paired by index, so their counts must match.
  if (Wrapper.CalcStrings.size() != static_cast<std::size_t>(Wrapper.ItemCollection.Count()))
    Bad("the sheet has " + std::to_string(Wrapper.CalcStrings.size()) + " lines but " +
        std::to_string(Wrapper.ItemCollection.Count()) + " line records");
  for (std::size_t I = 0; I < Wrapper.CalcStrings.size(); ++I)
    Doc.Sheet.push_back({Wrapper.CalcStrings[I], Wrapper.ItemCollection.Items(static_cast<int>(I))->ItemData});
  Doc.Definitions = Wrapper.DefinedStrings;

  // The count is stored as 32 bits and read back signed. The -34 this version writes becomes
  // negative, so the loop reads no legacy graph.
  const auto Count = static_cast<std::int32_t>(Reader.UInt32());
  // Guards the indexing below, where each of the first Count records may consume one graph stream,
  // in order.
  if (Count > static_cast<std::int64_t>(Doc.Records.size()))
    Bad("graph count " + std::to_string(Count) + " exceeds the " + std::to_string(Doc.Records.size()) + " records");
  for (std::int32_t I = 0; I < Count; ++I) {
    TNodeData& R = *Doc.Records[static_cast<std::size_t>(I)];
    if (NeedsLegacyGraph(R)) R.GraphAsText = ReadLegacyGraph(Reader);
  }

  // Everything after the graphs is the tree. DecodeTree records the encoding it detected in the
  // document.
  Doc.Tree = DecodeTree(Reader.Rest(), Doc.TreeEncoding);
  // Validation runs last, once NodeIndex values can be checked against the size of the decoded
  // tree.
  ValidateDocument(Doc);
  return Doc;
}

// --- writing -------------------------------------------------------------------------------------

std::string WriteDocument(const TQuvexDocument& Doc, TTreeEncoding* Used) {
  RegisterSettingsClasses();
  // Validating first stops a document that the reader would reject from being written at all.
  ValidateDocument(Doc);
  std::string Out(kMagic);
  // Each ASCII character of the version is written as one 16-bit unit, giving the eight bytes the
  // reader takes as kVersionBytes.
  for (const char* P = kDocumentVersion; *P; ++P) AppendUInt16(Out, static_cast<std::uint8_t>(*P));

  TCollectionWrapper Wrapper;
  for (const auto& R : Doc.Records) Wrapper.NodeCollection.Add()->NodeData.Assign(*R);
  for (const TSheetLine& L : Doc.Sheet) {
    Wrapper.CalcStrings.push_back(L.Text);
    Wrapper.ItemCollection.Add()->ItemData.Assign(L.Data);
  }
  // Rejected definitions are saved too, so a document opened with refusals loses none of them.
  Wrapper.DefinedStrings = Doc.DefinitionsToSave();
  WriteComponentStream(Out, ObjectToStream(TStreamObject::From(&Wrapper)));

  // The negative mark tells the reader that no legacy graph streams follow. Graphs are carried in
  // each record's GraphAsText.
  AppendUInt32(Out, static_cast<std::uint32_t>(kGraphCountMark));
  // This is a local copy because EncodeTree may switch CP932 to UTF-8. Doc is const, so that
  // choice reaches the caller only through Used.
  TTreeEncoding Encoding = Doc.TreeEncoding;
  Out += EncodeTree(Doc.Tree, Encoding);
  if (Used) *Used = Encoding;
  return Out;
}

}  // namespace qv
