// Stream values and the binary form of component streams.
#include "qvStreamData.h"

#include <cstring>
#include <limits>

namespace qv {

// --- values --------------------------------------------------------------------------------

TStreamValue TStreamValue::Of(TValueType Type) {
  // Only the type is set and every payload field keeps its default, which suits the types that
  // carry no data (vaNull, vaFalse, vaTrue, vaNil); the other constructors start from it.
  TStreamValue V;
  V.Type = Type;
  return V;
}

TStreamValue TStreamValue::Integer(std::int64_t I) {
  TStreamValue V;
  if (I >= -128 && I <= 127) V.Type = vaInt8;
  else if (I >= -32768 && I <= 32767) V.Type = vaInt16;
  else if (I >= std::numeric_limits<std::int32_t>::min() && I <= std::numeric_limits<std::int32_t>::max())
    V.Type = vaInt32;
  else V.Type = vaInt64;
  // Int keeps the full value whatever type was chosen; WriteValue keeps only as many low bytes as
  // the type holds, and the range checks above make that exact.
  V.Int = I;
  return V;
}

TStreamValue TStreamValue::Boolean(bool B) { return Of(B ? vaTrue : vaFalse); }

TStreamValue TStreamValue::Real80(double D) {
  TStreamValue V = Of(vaExtended);
  // The double is kept in the ten-byte extended form, which WriteValue appends byte for byte and
  // AsReal turns back into a double.
  V.Ext = ExtendedFromDouble(D);
  return V;
}

TStreamValue TStreamValue::Single(float F) {
  TStreamValue V = Of(vaSingle);
  V.Real = F;
  return V;
}

TStreamValue TStreamValue::Ident(std::string Name) {
  TStreamValue V = Of(vaIdent);
  V.Text = std::move(Name);
  return V;
}

TStreamValue TStreamValue::String(std::string_view Utf8) {
  TStreamValue V;
  // The text is passed through UTF-16 and back, so the stored bytes are canonical UTF-8 and the
  // comparison below sees the real code-unit count.
  std::u16string Wide = Utf8ToUtf16(Utf8);
  std::string Canonical = Utf16ToUtf8(Wide);  // invalid input bytes already became U+FFFD
  // The byte form is kept when it is shorter than the wide form's two bytes per unit: "abc" is 3
  // bytes against 6 and stays bytes, while three kana take 9 bytes against 6 and become vaWString.
  if (Canonical.size() < 2 * Wide.size()) {
    bool Ascii = true;
    for (unsigned char C : Canonical) Ascii = Ascii && C < 0x80;
    // Any non-ASCII text goes to vaUTF8String, because AsString reads bytes of 0x80 and above in
    // vaString or vaLString as code page 932; pure ASCII fits vaString up to 255 bytes, since its
    // length is one byte.
    V.Type = !Ascii ? vaUTF8String : Canonical.size() <= 255 ? vaString : vaLString;
    V.Text = std::move(Canonical);
  } else {
    V.Type = vaWString;
    V.Wide = std::move(Wide);
  }
  return V;
}

TStreamValue TStreamValue::StringList(const std::vector<std::string>& Lines) {
  TStreamValue V = Of(vaList);
  // Each line goes through String on its own, so lines of one list may be stored as different
  // string types.
  for (const std::string& L : Lines) V.List.push_back(String(L));
  return V;
}

TStreamValue TStreamValue::Set(std::vector<std::string> Names) {
  TStreamValue V = Of(vaSet);
  V.Names = std::move(Names);
  return V;
}

bool TStreamValue::IsInteger() const {
  return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64;
}

bool TStreamValue::IsString() const {
  return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
}

std::int64_t TStreamValue::AsInteger() const {
  // The accessors never convert between kinds; a property of the wrong type in a stream stops
  // reading with EStreamError.
  if (!IsInteger()) throw EStreamError("an integer is expected");
  return Int;
}

std::int32_t TStreamValue::AsInt32() const {
  std::int64_t I = AsInteger();
  // A vaInt64 holding 3000000000 throws here instead of wrapping into a negative int32.
  if (I < std::numeric_limits<std::int32_t>::min() || I > std::numeric_limits<std::int32_t>::max())
    throw EStreamError("an integer is out of range");
  return static_cast<std::int32_t>(I);
}

bool TStreamValue::AsBoolean() const {
  if (Type != vaFalse && Type != vaTrue) throw EStreamError("a Boolean is expected");
  return Type == vaTrue;
}

// Every real type is accepted, and so is any integer type, so a real property stored as an integer
// still reads back.
double TStreamValue::AsReal() const {
  if (Type == vaExtended) return ExtendedToDouble(Ext);
  if (Type == vaDouble || Type == vaSingle) return Real;
  if (IsInteger()) return static_cast<double>(Int);
  throw EStreamError("a real is expected");
}

std::string TStreamValue::AsString() const {
  switch (Type) {
    case vaString:
    case vaLString:
      // vaString and vaLString text is returned as is while it is pure ASCII; one byte of 0x80 or
      // above makes the whole text be converted from code page 932.
      for (unsigned char C : Text)
        if (C >= 0x80) return Cp932ToUtf8(Text);
      return Text;
    case vaUTF8String:
      // UTF-8 text is sent through UTF-16 and back, so invalid bytes come out replaced as in
      // String.
      return Utf16ToUtf8(Utf8ToUtf16(Text));
    case vaWString:
      return Utf16ToUtf8(Wide);
    default:
      throw EStreamError("a string is expected");
  }
}

const std::string& TStreamValue::AsIdent() const {
  if (Type != vaIdent) throw EStreamError("an identifier is expected");
  return Text;
}

std::vector<std::string> TStreamValue::AsStringList() const {
  if (Type != vaList) throw EStreamError("a list is expected");
  std::vector<std::string> Lines;
  for (const TStreamValue& V : List) Lines.push_back(V.AsString());
  return Lines;
}

bool TStreamValue::operator==(const TStreamValue& O) const {
  // Values of different types never compare equal, so 5 held as vaInt8 differs from 5 held as
  // vaInt32; within a type only the payload field that type uses is compared.
  if (Type != O.Type) return false;
  switch (Type) {
    case vaInt8: case vaInt16: case vaInt32: case vaInt64: case vaCurrency:
      return Int == O.Int;
    case vaExtended:
      return Ext == O.Ext;
    case vaDouble: case vaDate: case vaSingle:  // by bits, so NaN equals itself
      // Being bitwise, this comparison also tells +0.0 from -0.0.
      return std::memcmp(&Real, &O.Real, sizeof Real) == 0;
    case vaString: case vaLString: case vaUTF8String: case vaIdent:
      return Text == O.Text;
    case vaWString:
      return Wide == O.Wide;
    case vaBinary:
      return Bytes == O.Bytes;
    case vaSet:
      return Names == O.Names;
    case vaList:
      return List == O.List;
    case vaCollection:
      return Items == O.Items;
    default:
      // Types without a payload are equal once their types match.
      return true;
  }
}

// --- byte reader and writer helpers ------------------------------------------------------------

namespace {
// Each reader method throws through this before it touches a byte beyond the data.
[[noreturn]] void Truncated() { throw EStreamError("the stream ends early"); }
}  // namespace

void TByteReader::Seek(std::size_t Pos) {
  // Pos may equal the size, which leaves the reader at the end.
  if (Pos > FData.size()) Truncated();
  FPos = Pos;
}

std::uint8_t TByteReader::Byte() {
  if (FPos >= FData.size()) Truncated();
  return static_cast<std::uint8_t>(FData[FPos++]);
}

// The position does not move, so the parser can test for a terminating 0 and consume it only
// afterwards.
std::uint8_t TByteReader::PeekByte() const {
  if (FPos >= FData.size()) Truncated();
  return static_cast<std::uint8_t>(FData[FPos]);
}

std::string_view TByteReader::Take(std::size_t Count) {
  // The count is checked before the position moves, so a failed Take leaves the reader where it
  // was.
  if (Count > Remaining()) Truncated();
  std::string_view S = FData.substr(FPos, Count);
  FPos += Count;
  return S;
}

std::uint16_t TByteReader::UInt16() {
  std::string_view B = Take(2);
  // Little-endian: the bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(B[0]) | static_cast<std::uint8_t>(B[1]) << 8);
}

std::uint32_t TByteReader::UInt32() {
  std::string_view B = Take(4);
  std::uint32_t V = 0;
  // Building from the last byte down makes B[0] the least significant byte, as in UInt16.
  for (int I = 3; I >= 0; --I) V = V << 8 | static_cast<std::uint8_t>(B[I]);
  return V;
}

std::uint64_t TByteReader::UInt64() {
  std::string_view B = Take(8);
  std::uint64_t V = 0;
  for (int I = 7; I >= 0; --I) V = V << 8 | static_cast<std::uint8_t>(B[I]);
  return V;
}

// The writers mirror the readers and put the least significant byte first.
void AppendUInt16(std::string& Out, std::uint16_t V) {
  Out.push_back(static_cast<char>(V & 0xFF));
  Out.push_back(static_cast<char>(V >> 8));
}

void AppendUInt32(std::string& Out, std::uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.push_back(static_cast<char>(V >> (8 * I) & 0xFF));
}

void AppendUInt64(std::string& Out, std::uint64_t V) {
  for (int I = 0; I < 8; ++I) Out.push_back(static_cast<char>(V >> (8 * I) & 0xFF));
}

// --- binary reading ----------------------------------------------------------------------------

namespace {

// Recursive-descent reader over one TByteReader; FValues counts components, values, set names and
// collection items over the whole parse and Depth is checked on each entry, so an oversized or too
// deeply nested stream fails with EStreamError.
class TBinaryParser {
 public:
  explicit TBinaryParser(TByteReader& R) : FR(R) {}

