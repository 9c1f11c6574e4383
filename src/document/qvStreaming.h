// Component streaming of objects: how a class publishes its properties so that its objects are
// written to and read from component streams (binary or text, see qvStreamData.h).
//
// A class is described once, at start-up, by a class descriptor in the global registry. The
// class itself needs no special base: the descriptor holds accessors (member function pointers
// or lambdas), so Qt widgets, plain records and classes of other libraries are all described
// the same way.
//
//   RegisterStreamClass<TPlotOptions>("TPlotOptions")
//       .Integer("Tag", &TPlotOptions::Tag, &TPlotOptions::SetTag, 0)      // omitted when 0
//       .Float("MaxBend", &TPlotOptions::MaxBend, &TPlotOptions::SetMaxBend)  // omitted when 0
//       .String("ParamNameText", &TPlotOptions::ParamNameText, &TPlotOptions::SetParamNameText)
//       .Boolean("Manipulator", &TPlotOptions::Manipulator, &TPlotOptions::SetManipulator,
//                StoreAlways);
//
//   RegisterStreamClass<TXYLineSeries>("TXYLineSeries")
//       .Inherits<TQPXYGraphSeries>()                  // the base's properties come first
//       .Boolean("DisContinue", ..., StoreAlways)
//       .Object("LinePen", [](TXYLineSeries& S) { return &S.LinePen(); })  // nested "LinePen.Color"
//       .Single("LineThickness", ...);
//
//   RegisterStreamClass<TQPXYGraph>("TQPXYGraph")
//       .Component(&TQPXYGraph::objectNameStd, &TQPXYGraph::setObjectNameStd)
//       .Children([](TQPXYGraph& G) { ...return refs to the series... },
//                 [](TQPXYGraph& G, TStreamObject Child) {
//                   auto* S = Child.As<TQPXYGraphSeries>();   // null when it does not fit
//                   if (!S) return false;                     // refused: the engine frees it
//                   G.AddSeries(S);                            // the graph owns it from here
//                   return true;
//                 })
//       .OnReadStart([](TQPXYGraph& G) { ... })    // before its properties are read
//       .OnLoaded([](TQPXYGraph& G) { ... })       // after the whole stream was read; may throw
//       .OnReadAbort([](TQPXYGraph& G) { ... });   // the read failed: Loaded will not come
//
// Properties are listed in stream order: the order of the Register calls, inherited ones
// first. Each simple property has a stream default: a value equal to it is not written. Pass
// StoreAlways to write it every time, StoreNever to never write it (it is still read). The
// defaults when none is given: integers, enumerations, sets and Booleans have none and must
// say; reals (0), strings (empty) and string lists (no lines) are omitted when empty.
//
// Kinds and their stream values:
//   Integer (int32)      vaInt8 / vaInt16 / vaInt32, the smallest that holds the value
//   Int64                integer types up to vaInt64
//   Boolean              vaFalse / vaTrue
//   Float (double)       vaExtended; read from vaExtended, vaDouble, vaSingle or an integer
//   Single (float)       vaSingle; read like Float
//   String (UTF-8)       vaString / vaLString / vaUTF8String / vaWString by content
//   Enum                 vaIdent naming the value; an unknown name is an error
//   Set                  vaSet of value names (bit i = name i)
//   Color                an int32 toolkit colour, written as its identifier ("clWhite") when
//                        it has one, else as an integer
//   Object               a nested persistent object: no entry of its own, its properties are
//                        written with "Name." before their paths
//   Strings              a string list, written as "Name.Strings" = vaList of strings when it
//                        holds at least one line
//   Collection           vaCollection of items, each item's properties with paths starting
//                        again at the item; items are created through the collection's Add
//   Binary               vaBinary, through a writer (nullopt = nothing to store) and a reader
//   Ignored              read and discarded, never written (properties of older versions)
//   Custom               any TStreamValue, through a writer and a reader
// Reading checks each value's type, and enumeration and set names against their type; a
// setter may throw EStreamError to refuse a value. Unknown property paths are errors.
//
// Components (classes marked with Component) are what a stream's root and its children are;
// they have a name (written in the stream's header) and may have child components, which the
// reader creates by their registered class name and hands to the parent's adopt function.
// Only registered classes are ever created.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "qvStreamData.h"

