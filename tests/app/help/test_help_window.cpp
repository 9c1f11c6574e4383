// The help window and the version box.
#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "HelpPages.h"
#include "qvHelp.h"

namespace qv {
namespace {

// Prefixes a resource path with "qrc", so ":/help/index.html" becomes "qrc:/help/index.html", the
// form in which the browser reports the page it shows.
QUrl PageUrl(const QString& ResourcePath) { return QUrl(QStringLiteral("qrc") + ResourcePath); }

// Returns the first tool button whose caption matches Text exactly, or null when none does;
// callers assert on the result before using it.
QToolButton* ButtonOf(THelpWindow* Window, const QString& Text) {
  for (QToolButton* B : Window->findChildren<QToolButton*>())
    if (B->text() == Text) return B;
  return nullptr;
}

TEST(HelpWindow, IsOneWindowForTheWholeProgram) {
  EXPECT_EQ(THelpWindow::Instance(), THelpWindow::Instance());
  // With Qt::WA_QuitOnClose off, closing the help window does not count towards quitting the
  // application.
  EXPECT_FALSE(THelpWindow::Instance()->testAttribute(Qt::WA_QuitOnClose));
}

TEST(HelpWindow, ShowsEachTopicsPage) {
  THelpWindow* Window = THelpWindow::Instance();
  for (int Topic : HelpTopics()) {
    SCOPED_TRACE(Topic);
    // Each topic must both show the window and load a page with a title and some visible text, not
    // just set a source URL.
    Window->ShowTopic(Topic);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->CurrentPage(), PageUrl(HelpPageOfTopic(Topic)));
    EXPECT_FALSE(Window->Browser()->documentTitle().isEmpty());
    EXPECT_FALSE(Window->Browser()->toPlainText().trimmed().isEmpty());
  }
}

TEST(HelpWindow, AnUnknownTopicShowsTheContents) {
  THelpWindow* Window = THelpWindow::Instance();
  const QString Contents = QString::fromLatin1(kHelpContentsPage);
  for (int Topic : {0, -7, 9999}) {
    // A known topic is shown first so that an unknown one has to move the window to the contents
    // rather than leave whatever page was already there.
    Window->ShowTopic(kHelpTopicOptions);
    Window->ShowTopic(Topic);
    EXPECT_EQ(Window->CurrentPage(), PageUrl(Contents)) << Topic;
  }
  Window->ShowTopic(kHelpTopicDataForm);
  Window->ShowContents();
  EXPECT_EQ(Window->CurrentPage(), PageUrl(Contents));
  // The browser shows the same text as the page holds.
  const QString Title = Window->Browser()->documentTitle();
  EXPECT_TRUE(test::HelpPageText(Contents).contains(QStringLiteral("<title>") + Title + QStringLiteral("</title>")));
}

TEST(HelpWindow, BackForwardAndContentsButtonsMoveThroughTheHistory) {
  THelpWindow* Window = THelpWindow::Instance();
  QToolButton* Back = ButtonOf(Window, QStringLiteral("戻る"));
  QToolButton* Forward = ButtonOf(Window, QStringLiteral("進む"));
  QToolButton* Contents = ButtonOf(Window, QStringLiteral("目次"));
  ASSERT_TRUE(Back && Forward && Contents);
  // Two pages are visited so the history has a step to go back over; after going forward again the
  // newest page is current, so Forward must be disabled.
  Window->ShowTopic(kHelpTopicDataForm);
  Window->ShowTopic(kHelpTopicExprPad);
  ASSERT_TRUE(Back->isEnabled());
  Back->click();
  EXPECT_EQ(Window->CurrentPage(), PageUrl(HelpPageOfTopic(kHelpTopicDataForm)));
  ASSERT_TRUE(Forward->isEnabled());
  Forward->click();
  EXPECT_EQ(Window->CurrentPage(), PageUrl(HelpPageOfTopic(kHelpTopicExprPad)));
  EXPECT_FALSE(Forward->isEnabled());
  Contents->click();
  EXPECT_EQ(Window->CurrentPage(), PageUrl(QString::fromLatin1(kHelpContentsPage)));
}

// A link followed inside the browser opens the linked help page, with its anchor.
TEST(HelpWindow, FollowsLinksBetweenPages) {
  THelpWindow* Window = THelpWindow::Instance();
  Window->ShowContents();
  // Resolving against the current page turns the relative link into a qrc URL, as clicking it in
  // the browser would.
  Window->Browser()->setSource(Window->CurrentPage().resolved(QUrl(QStringLiteral("functions.html#Sin"))));
  EXPECT_EQ(Window->CurrentPage().path(), QStringLiteral("/help/functions.html"));
  EXPECT_EQ(Window->CurrentPage().fragment(), QStringLiteral("Sin"));
  // The text is expected on the functions page and not on the contents, so finding it shows the
  // linked page really loaded.
  EXPECT_TRUE(Window->Browser()->toPlainText().contains(QStringLiteral("BesselJ")));
}

TEST(AboutBox, ShowsTheProgramAndItsVersion) {
  EXPECT_EQ(AboutVersionText(), QStringLiteral("Version  3.45"));
  QString Shown, Informative;
  // The box is modal: read and close it from the event loop it runs.
  QTimer::singleShot(0, [&] {
    for (QWidget* W : QApplication::topLevelWidgets()) {
      auto* Box = qobject_cast<QMessageBox*>(W);
      if (!Box || !Box->isVisible()) continue;
      Shown = Box->text();
      Informative = Box->informativeText();
      Box->accept();
    }
  });
  // Blocks in the box's own event loop until the single-shot timer accepts it; only then are Shown
  // and Informative filled in.
  ShowAboutBox(nullptr);
  EXPECT_TRUE(Shown.contains(QStringLiteral("Quvex")));
  EXPECT_EQ(Informative, QStringLiteral("Version  3.45"));
}

}  // namespace
}  // namespace qv
