#include "qvExportFileName.h"

namespace qv {

namespace {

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

QString FileNamePart(const QString& Text, int MaxBytes) {
  QString Name;
  int Bytes = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar C = Text.at(i);
    const bool Pair = C.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate();
    // Half a pair is no character: it becomes '_' as an unsafe one does.
    const QChar Kept = !Pair && (C.isSurrogate() || IsUnsafe(C)) ? QChar(u'_') : C;
    const int Length = Pair ? 4 : Utf8Length(Kept);
    if (Bytes + Length > MaxBytes) break;
    Bytes += Length;
    Name += Kept;
    if (Pair) Name += Text.at(++i);
  }
  if (Name.isEmpty() || Name.startsWith(QLatin1Char('.'))) Name.prepend(QLatin1Char('_'));
  return Name;
}

}  // namespace qv
