// The document file: its model (tree, records, sheet, definitions), reader and writer.
//
// File layout: the magic "Quvex-Plus" and the version "3.45" (UTF-16LE; absent in files of
// older versions), a component stream of a TCollectionWrapper (records, sheet, definitions),
// the graph count (this version writes -34), the graphs of older files as separate component
// streams, and the tree as text lines to the end of the file (code page 932, or the encoding
// of the byte-order mark the file came with).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qvOutputFile.h"
#include "qvSettings.h"
#include "qvStreamData.h"

namespace qv {

// A document that cannot be read or written. The message is the user's ("%sが読み取れません"
// with the file); Detail says what was wrong, for diagnostics.
class EDocumentError : public std::runtime_error {
 public:
  EDocumentError(const std::string& Message, std::string ADetail)
      : std::runtime_error(Message), Detail(std::move(ADetail)) {}
  std::string Detail;
};

enum class TTreeEncoding { teCp932, teUtf8Bom, teUtf16LeBom, teUtf16BeBom };

// One node of the tree, in depth-first order: Level 0 for a top node, one more per step down.
struct TTreeLine {
  int Level = 0;
  std::string Text;
  bool operator==(const TTreeLine&) const = default;
};

struct TSheetLine {
  std::string Text;  // input lines start with the prompt "Quvex> "
  TItemData Data;
};

inline constexpr const char* kDocumentVersion = "3.45";
inline constexpr const char* kRootText = "グラフ";
inline constexpr int kGraphCountMark = -34;

class TQuvexDocument {
 public:
  TQuvexDocument();  // a new document: the root "グラフ" only
  TQuvexDocument(const TQuvexDocument& O) { *this = O; }
  TQuvexDocument& operator=(const TQuvexDocument& O);
  TQuvexDocument(TQuvexDocument&&) = default;
  TQuvexDocument& operator=(TQuvexDocument&&) = default;

  std::string Version = kDocumentVersion;  // version text of the file's header, "" without one
  TTreeEncoding TreeEncoding = TTreeEncoding::teCp932;
  std::vector<TTreeLine> Tree;
  // Records of graphs and composite folders, in stored (depth-first) order; NodeIndex is the
  // index of the record's line in Tree (a document holds no unplaced record).
  std::vector<std::unique_ptr<TNodeData>> Records;
  std::vector<TSheetLine> Sheet;
  std::vector<std::string> Definitions;
  // Definitions the kernel refused when the document was opened: kept so that saving does not
  // drop them.
  std::vector<std::string> RejectedDefinitions;
  bool Modified = false;

  // The record of tree line Index, or null.
  TNodeData* RecordOfNode(int Index) const;
  // Definitions as they are saved: Definitions, then each rejected one not among them.
  std::vector<std::string> DefinitionsToSave() const;
};

// Replays one stored definition through the kernel: the kernel's message when it refuses it,
// empty when it accepts it.
using TDefinitionReplay = std::function<std::string(const std::string& Definition)>;

// Reads a document from bytes; throws EStreamError (or EDocumentError) for anything wrong.
// Definitions are not replayed.
TQuvexDocument ReadDocument(std::string_view Bytes);
// Checks what a reader must not trust: tree levels, record indices, plot kinds, sample counts
// and sizes; throws EStreamError naming the first violation.
void ValidateDocument(const TQuvexDocument& Doc);
// The file's bytes; throws EStreamError for a document that could not be read back. Used gets
// the tree's encoding: the document's, or UTF-8 with byte-order mark when a node text has no
// code in code page 932.
std::string WriteDocument(const TQuvexDocument& Doc, TTreeEncoding* Used = nullptr);

// Opens Path: EDocumentError "%sが読み取れません" for any fault. With Replay, each stored
// definition is replayed on its own after everything else was read; the ones refused are kept
// in RejectedDefinitions and described in Warning (empty when all were accepted).
TQuvexDocument LoadDocument(const std::string& Path, const TDefinitionReplay& Replay = nullptr,
                            std::string* Warning = nullptr);
// The bytes of a document's file: EStreamError unless Path is a regular file of a document's
// size at most.
std::string ReadDocumentBytes(const std::string& Path);
// The replay of LoadDocument, for a document read another way (its JSON form).
void ReplayDefinitions(TQuvexDocument& Doc, const TDefinitionReplay& Replay, std::string* Warning = nullptr);
// Saves Doc to Path through WriteFileAtomically (qvOutputFile.h), so the previous file is never
// destroyed. Clears Modified on success; on failure throws EDocumentError and leaves the old
// file and Modified as they were.
void SaveDocument(TQuvexDocument& Doc, const std::string& Path);

// The tree section: encode and decode with the given encoding.
std::string EncodeTree(const std::vector<TTreeLine>& Tree, TTreeEncoding& Encoding);
std::vector<TTreeLine> DecodeTree(std::string_view Bytes, TTreeEncoding& Encoding);

}  // namespace qv
