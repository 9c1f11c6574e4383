// The application settings kept between runs: folders, the kernel's parenthesis option, the
// placement of the main window and the data form, and the application-wide 2D and 3D graph
// defaults. They live in an INI file of the user ("Brenn's"/"Quvex-Plus"); the group and key
// names are the stored vocabulary and keep their spelling ("Maxmize", "SamplesDencity").
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QString>

#include <memory>

#include "qvSettings.h"

namespace qv {

// The documents folder followed by "/QuvexPlus", and the pictures folder; no trailing '/'.
QString DefaultDataDir();
QString DefaultGraphDir();

struct TAppSettings {
  QString DataDir = DefaultDataDir();    // folder of the open and save dialogs
  QString GraphDir = DefaultGraphDir();  // folder of the image and GIF dialogs
  bool UseWithParen = true;              // the kernel also accepts "( )" around arguments
  QRect MainFormBounds;                  // invalid = let the window choose
  bool Maximized = false;
  bool NaviOn = true;                    // document tree and its splitter shown
  int NaviWidth = 200;                   // width of the document tree (pixels)
  QPoint DataFormPos;                    // null = centre on the main window

  friend bool operator==(const TAppSettings&, const TAppSettings&) = default;
};

// The user's settings file: INI, user scope, organisation "Brenn's", application "Quvex-Plus".
std::unique_ptr<QSettings> OpenAppSettings();

// Reads every entry into App and the records. A value that is missing, not of its type or out
// of the range the options allow keeps what App or the record holds (their current values are
// the defaults); the line scheme, the contour divisions and the per-series lists go through
// the records' own setters. The window placement is read as stored: PlaceOnScreens decides
// whether it still fits the screens of this session.
void ReadAppSettings(QSettings& Store, TAppSettings& App, TPlot2DSetting& S2, TPlot3DSetting& S3);
// Writes the same entries; "PageIndex" is always 0 (the graph page is shown first at start).
void WriteAppSettings(QSettings& Store, const TAppSettings& App, const TPlot2DSetting& S2,
                      const TPlot3DSetting& S3);

// Bounds when they are visible on one of Screens (available geometries), else an invalid QRect.
QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Screens);

}  // namespace qv