namespace qv {

class TClassInfo;

// --- stream defaults ---------------------------------------------------------------------

struct TStoreAlways {};
struct TStoreNever {};
inline constexpr TStoreAlways StoreAlways{};
inline constexpr TStoreNever StoreNever{};

enum class TStoreMode { smDefault, smAlways, smNever };

template <class V>
class TStreamDefault {
 public:
  template <class U>
    requires std::convertible_to<U, V>
  TStreamDefault(U&& Default) : FMode(TStoreMode::smDefault), FValue(std::forward<U>(Default)) {}
  TStreamDefault(TStoreAlways) : FMode(TStoreMode::smAlways) {}
  TStreamDefault(TStoreNever) : FMode(TStoreMode::smNever) {}
  TStoreMode Mode() const { return FMode; }
  // Whether V is written (Force: write whatever the default says, unless never written).
  bool Writes(const V& Value, bool Force) const {
    if (FMode == TStoreMode::smNever) return false;
    return Force || FMode == TStoreMode::smAlways || !(Value == FValue);
  }

 private:
  TStoreMode FMode;
  V FValue{};
};

// The value names of an enumeration (or of a set's element type), ordinal = index.
struct TEnumType {
  std::string Name;
  std::vector<std::string> Values;
  int Ordinal(std::string_view Value) const;  // -1 when not a value of the type
};

// The enumeration type Name whose values are named by Values, in ordinal order.
template <std::size_t N>
TEnumType EnumOf(const char* Name, const std::array<std::string_view, N>& Values) {
  return TEnumType{Name, std::vector<std::string>(Values.begin(), Values.end())};
}

// Toolkit colour identifiers ("clBlack", "clBtnFace", ...) and back.
std::optional<std::string> ColorToIdent(std::int32_t Color);
std::optional<std::int32_t> IdentToColor(std::string_view Ident);

// --- objects of registered classes ---------------------------------------------------------

// A pointer to an object of a registered class, typed by its descriptor. Ptr points to the
// object as its most derived registered class (the class of Class).
class TStreamObject {
 public:
  TStreamObject() = default;
  TStreamObject(void* Ptr, const TClassInfo* Class) : FPtr(Ptr), FClass(Class) {}
  // The object of dynamic type, looked up in the registry (null Class when not registered).
  template <class T>
  static TStreamObject From(T* Obj);
  void* Ptr() const { return FPtr; }
  const TClassInfo* Class() const { return FClass; }
  explicit operator bool() const { return FPtr != nullptr; }
  // The object as a B, when its class is B or registered as inheriting from B; else null.
  template <class B>
  B* As() const;

 private:
  void* FPtr = nullptr;
  const TClassInfo* FClass = nullptr;
};

// --- class descriptors --------------------------------------------------------------------

enum class TPropKind {
  pkInteger, pkInt64, pkBoolean, pkFloat, pkSingle, pkString, pkEnum, pkSet, pkColor,
  pkObject, pkStrings, pkCollection, pkBinary, pkIgnored, pkCustom
};

// One published property, type-erased. Obj is always a pointer to the object as the class
// that declared the property.
struct TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::pkInteger;
  TStoreMode Mode = TStoreMode::smDefault;
  const TEnumType* Type = nullptr;  // pkEnum, pkSet
  // Value kinds: the value to write (nullopt: nothing to write; Force ignores the default).
  std::function<std::optional<TStreamValue>(void* Obj, bool Force)> Get;
  std::function<void(void* Obj, const TStreamValue& Value)> Set;
  // pkObject: the nested object; pkCollection: items. Classes are looked up by type.
  std::type_index ElementType = typeid(void);
  std::function<void*(void* Obj)> Nested;
  std::function<std::size_t(void* Obj)> Count;
  std::function<void*(void* Obj, std::size_t Index)> Item;
  std::function<void*(void* Obj)> Add;
  std::function<void(void* Obj)> Clear;
};

