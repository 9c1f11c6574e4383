// Component streams as data: the values, property lists and components of the toolkit's binary
// component stream ("TPF0") and of its textual form, independent of any class.
//
// A component stream is: "TPF0", the class name and the component name (short strings), the
// property list (path, value pairs ended by a zero byte), then the child components, each in
// the same form without the signature, ended by a zero byte. Every value is one TValueType
// byte followed by its data (all integers little-endian).
//
// Reading checks every length, count and nesting level against the bytes that are left and
// against the limits below, and throws EStreamError for anything it cannot take; it never
// reads past the end or allocates more than the input can justify.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qvExtended.h"

namespace qv {

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value types of the binary form; the numbers are the bytes in the stream.
enum TValueType : std::uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaDouble
};
inline constexpr int kLastValueType = vaDouble;

struct TStreamProperty;

// One value. Which fields are used depends on Type:
//   integers (vaInt8..vaInt32, vaInt64) and vaCurrency (in units of 1/10000): Int
//   vaExtended: Ext;  vaDouble, vaDate, vaSingle (the float widened exactly): Real
//   vaString, vaLString: Text holds the single-byte characters as stored
//   vaUTF8String, vaIdent: Text (UTF-8);  vaWString: Wide (UTF-16 code units as stored)
//   vaBinary: Bytes;  vaSet: Names;  vaList: List;  vaCollection: Items (property lists)
struct TStreamValue {
  TValueType Type = vaNull;
  std::int64_t Int = 0;
  TExtended Ext;
  double Real = 0;
  std::string Text;
  std::u16string Wide;
  std::vector<std::uint8_t> Bytes;
  std::vector<std::string> Names;
  std::vector<TStreamValue> List;
  std::vector<std::vector<TStreamProperty>> Items;

  // --- construction by the writing rules of each property kind ---------------------------
  static TStreamValue Integer(std::int64_t V);  // smallest of vaInt8/16/32, else vaInt64
  static TStreamValue Boolean(bool V);
  static TStreamValue Real80(double V);  // vaExtended
  static TStreamValue Single(float V);
  static TStreamValue Ident(std::string Name);
  // vaString / vaLString for ASCII, vaUTF8String when the UTF-8 form is the shorter, vaWString
  // otherwise (an empty string is an empty vaWString).
  static TStreamValue String(std::string_view Utf8);
  static TStreamValue StringList(const std::vector<std::string>& Lines);
  static TStreamValue Set(std::vector<std::string> Names);
  static TStreamValue Of(TValueType Type);  // a value without data (vaNil, vaNull, ...)

  // --- reading with type checks (EStreamError when the value is of another kind) --------
  bool IsInteger() const;
  bool IsString() const;
  std::int64_t AsInteger() const;
  // int32 properties: an integer value within -2^31 .. 2^31-1
  std::int32_t AsInt32() const;
  bool AsBoolean() const;
  // vaExtended, vaDouble, vaSingle or an integer
  double AsReal() const;
  // Any string type as UTF-8; single-byte strings with bytes from 0x80 are code page 932.
  std::string AsString() const;
  const std::string& AsIdent() const;
  std::vector<std::string> AsStringList() const;

  bool operator==(const TStreamValue&) const;
};

struct TStreamProperty {
  std::string Name;  // the property path ("NodeData.Options.Tag")
  TStreamValue Value;
  bool operator==(const TStreamProperty&) const = default;
};

struct TStreamComponent {
  std::string ClassName;
  std::string Name;
  std::vector<TStreamProperty> Properties;
  std::vector<TStreamComponent> Children;
  bool operator==(const TStreamComponent&) const = default;
};

// Bounds of this implementation for untrusted streams.
inline constexpr int kMaxStreamDepth = 48;             // nested lists, collections, children
inline constexpr std::size_t kMaxStreamValues = 1u << 20;  // values in one stream

// --- binary form ------------------------------------------------------------------------

// Sequential reader over bytes that refuses to run past the end.
class TByteReader {
 public:
  explicit TByteReader(std::string_view Bytes) : FData(Bytes) {}
  std::size_t Position() const { return FPos; }
  std::size_t Remaining() const { return FData.size() - FPos; }
  bool AtEnd() const { return FPos == FData.size(); }
  void Seek(std::size_t Pos);
  std::uint8_t Byte();
  std::uint8_t PeekByte() const;
  std::uint16_t UInt16();
  std::uint32_t UInt32();
  std::uint64_t UInt64();
  std::string_view Take(std::size_t Count);
  std::string_view Rest() { return Take(Remaining()); }

 private:
  std::string_view FData;
  std::size_t FPos = 0;
};

void AppendUInt16(std::string& Out, std::uint16_t V);
void AppendUInt32(std::string& Out, std::uint32_t V);
void AppendUInt64(std::string& Out, std::uint64_t V);

// Reads "TPF0" and one component with its children.
TStreamComponent ReadComponentStream(TByteReader& Reader);
void WriteComponentStream(std::string& Out, const TStreamComponent& Component);
std::string ComponentToBinary(const TStreamComponent& Component);

// --- textual form -----------------------------------------------------------------------

// "object Name: TClass" ... "end", CR LF line ends, two blanks per level; a UTF-8 byte-order
// mark first when a name holds a character beyond ASCII.
std::string ComponentToText(const TStreamComponent& Component);
// The inverse; accepts the byte-order mark, LF or CR LF line ends, apostrophe-quoted strings
// with doubled apostrophes, #n and #$h character codes, and "+" continuations.
TStreamComponent TextToComponent(std::string_view Text);

// --- character conversion ---------------------------------------------------------------

// Invalid sequences become U+FFFD: decoding never fails.
std::u16string Utf8ToUtf16(std::string_view S);
std::string Utf16ToUtf8(std::u16string_view S);
void AppendUtf8(std::string& Out, char32_t Code);
// S with every byte that does not start a valid UTF-8 sequence (overlong forms, surrogates and
// code points past U+10FFFF included) replaced by U+FFFD.
std::string ValidUtf8(std::string_view S);
// Code page 932 (Shift-JIS with the vendor extensions) through iconv. Decoding replaces bytes
// that are not valid by U+FFFD; encoding fails (nullopt) when a character has no code.
std::string Cp932ToUtf8(std::string_view S);
std::optional<std::string> Utf8ToCp932(std::string_view S);

}  // namespace qv
