// The graph edit dialog: its frame, the four pages, filling them from the graph, and closing.
#include "GraphEditDlg.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>

#include "QPXYGraph.h"
#include "qvFillingGuard.h"

namespace qv {

namespace {
// The client size the pages are laid out for.
constexpr QSize ClientSize(340, 387);
}  // namespace

TGraphEditDlg::TGraphEditDlg(QWidget* Parent) : TGraphEditFrame(Parent, "GraphEditForm", "グラフ(2D)の編集") {
  Pages()->addTab(CreateSeriesPage(), QStringLiteral("データ列"));
  Pages()->addTab(CreateGraphPage(), QStringLiteral("グラフ"));
  Pages()->addTab(CreateAxisPage(), QStringLiteral("軸"));
  Pages()->addTab(CreateLinePage(), QStringLiteral("軸線等の編集"));
  ConnectSeriesControls();
  ConnectGraphControls();
  ConnectAxisControls();
  ConnectLineControls();
  FinishFrame(ClientSize);
  // The pages fold their panels to fit: the size stays the one they are laid out for, however
  // tall all panels unfolded would be.
  setFixedSize(ClientSize);
  if (const QScreen* Screen = QApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TGraphEditDlg::SetGraph(TQPXYGraph* Graph) {
  FGraph = Graph;
  FSeries = nullptr;
  {
    TFillingGuard Filling(FEditing);
    FillSeriesList();
    FillGraphPage();
    SelectAxis(0);
    SelectTarget(0);
  }
  FEditing = Graph != nullptr;
}

QString TGraphEditDlg::SeriesCaption(const TQPXYGraphSeries& Series, int Index) {
  return Series.Name().isEmpty() ? QStringLiteral("Series%1").arg(Index + 1) : Series.Name();
}

}  // namespace qv
