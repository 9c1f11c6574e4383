// Opening the settings file, reading and writing it, and checking a stored window placement
// against the screens of this session.
#include "qvAppSettings.h"

#include <QStandardPaths>

#include <algorithm>

#include "qvSettingsIO.h"

namespace qv {

namespace {

// A window counts as visible when its top edge, where it is grabbed to be moved, runs across
// one screen for at least this many pixels (or its whole width, when it is narrower).
constexpr int kMinGrabSpan = 50;

}  // namespace

QString DefaultDataDir() {
  return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
         QStringLiteral("/QuvexPlus");
}

QString DefaultGraphDir() {
  return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

std::unique_ptr<QSettings> OpenAppSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Brenn's"), QStringLiteral("Quvex-Plus"));
}

void ReadAppSettings(QSettings& Store, TAppSettings& App, TPlot2DSetting& S2, TPlot3DSetting& S3) {
  TSettingsReader Reader(Store);
  ExchangeSettings(Reader, App, S2, S3);
}

void WriteAppSettings(QSettings& Store, const TAppSettings& App, const TPlot2DSetting& S2,
                      const TPlot3DSetting& S3) {
  // The walk takes its records by reference for the reader; the writer only looks at copies.
  TAppSettings AppCopy = App;
  TPlot2DSetting S2Copy = S2;
  TPlot3DSetting S3Copy = S3;
  {
    TSettingsWriter Writer(Store);
    ExchangeSettings(Writer, AppCopy, S2Copy, S3Copy);
  }
  Store.sync();
}

QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Screens) {
  if (!Bounds.isValid()) return {};
  QRect Desktop;
  for (const QRect& Screen : Screens) Desktop |= Screen;
  if (Bounds.width() > Desktop.width() || Bounds.height() > Desktop.height()) return {};
  const QRect TopEdge(Bounds.left(), Bounds.top(), Bounds.width(), 1);
  const int Span = std::min(kMinGrabSpan, Bounds.width());
  for (const QRect& Screen : Screens)
    if ((Screen & TopEdge).width() >= Span) return Bounds;
  return {};
}

}  // namespace qv
