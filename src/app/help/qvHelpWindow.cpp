// The help window. Pages are resources, so every link stays inside the browser; nothing is
// handed to the desktop's browser.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "qvHelp.h"

namespace qv {

namespace {

THelpWindow* GHelpWindow = nullptr;

// Runs while the application object is torn down, before the widget system goes away.
void DestroyHelpWindow() {
  delete GHelpWindow;
  GHelpWindow = nullptr;
}

QUrl ResourceUrl(const QString& ResourcePath) {
  // ":/help/x.html" is the resource URL "qrc:/help/x.html".
  return QUrl(QStringLiteral("qrc") + ResourcePath);
}

}  // namespace

THelpWindow* THelpWindow::Instance() {
  if (!GHelpWindow) {
    GHelpWindow = new THelpWindow;
    qAddPostRoutine(DestroyHelpWindow);
  }
  return GHelpWindow;
}

THelpWindow::THelpWindow() {
  setWindowTitle(QStringLiteral("Quvexのヘルプ"));
  resize(760, 640);
  // Closing the main window ends the program even while the help stays open.
  setAttribute(Qt::WA_QuitOnClose, false);

  FBackButton = new QToolButton(this);
  FBackButton->setText(QStringLiteral("戻る"));
  FForwardButton = new QToolButton(this);
  FForwardButton->setText(QStringLiteral("進む"));
  auto* ContentsButton = new QToolButton(this);
  ContentsButton->setText(QStringLiteral("目次"));

  FBrowser = new QTextBrowser(this);
  FBrowser->setOpenExternalLinks(false);
  FBrowser->setOpenLinks(true);

  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(FBackButton);
  Buttons->addWidget(FForwardButton);
  Buttons->addWidget(ContentsButton);
  Buttons->addStretch();
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Buttons);
  Layout->addWidget(FBrowser);

  FBackButton->setEnabled(false);
  FForwardButton->setEnabled(false);
  connect(FBackButton, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
  connect(FForwardButton, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
  connect(ContentsButton, &QToolButton::clicked, this, &THelpWindow::ShowContents);
  connect(FBrowser, &QTextBrowser::backwardAvailable, FBackButton, &QToolButton::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, FForwardButton, &QToolButton::setEnabled);
}

void THelpWindow::ShowContents() { ShowPage(QString::fromLatin1(kHelpContentsPage)); }

void THelpWindow::ShowTopic(int Topic) { ShowPage(HelpPageOfTopic(Topic)); }

QUrl THelpWindow::CurrentPage() const { return FBrowser->source(); }

void THelpWindow::ShowPage(const QString& ResourcePath) {
  FBrowser->setSource(ResourceUrl(ResourcePath));
  show();
  raise();
  activateWindow();
}

}  // namespace qv