  // A component is its class name, its name, properties up to a 0 byte, then child components up
  // to a 0 byte.
  TStreamComponent Component(int Depth) {
    Enter(Depth);
    TStreamComponent C;
    C.ClassName = ShortString();
    // An empty class name starts with the same 0 byte that ends a child list, so it cannot be told
    // apart from that end and is refused.
    if (C.ClassName.empty()) throw EStreamError("a component has no class name");
    C.Name = ShortString();
    while (FR.PeekByte() != 0) C.Properties.push_back(Property(Depth));
    FR.Byte();
    while (FR.PeekByte() != 0) C.Children.push_back(Component(Depth + 1));
    FR.Byte();
    return C;
  }

  // The same layout as a component's properties; it serves for collection items.
  std::vector<TStreamProperty> PropertyList(int Depth) {
    std::vector<TStreamProperty> Props;
    while (FR.PeekByte() != 0) Props.push_back(Property(Depth));
    FR.Byte();
    return Props;
  }

 private:
  void Enter(int Depth) {
    if (Depth > kMaxStreamDepth) throw EStreamError("the stream is nested too deeply");
    if (++FValues > kMaxStreamValues) throw EStreamError("the stream holds too many values");
  }

  std::string ShortString() {
    // One length byte, so a short string holds at most 255 bytes.
    std::uint8_t Len = FR.Byte();
    return std::string(FR.Take(Len));
  }