class TClassInfo {
 public:
  std::string Name;
  std::type_index Type = typeid(void);
  const TClassInfo* Parent = nullptr;           // the registered base, if any
  std::function<void*(void*)> ToParent;         // pointer as this class -> as Parent
  std::function<void*()> Create;                // null: cannot be created by name
  std::function<void(void*)> Destroy;
  bool IsComponent = false;
  std::function<std::string(void*)> GetName;
  std::function<void(void*, const std::string&)> SetName;
  std::function<std::vector<TStreamObject>(void*)> GetChildren;
  std::function<bool(void*, TStreamObject)> AdoptChild;
  std::function<void(void*)> ReadStart;
  std::function<void(void*)> Loaded;
  std::function<void(void*)> ReadAbort;
  std::vector<TPropInfo> Properties;  // own properties only, in stream order

  bool InheritsFrom(const TClassInfo* Base) const;
  // The descriptor that supplies a hook (nearest in the inheritance chain) and Obj as it.
  template <class Fn>
  std::pair<const TClassInfo*, void*> Find(Fn Has, void* Obj) const;
  void* Upcast(void* Obj, const TClassInfo* Base) const;
  // The property Name of this class or a base, and Obj as the class that declares it.
  std::pair<const TPropInfo*, void*> FindProperty(std::string_view Name, void* Obj) const;
};

class TClassRegistry {
 public:
  static TClassRegistry& Global();
  TClassInfo& Add(std::string Name, std::type_index Type);
  const TClassInfo* Find(std::string_view Name) const;
  const TClassInfo* Find(std::type_index Type) const;
  // The class of Type, which must be registered (std::logic_error otherwise).
  const TClassInfo& Require(std::type_index Type) const;

 private:
  std::vector<std::unique_ptr<TClassInfo>> FClasses;
};

// Builder returned by RegisterStreamClass; every method adds to the descriptor and returns
// the builder so that calls chain.
template <class T>
class TClassDef {
 public:
  explicit TClassDef(TClassInfo& Info) : FInfo(Info) {}
  TClassInfo& Info() const { return FInfo; }

  // --- class-level declarations --------------------------------------------------------
  template <class B>
  TClassDef& Inherits();
  TClassDef& Factory(std::function<T*()> Make);
  // A component; Get/Set give its name (both may be omitted: no name).
  template <class G = std::nullptr_t, class S = std::nullptr_t>
  TClassDef& Component(G Get = nullptr, S Set = nullptr);
  template <class G, class A>
  TClassDef& Children(G GetChildren, A Adopt);
  template <class F>
  TClassDef& OnReadStart(F Fn);
  template <class F>
  TClassDef& OnLoaded(F Fn);
  // Called instead of Loaded on every component already started when the read fails.
  template <class F>
  TClassDef& OnReadAbort(F Fn);

