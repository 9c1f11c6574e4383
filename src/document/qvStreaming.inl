// Template part of qvStreaming.h: the typed registration builders. Each builder turns typed
// accessors into the type-erased functions of TPropInfo.
#pragma once

namespace qv {

template <class T>
TStreamObject TStreamObject::From(T* Obj) {
  if (!Obj) return {};
  TClassRegistry& R = TClassRegistry::Global();
  if constexpr (std::is_polymorphic_v<T>) {
    if (const TClassInfo* C = R.Find(std::type_index(typeid(*Obj))))
      return TStreamObject(dynamic_cast<void*>(Obj), C);
  }
  return TStreamObject(static_cast<void*>(Obj), R.Find(std::type_index(typeid(T))));
}

template <class B>
B* TStreamObject::As() const {
  if (!FPtr || !FClass) return nullptr;
  const TClassInfo* Target = TClassRegistry::Global().Find(std::type_index(typeid(B)));
  if (!Target) return nullptr;
  return static_cast<B*>(FClass->Upcast(FPtr, Target));
}

template <class Fn>
std::pair<const TClassInfo*, void*> TClassInfo::Find(Fn Has, void* Obj) const {
  const TClassInfo* C = this;
  while (C) {
    if (Has(*C)) return {C, Obj};
    if (!C->Parent) break;
    Obj = C->ToParent(Obj);
    C = C->Parent;
  }
  return {nullptr, nullptr};
}

template <class T>
TClassDef<T> RegisterStreamClass(std::string ClassName) {
  TClassInfo& Info = TClassRegistry::Global().Add(std::move(ClassName), std::type_index(typeid(T)));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    Info.Create = [] { return static_cast<void*>(new T()); };
  if constexpr (std::is_destructible_v<T>)
    Info.Destroy = [](void* P) { delete static_cast<T*>(P); };
  return TClassDef<T>(Info);
}

template <class T>
TPropInfo& TClassDef<T>::NewProp(std::string Name, TPropKind Kind, TStoreMode Mode) {
  TPropInfo& P = FInfo.Properties.emplace_back();
  P.Name = std::move(Name);
  P.Kind = Kind;
  P.Mode = Mode;
  return P;
}

template <class T>
template <class B>
TClassDef<T>& TClassDef<T>::Inherits() {
  static_assert(std::is_base_of_v<B, T>, "Inherits<B>: B must be a base of T");
  const TClassInfo* Base = TClassRegistry::Global().Find(std::type_index(typeid(B)));
  if (!Base) throw std::logic_error("stream class " + FInfo.Name + ": register its base first");
  FInfo.Parent = Base;
  FInfo.ToParent = [](void* P) { return static_cast<void*>(static_cast<B*>(static_cast<T*>(P))); };
  FInfo.IsComponent = FInfo.IsComponent || Base->IsComponent;
  return *this;
}

template <class T>
TClassDef<T>& TClassDef<T>::Factory(std::function<T*()> Make) {
  FInfo.Create = [Make] { return static_cast<void*>(Make()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Component(G Get, S Set) {
  FInfo.IsComponent = true;
  if constexpr (!std::is_null_pointer_v<G>)
    FInfo.GetName = [Get](void* O) { return std::string(std::invoke(Get, Self(O))); };
  if constexpr (!std::is_null_pointer_v<S>)
    FInfo.SetName = [Set](void* O, const std::string& N) { std::invoke(Set, Self(O), N); };
  return *this;
}

template <class T>
template <class G, class A>
TClassDef<T>& TClassDef<T>::Children(G GetChildren, A Adopt) {
  FInfo.GetChildren = [GetChildren](void* O) {
    return std::vector<TStreamObject>(std::invoke(GetChildren, Self(O)));
  };
  FInfo.AdoptChild = [Adopt](void* O, TStreamObject C) { return bool(std::invoke(Adopt, Self(O), C)); };
  return *this;
}

template <class T>
template <class F>
TClassDef<T>& TClassDef<T>::OnReadStart(F Fn) {
  FInfo.ReadStart = [Fn](void* O) { std::invoke(Fn, Self(O)); };
  return *this;
}

template <class T>
template <class F>
TClassDef<T>& TClassDef<T>::OnLoaded(F Fn) {
  FInfo.Loaded = [Fn](void* O) { std::invoke(Fn, Self(O)); };
  return *this;
}

template <class T>
template <class F>
TClassDef<T>& TClassDef<T>::OnReadAbort(F Fn) {
  FInfo.ReadAbort = [Fn](void* O) { std::invoke(Fn, Self(O)); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Integer(std::string Name, G Get, S Set, TStreamDefault<std::int32_t> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkInteger, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    auto V = static_cast<std::int32_t>(std::invoke(Get, Self(O)));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::Integer(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsInt32()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Int64(std::string Name, G Get, S Set, TStreamDefault<std::int64_t> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkInt64, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    auto V = static_cast<std::int64_t>(std::invoke(Get, Self(O)));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::Integer(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsInteger()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Boolean(std::string Name, G Get, S Set, TStreamDefault<bool> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkBoolean, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    bool V = std::invoke(Get, Self(O));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::Boolean(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsBoolean()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Float(std::string Name, G Get, S Set, TStreamDefault<double> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkFloat, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    double V = std::invoke(Get, Self(O));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::Real80(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsReal()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Single(std::string Name, G Get, S Set, TStreamDefault<float> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkSingle, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    float V = std::invoke(Get, Self(O));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::Single(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) {
    std::invoke(Set, Self(O), static_cast<float>(V.AsReal()));
  };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::String(std::string Name, G Get, S Set, TStreamDefault<std::string> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkString, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    std::string V(std::invoke(Get, Self(O)));
    if (!Default.Writes(V, Force)) return std::nullopt;
    return TStreamValue::String(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsString()); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Enum(std::string Name, G Get, S Set, const TEnumType& Type,
                                 TStreamDefault<int> Default) {
  using E = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkEnum, Default.Mode());
  P.Type = &Type;
  P.Get = [Get, Default, &Type](void* O, bool Force) -> std::optional<TStreamValue> {
    int V = static_cast<int>(std::invoke(Get, Self(O)));
    if (!Default.Writes(V, Force)) return std::nullopt;
    if (V < 0 || V >= static_cast<int>(Type.Values.size()))
      throw EStreamError("value " + std::to_string(V) + " is not a " + Type.Name);
    return TStreamValue::Ident(Type.Values[V]);
  };
  P.Set = [Set, &Type](void* O, const TStreamValue& V) {
    int Ord = Type.Ordinal(V.AsIdent());
    if (Ord < 0) throw EStreamError(V.Text + " is not a " + Type.Name);
    std::invoke(Set, Self(O), static_cast<E>(Ord));
  };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Set(std::string Name, G Get, S Set, const TEnumType& Type,
                                TStreamDefault<std::uint32_t> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkSet, Default.Mode());
  P.Type = &Type;
  P.Get = [Get, Default, &Type](void* O, bool Force) -> std::optional<TStreamValue> {
    auto Bits = static_cast<std::uint32_t>(std::invoke(Get, Self(O)));
    if (!Default.Writes(Bits, Force)) return std::nullopt;
    std::vector<std::string> Names;
    for (std::size_t I = 0; I < Type.Values.size() && I < 32; ++I)
      if (Bits & (1u << I)) Names.push_back(Type.Values[I]);
    return TStreamValue::Set(std::move(Names));
  };
  P.Set = [Set, &Type](void* O, const TStreamValue& V) {
    if (V.Type != vaSet) throw EStreamError("a set is expected for a " + Type.Name);
    std::uint32_t Bits = 0;
    for (const std::string& N : V.Names) {
      int Ord = Type.Ordinal(N);
      if (Ord < 0 || Ord >= 32) throw EStreamError(N + " is not a " + Type.Name);
      Bits |= 1u << Ord;
    }
    std::invoke(Set, Self(O), Bits);
  };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Color(std::string Name, G Get, S Set, TStreamDefault<std::int32_t> Default) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkColor, Default.Mode());
  P.Get = [Get, Default](void* O, bool Force) -> std::optional<TStreamValue> {
    auto V = static_cast<std::int32_t>(std::invoke(Get, Self(O)));
    if (!Default.Writes(V, Force)) return std::nullopt;
    if (auto Ident = ColorToIdent(V)) return TStreamValue::Ident(*Ident);
    return TStreamValue::Integer(V);
  };
  P.Set = [Set](void* O, const TStreamValue& V) {
    if (V.Type == vaIdent) {
      auto C = IdentToColor(V.Text);
      if (!C) throw EStreamError(V.Text + " is not a colour");
      std::invoke(Set, Self(O), *C);
    } else {
      std::invoke(Set, Self(O), V.AsInt32());
    }
  };
  return *this;
}

template <class T>
template <class G>
TClassDef<T>& TClassDef<T>::Object(std::string Name, G Get) {
  using N = std::remove_pointer_t<std::invoke_result_t<G, T&>>;
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkObject, TStoreMode::smDefault);
  P.ElementType = std::type_index(typeid(N));
  P.Nested = [Get](void* O) -> void* { return static_cast<void*>(std::invoke(Get, Self(O))); };
  return *this;
}

template <class T>
template <class G, class S>
TClassDef<T>& TClassDef<T>::Strings(std::string Name, G Get, S Set, TStoreMode Mode) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkStrings, Mode);
  P.Get = [Get, Mode](void* O, bool Force) -> std::optional<TStreamValue> {
    const std::vector<std::string>& Lines = std::invoke(Get, Self(O));
    if (Mode == TStoreMode::smNever) return std::nullopt;
    if (Lines.empty() && !Force && Mode != TStoreMode::smAlways) return std::nullopt;
    return TStreamValue::StringList(Lines);
  };
  P.Set = [Set](void* O, const TStreamValue& V) { std::invoke(Set, Self(O), V.AsStringList()); };
  return *this;
}

template <class T>
template <class I, class C, class It, class Ad, class Cl>
TClassDef<T>& TClassDef<T>::Collection(std::string Name, C Count, It Item, Ad Add, Cl Clear,
                                       TStoreMode Mode) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkCollection, Mode);
  P.ElementType = std::type_index(typeid(I));
  P.Count = [Count](void* O) { return static_cast<std::size_t>(std::invoke(Count, Self(O))); };
  P.Item = [Item](void* O, std::size_t K) -> void* {
    I* It2 = std::invoke(Item, Self(O), K);
    return static_cast<void*>(It2);
  };
  P.Add = [Add](void* O) -> void* {
    I* New = std::invoke(Add, Self(O));
    return static_cast<void*>(New);
  };
  P.Clear = [Clear](void* O) { std::invoke(Clear, Self(O)); };
  return *this;
}

template <class T>
template <class Coll>
TClassDef<T>& TClassDef<T>::Collection(std::string Name, Coll T::*Member, TStoreMode Mode) {
  using I = std::remove_pointer_t<decltype(std::declval<Coll&>().Add())>;
  return Collection<I>(
      std::move(Name), [Member](T& O) { return (O.*Member).Count(); },
      [Member](T& O, std::size_t K) { return (O.*Member).Items(static_cast<int>(K)); },
      [Member](T& O) { return (O.*Member).Add(); }, [Member](T& O) { (O.*Member).Clear(); }, Mode);
}

template <class T>
template <class W, class R>
TClassDef<T>& TClassDef<T>::Binary(std::string Name, W Write, R Read) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkBinary, TStoreMode::smDefault);
  P.Get = [Write](void* O, bool) -> std::optional<TStreamValue> {
    std::optional<std::vector<std::uint8_t>> Data = std::invoke(Write, Self(O));
    if (!Data) return std::nullopt;
    TStreamValue V = TStreamValue::Of(vaBinary);
    V.Bytes = std::move(*Data);
    return V;
  };
  P.Set = [Read](void* O, const TStreamValue& V) {
    if (V.Type != vaBinary) throw EStreamError("binary data is expected");
    std::invoke(Read, Self(O), V.Bytes);
  };
  return *this;
}

template <class T>
TClassDef<T>& TClassDef<T>::Ignored(std::string Name) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkIgnored, TStoreMode::smNever);
  P.Get = [](void*, bool) -> std::optional<TStreamValue> { return std::nullopt; };
  P.Set = [](void*, const TStreamValue&) {};
  return *this;
}

template <class T>
template <class W, class R>
TClassDef<T>& TClassDef<T>::Custom(std::string Name, W Write, R Read) {
  TPropInfo& P = NewProp(std::move(Name), TPropKind::pkCustom, TStoreMode::smDefault);
  P.Get = [Write](void* O, bool Force) -> std::optional<TStreamValue> {
    return std::invoke(Write, Self(O), Force);
  };
  P.Set = [Read](void* O, const TStreamValue& V) { std::invoke(Read, Self(O), V); };
  return *this;
}

}  // namespace qv
