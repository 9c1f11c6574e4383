#include "qvImageFileType.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

namespace qv {

namespace {

struct TImageType {
  const char* Label;   // the filter's name, as the dialog lists it
  const char* Suffix;  // lower case, without the dot
  TExportFormat Format;
};

// The picture formats the dialog offers, in the order of its filters; the first is chosen
// when the user has chosen none yet.
constexpr std::array<TImageType, 5> kImageTypes{{
    {"PNG", "png", TExportFormat::Png},
    {"GIF", "gif", TExportFormat::Gif},
    {"ビットマップ", "bmp", TExportFormat::Bmp},
    {"SVG", "svg", TExportFormat::Svg},
    {"PDF", "pdf", TExportFormat::Pdf},
}};

QString FilterOf(const TImageType& Type) {
  return QStringLiteral("%1 (*.%2)").arg(QString::fromUtf8(Type.Label), QLatin1String(Type.Suffix));
}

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

QString ImageFilter() {
  QStringList Filters;
  for (const TImageType& Type : kImageTypes) Filters << FilterOf(Type);
  return Filters.join(QStringLiteral(";;"));
}

QString ImageFilterOf(const QString& Path) {
  const TImageType* Type = TypeOfSuffix(QFileInfo(Path).suffix());
  return Type ? FilterOf(*Type) : QString();
}

std::optional<TImageTarget> ImageTargetOf(const TFileChoice& Choice) {
  if (Choice.Path.isEmpty()) return std::nullopt;
  if (const TImageType* Type = TypeOfSuffix(QFileInfo(Choice.Path).suffix()))
    return TImageTarget{Choice.Path, Type->Format};
  if (const TImageType* Type = TypeOfFilter(Choice.Filter))
    return TImageTarget{Choice.Path + QLatin1Char('.') + QLatin1String(Type->Suffix), Type->Format};
  return std::nullopt;
}

TFileRequest ImageRequest(const QString& Folder, const QString& GraphText, const QString& LastPath) {
  const TImageType* Last = TypeOfSuffix(QFileInfo(LastPath).suffix());
  const TImageType& Type = Last ? *Last : kImageTypes.front();
  // The extension is in the name from the start, so that the dialog puts the chosen type's in
  // its place when another filter is chosen.
  TFileRequest Request;
  Request.Folder = Folder;
  Request.FileName = FileNamePart(GraphText, kMaxFileNameBytes) + QLatin1Char('.') + QLatin1String(Type.Suffix);
  Request.Filter = ImageFilter();
  Request.SelectedFilter = FilterOf(Type);
  return Request;
}

}  // namespace qv
