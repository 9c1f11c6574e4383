// The document on disk: the tree section's text, opening, and saving without ever destroying
// the previous file.
#include <filesystem>
#include <fstream>

#include "qvDocMessages.h"
#include "qvDocument.h"
#include "qvStreamData.h"

namespace qv {

namespace {

// 64 << 20 bytes, that is 64 MiB, is the largest file accepted as a document.
constexpr std::uintmax_t kMaxDocumentBytes = 64u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// A node text as one line: line breaks cannot be stored, and leading blanks or tabs would be
// read back as a deeper level, so they are dropped.
std::string LineText(const std::string& Text) {
  std::string S = Text;
  for (char& C : S)
    if (C == '\r' || C == '\n') C = ' ';
  const std::size_t Start = S.find_first_not_of(" \t");
  // "  a\r\nb" becomes "a  b", and a text of only blanks becomes empty.
  return Start == std::string::npos ? std::string() : S.substr(Start);
}

std::string Utf16Bytes(std::string_view Utf8, bool BigEndian) {
  std::string Out;
  for (char16_t C : Utf8ToUtf16(Utf8)) {
    const auto U = static_cast<std::uint16_t>(C);
    // Big-endian puts the high byte of each unit first. Characters beyond the BMP arrive as
    // surrogate pairs from Utf8ToUtf16.
    Out.push_back(static_cast<char>(BigEndian ? U >> 8 : U & 0xFF));
    Out.push_back(static_cast<char>(BigEndian ? U & 0xFF : U >> 8));
  }
  return Out;
}

std::string Utf16Text(std::string_view Bytes, bool BigEndian) {
  if (Bytes.size() % 2) throw EStreamError("the tree section ends inside a character");
  std::u16string W;
  for (std::size_t I = 0; I < Bytes.size(); I += 2) {
    const auto A = static_cast<std::uint8_t>(Bytes[I]), B = static_cast<std::uint8_t>(Bytes[I + 1]);
    W.push_back(static_cast<char16_t>(BigEndian ? A << 8 | B : B << 8 | A));
  }
  return Utf16ToUtf8(W);
}

}  // namespace

std::string EncodeTree(const std::vector<TTreeLine>& Tree, TTreeEncoding& Encoding) {
  std::string Text;
  for (const TTreeLine& L : Tree) {
    // Depth is written as one tab per level, and negative levels get none. Every line ends with
    // CRLF.
    Text.append(static_cast<std::size_t>(std::max(0, L.Level)), '\t');
    Text += LineText(L.Text);
    Text += "\r\n";
  }
  // Code page 932 is tried first. If any character has no code in it, the whole tree is written as
  // UTF-8 with a BOM, and Encoding tells the caller so.
  if (Encoding == TTreeEncoding::teCp932) {
    if (auto Ansi = Utf8ToCp932(Text)) return *Ansi;
    Encoding = TTreeEncoding::teUtf8Bom;  // a text with no code in 932 would be lost
  }
  switch (Encoding) {
    case TTreeEncoding::teUtf16LeBom: return std::string(kUtf16LeBom) + Utf16Bytes(Text, false);
    case TTreeEncoding::teUtf16BeBom: return std::string(kUtf16BeBom) + Utf16Bytes(Text, true);
    // Covers teUtf8Bom. The UTF-16 round trip turns invalid UTF-8 into U+FFFD.
    default: return std::string(kUtf8Bom) + Utf16ToUtf8(Utf8ToUtf16(Text));
  }
}

std::vector<TTreeLine> DecodeTree(std::string_view Bytes, TTreeEncoding& Encoding) {
  std::string Text;
  // The byte-order mark decides the encoding. Bytes without one are decoded as code page 932.
  if (Bytes.substr(0, 3) == kUtf8Bom) {
    Encoding = TTreeEncoding::teUtf8Bom;
    Text = Utf16ToUtf8(Utf8ToUtf16(Bytes.substr(3)));
  } else if (Bytes.substr(0, 2) == kUtf16LeBom) {
    Encoding = TTreeEncoding::teUtf16LeBom;
    Text = Utf16Text(Bytes.substr(2), false);
  } else if (Bytes.substr(0, 2) == kUtf16BeBom) {
    Encoding = TTreeEncoding::teUtf16BeBom;
    Text = Utf16Text(Bytes.substr(2), true);
  } else {
    Encoding = TTreeEncoding::teCp932;
    Text = Cp932ToUtf8(Bytes);
  }
  std::vector<TTreeLine> Tree;
  std::size_t I = 0;
  while (I < Text.size()) {
    const std::size_t End = Text.find_first_of("\r\n", I);
    const std::string_view Line =
        std::string_view(Text).substr(I, End == std::string::npos ? std::string::npos : End - I);
    std::size_t Level = 0;
    while (Level < Line.size() && (Line[Level] == '\t' || Line[Level] == ' ')) ++Level;
    Tree.push_back({static_cast<int>(Level), std::string(Line.substr(Level))});
    if (End == std::string::npos) break;
    // CRLF counts as one break, and so does a lone CR or LF. "a\n\nb" gives three lines with an
    // empty one in the middle, and a final break adds no empty line.
    I = End + (Text.compare(End, 2, "\r\n") == 0 ? 2 : 1);
  }
  return Tree;
}

std::string ReadDocumentBytes(const std::string& Path) {
  std::error_code Ec;
  if (!std::filesystem::is_regular_file(Path, Ec)) throw EStreamError("not a regular file");
  const std::uintmax_t Size = std::filesystem::file_size(Path, Ec);
  if (Ec) throw EStreamError(Ec.message());
  // The size is checked before the buffer is allocated, since the buffer is sized from it exactly.
  if (Size > kMaxDocumentBytes) throw EStreamError("the file is too large for a document");
  std::ifstream In(Path, std::ios::binary);
  std::string Bytes(static_cast<std::size_t>(Size), '\0');
  if (!In.read(Bytes.data(), static_cast<std::streamsize>(Size))) throw EStreamError("the file cannot be read");
  return Bytes;
}

void ReplayDefinitions(TQuvexDocument& Doc, const TDefinitionReplay& Replay, std::string* Warning) {
  // Warning is cleared even without a Replay, so a stale warning never remains.
  if (Warning) Warning->clear();
  if (!Replay) return;
  std::string Refused;
  for (const std::string& D : Doc.Definitions) {
    // Each definition is replayed on its own, in stored order. A non-empty reply refuses it, and
    // it is appended to RejectedDefinitions without checking for entries already there.
    std::string Why = Replay(D);
    if (Why.empty()) continue;
    Doc.RejectedDefinitions.push_back(D);
    Refused += D + ": " + Why + "\n";
  }
  if (!Refused.empty() && Warning) {
    // Drops the newline after the last refused entry.
    Refused.pop_back();
    *Warning = FormatDocMessage(msg::DefinitionsRejected, {Refused});
  }
}

TQuvexDocument LoadDocument(const std::string& Path, const TDefinitionReplay& Replay, std::string* Warning) {
  if (Warning) Warning->clear();
  TQuvexDocument Doc;
  try {
    Doc = ReadDocument(ReadDocumentBytes(Path));
  } catch (const std::exception& E) {
    // Any std::exception from reading or parsing becomes the user's message naming Path, with the
    // original text kept as Detail. Errors raised by the replay below are not wrapped.
    throw EDocumentError(FormatDocMessage(msg::CannotRead, {Path}), E.what());
  }
  ReplayDefinitions(Doc, Replay, Warning);
  return Doc;
}

void SaveDocument(TQuvexDocument& Doc, const std::string& Path) {
  TTreeEncoding Used = Doc.TreeEncoding;
  try {
    // The tree encoding actually used is stored in Doc only after the write succeeded, so a failed
    // save leaves Doc as it was.
    WriteFileAtomically(Path, WriteDocument(Doc, &Used));
  } catch (const std::exception& E) {
    throw EDocumentError(FormatDocMessage(msg::CannotWrite, {Path, E.what()}), E.what());
  }
  Doc.TreeEncoding = Used;
  Doc.Modified = false;
}

}  // namespace qv
