/*
 * Registers the streaming classes once per process and builds point-only series on a graph. It
 * also supplies main, which selects the offscreen platform before the QApplication exists, so
 * widget tests run without a display.
 */
#include "GraphTestSupport.h"

#include "QPXYGraphStreaming.h"
#include "qvStreaming.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qv::test {

void RegisterTestSeries() {
  // A function-local static runs its initialiser once, so tests that each call this do not
  // register the classes twice.
  static const bool Done = [] {
    RegisterQPXYGraphClasses();
    RegisterStreamClass<TPointSeries>("TTestPointSeries").Inherits<TQPXYGraphSeries>();
    return true;
  }();
  (void)Done;
}

TPointSeries* AddPoints(TQPXYGraph& G, std::initializer_list<std::pair<double, double>> Points) {
  auto* S = new TPointSeries;
  S->BeginUpdate();
  for (const auto& [X, Y] : Points) S->AddXY(X, Y);
  S->EndUpdate();
  G.AddSeries(S);
  return S;
}

}  // namespace qv::test

// Widget tests need an application object; they run on the offscreen platform.
int main(int argc, char** argv) {
  // Must come before QApplication is constructed, because the platform plugin is chosen then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
