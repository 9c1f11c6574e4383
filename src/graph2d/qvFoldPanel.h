// A titled panel whose body folds away under its header button, so the long pages of the graph
// edit dialog stay short; the pages show or hide whole panels by what the edited object is.
#pragma once

#include <QWidget>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace qv {

class TFoldPanel : public QWidget {
  Q_OBJECT

 public:
  TFoldPanel(const QString& Title, QWidget* Parent = nullptr);
  // The body's layout: the panel's controls go here.
  QVBoxLayout* Body() const { return FBodyLayout; }
  bool Unfolded() const;
  void SetUnfolded(bool Value);

 private:
  QToolButton* FHeader;
  QFrame* FBody;
  QVBoxLayout* FBodyLayout;
};

}  // namespace qv
