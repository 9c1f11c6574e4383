// Small builders shared by the pages of the graph edit dialog: named controls (tests and the
// dialog's owner find them by object name) and labelled rows.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>

#include <array>
#include <cstddef>
#include <initializer_list>

namespace qv::graphedit {

// The position of Value in a table of choices (the order of a combo or radio group), -1 when
// the table lacks it.
template <typename T, std::size_t N>
int IndexIn(const std::array<T, N>& Items, T Value) {
  for (std::size_t I = 0; I < N; ++I)
    if (Items[I] == Value) return static_cast<int>(I);
  return -1;
}

template <typename TWidget>
TWidget* Named(TWidget* Widget, const char* Name) {
  Widget->setObjectName(QLatin1String(Name));
  return Widget;
}

inline QCheckBox* NewCheck(const char* Caption, const char* Name) {
  return Named(new QCheckBox(QString::fromUtf8(Caption)), Name);
}

// A spin box that refuses values outside Min … Max (typed or stepped); Name is its object name.
inline QSpinBox* NewSpin(int Min, int Max, const char* Name) {
  auto* Spin = Named(new QSpinBox, Name);
  Spin->setRange(Min, Max);
  Spin->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  return Spin;
}

inline QSlider* NewTrackBar(int Max, const char* Name) {
  auto* Slider = Named(new QSlider(Qt::Horizontal), Name);
  Slider->setRange(0, Max);
  return Slider;
}

// Radio buttons with ids 0, 1, … in caption order, added to Layout; the group is exclusive.
inline QButtonGroup* NewRadioGroup(QObject* Owner, QBoxLayout* Layout, std::initializer_list<const char*> Captions,
                                   const char* Name) {
  auto* Group = new QButtonGroup(Owner);
  Group->setObjectName(QLatin1String(Name));
  int Id = 0;
  for (const char* Caption : Captions) {
    auto* Radio = new QRadioButton(QString::fromUtf8(Caption));
    Group->addButton(Radio, Id++);
    Layout->addWidget(Radio);
  }
  return Group;
}

// "Caption  [widget] [more]" in one row.
inline QHBoxLayout* LabelledRow(const char* Caption, std::initializer_list<QWidget*> Widgets) {
  auto* Row = new QHBoxLayout;
  Row->addWidget(new QLabel(QString::fromUtf8(Caption)));
  for (QWidget* Widget : Widgets) Row->addWidget(Widget);
  Row->addStretch();
  return Row;
}

// A page's column of panels, scrolled vertically when the panels are unfolded past the page.
inline QScrollArea* NewPanelScroll(QWidget* Panels) {
  auto* Scroll = new QScrollArea;
  Scroll->setWidget(Panels);
  Scroll->setWidgetResizable(true);
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return Scroll;
}

// Checks the button Id of a group, or none when the group has no such button.
inline void CheckButton(QButtonGroup* Group, int Id) {
  if (QAbstractButton* Button = Group->button(Id)) {
    Button->setChecked(true);
    return;
  }
  Group->setExclusive(false);
  for (QAbstractButton* Button : Group->buttons()) Button->setChecked(false);
  Group->setExclusive(true);
}

}  // namespace qv::graphedit
