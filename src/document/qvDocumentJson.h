// Documents and registered objects as JSON, for `quvex-cli info` and `convert`: every published
// property with its value (defaults included), in stream order, so that a document can be
// diffed, generated and repaired as text and written back without loss.
#pragma once

#include <nlohmann/json.hpp>

#include "qvDocument.h"
#include "qvStreaming.h"

namespace qv {

using TJson = nlohmann::ordered_json;

// Integers and reals as numbers (non-finite reals as "NaN", "Infinity", "-Infinity"), Booleans,
// strings, enumerations as their names, sets and string lists as arrays, colours as their
// identifier or number, nested objects as objects and collections as arrays of objects.
TJson ObjectToJson(TStreamObject Obj);
// Sets the properties named in J (others keep their values); EStreamError for an unknown name
// or a value of the wrong kind.
void ObjectFromJson(const TJson& J, TStreamObject Obj);

// {"version", "treeEncoding", "tree": [{"level", "text"}], "records": [...],
//  "sheet": [{"text", "Num", "Code"}], "definitions": [...]}
TJson DocumentToJson(const TQuvexDocument& Doc);
// The inverse; the result is validated like a document read from a file.
TQuvexDocument DocumentFromJson(const TJson& J);

}  // namespace qv
