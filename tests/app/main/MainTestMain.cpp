#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Windows need an application object; the tests run on the offscreen platform (those of the 3D
// viewer on a display: QUVEX_TEST_PLATFORM), with the user's folders and settings in the test
// locations so that no real settings are read or written.
#ifndef QUVEX_TEST_PLATFORM
#define QUVEX_TEST_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QUVEX_TEST_PLATFORM);
  QStandardPaths::setTestModeEnabled(true);
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
