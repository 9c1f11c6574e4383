// Document subcommands of quvex-cli. Definitions are shown and converted as text; they are not
// replayed through the kernel.
#include "cliDocument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "qvDocMessages.h"
#include "qvDocumentJson.h"
#include "qvStreamData.h"

namespace {

using namespace qv;

// Only ".json" in any letter case counts; every other extension is read as a document file.
bool IsJsonPath(const std::string& Path) { return DocumentFormOf(Path) == TDocumentForm::Json; }

// Text from a damaged document (a corrupted property name) may hold bytes that are not UTF-8:
// they are shown replaced, never allowed to stop the output.
std::string JsonText(const TQuvexDocument& Doc) {
  // Indent of 2 spaces, non-ASCII written as is, and the replace handler so invalid bytes cannot
  // throw; a final line feed ends the output.
  return DocumentToJson(Doc).dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

// Status 1 is the exit code for a file that cannot be read or written.
int Report(const EDocumentError& E) {
  std::cerr << "quvex-cli: " << DocumentErrorText(E) << "\n";
  return 1;
}

const char* const kFormsHint = " (.qvp .qvd .json)";

}  // namespace

std::string DocumentErrorText(const EDocumentError& E) {
  std::string Text = E.what();
  if (!E.Detail.empty()) Text += " (" + E.Detail + ")";
  // The detail can quote bytes from a damaged file, so the joined text is made valid UTF-8 before
  // it reaches stderr.
  return ValidUtf8(Text);
}

TQuvexDocument ReadAnyDocument(const std::string& Path, const TDefinitionReplay& Replay, std::string* Warning) {
  // Unknown extensions also take this path, so LoadDocument reports them.
  if (!IsJsonPath(Path)) return LoadDocument(Path, Replay, Warning);
  TQuvexDocument Doc;
  try {
    // A JSON syntax error and a faulty document structure both land in the catch below.
    Doc = DocumentFromJson(TJson::parse(ReadDocumentBytes(Path)));
  } catch (const std::exception& E) {
    // Any exception becomes one EDocumentError naming the path, with the original message as its
    // detail.
    throw EDocumentError(FormatDocMessage(msg::CannotRead, {Path}), E.what());
  }
  // Definitions are replayed only after the whole document has converted, so a bad file replays
  // nothing.
  ReplayDefinitions(Doc, Replay, Warning);
  return Doc;
}

TDocumentForm DocumentFormOf(const std::string& Path) {
  std::string Ext = std::filesystem::path(Path).extension().string();
  // Lower-cased byte by byte so that ".QVP" and ".Json" match.
  std::transform(Ext.begin(), Ext.end(), Ext.begin(), [](unsigned char C) { return std::tolower(C); });
  if (Ext == ".qvp" || Ext == ".qvd") return TDocumentForm::Document;
  if (Ext == ".json") return TDocumentForm::Json;
  return TDocumentForm::Unknown;
}

void WriteDocumentAs(TQuvexDocument& Doc, const std::string& Path) {
  // Anything that is not a document file is written as JSON here; the callers have refused unknown
  // extensions.
  if (DocumentFormOf(Path) == TDocumentForm::Document) {
    SaveDocument(Doc, Path);
    return;
  }
  try {
    // Written whole or not at all, so a failed convert does not leave a half-written JSON file at
    // Path.
    WriteFileAtomically(Path, JsonText(Doc));
  } catch (const std::exception& E) {
    // The cause already sits in the message, so the detail stays empty.
    throw EDocumentError(FormatDocMessage(msg::CannotWrite, {Path, E.what()}), "");
  }
}

int RunInfoCommand(const std::vector<std::string>& Args) {
  // Status 2 marks wrong usage, kept apart from the 1 for file faults.
  if (Args.size() != 1) {
    std::cerr << "usage: quvex-cli info DOC\n";
    return 2;
  }
  try {
    std::cout << JsonText(ReadAnyDocument(Args[0]));
    return 0;
  } catch (const EDocumentError& E) {
    return Report(E);
  }
}

int RunConvertCommand(const std::vector<std::string>& Args) {
  if (Args.size() != 2) {
    std::cerr << "usage: quvex-cli convert IN OUT   (a .qvp/.qvd document or its .json form each way)\n";
    return 2;
  }
  // The output form is checked before the input is read, so a bad output name fails at once.
  if (DocumentFormOf(Args[1]) == TDocumentForm::Unknown) {
    std::cerr << "quvex-cli: 出力の形式が分かりません" << kFormsHint << ": " << Args[1] << "\n";
    return 2;
  }
  try {
    TQuvexDocument Doc = ReadAnyDocument(Args[0]);
    WriteDocumentAs(Doc, Args[1]);
    return 0;
  } catch (const EDocumentError& E) {
    return Report(E);
  }
}