  // --- properties, in stream order ------------------------------------------------------
  template <class G, class S>
  TClassDef& Integer(std::string Name, G Get, S Set, TStreamDefault<std::int32_t> Default);
  template <class G, class S>
  TClassDef& Int64(std::string Name, G Get, S Set, TStreamDefault<std::int64_t> Default);
  template <class G, class S>
  TClassDef& Boolean(std::string Name, G Get, S Set, TStreamDefault<bool> Default);
  template <class G, class S>
  TClassDef& Float(std::string Name, G Get, S Set, TStreamDefault<double> Default = 0.0);
  template <class G, class S>
  TClassDef& Single(std::string Name, G Get, S Set, TStreamDefault<float> Default = 0.0f);
  template <class G, class S>
  TClassDef& String(std::string Name, G Get, S Set,
                    TStreamDefault<std::string> Default = std::string());
  // Get returns the enumeration (any enum or integer type), Set takes it.
  template <class G, class S>
  TClassDef& Enum(std::string Name, G Get, S Set, const TEnumType& Type,
                  TStreamDefault<int> Default);
  // Get returns the set as bits (bit i = Type.Values[i]), Set takes them.
  template <class G, class S>
  TClassDef& Set(std::string Name, G Get, S Set, const TEnumType& Type,
                 TStreamDefault<std::uint32_t> Default);
  template <class G, class S>
  TClassDef& Color(std::string Name, G Get, S Set, TStreamDefault<std::int32_t> Default);
  // Get returns a pointer to the nested object (its class registered, usually without name).
  template <class G>
  TClassDef& Object(std::string Name, G Get);
  // Get returns std::vector<std::string>, Set takes one.
  template <class G, class S>
  TClassDef& Strings(std::string Name, G Get, S Set, TStoreMode Mode = TStoreMode::smDefault);
  // Items of registered class I. Count(T&) -> size, Item(T&, index) -> I*, Add(T&) -> new I*
  // appended, Clear(T&). Written always (an empty collection is vaCollection, vaNull) unless
  // Mode is smNever.
  template <class I, class C, class It, class Ad, class Cl>
  TClassDef& Collection(std::string Name, C Count, It Item, Ad Add, Cl Clear,
                        TStoreMode Mode = TStoreMode::smAlways);
  // The same for a member collection with Count(), Items(int) -> I*, Add() -> I*, Clear().
  template <class Coll>
  TClassDef& Collection(std::string Name, Coll T::*Member, TStoreMode Mode = TStoreMode::smAlways);
  // Write(const T&) -> std::optional<std::vector<uint8_t>>, Read(T&, const vector<uint8_t>&).
  template <class W, class R>
  TClassDef& Binary(std::string Name, W Write, R Read);
  TClassDef& Ignored(std::string Name);
  // Write(const T&, bool Force) -> std::optional<TStreamValue>, Read(T&, const TStreamValue&).
  template <class W, class R>
  TClassDef& Custom(std::string Name, W Write, R Read);

 private:
  TPropInfo& NewProp(std::string Name, TPropKind Kind, TStoreMode Mode);
  static T& Self(void* Obj) { return *static_cast<T*>(Obj); }
  TClassInfo& FInfo;
};

// A setter for a data member, for properties that are plain fields (a data member pointer
// already serves as getter): .String("NameText", &TSliderItem::NameText, SetField(&TSliderItem::NameText))
template <class T, class V>
auto SetField(V T::*Member) {
  return [Member](T& Obj, const V& Value) { Obj.*Member = Value; };
}

// Registers T under ClassName in the global registry (again: the same descriptor, extended).
template <class T>
TClassDef<T> RegisterStreamClass(std::string ClassName);

// --- writing and reading objects ----------------------------------------------------------

// A component with its properties and children as stream data.
TStreamComponent ObjectToStream(TStreamObject Obj);
// The property list of a persistent (non-component) object.
std::vector<TStreamProperty> ObjectProperties(TStreamObject Obj);

// Reads Data into an existing component: the class names must match; ReadStart before the
// properties, children created and adopted, then Loaded of every component read, in order.
// When reading fails, ReadAbort of every component started so far runs before the error
// propagates, so none stays in its loading state.
void StreamToObject(const TStreamComponent& Data, TStreamObject Obj);
// Creates a component of Data's registered class and reads Data into it; the caller owns the
// result (destroy it with Class()->Destroy).
TStreamObject CreateFromStream(const TStreamComponent& Data);
// Reads a property list into a persistent object (no hooks).
void ReadObjectProperties(const std::vector<TStreamProperty>& Props, TStreamObject Obj);

// Convenience for objects of registered classes.
template <class T>
std::string ObjectToText(const T& Obj) {
  return ComponentToText(ObjectToStream(TStreamObject::From(const_cast<T*>(&Obj))));
}
template <class T>
void TextToObject(std::string_view Text, T& Obj) {
  StreamToObject(TextToComponent(Text), TStreamObject::From(&Obj));
}
template <class T>
std::string ObjectToBinary(const T& Obj) {
  return ComponentToBinary(ObjectToStream(TStreamObject::From(const_cast<T*>(&Obj))));
}

}  // namespace qv

#include "qvStreaming.inl"
