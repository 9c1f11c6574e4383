// The class registry and the writing and reading of registered objects as stream data.
#include "qvStreaming.h"

#include <algorithm>

namespace qv {

namespace {

// Paths of nested objects are bounded like every other nesting level of a stream.
void CheckDepth(int Depth) {
  // A depth of exactly kMaxStreamDepth is still allowed.
  if (Depth > kMaxStreamDepth) throw EStreamError("objects are nested too deeply");
}

// An unregistered type is a programming error, reported by Require with std::logic_error rather
// than EStreamError.
const TClassInfo& ClassOf(std::type_index Type) { return TClassRegistry::Global().Require(Type); }

// --- writing --------------------------------------------------------------------------------

void WriteProps(const TClassInfo& C, void* Obj, const std::string& Prefix,
                std::vector<TStreamProperty>& Out, int Depth);

// Every item is written with its element class and unprefixed names, one level deeper, giving one
// property list per item.
TStreamValue CollectionValue(const TPropInfo& P, void* Obj, int Depth) {
  const TClassInfo& ItemClass = ClassOf(P.ElementType);
  TStreamValue V = TStreamValue::Of(vaCollection);
  const std::size_t N = P.Count(Obj);
  for (std::size_t I = 0; I < N; ++I) {
    std::vector<TStreamProperty>& Item = V.Items.emplace_back();
    WriteProps(ItemClass, P.Item(Obj, I), "", Item, Depth + 1);
  }
  return V;
}

// The parent class's properties come first, through ToParent's adjusted pointer and at the same
// depth, so inherited properties precede the class's own. Nested objects are flattened into dotted
// paths.
void WriteProps(const TClassInfo& C, void* Obj, const std::string& Prefix,
                std::vector<TStreamProperty>& Out, int Depth) {
  CheckDepth(Depth);
  // The recursion ends at the root class, whose Parent is null.
  if (C.Parent) WriteProps(*C.Parent, C.ToParent(Obj), Prefix, Out, Depth);
  for (const TPropInfo& P : C.Properties) {
    switch (P.Kind) {
      // A null nested object writes nothing. Otherwise its properties appear under "Name." at one
      // more depth level.
      case TPropKind::pkObject:
        if (void* Nested = P.Nested(Obj))
          WriteProps(ClassOf(P.ElementType), Nested, Prefix + P.Name + ".", Out, Depth + 1);
        break;
      case TPropKind::pkCollection:
        // A collection is written even when it is empty, unless its mode is smNever.
        if (P.Mode != TStoreMode::smNever)
          Out.push_back({Prefix + P.Name, CollectionValue(P, Obj, Depth)});
        break;
      case TPropKind::pkStrings:
        // String lists are stored under "Name.Strings", and ReadProp expects that path. A Get that
        // returns nothing leaves the property out.
        if (auto V = P.Get(Obj, false)) Out.push_back({Prefix + P.Name + ".Strings", std::move(*V)});
        break;
      default:
        if (auto V = P.Get(Obj, false)) Out.push_back({Prefix + P.Name, std::move(*V)});
        break;
    }
  }
}

// Name and children come from the class that Find returns for the given hook, together with the
// object pointer returned with it. Without such a class the name stays empty and there are no
// children.
TStreamComponent WriteComponent(TStreamObject Obj, int Depth) {
  CheckDepth(Depth);
  const TClassInfo& C = *Obj.Class();
  TStreamComponent Data;
  Data.ClassName = C.Name;
  // The structured binding takes the class and the pointer Find pairs with it.
  auto [NameClass, NameObj] = C.Find([](const TClassInfo& K) { return bool(K.GetName); }, Obj.Ptr());
  if (NameClass) Data.Name = NameClass->GetName(NameObj);
  WriteProps(C, Obj.Ptr(), "", Data.Properties, Depth);
  auto [KidsClass, KidsObj] =
      C.Find([](const TClassInfo& K) { return bool(K.GetChildren); }, Obj.Ptr());
  if (KidsClass) {
    for (TStreamObject Child : KidsClass->GetChildren(KidsObj)) {
      // An unregistered child is a programming error, so it throws std::logic_error instead of
      // EStreamError.
      if (!Child.Class()) throw std::logic_error("child component of an unregistered class");
      Data.Children.push_back(WriteComponent(Child, Depth + 1));
    }
  }
  return Data;
}

// --- reading --------------------------------------------------------------------------------

struct TReadContext {
  // Every object reached by a read, parents before their children, so Loaded or ReadAbort can be
  // called for each one once the whole tree is done.
  std::vector<TStreamObject> Loaded;
};

void ReadProps(const TClassInfo& C, void* Obj, const std::vector<TStreamProperty>& Props, int Depth);

// Splits the path at the first dot and finds the head through the class chain. For example,
// "NodeData.Options.Tag" goes into the NodeData object with "Options.Tag". Only a nested object
// may be followed by further segments, and a string list only by ".Strings".
void ReadProp(const TClassInfo& C, void* Obj, std::string_view Path, const TStreamValue& Value,
              int Depth) {
  CheckDepth(Depth);
  // With no dot, Head is the whole path and Rest is empty.
  const std::size_t Dot = Path.find('.');
  const std::string_view Head = Path.substr(0, Dot);
  const std::string_view Rest = Dot == std::string_view::npos ? std::string_view() : Path.substr(Dot + 1);
  auto [P, Owner] = C.FindProperty(Head, Obj);
  if (!P) throw EStreamError("property " + std::string(Head) + " of " + C.Name + " does not exist");
  const bool Nested = Dot != std::string_view::npos;
  switch (P->Kind) {
    case TPropKind::pkObject: {
      void* Sub = P->Nested(Owner);
      // A nested object cannot be assigned as a whole, and one that is null cannot receive values.
      if (!Nested || !Sub) throw EStreamError("property " + std::string(Path) + " cannot be set");
      ReadProp(ClassOf(P->ElementType), Sub, Rest, Value, Depth + 1);
      return;
    }
    case TPropKind::pkStrings:
      // This matches the ".Strings" suffix that WriteProps appends.
      if (Rest != "Strings") throw EStreamError("property " + std::string(Path) + " does not exist");
      P->Set(Owner, Value);
      return;
    case TPropKind::pkCollection: {
      if (Nested) throw EStreamError("property " + std::string(Path) + " does not exist");
      if (Value.Type != vaCollection) throw EStreamError("a collection is expected for " + P->Name);
      const TClassInfo& ItemClass = ClassOf(P->ElementType);
      // The collection is emptied before the stream's items are added. If an item fails, the items
      // added before it stay in place.
      P->Clear(Owner);
      for (const std::vector<TStreamProperty>& Item : Value.Items)
        ReadProps(ItemClass, P->Add(Owner), Item, Depth + 1);
      return;
    }
    default:
      if (Nested) throw EStreamError("property " + std::string(Path) + " does not exist");
      P->Set(Owner, Value);
      return;
  }
}

// Properties are applied in stream order, so a later entry for the same path overrides an earlier
// one.
void ReadProps(const TClassInfo& C, void* Obj, const std::vector<TStreamProperty>& Props, int Depth) {
  CheckDepth(Depth);
  for (const TStreamProperty& Prop : Props) ReadProp(C, Obj, Prop.Name, Prop.Value, Depth);
}

// The stream's class name must equal the object's class exactly. The name is set and ReadStart is
// called before the properties are read. Each child is created by its class name, adopted by this
// object, and only then read.
void ReadComponent(const TStreamComponent& Data, TStreamObject Obj, TReadContext& Ctx, int Depth) {
  CheckDepth(Depth);
  const TClassInfo& C = *Obj.Class();
  if (Data.ClassName != C.Name)
    throw EStreamError("a " + Data.ClassName + " cannot be read into a " + C.Name);
  // The same lookup pattern is used for SetName, ReadStart and AdoptChild.
  auto [NameClass, NameObj] = C.Find([](const TClassInfo& K) { return bool(K.SetName); }, Obj.Ptr());
  if (NameClass) NameClass->SetName(NameObj, Data.Name);
  auto [StartClass, StartObj] =
      C.Find([](const TClassInfo& K) { return bool(K.ReadStart); }, Obj.Ptr());
  if (StartClass) StartClass->ReadStart(StartObj);
  // The object is recorded before its properties are read, so ReadAbort also reaches an object
  // whose own properties fail.
  Ctx.Loaded.push_back(Obj);
  ReadProps(C, Obj.Ptr(), Data.Properties, Depth);
  // Without children there is no need to look up AdoptChild.
  if (Data.Children.empty()) return;
  auto [AdoptClass, AdoptObj] =
      C.Find([](const TClassInfo& K) { return bool(K.AdoptChild); }, Obj.Ptr());
  for (const TStreamComponent& ChildData : Data.Children) {
    const TClassInfo* ChildClass = TClassRegistry::Global().Find(ChildData.ClassName);
    // A child class must be a component and have Create; otherwise it counts as not found.
    if (!ChildClass || !ChildClass->IsComponent || !ChildClass->Create)
      throw EStreamError("class " + ChildData.ClassName + " not found");
    TStreamObject Child(ChildClass->Create(), ChildClass);
    // A refused child is destroyed here because nothing else holds it.
    if (!AdoptClass || !AdoptClass->AdoptChild(AdoptObj, Child)) {
      if (ChildClass->Destroy) ChildClass->Destroy(Child.Ptr());
      throw EStreamError("a " + ChildData.ClassName + " cannot be a child of a " + C.Name);
    }
    ReadComponent(ChildData, Child, Ctx, Depth + 1);
  }
}

// Called only after the whole tree has been read without error, parents before their children.
void CallLoaded(const TReadContext& Ctx) {
  for (TStreamObject Obj : Ctx.Loaded) {
    auto [K, P] = Obj.Class()->Find([](const TClassInfo& C) { return bool(C.Loaded); }, Obj.Ptr());
    if (K) K->Loaded(P);
  }
}

// noexcept: an error from a ReadAbort hook is dropped so the exception that ended the read is the
// one rethrown.
void CallReadAbort(const TReadContext& Ctx) noexcept {
  for (TStreamObject Obj : Ctx.Loaded) {
    auto [K, P] = Obj.Class()->Find([](const TClassInfo& C) { return bool(C.ReadAbort); }, Obj.Ptr());
    try {
      if (K) K->ReadAbort(P);
    } catch (...) {
      // The read's own error is the one to report.
    }
  }
}

// Rejects both a null object and one without a class descriptor.
void RequireClass(TStreamObject Obj) {
  if (!Obj || !Obj.Class()) throw std::logic_error("object of an unregistered stream class");
}

}  // namespace

// --- enumeration types and colours ------------------------------------------------------------

int TEnumType::Ordinal(std::string_view Value) const {
  // Returns the first match, or -1 for a name that is not listed.
  auto It = std::find(Values.begin(), Values.end(), Value);
  return It == Values.end() ? -1 : static_cast<int>(It - Values.begin());
}

namespace {
struct TColorName {
  std::int32_t Value;
  const char* Name;
};
// Sets the top byte. The entries combine it with a small index.
constexpr std::int32_t kSys = static_cast<std::int32_t>(0xFF000000u);
// The toolkit's colour identifiers, in the order in which a value finds its name.
constexpr TColorName kColorNames[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"},
    {0x008080, "clOlive"}, {0x800000, "clNavy"}, {0x800080, "clPurple"},
    {0x808000, "clTeal"}, {0x808080, "clGray"}, {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {kSys | 10, "clActiveBorder"}, {kSys | 2, "clActiveCaption"}, {kSys | 12, "clAppWorkSpace"},
    {kSys | 1, "clBackground"}, {kSys | 15, "clBtnFace"}, {kSys | 20, "clBtnHighlight"},
    {kSys | 16, "clBtnShadow"}, {kSys | 18, "clBtnText"}, {kSys | 9, "clCaptionText"},
    {0x20000000, "clDefault"}, {kSys | 27, "clGradientActiveCaption"},
    {kSys | 28, "clGradientInactiveCaption"}, {kSys | 17, "clGrayText"},
    {kSys | 13, "clHighlight"}, {kSys | 14, "clHighlightText"}, {kSys | 26, "clHotLight"},
    {kSys | 11, "clInactiveBorder"}, {kSys | 3, "clInactiveCaption"},
    {kSys | 19, "clInactiveCaptionText"}, {kSys | 24, "clInfoBk"}, {kSys | 23, "clInfoText"},
    {kSys | 4, "clMenu"}, {kSys | 30, "clMenuBar"}, {kSys | 29, "clMenuHighlight"},
    {kSys | 7, "clMenuText"}, {0x1FFFFFFF, "clNone"}, {kSys | 0, "clScrollBar"},
    {kSys | 21, "cl3DDkShadow"}, {kSys | 22, "cl3DLight"}, {kSys | 5, "clWindow"},
    {kSys | 6, "clWindowFrame"}, {kSys | 8, "clWindowText"},
};
}  // namespace

// The table is searched in order and the first entry with an equal value gives the name.
std::optional<std::string> ColorToIdent(std::int32_t Color) {
  for (const TColorName& C : kColorNames)
    if (C.Value == Color) return std::string(C.Name);
  return std::nullopt;
}

// The match is exact and case-sensitive.
std::optional<std::int32_t> IdentToColor(std::string_view Ident) {
  for (const TColorName& C : kColorNames)
    if (Ident == C.Name) return C.Value;
  return std::nullopt;
}

// --- registry --------------------------------------------------------------------------------

bool TClassInfo::InheritsFrom(const TClassInfo* Base) const {
  // A class counts as inheriting from itself.
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (C == Base) return true;
  return false;
}

// Converts the pointer one parent step at a time. The result is null when Base is not in the
// chain.
void* TClassInfo::Upcast(void* Obj, const TClassInfo* Base) const {
  const TClassInfo* C = this;
  while (C) {
    if (C == Base) return Obj;
    if (!C->Parent) break;
    Obj = C->ToParent(Obj);
    C = C->Parent;
  }
  return nullptr;
}

// Each class's own properties are searched before its parent's, so a derived property hides a
// parent's property of the same name. The pointer returned is converted to the class that declares
// it.
std::pair<const TPropInfo*, void*> TClassInfo::FindProperty(std::string_view Name, void* Obj) const {
  for (const TClassInfo* K = this; K;) {
    for (const TPropInfo& P : K->Properties)
      if (P.Name == Name) return {&P, Obj};
    if (!K->Parent) break;
    Obj = K->ToParent(Obj);
    K = K->Parent;
  }
  return {nullptr, nullptr};
}

// Find by type, turned into an error for types that were never registered.
const TClassInfo& TClassRegistry::Require(std::type_index Type) const {
  const TClassInfo* C = Find(Type);
  if (!C) throw std::logic_error(std::string("stream class not registered: ") + Type.name());
  return *C;
}

// A function-local static is created on first use, so registration from static initializers does
// not depend on initialization order.
TClassRegistry& TClassRegistry::Global() {
  static TClassRegistry Registry;
  return Registry;
}

// Name and type must either both match an existing entry or both be new. A half match throws
// std::logic_error.
TClassInfo& TClassRegistry::Add(std::string Name, std::type_index Type) {
  for (auto& C : FClasses) {
    // The linear search compares both the type and the name.
    if (C->Type == Type || C->Name == Name) {
      if (C->Type != Type || C->Name != Name)
        throw std::logic_error("stream class " + Name + " registered twice");
      // Registering again describes the class anew; descriptors stay where they are because
      // derived classes point to them.
      *C = TClassInfo();
      C->Name = std::move(Name);
      C->Type = Type;
      return *C;
    }
  }
  // Descriptors are held by unique_ptr, so their addresses stay valid as the vector grows.
  auto& C = FClasses.emplace_back(std::make_unique<TClassInfo>());
  C->Name = std::move(Name);
  C->Type = Type;
  return *C;
}

const TClassInfo* TClassRegistry::Find(std::string_view Name) const {
  for (const auto& C : FClasses)
    if (C->Name == Name) return C.get();
  return nullptr;
}

const TClassInfo* TClassRegistry::Find(std::type_index Type) const {
  for (const auto& C : FClasses)
    if (C->Type == Type) return C.get();
  return nullptr;
}

// --- entry points ------------------------------------------------------------------------------

TStreamComponent ObjectToStream(TStreamObject Obj) {
  // Writing starts at depth 0 for the root.
  RequireClass(Obj);
  return WriteComponent(Obj, 0);
}

std::vector<TStreamProperty> ObjectProperties(TStreamObject Obj) {
  RequireClass(Obj);
  std::vector<TStreamProperty> Out;
  // Writes only the property list, without a name or children.
  WriteProps(*Obj.Class(), Obj.Ptr(), "", Out, 0);
  return Out;
}

void StreamToObject(const TStreamComponent& Data, TStreamObject Obj) {
  RequireClass(Obj);
  // The context records every object reached, so the failure path can call ReadAbort on each.
  TReadContext Ctx;
  try {
    ReadComponent(Data, Obj, Ctx, 0);
  } catch (...) {
    CallReadAbort(Ctx);
    throw;
  }
  // An exception thrown by a Loaded hook is not caught here, so it propagates without ReadAbort
  // calls.
  CallLoaded(Ctx);
}

TStreamObject CreateFromStream(const TStreamComponent& Data) {
  // The root class is resolved by its registered name and must be a creatable component.
  const TClassInfo* C = TClassRegistry::Global().Find(Data.ClassName);
  if (!C || !C->IsComponent || !C->Create) throw EStreamError("class " + Data.ClassName + " not found");
  TStreamObject Obj(C->Create(), C);
  try {
    StreamToObject(Data, Obj);
  } catch (...) {
    // StreamToObject has already called ReadAbort by this point. The new root is destroyed and the
    // error rethrown.
    if (C->Destroy) C->Destroy(Obj.Ptr());
    throw;
  }
  return Obj;
}

void ReadObjectProperties(const std::vector<TStreamProperty>& Props, TStreamObject Obj) {
  RequireClass(Obj);
  // Applies properties only, with no ReadStart, Loaded or ReadAbort calls.
  ReadProps(*Obj.Class(), Obj.Ptr(), Props, 0);
}

}  // namespace qv
