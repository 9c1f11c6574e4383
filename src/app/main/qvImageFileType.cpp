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

bool IsUnsafe(QChar C) {
  switch (C.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return C == QLatin1Char('/') || C == QLatin1Char('\\');
  }
}

// The length in UTF-8 of a character of the Basic Multilingual Plane.
int Utf8Length(QChar C) { return C.unicode() < 0x80 ? 1 : C.unicode() < 0x800 ? 2 : 3; }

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

QString FileNamePart(const QString& Text) {
  QString Name;
  int Bytes = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar C = Text.at(i);
    const bool Pair = C.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate();
    // Half a pair is no character: it becomes '_' as an unsafe one does.
    const QChar Kept = !Pair && (C.isSurrogate() || IsUnsafe(C)) ? QChar(u'_') : C;
    const int Length = Pair ? 4 : Utf8Length(Kept);
    if (Bytes + Length > kMaxFileNameBytes) break;
    Bytes += Length;
    Name += Kept;
    if (Pair) Name += Text.at(++i);
  }
  if (Name.isEmpty() || Name.startsWith(QLatin1Char('.'))) Name.prepend(QLatin1Char('_'));
  return Name;
}

TFileRequest ImageRequest(const QString& Folder, const QString& GraphText, const QString& LastPath) {
  const TImageType* Last = TypeOfSuffix(QFileInfo(LastPath).suffix());
  const TImageType& Type = Last ? *Last : kImageTypes.front();
  // The extension is in the name from the start, so that the dialog puts the chosen type's in
  // its place when another filter is chosen.
  TFileRequest Request;
  Request.Folder = Folder;
  Request.FileName = FileNamePart(GraphText) + QLatin1Char('.') + QLatin1String(Type.Suffix);
  Request.Filter = ImageFilter();
  Request.SelectedFilter = FilterOf(Type);
  return Request;
}

}  // namespace qv
