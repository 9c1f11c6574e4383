// The "グラフ" page of the graph edit dialog: aspect, frame, colours, grid, title and the pi
// symbol.
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "GraphEditControls.h"
#include "GraphEditDlg.h"
#include "QPXYGraph.h"
#include "qvColorPickButton.h"
#include "qvFillingGuard.h"
#include "qvGraphEditValues.h"

namespace qv {

using namespace graphedit;

namespace {

// Radio order of the title alignments.
constexpr std::array TitleAlignments = {taLeftJustify, taCenter, taRightJustify};

// A picture of a plot frame with the grid lines of Style.
QIcon GridIcon(TGraphGridStyle Style) {
  // Paints the style's preview on a 20 by 20 white square: grey grid lines first, then the black
  // border over the outermost pixels.
  QPixmap Picture(20, 20);
  Picture.fill(Qt::white);
  QPainter P(&Picture);
  P.setPen(QColor(128, 128, 128));
  // At takes 6, 11 and 16 and stops at 21, so each direction gets three lines spanning pixels 1 to
  // 18; gsNone draws no lines and leaves only the border.
  for (int At = 6; At < 19; At += 5) {
    if (Style == gsBoth || Style == gsHorizontal) P.drawLine(1, At, 18, At);
    if (Style == gsBoth || Style == gsVertical) P.drawLine(At, 1, At, 18);
  }
  P.setPen(Qt::black);
  // The border covers pixels 0 and 19, just outside the 1 to 18 span of the grid lines, so it
  // never paints over them.
  P.drawRect(0, 0, 19, 19);
  return QIcon(Picture);
}

// The button is checkable so that the exclusive FGridGroup keeps one grid style pressed. The icon
// carries no text, so the tool tip gives the style's name.
QToolButton* GridButton(TGraphGridStyle Style, const char* Hint, const char* Name) {
  auto* Button = Named(new QToolButton, Name);
  Button->setIcon(GridIcon(Style));
  Button->setIconSize(QSize(20, 20));
  Button->setCheckable(true);
  Button->setToolTip(QString::fromUtf8(Hint));
  return Button;
}

}  // namespace

// Builds and lays out the controls and stores them in members. ConnectGraphControls wires their
// signals, and FillGraphPage loads their values, so both must run after this.
QWidget* TGraphEditDlg::CreateGraphPage() {
  auto* Page = new QWidget;
  auto* Layout = new QVBoxLayout(Page);
  FAspectCheck = NewCheck("高さと幅の単位長を等しくする", "AspectCheck");
  FFrameCheck = NewCheck("グラフをフレームで囲む", "FrameCheck");
  FLegendCheck = NewCheck("凡例を表示する", "LegendCheck");
  Layout->addWidget(FAspectCheck);
  // The legend shares the frame's row, so the page's controls below keep their places.
  auto* FrameRow = new QHBoxLayout;
  FrameRow->addWidget(FFrameCheck);
  FrameRow->addWidget(FLegendCheck);
  FrameRow->addStretch();
  Layout->addLayout(FrameRow);

  FGraphColorButton = Named(new TColorPickButton, "GraphColorButton");
  FPlotColorButton = Named(new TColorPickButton, "PlotColorButton");
  auto* Colors = LabelledRow("グラフエリア", {FGraphColorButton, new QLabel(QStringLiteral("プロットエリア")), FPlotColorButton});
  Layout->addLayout(Colors);

  auto* Grid = new QHBoxLayout;
  Grid->addWidget(new QLabel(QStringLiteral("目盛線")));
  // Each button's id is its TGraphGridStyle value. The idClicked handler casts the id straight
  // back to a style, and FillGraphPage checks GridStyle() without any mapping.
  FGridGroup = new QButtonGroup(this);
  FGridGroup->setObjectName(QStringLiteral("GridGroup"));
  FGridGroup->addButton(GridButton(gsBoth, "縦横", "GridBothButton"), gsBoth);
  FGridGroup->addButton(GridButton(gsHorizontal, "横", "GridHorizontalButton"), gsHorizontal);
  FGridGroup->addButton(GridButton(gsVertical, "縦", "GridVerticalButton"), gsVertical);
  FGridGroup->addButton(GridButton(gsNone, "なし", "GridNoneButton"), gsNone);
  for (QAbstractButton* Button : FGridGroup->buttons()) Grid->addWidget(Button);
  Grid->addStretch();
  Layout->addLayout(Grid);
  FSubGridCheck = NewCheck("副目盛線をつける", "SubGridCheck");
  Layout->addWidget(FSubGridCheck);

  auto* Title = new QGroupBox(QStringLiteral("タイトル"));
  auto* TitleLayout = new QVBoxLayout(Title);
  FTitleMemo = Named(new QPlainTextEdit, "TitleMemo");
  // Tab moves the focus to the next control instead of typing a tab character into the title.
  FTitleMemo->setTabChangesFocus(true);
  TitleLayout->addWidget(FTitleMemo);
  auto* Align = new QHBoxLayout;
  // A radio's id is its position, and the handler looks that id up in TitleAlignments, so these
  // labels must stay in the array's left, centre, right order.
  FAlignGroup = NewRadioGroup(this, Align, {"左寄せ", "中央合わせ", "右寄せ"}, "AlignGroup");
  Align->addStretch();
  TitleLayout->addLayout(Align);
  FTitleFontButton = Named(new QPushButton(QStringLiteral("フォント(&F)...")), "TitleFontButton");
  // Without this, the focused button becomes the dialog's default, and Enter pressed anywhere
  // would open the font dialog.
  FTitleFontButton->setAutoDefault(false);
  TitleLayout->addLayout(LabelledRow("", {FTitleFontButton}));
  Layout->addWidget(Title);

  FPiSymbolEdit = Named(new QLineEdit, "PiSymbolEdit");
  auto* PiLabel = new QLabel(QStringLiteral("円周率の書体(&P)"));
  // The buddy makes the label's Alt+P shortcut move the focus into the symbol edit.
  PiLabel->setBuddy(FPiSymbolEdit);
  auto* Pi = new QHBoxLayout;
  Pi->addWidget(PiLabel);
  Pi->addWidget(FPiSymbolEdit);
  Layout->addLayout(Pi);
  Layout->addStretch();
  return Page;
}

// With no graph the controls keep whatever they showed before. The guard stops the setChecked and
// setText calls below from writing their values back through the handlers.
void TGraphEditDlg::FillGraphPage() {
  if (!FGraph) return;
  TFillingGuard Filling(FEditing);
  FAspectCheck->setChecked(FGraph->AutoAspectRatio());
  FFrameCheck->setChecked(FGraph->Frame());
  FLegendCheck->setChecked(FGraph->Legend());
  FGraphColorButton->SetSelectedColor(FGraph->Color());
  FPlotColorButton->SetSelectedColor(FGraph->BackColor());
  CheckButton(FGridGroup, FGraph->GridStyle());
  FSubGridCheck->setChecked(FGraph->SubGrid());
  // The sub-grid check is disabled when there are no grid lines, matching the handler that runs
  // when a grid button is clicked.
  FSubGridCheck->setEnabled(FGraph->GridStyle() != gsNone);
  // Each title line becomes one text line; the textChanged handler splits them apart again on the
  // same newline.
  FTitleMemo->setPlainText(FGraph->Title().join(QLatin1Char('\n')));
  // IndexIn turns the stored alignment into its radio position, for example taCenter becomes 1.
  CheckButton(FAlignGroup, IndexIn(TitleAlignments, FGraph->TitleAlignment()));
  FPiSymbolEdit->setText(FGraph->PiSymbol());
}

void TGraphEditDlg::ConnectGraphControls() {
  // Every handler below tests FEditing, so the fills that run under the guard never write to the
  // graph.
  connect(FAspectCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FGraph->SetAutoAspectRatio(On);
  });
  connect(FFrameCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FGraph->SetFrame(On);
  });
  connect(FLegendCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FGraph->SetLegend(On);
  });
  connect(FGraphColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (FEditing) FGraph->SetColor(Color);
  });
  connect(FPlotColorButton, &TColorPickButton::ColorSelected, this, [this](TColor Color) {
    if (FEditing) FGraph->SetBackColor(Color);
  });
  // "なし" also clears the sub-grid and disables its check.
  connect(FGridGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FEditing) return;
    FGraph->SetGridStyle(static_cast<TGraphGridStyle>(Id));
    // SetGridStyle may change SubGrid(), so the check is reloaded from the graph. The guard stops
    // that setChecked from calling SetSubGrid again.
    TFillingGuard Filling(FEditing);
    FSubGridCheck->setChecked(FGraph->SubGrid());
    FSubGridCheck->setEnabled(Id != gsNone);
  });
  connect(FSubGridCheck, &QCheckBox::toggled, this, [this](bool On) {
    if (FEditing) FGraph->SetSubGrid(On);
  });
  connect(FTitleMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (!FEditing) return;
    const QString Text = FTitleMemo->toPlainText();
    // An empty memo gives an empty list rather than one empty line. "a\nb" gives {"a", "b"}, and a
    // trailing newline adds a final empty line.
    FGraph->SetTitle(Text.isEmpty() ? QStringList() : Text.split(QLatin1Char('\n')));
  });
  connect(FAlignGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (FEditing) FGraph->SetTitleAlignment(TitleAlignments.at(static_cast<size_t>(Id)));
  });
  connect(FTitleFontButton, &QPushButton::clicked, this, [this] {
    if (!FEditing) return;
    bool Ok = false;
    // The graph's font is converted for QFontDialog. A cancelled dialog leaves Ok false and the
    // title font unchanged.
    const QFont Chosen = QFontDialog::getFont(&Ok, ToDialogFont(FGraph->TitleFont()), this);
    if (Ok) AssignDialogFont(FGraph->TitleFont(), Chosen);
  });
  connect(FPiSymbolEdit, &QLineEdit::textChanged, this, [this](const QString& Text) {
    // The symbol is written on every keystroke, not only when the edit loses the focus.
    if (FEditing) FGraph->SetPiSymbol(Text);
  });
}

}  // namespace qv
