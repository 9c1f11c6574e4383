// JSON form of registered objects and documents.
#include "qvDocumentJson.h"

#include <cmath>

namespace qv {

namespace {

[[noreturn]] void Bad(const std::string& What) { throw EStreamError(What); }

const TClassInfo& ClassOf(std::type_index Type) { return TClassRegistry::Global().Require(Type); }

// JSON has no NaN or infinities, so these become the strings "NaN", "Infinity" and "-Infinity",
// which RealFromJson turns back.
TJson RealToJson(double D) {
  if (std::isnan(D)) return "NaN";
  if (std::isinf(D)) return D > 0 ? "Infinity" : "-Infinity";
  return D;
}

double RealFromJson(const TJson& J, const std::string& Name) {
  if (J.is_number()) return J.get<double>();
  if (J == "NaN") return NAN;
  if (J == "Infinity") return INFINITY;
  if (J == "-Infinity") return -INFINITY;
  Bad(Name + ": a number is expected");
}

// Only a number parsed as an integer passes, so 3.0 is rejected.
std::int64_t IntFromJson(const TJson& J, const std::string& Name) {
  if (J.is_number_integer()) return J.get<std::int64_t>();
  Bad(Name + ": an integer is expected");
}

const std::string& StringFromJson(const TJson& J, const std::string& Name) {
  if (!J.is_string()) Bad(Name + ": a string is expected");
  // The reference points into J, so it stays valid only as long as J does.
  return J.get_ref<const std::string&>();
}

// A value of a custom property: its value type and data.
TJson ValueToJson(const TStreamValue& V) {
  if (V.IsInteger()) return V.Int;
  if (V.Type == vaExtended || V.Type == vaDouble) return RealToJson(V.AsReal());
  if (V.IsString()) return V.AsString();
  if (V.Type == vaFalse || V.Type == vaTrue) return V.Type == vaTrue;
  // Identifiers are wrapped as {"ident": name} so they can be told apart from strings.
  if (V.Type == vaIdent) return TJson{{"ident", V.Text}};
  if (V.Type == vaList) {
    TJson A = TJson::array();
    for (const TStreamValue& E : V.List) A.push_back(ValueToJson(E));
    return A;
  }
  // Any other value type is kept as the text form of a one-property component, which ValueFromJson
  // parses back.
  return TJson{{"text", ComponentToText({"TValue", "", {{"Value", V}}, {}})}};
}

TStreamValue ValueFromJson(const TJson& J, const std::string& Name) {
  // Integers are tested before general numbers, so 5 stays an integer while 5.5 becomes a Real80
  // value. The three strings for non-finite values also read back as reals, not as strings.
  if (J.is_number_integer()) return TStreamValue::Integer(J.get<std::int64_t>());
  if (J.is_number() || J == "NaN" || J == "Infinity" || J == "-Infinity")
    return TStreamValue::Real80(RealFromJson(J, Name));
  if (J.is_string()) return TStreamValue::String(J.get<std::string>());
  if (J.is_boolean()) return TStreamValue::Boolean(J.get<bool>());
  if (J.is_array()) {
    TStreamValue V = TStreamValue::Of(vaList);
    for (const TJson& E : J) V.List.push_back(ValueFromJson(E, Name));
    return V;
  }
  if (J.is_object() && J.contains("ident")) return TStreamValue::Ident(StringFromJson(J["ident"], Name));
  if (J.is_object() && J.contains("text")) {
    TStreamComponent C = TextToComponent(StringFromJson(J["text"], Name));
    // The text form must hold exactly the single property that ValueToJson wrote.
    if (C.Properties.size() != 1) Bad(Name + ": one value is expected");
    return C.Properties[0].Value;
  }
  Bad(Name + ": a value is expected");
}

void AppendProps(const TClassInfo& C, void* Obj, TJson& Out);

TJson PropToJson(const TPropInfo& P, void* Obj) {
  switch (P.Kind) {
    case TPropKind::pkObject: {
      TJson Sub = TJson::object();
      // An object property with no nested object is written as an empty JSON object.
      if (void* N = P.Nested(Obj)) AppendProps(ClassOf(P.ElementType), N, Sub);
      return Sub;
    }
    case TPropKind::pkCollection: {
      TJson Items = TJson::array();
      const TClassInfo& ItemClass = ClassOf(P.ElementType);
      // A collection becomes an array of item objects, each holding its item class's properties.
      for (std::size_t I = 0, N = P.Count(Obj); I < N; ++I) {
        TJson Item = TJson::object();
        AppendProps(ItemClass, P.Item(Obj, I), Item);
        Items.push_back(std::move(Item));
      }
      return Items;
    }
    default:
      break;
  }
  const TStreamValue V = *P.Get(Obj, true);
  switch (P.Kind) {
    case TPropKind::pkInteger: case TPropKind::pkInt64: return V.Int;
    case TPropKind::pkBoolean: return V.AsBoolean();
    case TPropKind::pkFloat: case TPropKind::pkSingle: return RealToJson(V.AsReal());
    case TPropKind::pkString: return V.AsString();
    case TPropKind::pkEnum: return V.Text;
    case TPropKind::pkSet: return V.Names;
    // A color is written as its identifier name when it has one, and otherwise as its integer.
    case TPropKind::pkColor: return V.Type == vaIdent ? TJson(V.Text) : TJson(V.Int);
    case TPropKind::pkStrings: return V.AsStringList();
    default: return ValueToJson(V);
  }
}

void AppendProps(const TClassInfo& C, void* Obj, TJson& Out) {
  // Parent-class properties are written first, so a child property of the same name overwrites the
  // parent's entry.
  if (C.Parent) AppendProps(*C.Parent, C.ToParent(Obj), Out);
  for (const TPropInfo& P : C.Properties) {
    // Ignored, binary and never-stored properties have no JSON form. ReadProps also rejects them
    // as keys.
    if (P.Kind == TPropKind::pkIgnored || P.Kind == TPropKind::pkBinary || P.Mode == TStoreMode::smNever) continue;
    Out[P.Name] = PropToJson(P, Obj);
  }
}

void ReadProps(const TClassInfo& C, void* Obj, const TJson& J, int Depth);

void PropFromJson(const TPropInfo& P, void* Obj, const TJson& J, int Depth) {
  const std::string& N = P.Name;
  switch (P.Kind) {
    case TPropKind::pkObject:
      // Depth grows by one for each nested object or collection item, and ReadProps limits it to
      // kMaxStreamDepth.
      if (void* Sub = P.Nested(Obj)) ReadProps(ClassOf(P.ElementType), Sub, J, Depth + 1);
      return;
    case TPropKind::pkCollection: {
      if (!J.is_array()) Bad(N + ": an array is expected");
      const TClassInfo& ItemClass = ClassOf(P.ElementType);
      // The collection is cleared first, so the array replaces the existing items rather than
      // adding to them.
      P.Clear(Obj);
      for (const TJson& Item : J) ReadProps(ItemClass, P.Add(Obj), Item, Depth + 1);
      return;
    }
    case TPropKind::pkInteger: case TPropKind::pkInt64:
      P.Set(Obj, TStreamValue::Integer(IntFromJson(J, N)));
      return;
    case TPropKind::pkBoolean:
      if (!J.is_boolean()) Bad(N + ": true or false is expected");
      P.Set(Obj, TStreamValue::Boolean(J.get<bool>()));
      return;
    case TPropKind::pkFloat: case TPropKind::pkSingle:
      P.Set(Obj, TStreamValue::Real80(RealFromJson(J, N)));
      return;
    case TPropKind::pkString:
      P.Set(Obj, TStreamValue::String(StringFromJson(J, N)));
      return;
    case TPropKind::pkEnum:
      P.Set(Obj, TStreamValue::Ident(StringFromJson(J, N)));
      return;
    case TPropKind::pkSet: {
      if (!J.is_array()) Bad(N + ": an array is expected");
      std::vector<std::string> Names;
      for (const TJson& E : J) Names.push_back(StringFromJson(E, N));
      P.Set(Obj, TStreamValue::Set(std::move(Names)));
      return;
    }
    case TPropKind::pkColor:
      // A string is read as an identifier, and anything else must be an integer, matching the two
      // forms PropToJson writes.
      P.Set(Obj, J.is_string() ? TStreamValue::Ident(J.get<std::string>()) : TStreamValue::Integer(IntFromJson(J, N)));
      return;
    case TPropKind::pkStrings: {
      if (!J.is_array()) Bad(N + ": an array is expected");
      std::vector<std::string> Lines;
      for (const TJson& E : J) Lines.push_back(StringFromJson(E, N));
      P.Set(Obj, TStreamValue::StringList(Lines));
      return;
    }
    default:
      P.Set(Obj, ValueFromJson(J, N));
      return;
  }
}

void ReadProps(const TClassInfo& C, void* Obj, const TJson& J, int Depth) {
  if (Depth > kMaxStreamDepth) Bad("objects are nested too deeply");
  if (!J.is_object()) Bad(C.Name + ": an object is expected");
  for (const auto& [Key, Value] : J.items()) {
    // FindProperty also yields the object the value is set on, which is passed to PropFromJson in
    // place of Obj.
    auto [P, Owner] = C.FindProperty(Key, Obj);
    // Unknown keys fail rather than being skipped, so a misspelt member is reported.
    if (!P || P->Kind == TPropKind::pkIgnored || P->Kind == TPropKind::pkBinary)
      Bad("property " + Key + " of " + C.Name + " does not exist");
    PropFromJson(*P, Owner, Value, Depth);
  }
}

const char* EncodingName(TTreeEncoding E) {
  switch (E) {
    case TTreeEncoding::teUtf8Bom: return "UTF-8";
    case TTreeEncoding::teUtf16LeBom: return "UTF-16LE";
    case TTreeEncoding::teUtf16BeBom: return "UTF-16BE";
    // Every encoding not named above, teCp932 included, is written as "CP932". EncodingFromName
    // accepts exactly these four names.
    default: return "CP932";
  }
}

TTreeEncoding EncodingFromName(const std::string& S) {
  if (S == "CP932") return TTreeEncoding::teCp932;
  if (S == "UTF-8") return TTreeEncoding::teUtf8Bom;
  if (S == "UTF-16LE") return TTreeEncoding::teUtf16LeBom;
  if (S == "UTF-16BE") return TTreeEncoding::teUtf16BeBom;
  Bad("treeEncoding " + S + " is not CP932, UTF-8, UTF-16LE or UTF-16BE");
}

const TJson& Member(const TJson& J, const char* Key, TJson::value_t Type) {
  static const TJson Empty;
  // An absent member yields a static null value, and the callers' range loops run zero times over
  // it. A present member of another type fails.
  if (!J.contains(Key)) return Empty;
  if (J[Key].type() != Type) Bad(std::string(Key) + " has the wrong type");
  return J[Key];
}

}  // namespace

TJson ObjectToJson(TStreamObject Obj) {
  TJson Out = TJson::object();
  AppendProps(*Obj.Class(), Obj.Ptr(), Out);
  return Out;
}

void ObjectFromJson(const TJson& J, TStreamObject Obj) { ReadProps(*Obj.Class(), Obj.Ptr(), J, 0); }

TJson DocumentToJson(const TQuvexDocument& Doc) {
  RegisterSettingsClasses();
  TJson J = TJson::object();
  J["version"] = Doc.Version;
  J["treeEncoding"] = EncodingName(Doc.TreeEncoding);
  // Tree levels and texts are written exactly as they are held.
  TJson& Tree = J["tree"] = TJson::array();
  for (const TTreeLine& L : Doc.Tree) Tree.push_back({{"level", L.Level}, {"text", L.Text}});
  TJson& Records = J["records"] = TJson::array();
  for (const auto& R : Doc.Records) Records.push_back(ObjectToJson(TStreamObject::From(R.get())));
  TJson& Sheet = J["sheet"] = TJson::array();
  for (const TSheetLine& L : Doc.Sheet) {
    TJson Line = {{"text", L.Text}};
    // A sheet line is one JSON object: its "text" member plus the item's properties merged in by
    // update. The cast only meets From's non-const parameter.
    Line.update(ObjectToJson(TStreamObject::From(const_cast<TItemData*>(&L.Data))));
    Sheet.push_back(std::move(Line));
  }
  // Rejected definitions are exported together with the accepted ones, so the JSON form loses none
  // of them.
  J["definitions"] = Doc.DefinitionsToSave();
  return J;
}

TQuvexDocument DocumentFromJson(const TJson& J) {
  RegisterSettingsClasses();
  using VT = TJson::value_t;
  if (!J.is_object()) Bad("a document object is expected");
  // Any top-level member other than the six known ones is rejected.
  for (const auto& [Key, Value] : J.items())
    if (Key != "version" && Key != "treeEncoding" && Key != "tree" && Key != "records" && Key != "sheet" &&
        Key != "definitions")
      Bad("unknown member " + Key);
  // Doc starts with the single root line. It stays when "tree" is absent and is cleared when
  // "tree" is present.
  TQuvexDocument Doc;
  if (J.contains("version")) Doc.Version = StringFromJson(J["version"], "version");
  if (J.contains("treeEncoding")) Doc.TreeEncoding = EncodingFromName(StringFromJson(J["treeEncoding"], "treeEncoding"));
  if (J.contains("tree")) {
    Doc.Tree.clear();
    for (const TJson& L : Member(J, "tree", VT::array)) {
      if (!L.is_object()) Bad("a tree line must be an object");
      // A missing "level" or "text" is read as null and fails with the member's name.
      const std::int64_t Level = IntFromJson(L.value("level", TJson()), "level");
      // This bound only keeps the value within int. The depth limit kMaxTreeLevel is checked by
      // ValidateDocument.
      if (Level < 0 || Level > 1000000) Bad("tree level out of range");
      Doc.Tree.push_back({static_cast<int>(Level), StringFromJson(L.value("text", TJson()), "text")});
    }
  }
  for (const TJson& R : Member(J, "records", VT::array)) {
    auto Rec = std::make_unique<TNodeData>();
    ObjectFromJson(R, TStreamObject::From(Rec.get()));
    Doc.Records.push_back(std::move(Rec));
  }
  for (const TJson& L : Member(J, "sheet", VT::array)) {
    if (!L.is_object()) Bad("a sheet line must be an object");
    TSheetLine Line;
    // The copy without "text" is what goes to ObjectFromJson, so the line's text is not looked up
    // as a property of the item data.
    TJson Props = L;
    Line.Text = StringFromJson(L.value("text", TJson()), "text");
    Props.erase("text");
    ObjectFromJson(Props, TStreamObject::From(&Line.Data));
    Doc.Sheet.push_back(std::move(Line));
  }
  // Every stored definition comes back in Definitions. RejectedDefinitions stays empty here.
  for (const TJson& D : Member(J, "definitions", VT::array)) Doc.Definitions.push_back(StringFromJson(D, "definition"));
  // The assembled document is validated the same way as one read from a file.
  ValidateDocument(Doc);
  return Doc;
}

}  // namespace qv