  TStreamProperty Property(int Depth) {
    TStreamProperty P;
    P.Name = ShortString();
    P.Value = Value(Depth + 1);
    return P;
  }

  std::size_t Length32() {
    std::uint32_t Len = FR.UInt32();
    // The 32-bit length is checked against the bytes left before anything is allocated, so a huge
    // length fails at once.
    if (Len > FR.Remaining()) throw EStreamError("the stream ends early");
    return Len;
  }

  TStreamValue Value(int Depth) {
    Enter(Depth);
    std::uint8_t Byte = FR.Byte();
    // The type byte is checked before the cast, so no value outside the enumeration is ever
    // stored.
    if (Byte > kLastValueType) throw EStreamError("unknown value type " + std::to_string(Byte));
    TStreamValue V = TStreamValue::Of(static_cast<TValueType>(Byte));
    switch (V.Type) {
      case vaList:
        while (FR.PeekByte() != vaNull) V.List.push_back(Value(Depth + 1));
        FR.Byte();
        break;
      case vaInt8: V.Int = static_cast<std::int8_t>(FR.Byte()); break;
      case vaInt16: V.Int = static_cast<std::int16_t>(FR.UInt16()); break;
      case vaInt32: V.Int = static_cast<std::int32_t>(FR.UInt32()); break;
      case vaInt64: V.Int = static_cast<std::int64_t>(FR.UInt64()); break;
      // Currency keeps its raw eight bytes in Int, and WriteValue writes them back unchanged.
      case vaCurrency: V.Int = static_cast<std::int64_t>(FR.UInt64()); break;
      case vaExtended: {
        std::string_view B = FR.Take(10);
        V.Ext = ExtendedFromBytes(reinterpret_cast<const std::uint8_t*>(B.data()));
        break;
      }
      case vaDouble:
      case vaDate: {
        std::uint64_t Bits = FR.UInt64();
        std::memcpy(&V.Real, &Bits, 8);
        break;
      }
      case vaSingle: {
        std::uint32_t Bits = FR.UInt32();
        float F;
        std::memcpy(&F, &Bits, 4);
        // The single is widened into Real; WriteValue narrows it back, so a value that was read is
        // written again exactly.
        V.Real = F;
        break;
      }
      case vaString: V.Text = std::string(FR.Take(FR.Byte())); break;
      case vaIdent: V.Text = ShortString(); break;
      case vaLString:
      case vaUTF8String: V.Text = std::string(FR.Take(Length32())); break;
      case vaWString: {
        std::uint32_t Units = FR.UInt32();
        // Comparing Units with half the bytes left, rather than Units times two, cannot overflow
        // and refuses a huge count before the resize.
        if (Units > FR.Remaining() / 2) throw EStreamError("the stream ends early");
        std::string_view B = FR.Take(std::size_t(Units) * 2);
        V.Wide.resize(Units);
        for (std::size_t I = 0; I < Units; ++I)
          V.Wide[I] = static_cast<char16_t>(static_cast<std::uint8_t>(B[2 * I]) |
                                            static_cast<std::uint8_t>(B[2 * I + 1]) << 8);
        break;
      }
      case vaBinary: {
        std::string_view B = FR.Take(Length32());
        V.Bytes.assign(B.begin(), B.end());
        break;
      }
      case vaSet:
        // Names run until an empty one, which is why WriteValue refuses an empty set element.
        for (std::string N = ShortString(); !N.empty(); N = ShortString()) {
          if (++FValues > kMaxStreamValues) throw EStreamError("the stream holds too many values");
          V.Names.push_back(std::move(N));
        }
        break;
      case vaCollection:
        // Each item is a vaList byte followed by a property list ending in 0; a vaNull byte ends
        // the collection, and every item counts towards the limits through Enter.
        while (FR.PeekByte() != vaNull) {
          Enter(Depth + 1);
          if (FR.Byte() != vaList) throw EStreamError("a collection item is expected");
          V.Items.push_back(PropertyList(Depth + 1));
        }
        FR.Byte();
        break;
      default:  // vaNull, vaFalse, vaTrue, vaNil carry no data
        break;
    }
    return V;
  }

