// Reading the help pages from the resources, for the tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

// Test names and failure messages print page names as text.
inline void PrintTo(const QString& S, std::ostream* Out) { *Out << S.toStdString(); }

namespace qv::test {

inline QString HelpPageText(const QString& ResourcePath) {
  QFile F(ResourcePath);
  if (!F.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(F.readAll());
}

// The file names of every page, "index.html" and so on.
inline QStringList HelpPageNames() {
  return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
}

inline QString HelpPagePath(const QString& Name) { return QStringLiteral(":/help/") + Name; }

}  // namespace qv::test
