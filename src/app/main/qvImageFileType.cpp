#include "qvImageFileType.h"

#include <QFileInfo>
#include <array>

namespace qv {

namespace {

struct TImageType {
  const char* Suffix;  // lower case, without the dot
  TExportFormat Format;
};

// The picture formats the dialog offers, in the order of its filters.
constexpr std::array<TImageType, 3> kImageTypes{{
    {"png", TExportFormat::Png},
    {"gif", TExportFormat::Gif},
    {"bmp", TExportFormat::Bmp},
}};

const TImageType* TypeOfSuffix(const QString& Suffix) {
  for (const TImageType& Type : kImageTypes)
    if (Suffix.compare(QLatin1String(Type.Suffix), Qt::CaseInsensitive) == 0) return &Type;
  return nullptr;
}

// The type a filter such as "PNG (*.png)" offers.
const TImageType* TypeOfFilter(const QString& Filter) {
  const qsizetype Dot = Filter.lastIndexOf(QLatin1String("*."));
  if (Dot < 0) return nullptr;
  QString Suffix = Filter.mid(Dot + 2);
  Suffix.chop(Suffix.endsWith(QLatin1Char(')')) ? 1 : 0);
  return TypeOfSuffix(Suffix.trimmed());
}

}  // namespace

std::optional<TImageTarget> ImageTargetOf(const TFileChoice& Choice) {
  if (Choice.Path.isEmpty()) return std::nullopt;
  if (const TImageType* Type = TypeOfSuffix(QFileInfo(Choice.Path).suffix()))
    return TImageTarget{Choice.Path, Type->Format};
  if (const TImageType* Type = TypeOfFilter(Choice.Filter))
    return TImageTarget{Choice.Path + QLatin1Char('.') + QLatin1String(Type->Suffix), Type->Format};
  return std::nullopt;
}

}  // namespace qv