  TByteReader& FR;
  std::size_t FValues = 0;
};

// --- binary writing ----------------------------------------------------------------------------

void WriteShortString(std::string& Out, std::string_view S) {
  // The length has to fit in one byte; the message quotes at most the first 40 bytes.
  if (S.size() > 255) throw EStreamError("a name is longer than 255 bytes: " + std::string(S.substr(0, 40)));
  Out.push_back(static_cast<char>(S.size()));
  Out.append(S);
}

void WriteValue(std::string& Out, const TStreamValue& V);

void WritePropertyList(std::string& Out, const std::vector<TStreamProperty>& Props) {
  for (const TStreamProperty& P : Props) {
    WriteShortString(Out, P.Name);
    WriteValue(Out, P.Value);
  }
  Out.push_back(0);
}

void WriteValue(std::string& Out, const TStreamValue& V) {
  // The type byte comes first and then the payload, case by case in the form that Value reads.
  Out.push_back(static_cast<char>(V.Type));
  switch (V.Type) {
    case vaList:
      for (const TStreamValue& E : V.List) WriteValue(Out, E);
      Out.push_back(vaNull);
      break;
    // The casts keep the low bytes of Int, which hold the whole value when Integer chose the type.
    case vaInt8: Out.push_back(static_cast<char>(V.Int)); break;
    case vaInt16: AppendUInt16(Out, static_cast<std::uint16_t>(V.Int)); break;
    case vaInt32: AppendUInt32(Out, static_cast<std::uint32_t>(V.Int)); break;
    case vaInt64:
    case vaCurrency: AppendUInt64(Out, static_cast<std::uint64_t>(V.Int)); break;
    case vaExtended: {
      std::uint8_t B[10];
      ExtendedToBytes(V.Ext, B);
      Out.append(reinterpret_cast<const char*>(B), 10);
      break;
    }
    case vaDouble:
    case vaDate: {
      std::uint64_t Bits;
      std::memcpy(&Bits, &V.Real, 8);
      AppendUInt64(Out, Bits);
      break;
    }
    case vaSingle: {
      float F = static_cast<float>(V.Real);
      std::uint32_t Bits;
      std::memcpy(&Bits, &F, 4);
      AppendUInt32(Out, Bits);
      break;
    }
    case vaString:
      // A vaString length is a single byte; String produces this type only for text of at most 255
      // bytes.
      if (V.Text.size() > 255) throw EStreamError("a short string is longer than 255 bytes");
      Out.push_back(static_cast<char>(V.Text.size()));
      Out.append(V.Text);
      break;
    case vaIdent: WriteShortString(Out, V.Text); break;
    case vaLString:
    case vaUTF8String:
      // The length is written as 32 bits, which Length32 checks against the remaining bytes when
      // reading.
      AppendUInt32(Out, static_cast<std::uint32_t>(V.Text.size()));
      Out.append(V.Text);
      break;
    case vaWString:
      AppendUInt32(Out, static_cast<std::uint32_t>(V.Wide.size()));
      for (char16_t C : V.Wide) AppendUInt16(Out, static_cast<std::uint16_t>(C));
      break;
    case vaBinary:
      AppendUInt32(Out, static_cast<std::uint32_t>(V.Bytes.size()));
      Out.append(V.Bytes.begin(), V.Bytes.end());
      break;
    case vaSet:
      for (const std::string& N : V.Names) {
        if (N.empty()) throw EStreamError("a set element has no name");
        WriteShortString(Out, N);
      }
      Out.push_back(0);
      break;
    case vaCollection:
      for (const auto& Item : V.Items) {
        Out.push_back(vaList);
        WritePropertyList(Out, Item);
      }
      Out.push_back(vaNull);
      break;
    default:
      break;
  }
}

}  // namespace

TStreamComponent ReadComponentStream(TByteReader& Reader) {
  // The stream has to start with the four bytes "TPF0"; fewer bytes throw from Take, and the root
  // component is read at depth 0.
  if (Reader.Take(4) != "TPF0") throw EStreamError("not a component stream");
  TBinaryParser Parser(Reader);
  return Parser.Component(0);
}

// The signature comes first, then the component tree in the order ReadComponentStream expects: for
// each component its names, a property list ending in 0, its children and a closing 0.
void WriteComponentStream(std::string& Out, const TStreamComponent& C) {
  Out.append("TPF0");
  struct TWriter {
    std::string& Out;
    void Component(const TStreamComponent& C) {
      if (C.ClassName.empty()) throw EStreamError("a component has no class name");
      WriteShortString(Out, C.ClassName);
      WriteShortString(Out, C.Name);
      WritePropertyList(Out, C.Properties);
      for (const TStreamComponent& Child : C.Children) Component(Child);
      Out.push_back(0);
    }
  } Writer{Out};
  Writer.Component(C);
}

std::string ComponentToBinary(const TStreamComponent& Component) {
  std::string Out;
  WriteComponentStream(Out, Component);
  return Out;
}

}  // namespace qv
