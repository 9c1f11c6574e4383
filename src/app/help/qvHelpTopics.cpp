// The table from help topic numbers to the pages that answer them.
#include <algorithm>
#include <array>

#include "qvHelp.h"

namespace qv {

namespace {

struct THelpTopic {
  int Topic;
  const char* Page;  // resource path
};

// Sorted by topic number.
constexpr std::array kHelpTopics = {
    THelpTopic{kHelpTopicDataForm, ":/help/dataform.html"},
    THelpTopic{kHelpTopicExprPad, ":/help/exprpad.html"},
    THelpTopic{kHelpTopicTree, ":/help/window.html"},
    THelpTopic{kHelpTopicOptions, ":/help/options.html"},
};

}  // namespace

QString HelpPageOfTopic(int Topic) {
  auto It = std::find_if(kHelpTopics.begin(), kHelpTopics.end(),
                         [Topic](const THelpTopic& T) { return T.Topic == Topic; });
  return QString::fromLatin1(It == kHelpTopics.end() ? kHelpContentsPage : It->Page);
}

const std::vector<int>& HelpTopics() {
  static const std::vector<int> Topics = [] {
    std::vector<int> V;
    for (const THelpTopic& T : kHelpTopics) V.push_back(T.Topic);
    return V;
  }();
  return Topics;
}

}  // namespace qv
