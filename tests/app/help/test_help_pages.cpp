// The pages against the program: every built-in of the kernel is described with an example,
// every example evaluates to exactly what its page shows, and every link and topic resolves.
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "HelpPages.h"
#include "qvHelp.h"
#include "qvKernel.h"
#include "qvPlotKinds.h"

namespace qv {
namespace {

using test::HelpPageNames;
using test::HelpPagePath;
using test::HelpPageText;

const QString kFunctionsPage = QStringLiteral("functions.html");

// The plain text of an HTML fragment: entities decoded, tags dropped.
std::string PlainText(const QString& Html) {
  return QTextDocumentFragment::fromHtml(Html).toPlainText().toStdString();
}

QSet<QString> AnchorsOf(const QString& Html) {
  static const QRegularExpression Anchor(QStringLiteral(R"re(<a name="([^"]+)")re"));
  QSet<QString> Names;
  for (const auto& M : Anchor.globalMatch(Html)) Names.insert(M.captured(1));
  return Names;
}

// --- examples -----------------------------------------------------------------------------
// A page marks an input it evaluates as <code class="ex">, followed by its printed result
// <code class="out"> or the message it raises <code class="err">. A definition whose result
// shows nothing on the sheet ("Null") is marked <code class="def"> alone, and a picture of the
// defined list <pre class="defined"> shows the definitions made so far, one a line. The
// examples of a page run in order in one kernel, so later ones may use earlier definitions.

struct TExample {
  std::string Kind;  // "ex", "def", "out", "err" or "defined"
  std::string Text;
};

std::vector<TExample> ExamplesOf(const QString& Html) {
  static const QRegularExpression Marked(
      QStringLiteral(R"re(<(code|pre) class="(ex|def|out|err|defined)">(.*?)</\1>)re"),
      QRegularExpression::DotMatchesEverythingOption);
  std::vector<TExample> Items;
  for (const auto& M : Marked.globalMatch(Html)) {
    // Inside <pre> the line breaks are the text's own.
    const QString Inner = M.captured(1) == QStringLiteral("pre")
                              ? QStringLiteral("<pre>") + M.captured(3) + QStringLiteral("</pre>")
                              : M.captured(3);
    Items.push_back({M.captured(2).toStdString(), PlainText(Inner)});
  }
  return Items;
}

std::string DefinedList(TQuvexKernel& Kernel) {
  std::vector<std::string> Lines;
  Kernel.GetUserDefinedStrings(&Lines);
  std::string Text;
  for (const std::string& Line : Lines) Text += (Text.empty() ? "" : "\n") + Line;
  return Text;
}

// What the sheet shows for Input: the printed result, or the message of the error.
struct TOutcome {
  bool Error = false;
  std::string Text;
};

TOutcome Evaluate(TQuvexKernel& Kernel, const std::string& Input) {
  try {
    return {false, Kernel.OutputForm(Input)};
  } catch (const EQuvexError& E) {
    return {true, E.what()};
  }
}

class HelpExamples : public ::testing::TestWithParam<QString> {};

TEST_P(HelpExamples, EvaluateToWhatThePageShows) {
  const std::vector<TExample> Items = ExamplesOf(HelpPageText(HelpPagePath(GetParam())));
  auto Kernel = std::make_unique<TQuvexKernel>();
  for (size_t I = 0; I < Items.size(); ++I) {
    const TExample& Item = Items[I];
    SCOPED_TRACE(Item.Text);
    if (Item.Kind == "def") {
      TOutcome R = Evaluate(*Kernel, Item.Text);
      EXPECT_FALSE(R.Error) << R.Text;
      EXPECT_EQ(R.Text, "Null");
      continue;
    }
    if (Item.Kind == "defined") {
      EXPECT_EQ(DefinedList(*Kernel), Item.Text);
      continue;
    }
    if (Item.Kind != "ex") {
      ADD_FAILURE() << "a result without its input";
      continue;
    }
    if (I + 1 == Items.size() || (Items[I + 1].Kind != "out" && Items[I + 1].Kind != "err")) {
      ADD_FAILURE() << "an input without its result";
      continue;
    }
    const TExample& Shown = Items[++I];
    TOutcome R = Evaluate(*Kernel, Item.Text);
    EXPECT_EQ(R.Error, Shown.Kind == "err") << R.Text;
    EXPECT_EQ(R.Text, Shown.Text);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExamples, ::testing::ValuesIn(HelpPageNames().toVector()),
                         [](const auto& Info) {
                           return Info.param.section('.', 0, 0).toStdString();
                         });

TEST(HelpExamples, PagesAboutTheLanguageHaveExamples) {
  for (const char* Page : {"language.html", "functions.html", "sheet.html"})
    EXPECT_GE(ExamplesOf(HelpPageText(HelpPagePath(QString::fromLatin1(Page)))).size(), 10u) << Page;
}

// --- function reference -------------------------------------------------------------------

// Each built-in has an anchor of its name in the reference, and its entry (up to the next
// anchor) shows at least one example. Names that are shared constants ("0", "1", "-1") are
// not names a user types.
TEST(HelpFunctions, EveryBuiltinIsDescribedWithAnExample) {
  const QString Html = HelpPageText(HelpPagePath(kFunctionsPage));
  ASSERT_FALSE(Html.isEmpty());
  TQuvexKernel Kernel;
  const TSymbolTable& Builtins = Kernel.Parser()->BuiltinTable();
  int Described = 0;
  for (int I = 0; I < Builtins.Count(); ++I) {
    const QString Name = QString::fromStdString(Builtins.GetName(I));
    if (!Name.front().isLetter()) continue;
    SCOPED_TRACE(Name.toStdString());
    const QString Anchor = QStringLiteral("<a name=\"%1\"").arg(Name);
    const qsizetype Start = Html.indexOf(Anchor);
    ASSERT_GE(Start, 0) << "no entry in the function reference";
    qsizetype End = Html.indexOf(QStringLiteral("<a name="), Start + Anchor.size());
    if (End < 0) End = Html.size();
    const QString Entry = Html.mid(Start, End - Start);
    EXPECT_TRUE(Entry.contains(QStringLiteral("class=\"ex\"")) ||
                Entry.contains(QStringLiteral("class=\"def\"")))
        << "an entry without an example";
    ++Described;
  }
  EXPECT_GT(Described, 60);
}

// --- links and topics ---------------------------------------------------------------------

// Every href of every page names a page of the help (no outside address: the help window
// opens nothing outside), and a #fragment names an anchor of that page.
TEST(HelpLinks, EveryLinkResolvesToAPageAndAnchor) {
  static const QRegularExpression Href(QStringLiteral(R"re(href="([^"]*)")re"));
  for (const QString& Page : HelpPageNames()) {
    const QString Html = HelpPageText(HelpPagePath(Page));
    for (const auto& M : Href.globalMatch(Html)) {
      const QString Link = M.captured(1);
      SCOPED_TRACE((Page + QStringLiteral(": ") + Link).toStdString());
      EXPECT_FALSE(Link.contains(u':')) << "a link outside the help";
      const QString Target = Link.section('#', 0, 0);
      const QString Fragment = Link.section('#', 1);
      const QString TargetPage = Target.isEmpty() ? Page : Target;
      const QString TargetHtml = HelpPageText(HelpPagePath(TargetPage));
      ASSERT_FALSE(TargetHtml.isEmpty()) << "no such page";
      if (!Fragment.isEmpty()) {
        EXPECT_TRUE(AnchorsOf(TargetHtml).contains(Fragment)) << "no such anchor";
      }
    }
  }
}

TEST(HelpLinks, EveryPageIsReachableFromTheContents) {
  static const QRegularExpression Href(QStringLiteral(R"re(href="([^"#]+)[^"]*")re"));
  std::set<QString> Reached{QStringLiteral("index.html")};
  std::vector<QString> Pending{QStringLiteral("index.html")};
  while (!Pending.empty()) {
    const QString Html = HelpPageText(HelpPagePath(Pending.back()));
    Pending.pop_back();
    for (const auto& M : Href.globalMatch(Html))
      if (Reached.insert(M.captured(1)).second) Pending.push_back(M.captured(1));
  }
  for (const QString& Page : HelpPageNames()) EXPECT_TRUE(Reached.count(Page)) << Page.toStdString();
}

// The window's title bar shows the page title, and every page but the contents leads back to
// it.
TEST(HelpLinks, EveryPageHasATitleAndLeadsBackToTheContents) {
  static const QRegularExpression Title(QStringLiteral(R"re(<title>([^<]+)</title>)re"));
  for (const QString& Page : HelpPageNames()) {
    SCOPED_TRACE(Page.toStdString());
    const QString Html = HelpPageText(HelpPagePath(Page));
    EXPECT_TRUE(Title.match(Html).hasMatch());
    if (Page != QStringLiteral("index.html")) {
      EXPECT_TRUE(Html.contains(QStringLiteral("href=\"index.html\"")));
    }
  }
}

// --- numbers of kinds --------------------------------------------------------------------
// Every count of plot kinds a page states is the program's: the plane and the solid plot kinds,
// the kinds of composite folders, and the kind numbers in all (one page said 18 plot kinds,
// another 8 plane and 8 solid).
TEST(HelpKinds, TheCountsOfKindsAreThePrograms) {
  int Plane = 0, Solid = 0, Composite = 0;
  for (const TPlotKind& Kind : PlotKinds()) {
    if (Kind.IsComposite()) ++Composite;
    else if (Kind.Is3D()) ++Solid;
    else ++Plane;
  }
  const int Numbers = static_cast<int>(PlotKinds().size());
  ASSERT_EQ(Plane, Solid) << "the pages say \"それぞれ\" of the two";
  struct TClaim {
    const char* Pattern;  // the count is the first capture
    int Count;
  };
  const TClaim Claims[] = {
      {R"re(平面の(\d+)種類)re", Plane},       {R"re(立体の(\d+)種類)re", Solid},
      {R"re(それぞれ(\d+)種類)re", Plane},     {R"re((\d+)種類の複合グラフ)re", Composite},
      {R"re(番号は0～(\d+))re", Numbers - 1}, {R"re(0～\d+の(\d+)個)re", Numbers},
  };
  // Any count of kinds of plots or graphs a page states.
  static const QRegularExpression Stated(QStringLiteral(R"re((\d+)種類の?(プロット|グラフ|複合))re"));
  int Checked = 0;
  for (const QString& Name : HelpPageNames()) {
    SCOPED_TRACE(Name.toStdString());
    const QString Text = QString::fromStdString(PlainText(HelpPageText(HelpPagePath(Name))));
    std::set<qsizetype> Known;  // where the counts of the claims stand
    for (const TClaim& C : Claims)
      for (const auto& M : QRegularExpression(QString::fromUtf8(C.Pattern)).globalMatch(Text)) {
        EXPECT_EQ(M.captured(1).toInt(), C.Count) << M.captured(0).toStdString();
        Known.insert(M.capturedStart(1));
        ++Checked;
      }
    for (const auto& M : Stated.globalMatch(Text))
      EXPECT_TRUE(Known.contains(M.capturedStart(1))) << "a count of kinds that says not which: "
                                                      << M.captured(0).toStdString();
  }
  EXPECT_GE(Checked, 6);
}

TEST(HelpTopics, EveryTopicHasItsOwnPage) {
  ASSERT_FALSE(HelpTopics().empty());
  for (int Topic : {kHelpTopicDataForm, kHelpTopicExprPad, kHelpTopicTree, kHelpTopicOptions}) {
    SCOPED_TRACE(Topic);
    const QString Page = HelpPageOfTopic(Topic);
    EXPECT_TRUE(QFile::exists(Page)) << Page.toStdString();
    EXPECT_NE(Page, QString::fromLatin1(kHelpContentsPage));
    EXPECT_NE(std::find(HelpTopics().begin(), HelpTopics().end(), Topic), HelpTopics().end());
  }
  for (int Topic : HelpTopics()) EXPECT_TRUE(QFile::exists(HelpPageOfTopic(Topic))) << Topic;
}

TEST(HelpTopics, AnUnknownTopicIsTheContents) {
  for (int Topic : {0, -1, 1, 4, 9999})
    EXPECT_EQ(HelpPageOfTopic(Topic), QString::fromLatin1(kHelpContentsPage)) << Topic;
  EXPECT_TRUE(QFile::exists(QString::fromLatin1(kHelpContentsPage)));
}

}  // namespace
}  // namespace qv
