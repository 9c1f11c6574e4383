// The help the program ships: HTML pages compiled in as resources (under ":/help/"), shown by
// topic number in one help window, and the version box.
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;
class QUrl;

namespace qv {

// Topic numbers the windows open (the contents page has no number of its own).
inline constexpr int kHelpTopicDataForm = 3;   // graph data form
inline constexpr int kHelpTopicExprPad = 21;   // expression pad
inline constexpr int kHelpTopicTree = 76;      // document tree
inline constexpr int kHelpTopicOptions = 92;   // options dialog

inline constexpr const char* kHelpContentsPage = ":/help/index.html";

// The resource path of a topic's page; the contents page for an unknown topic.
QString HelpPageOfTopic(int Topic);
// Every topic number with a page of its own, in increasing order.
const std::vector<int>& HelpTopics();

// The help window: a browser over the help pages with back, forward and contents buttons.
// One instance serves the whole program; showing a topic raises it.
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  static THelpWindow* Instance();

  void ShowContents();
  void ShowTopic(int Topic);  // unknown topic: the contents page

  QUrl CurrentPage() const;
  QTextBrowser* Browser() const { return FBrowser; }

 private:
  THelpWindow();
  void ShowPage(const QString& ResourcePath);

  QTextBrowser* FBrowser;
  QToolButton* FBackButton;
  QToolButton* FForwardButton;
};

// The version box: the program name "Quvex" and "Version  3.45" (two blanks).
void ShowAboutBox(QWidget* Parent);
// The text of its version line.
QString AboutVersionText();

}  // namespace qv
