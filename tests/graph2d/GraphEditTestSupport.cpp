/*
 * Builds the fixture shared by the edit dialog tests. SetUp registers the streaming classes, sizes
 * the graph and creates one series of each panel kind on it; only the line series gets points and
 * only the marker series a name. It then shows the graph and opens the dialog last, once every
 * series exists. OpenDialog routes the dialog's errors into Errors instead of showing them, and
 * ClickInGroup and SelectSeries drive the open dialog.
 */
#include "GraphEditTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>

#include "GraphTestSupport.h"

namespace qv::test {

void GraphEditTest::SetUp() {
  RegisterTestSeries();
  Graph.resize(400, 300);
  Line = new TXYLineSeries(&Graph);
  // Eleven points, (0, 0), (1, 0.5) … (10, 5), added between BeginUpdate and EndUpdate.
  Line->BeginUpdate();
  for (double X = 0; X <= 10; X += 1) Line->AddXY(X, X / 2);
  Line->EndUpdate();
  Marker = new TXYMarkerSeries(&Graph);
  Marker->SetName(QStringLiteral("点列"));
  Arrow = new TXYArrowSeries(&Graph);
  IsoLine = new TXYIsoLineSeries(&Graph);
  Contour = new TXYContourSeries(&Graph);
  Density = new TXYColorGridSeries(&Graph);
  Region = new TXYInequalSeries(&Graph);
  Graph.show();
  Dlg = OpenDialog();
}

std::unique_ptr<TGraphEditDlg> GraphEditTest::OpenDialog() {
  auto Result = std::make_unique<TGraphEditDlg>();
  // The handler captures this, so a dialog must not outlive the fixture that opened it.
  Result->SetErrorHandler([this](const QString& Message) { Errors << Message; });
  Result->SetGraph(&Graph);
  return Result;
}

void GraphEditTest::ClickInGroup(const char* Group, int Id) const {
  auto* Buttons = Dlg->findChild<QButtonGroup*>(QLatin1String(Group));
  // An ASSERT in a void helper returns only from the helper, so the click below is skipped but the
  // calling test goes on.
  ASSERT_NE(Buttons, nullptr) << Group;
  ASSERT_NE(Buttons->button(Id), nullptr) << Group << " " << Id;
  Buttons->button(Id)->click();
}

void GraphEditTest::SelectSeries(int Index) const {
  Child<QComboBox>("SeriesCombo")->setCurrentIndex(Index);
}

}  // namespace qv::test
