#include <QApplication>

#include <gtest/gtest.h>

// The viewer's widget draws through the window system's OpenGL: the program runs on an X
// display (a virtual one under xvfb-run), whatever platform the other tests use.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
