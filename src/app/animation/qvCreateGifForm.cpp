#include "qvCreateGifForm.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <iterator>
#include <optional>

#include "QPGraphMgr.h"
#include "qvAnimationBar.h"
#include "qvAnimationFrames.h"
#include "qvBusyGuard.h"
#include "qvFormat.h"
#include "qvLimits.h"
#include "qvViewExporter.h"
#include "qvWaitCursor.h"

namespace qv {

namespace {

// The picture sizes offered, in the order of the radio group; the last item is the graph's own
// size when the form was opened (no fixed size).
struct TAreaItem {
  const char* Caption;
  QSize Size;
};
const TAreaItem kAreas[] = {
    {"200×150", {200, 150}}, {"260×195", {260, 195}}, {"320×240", {320, 240}},
    {"400×300", {400, 300}}, {"グラフに合わせる", {}},
};
constexpr int kGraphSizeItem = static_cast<int>(std::size(kAreas)) - 1;

constexpr int kInitialDelay = 20;   // hundredths of a second
constexpr int kDelayIncrement = 5;  // hundredths of a second

}  // namespace

TCreateGifForm::TCreateGifForm(TGraphManager& Manager, TAnimationBar& Bar, QWidget& Graph, TPaintableView& View,
                               QWidget* Parent, TGifFormDialogs Dialogs)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FManager(Manager),
      FBar(Bar),
      FGraph(Graph),
      FView(View),
      FDialogs(std::move(Dialogs)),
      FGraphSize(Graph.size()),
      FPictureSize(FGraphSize),
      FDelayTime(kInitialDelay) {
  setObjectName(QStringLiteral("CreateGifForm"));
  setWindowTitle(QStringLiteral("GIFアニメ作成フォーム"));

  FPreview = new QLabel(this);
  FPreview->setObjectName(QStringLiteral("ImageAnimate"));
  FPreview->setAlignment(Qt::AlignCenter);
  FPreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  FitPreview(FGraphSize);

  auto* AreaBox = new QGroupBox(QStringLiteral("画像の大きさ"), this);
  AreaBox->setObjectName(QStringLiteral("AreaRadioGroup"));
  auto* AreaLayout = new QVBoxLayout(AreaBox);
  FArea = new QButtonGroup(this);
  for (int I = 0; I < static_cast<int>(std::size(kAreas)); ++I) {
    auto* Item = new QRadioButton(QString::fromUtf8(kAreas[I].Caption), AreaBox);
    FArea->addButton(Item, I);
    AreaLayout->addWidget(Item);
  }
  FArea->button(kGraphSizeItem)->setChecked(true);

  FDelayEdit = new QSpinBox(this);
  FDelayEdit->setObjectName(QStringLiteral("DerayEdit"));
  FDelayEdit->setRange(0, limits::kMaxGifFrameDelay);
  FDelayEdit->setSingleStep(kDelayIncrement);
  FDelayEdit->setValue(FDelayTime);
  auto* DelayLabel = new QLabel(QStringLiteral("表示時間×10 ms"), this);
  DelayLabel->setBuddy(FDelayEdit);

  auto* CreateButton = new QPushButton(QStringLiteral("作成(&C)"), this);
  CreateButton->setObjectName(QStringLiteral("CreateButton"));
  CreateButton->setAutoDefault(false);
  FSaveButton = new QPushButton(QStringLiteral("保存(&S)"), this);
  FSaveButton->setObjectName(QStringLiteral("SaveButton"));
  FSaveButton->setAutoDefault(false);
  FSaveButton->setEnabled(false);
  auto* CloseButton = new QPushButton(QStringLiteral("閉じる(&X)"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setAutoDefault(false);

  auto* Controls = new QVBoxLayout;
  Controls->addWidget(AreaBox);
  Controls->addWidget(DelayLabel);
  Controls->addWidget(FDelayEdit);
  Controls->addStretch();
  Controls->addWidget(CreateButton);
  Controls->addWidget(FSaveButton);
  Controls->addWidget(CloseButton);
  auto* Layout = new QHBoxLayout(this);
  Layout->addWidget(FPreview, 1);
  Layout->addLayout(Controls);
  // The form keeps the size its contents ask for: it grows with the preview, and the user
  // cannot resize it.
  Layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FArea, &QButtonGroup::idClicked, this, &TCreateGifForm::OnAreaChosen);
  connect(FDelayEdit, &QSpinBox::valueChanged, this, &TCreateGifForm::OnDelayChanged);
  connect(CreateButton, &QPushButton::clicked, this, &TCreateGifForm::CreateGif);
  connect(FSaveButton, &QPushButton::clicked, this, &TCreateGifForm::SaveGif);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TCreateGifForm::OnAreaChosen(int Index) {
  ClearPreview();
  FPictureSize = Index == kGraphSizeItem ? FGraphSize : kAreas[Index].Size;
  FitPreview(FPictureSize);
}

// The preview is as large as the picture from the start, so the form has the size it keeps once
// the picture is made: it neither jumps nor grows past the screen when the preview comes.
void TCreateGifForm::FitPreview(const QSize& PictureSize) {
  const int Frame = 2 * FPreview->frameWidth();
  FPreview->setFixedSize(PictureSize + QSize(Frame, Frame));
}

void TCreateGifForm::OnDelayChanged(int Delay) {
  FDelayTime = Delay;
  ClearPreview();
}

void TCreateGifForm::ClearPreview() {
  FSaveButton->setEnabled(false);
  FPreview->clear();
  delete FMovie;
  FMovie = nullptr;
  FGif.clear();
}

void TCreateGifForm::ShowPreview() {
  auto* Source = new QBuffer;
  Source->setData(FGif);
  FMovie = new QMovie(Source, "gif", this);
  Source->setParent(FMovie);
  FPreview->setMovie(FMovie);
  FMovie->start();
  FSaveButton->setEnabled(true);
}

// One frame after another at the chosen size, the frame shown before coming back afterwards.
// The render is a long operation: the stop command ends it.
bool TCreateGifForm::CreateGif() {
  ClearPreview();
  FBar.Pause();
  const int Shown = FManager.FramePos();
  std::optional<QString> Failure;
  {
    // The frames are painted at the graph's size: it has the picture's size for as long as
    // that takes, and its own again whatever happens.
    struct TPictureSized {
      QWidget& Graph;
      QSize Own;
      ~TPictureSized() { Graph.resize(Own); }
    } Sized{FGraph, FGraph.size()};
    FGraph.resize(FPictureSize);
    try {
      TWaitCursor Wait;
      TBusyGuard Busy(FManager.Kernel());
      TAnimationFrames Frames(FManager, TAnimationFrames::TDelay{FDelayTime});
      FGif = TViewExporter(FView).AnimatedGif(Frames);
    } catch (const std::exception& E) {
      Failure = QString::fromUtf8(E.what());
    }
  }
  FManager.SetFramePos(Shown);
  if (Failure) {
    FDialogs.ShowError(this, *Failure);
    return false;
  }
  ShowPreview();
  return true;
}

bool TCreateGifForm::SaveGif() {
  if (FGif.isEmpty()) return false;
  const QString FileName = FDialogs.AskSaveFileName(this, FSaveFolder);
  if (FileName.isEmpty()) return false;
  if (QFileInfo::exists(FileName)) {
    const std::string Question = FormatMessage("%sは既に存在します。\r\n上書きしますか?", {FileName.toStdString()});
    if (FDialogs.AskYesNoCancel(this, QString::fromStdString(Question)) != QMessageBox::Yes) return false;
  }
  try {
    TViewExporter::SaveBytesToFile(FileName, FGif);
  } catch (const std::exception& E) {
    FDialogs.ShowError(this, QString::fromUtf8(E.what()));
    return false;
  }
  return true;
}

}  // namespace qv
