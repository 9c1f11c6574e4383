// A graph with one series of every kind the edit dialog has panels for, shown on the offscreen
// platform, and the dialog on it with its errors collected instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QTabWidget>

#include <memory>

#include "GraphEditDlg.h"
#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"

namespace qv::test {

class GraphEditTest : public ::testing::Test {
 protected:
  enum TSeriesIndex { siLine, siMarker, siArrow, siIsoLine, siContour, siDensity, siRegion, SeriesKinds };

  void SetUp() override;
  // A dialog on the graph, collecting its errors in Errors.
  std::unique_ptr<TGraphEditDlg> OpenDialog();
  void ShowPage(TGraphEditDlg::TPage Page) { Dlg->Pages()->setCurrentIndex(Page); }

  template <typename T>
  T* Child(const char* Name) const {
    T* Found = Dlg->findChild<T*>(QLatin1String(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
  }
  // Clicks the button Id of a radio or tool button group, as the user does.
  void ClickInGroup(const char* Group, int Id) const;
  void SelectSeries(int Index) const;

  TQPXYGraph Graph;
  TXYLineSeries* Line = nullptr;
  TXYMarkerSeries* Marker = nullptr;
  TXYArrowSeries* Arrow = nullptr;
  TXYIsoLineSeries* IsoLine = nullptr;
  TXYContourSeries* Contour = nullptr;
  TXYColorGridSeries* Density = nullptr;
  TXYInequalSeries* Region = nullptr;
  std::unique_ptr<TGraphEditDlg> Dlg;
  QStringList Errors;
};

}  // namespace qv::test
