// `quvex-cli info DOC` and `quvex-cli convert IN OUT`: documents as JSON and back.
#pragma once

#include <string>
#include <vector>

#include "qvDocument.h"

// The message of a document error with its detail, as valid UTF-8: a damaged file may put any
// bytes into a name the detail quotes.
std::string DocumentErrorText(const qv::EDocumentError& E);

// The forms a document is written in, chosen by the path's extension in any letter case:
// ".qvp" and ".qvd" the document file, ".json" its JSON form.
enum class TDocumentForm { Unknown, Document, Json };
TDocumentForm DocumentFormOf(const std::string& Path);
// Opens a document in either form, by the extension (anything but ".json" is read as a document
// file), replaying its definitions as LoadDocument does; EDocumentError "%sが読み取れません" for
// any fault.
qv::TQuvexDocument ReadAnyDocument(const std::string& Path, const qv::TDefinitionReplay& Replay = nullptr,
                                   std::string* Warning = nullptr);
// Writes Doc in the form of Path's extension (the caller checked it is known); raises
// EDocumentError.
void WriteDocumentAs(qv::TQuvexDocument& Doc, const std::string& Path);

// Args are the words after the subcommand; the result is the exit status (0 success, 1 a file
// that cannot be read or written, 2 wrong usage). Errors go to stderr.
int RunInfoCommand(const std::vector<std::string>& Args);
int RunConvertCommand(const std::vector<std::string>& Args);
