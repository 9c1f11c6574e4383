// The folding panel of the graph edit dialog's pages.
#include "qvFoldPanel.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

// The header starts checked, with a down arrow and the body shown. Its toggled signal drives
// SetUnfolded, so clicking the header folds or unfolds the body.
TFoldPanel::TFoldPanel(const QString& Title, QWidget* Parent)
    : QWidget(Parent), FHeader(new QToolButton(this)), FBody(new QFrame(this)), FBodyLayout(new QVBoxLayout(FBody)) {
  FHeader->setText(Title);
  FHeader->setCheckable(true);
  FHeader->setChecked(true);
  FHeader->setArrowType(Qt::DownArrow);
  FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FHeader->setAutoRaise(true);
  FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  FBody->setFrameShape(QFrame::StyledPanel);
  FBodyLayout->setContentsMargins(8, 4, 8, 4);
  FBodyLayout->setSpacing(4);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(FHeader);
  Layout->addWidget(FBody);
  connect(FHeader, &QToolButton::toggled, this, &TFoldPanel::SetUnfolded);
}

// The header's checked state is the only record of folding.
bool TFoldPanel::Unfolded() const { return FHeader->isChecked(); }

// setChecked emits toggled only on a change, so calling this re-enters it at most once with the
// same value. Arrow and body visibility follow Value.
void TFoldPanel::SetUnfolded(bool Value) {
  FHeader->setChecked(Value);
  FHeader->setArrowType(Value ? Qt::DownArrow : Qt::RightArrow);
  FBody->setVisible(Value);
}

}  // namespace qv
