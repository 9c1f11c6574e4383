/*
 * Loads the toolkit's Japanese "qtbase" translation from its translations path and installs it
 * into App. The translator is a child of App and is deleted at once if loading or installing
 * fails.
 */
#include "qvToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv {

QTranslator* InstallToolkitTranslation(QCoreApplication& App) {
  auto* Translator = new QTranslator(&App);
  if (!Translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(Translator)) {
    delete Translator;
    return nullptr;
  }
  return Translator;
}

}  // namespace qv
