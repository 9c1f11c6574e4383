#include <QGuiApplication>

#include <gtest/gtest.h>

// Measuring and painting text needs an application object; the tests run on the offscreen
// platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
