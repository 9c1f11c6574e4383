/*
 * Shows and edits the slider table of the data form. Load fills the rows with signals blocked and
 * clears the changed flag. Cell edits, AddSlider and DeleteSlider set the flag. Store rebuilds the
 * collection from the row texts and carries over the positions of rows that match an old slider.
 * Selection changes are reported as whether any row is selected.
 */
#include "qvSliderGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "qvLimits.h"

namespace qv {

namespace {

// Names a new row takes by its number; as many as a graph may have sliders.
constexpr const char* kDefaultNames[] = {"a", "b", "c", "m", "n", "p"};
// AddSlider indexes this table by the new row number, which is always below kMaxSliders.
static_assert(std::size(kDefaultNames) == limits::kMaxSliders, "a default name for every slider");

constexpr int kColumnWidths[TSliderGrid::scCount] = {100, 60, 60, 60};  // pixels

QString Q(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

TSliderGrid::TSliderGrid(QWidget* Parent) : QTableWidget(0, scCount, Parent) {
  setObjectName(QStringLiteral("SliderGrid"));
  setHorizontalHeaderLabels({QStringLiteral("パラメータ名"), QStringLiteral("始　値"), QStringLiteral("終　値"),
                             QStringLiteral("増分値")});
  for (int C = 0; C < scCount; ++C) setColumnWidth(C, kColumnWidths[C]);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Any item change marks the grid changed. Load and AddSlider block signals around their own
  // setItem calls, and AddSlider sets the flag itself.
  connect(this, &QTableWidget::itemChanged, this, [this] { FChanged = true; });
  connect(this, &QTableWidget::itemSelectionChanged, this,
          [this] { emit SelectionStateChanged(!selectedRanges().isEmpty()); });
}

void TSliderGrid::SetRow(int Row, const std::array<QString, scCount>& Texts) {
  for (int C = 0; C < scCount; ++C) setItem(Row, C, new QTableWidgetItem(Texts[static_cast<size_t>(C)]));
}

void TSliderGrid::Load(const TSliderCollection& Sliders) {
  const QSignalBlocker Blocker(this);
  setRowCount(0);
  // Sliders beyond the maximum are not shown.
  const int Count = std::min(Sliders.Count(), limits::kMaxSliders);
  setRowCount(Count);
  for (int R = 0; R < Count; ++R) {
    const TSliderItem& It = *Sliders.Items(R);
    SetRow(R, {Q(It.NameText), Q(It.StartValueText), Q(It.EndValueText), Q(It.StepValueText)});
  }
  FChanged = false;
  emit SelectionStateChanged(false);
}

void TSliderGrid::Store(TSliderCollection& Sliders) const {
  std::vector<TSliderItem> Before;
  // Copies are taken before Clear, so the old positions survive the rebuild.
  for (int I = 0; I < Sliders.Count(); ++I) Before.push_back(*Sliders.Items(I));
  Sliders.Clear();
  // A missing cell reads as an empty text, and every text is trimmed.
  auto Text = [this](int R, int C) { return item(R, C) ? item(R, C)->text().trimmed().toStdString() : std::string(); };
  for (int R = 0; R < rowCount(); ++R) {
    TSliderItem* It = Sliders.Add();
    It->NameText = Text(R, scName);
    It->StartValueText = Text(R, scStart);
    It->EndValueText = Text(R, scEnd);
    It->StepValueText = Text(R, scStep);
    // A slider whose row is as it was stays where the user left it (each old slider passes its
    // place on once); a changed one starts again.
    const auto Same = std::find_if(Before.begin(), Before.end(), [It](const TSliderItem& Old) {
      return Old.NameText == It->NameText && Old.StartValueText == It->StartValueText &&
             Old.EndValueText == It->EndValueText && Old.StepValueText == It->StepValueText;
    });
    // Each match is removed from Before. Example: two old identical rows with positions 1 and 2
    // pass 1 and then 2 to two identical new rows. A row with any changed text takes no position
    // from the old list.
    if (Same != Before.end()) {
      It->PosValue = Same->PosValue;
      Before.erase(Same);
    }
  }
}

void TSliderGrid::AddSlider() {
  const int Row = rowCount();
  // A full grid ignores the request.
  if (Row >= limits::kMaxSliders) return;
  {
    // Blocked so the new items do not emit itemChanged; the flag is set below instead.
    const QSignalBlocker Blocker(this);
    insertRow(Row);
    SetRow(Row, {QString::fromLatin1(kDefaultNames[Row]), QStringLiteral("-5"), QStringLiteral("5"),
                 QStringLiteral("0.1")});
  }
  FChanged = true;
  selectRow(Row);
}

void TSliderGrid::DeleteSlider() {
  if (rowCount() == 0) return;
  const QList<QTableWidgetSelectionRange> Ranges = selectedRanges();
  // With no selection the last row goes.
  const int Row = Ranges.isEmpty() ? rowCount() - 1 : Ranges.first().topRow();
  removeRow(Row);
  FChanged = true;
}

void TSliderGrid::ShowCell(int Row, int Col) {
  if (Row < 1 || Row > rowCount()) return;
  // Row and Col count from 1. A Col outside 1..scCount selects the name column.
  setCurrentCell(Row - 1, Col >= 1 && Col <= scCount ? Col - 1 : 0);
  setFocus();
}

}  // namespace qv
