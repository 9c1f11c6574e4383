// A stored window placement is kept only where the window can still be seen and grabbed.
#include <gtest/gtest.h>

#include "qvAppSettings.h"

namespace qv {
namespace {

// Two screens side by side; the right one is lower (available geometries, panels excluded).
const QList<QRect> kScreens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};

struct TPlacementCase {
  const char* Why;
  QRect Bounds;
  bool Kept;
};

const TPlacementCase kCases[] = {
    {"inside the left screen", QRect(100, 100, 800, 600), true},
    {"inside the right screen", QRect(2000, 50, 800, 600), true},
    {"across both screens", QRect(1500, 100, 800, 600), true},
    {"running off the bottom", QRect(100, 900, 800, 600), true},
    {"top edge 50 pixels on the right screen", QRect(3150, 10, 800, 600), true},
    {"top edge 49 pixels on the right screen", QRect(3151, 10, 800, 600), false},
    {"narrow window wholly on a screen", QRect(10, 10, 30, 200), true},
    {"top edge above every screen", QRect(100, -50, 800, 600), false},
    {"top edge below the right screen", QRect(2000, 1010, 800, 300), false},
    {"left of every screen", QRect(-900, 100, 800, 600), false},
    {"right of every screen", QRect(3300, 100, 800, 600), false},
    {"wider than the desktop", QRect(0, 0, 3300, 600), false},
    {"taller than the desktop", QRect(0, 0, 800, 1100), false},
    {"no placement stored", QRect(), false},
};

TEST(PlaceOnScreens, KeepsPlacementsThatCanBeSeen) {
  for (const TPlacementCase& Case : kCases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(PlaceOnScreens(Case.Bounds, kScreens), Case.Kept ? Case.Bounds : QRect());
  }
}

TEST(PlaceOnScreens, NoScreensKeepNothing) {
  EXPECT_EQ(PlaceOnScreens(QRect(0, 0, 800, 600), {}), QRect());
}

}  // namespace
}  // namespace qv
