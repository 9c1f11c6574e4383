// The graph edit dialog: its frame, the four pages, filling them from the graph, and closing.
#include "GraphEditDlg.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QPXYGraph.h"

namespace qv {

namespace {
// The client size the pages are laid out for.
constexpr QSize ClientSize(340, 387);
}  // namespace

TGraphEditDlg::TGraphEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("GraphEditForm"));
  setWindowTitle(QStringLiteral("グラフ(2D)の編集"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  FShowError = [this](const QString& Message) { QMessageBox::critical(this, windowTitle(), Message); };

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("PageControl"));
  FPages->addTab(CreateSeriesPage(), QStringLiteral("データ列"));
  FPages->addTab(CreateGraphPage(), QStringLiteral("グラフ"));
  FPages->addTab(CreateAxisPage(), QStringLiteral("軸"));
  FPages->addTab(CreateLinePage(), QStringLiteral("軸線等の編集"));

  // No button is a default one: Enter in an edit applies its value and leaves the dialog open.
  FCloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  FCloseButton->setObjectName(QStringLiteral("CloseButton"));
  FCloseButton->setAutoDefault(false);
  connect(FCloseButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  Buttons->addWidget(FCloseButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 6);
  Layout->addWidget(FPages);
  Layout->addLayout(Buttons);

  ConnectSeriesControls();
  ConnectGraphControls();
  ConnectAxisControls();
  ConnectLineControls();
  setFixedSize(ClientSize);
  if (const QScreen* Screen = QApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TGraphEditDlg::SetGraph(TQPXYGraph* Graph) {
  FGraph = Graph;
  FSeries = nullptr;
  {
    TFilling Filling(*this);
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

void TGraphEditDlg::ReportError(const QString& Message) {
  if (FShowError) FShowError(Message);
}

void TGraphEditDlg::done(int Result) {
  ApplyPendingEdits();
  QDialog::done(Result);
}

// The axis value edits remember their text on entry (restored when a value is refused) and
// apply a modified text when they lose the focus.
bool TGraphEditDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (auto* Edit = qobject_cast<QLineEdit*>(Watched); Edit && Event->type() == QEvent::FocusIn) FEnterText = Edit->text();
  return QDialog::eventFilter(Watched, Event);
}

}  // namespace qv
