// The stored forms of the settings entries, and the checks a value read back must pass.
#include "qvSettingsIO.h"

#include <QByteArray>
#include <QDir>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace qv {

namespace {

// Only values with the top byte clear pass, so a negative or larger stored number keeps the
// current colour.
constexpr TColor kMaxPlainColor = 0xFFFFFF;

// The stored integer, or nothing for a missing value or one that is not a whole decimal
// number (an INI file holds text; other formats may hold the integer itself).
std::optional<int> StoredInteger(const QVariant& Stored) {
  // A string must be a base-10 integer: "12" gives 12, while "1.5" and "0x10" give nothing. A
  // stored int is taken directly, and every other variant type is treated as missing.
  bool Ok = false;
  int Value = 0;
  switch (Stored.typeId()) {
    case QMetaType::QString: Value = Stored.toString().toInt(&Ok, 10); break;
    case QMetaType::Int: Value = Stored.toInt(&Ok); break;
    default: break;
  }
  return Ok ? std::optional(Value) : std::nullopt;
}

// Both bounds are inclusive. For example, {0, 1} accepts 0 and 1 but refuses 2.
std::optional<int> StoredInRange(const QVariant& Stored, TIntRange Range) {
  const auto Value = StoredInteger(Stored);
  return Value && *Value >= Range.Min && *Value <= Range.Max ? Value : std::nullopt;
}

// The returned flag tells whether the stored value was taken; Bounds and Position need all of
// these flags to be true before they replace anything.
template <class T>
bool Replace(T& Value, const std::optional<T>& Stored) {
  if (Stored) Value = *Stored;
  return Stored.has_value();
}

}  // namespace

// The size check keeps a lone "/". For example, "/data/graphs//" becomes "/data/graphs", and "/"
// stays "/".
QString WithoutTrailingSlash(QString Path) {
  while (Path.size() > 1 && Path.endsWith(u'/')) Path.chop(1);
  return Path;
}

// --- groups ---------------------------------------------------------------------------------

TSettingsIO::~TSettingsIO() {
  // This closes the group the last Section opened, so the store's group nesting is balanced when
  // the walk ends.
  if (FInGroup) FStore.endGroup();
}

// The previous group is ended first, so groups never nest: Section("A") followed by Section("B")
// puts keys under "B", not "A/B".
void TSettingsIO::Section(const QString& Name) {
  if (FInGroup) FStore.endGroup();
  FStore.beginGroup(Name);
  FInGroup = true;
}

// --- reading --------------------------------------------------------------------------------

bool TSettingsReader::Integer(const QString& Key, int& Value, TIntRange Range) {
  return Replace(Value, StoredInRange(FStore.value(Key), Range));
}

bool TSettingsReader::Boolean(const QString& Key, bool& Value) {
  // Only 0 and 1 are accepted, matching what the writer stores.
  const auto Stored = StoredInRange(FStore.value(Key), {0, 1});
  if (Stored) Value = *Stored != 0;
  return Stored.has_value();
}

bool TSettingsReader::Color(const QString& Key, TColor& Value) {
  return Replace(Value, StoredInRange(FStore.value(Key), {0, kMaxPlainColor}));
}

// A real number is stored as its eight bytes in little-endian order. Any other variant type or
// length is refused, and so are NaN, infinities and values outside Min..Max.
bool TSettingsReader::Real(const QString& Key, double& Value, double Min, double Max) {
  const QVariant Stored = FStore.value(Key);
  if (Stored.typeId() != QMetaType::QByteArray) return false;
  const QByteArray Bytes = Stored.toByteArray();
  if (Bytes.size() != sizeof(double)) return false;
  const double Real = qFromLittleEndian<double>(Bytes.constData());
  if (!std::isfinite(Real) || Real < Min || Real > Max) return false;
  Value = Real;
  return true;
}

// A folder must be a non-empty absolute path; a relative or empty one keeps the current folder.
bool TSettingsReader::Folder(const QString& Key, QString& Value) {
  const QVariant Stored = FStore.value(Key);
  if (Stored.typeId() != QMetaType::QString) return false;
  const QString Path = Stored.toString();
  if (Path.isEmpty() || !QDir::isAbsolutePath(Path)) return false;
  Value = WithoutTrailingSlash(Path);
  return true;
}

// --- writing --------------------------------------------------------------------------------

bool TSettingsWriter::Integer(const QString& Key, int& Value, TIntRange) {
  // The writer ignores Range and returns false. The walk only uses these flags for reading,
  // through Bounds and Position.
  FStore.setValue(Key, Value);
  return false;
}

bool TSettingsWriter::Boolean(const QString& Key, bool& Value) {
  FStore.setValue(Key, Value ? 1 : 0);
  return false;
}

bool TSettingsWriter::Color(const QString& Key, TColor& Value) {
  // The colour is stored as an int, which the reader's 0..0xFFFFFF check accepts when the top byte
  // is clear.
  FStore.setValue(Key, static_cast<int>(Value));
  return false;
}

bool TSettingsWriter::Real(const QString& Key, double& Value, double, double) {
  // This is the counterpart of the reader: eight little-endian bytes in a byte array.
  QByteArray Bytes(sizeof(double), '\0');
  qToLittleEndian(Value, Bytes.data());
  FStore.setValue(Key, Bytes);
  return false;
}

bool TSettingsWriter::Folder(const QString& Key, QString& Value) {
  FStore.setValue(Key, Value);
  return false;
}

// The value is stored without any counterpart in the walk's reading path.
void TSettingsWriter::WriteOnly(const QString& Key, int Value) { FStore.setValue(Key, Value); }

}  // namespace qv
