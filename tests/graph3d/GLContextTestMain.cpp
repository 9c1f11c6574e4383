#include <QApplication>

#include <gtest/gtest.h>

// The context layer must draw on machines without any display: the tests make sure there is
// none to fall back on.
int main(int argc, char** argv) {
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
