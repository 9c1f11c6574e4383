// TSliderGrid: the slider page's grid of the graph data form. One row per slider (at most
// limits::kMaxSliders) with its name, start, end and step texts; the header is the table's own
// and so can never be edited or deleted. Rows are numbered from 1 as errors name them.
#pragma once

#include <QTableWidget>

#include "qvSettings.h"

namespace qv {

class TSliderGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TSliderGrid(QWidget* Parent = nullptr);

  // Columns, in the order of an error's Col (which counts them from 1).
  enum TColumn { scName, scStart, scEnd, scStep, scCount };

  // Fills the rows from Sliders and clears the changed flag.
  void Load(const TSliderCollection& Sliders);
  // Replaces Sliders by the rows' texts (the values are left to the graph manager); a row
  // whose four texts are an old slider's keeps where that slider stood.
  void Store(TSliderCollection& Sliders) const;
  // Whether a row was added, deleted or edited since Load.
  bool Changed() const { return FChanged; }

  // Adds a row with the defaults of its number ("a", "-5", "5", "0.1" for the first) and
  // selects it; nothing while the grid is full.
  void AddSlider();
  // Deletes the selected row, or the last row when none is selected; renumbers.
  void DeleteSlider();
  // Selects the cell of slider Row (from 1) and column Col (from 1; 0 for the slider as a
  // whole) and focuses the grid.
  void ShowCell(int Row, int Col);

 signals:
  void SelectionStateChanged(bool HasRow);

 private:
  void SetRow(int Row, const std::array<QString, scCount>& Texts);

  bool FChanged = false;
};

}  // namespace qv
