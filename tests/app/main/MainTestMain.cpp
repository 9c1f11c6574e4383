#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Windows need an application object; the tests run on the offscreen platform, with the user's
// folders and settings in the test locations so that no real settings are read or written.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
