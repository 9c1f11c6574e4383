// The sheet's lines as a document stores them, numbering across new and opened documents, and
// the defined list.
#include <QAction>

#include "SheetFixture.h"
#include "qvDefinedList.h"

namespace qv::test {
namespace {

// U, In, Out and Msg are short names for the four format codes, used in the TRow triples of text,
// number and code below.
constexpr TFormatCode U = fcUnknown, In = fcInput, Out = fcOutput, Msg = fcMessage;

TEST_F(SheetTest, LinesRoundTripThroughLoadLines) {
  // The stored lines cover a multi-row input whose rows are joined by CR LF, an input still marked
  // U followed by its message, a header with number 0 and an empty input; loading and reading them
  // back must give every text, number and code unchanged.
  const std::vector<TRow> Stored = {
      {"Quvex> f[x] := x^2", 3, In},   {"Quvex> 1 +\r\n2 +\r\n3", 4, In}, {"6", 4, Out},
      {"Quvex> 1 +", 5, U},            {"式が必要です", 5, Msg},         {"section", 0, fcHeader},
      {"Quvex> ", 6, U},
  };
  Sheet.LoadLines(AsLines(Stored));
  EXPECT_EQ(Rows(), Stored);
  EXPECT_EQ(List().Count(), 7);
  // The stored text "1 +\r\n2 +\r\n3" appears in the list as "1 +\n2 +\n3", three rows.
  EXPECT_EQ(List().ItemText(1), QStringLiteral("Quvex> 1 +\n2 +\n3")) << "the list breaks lines with LF";
  // Item 1 spans three text rows, so item 2 starts three line heights below it.
  EXPECT_EQ(List().ItemInfo(2).Top - List().ItemInfo(1).Top, 3 * List().LineHeight());
}

TEST_F(SheetTest, OpeningEvaluatesNothingAndRestartsNumbering) {
  Enter(QStringLiteral("1"));
  Enter(QStringLiteral("2"));
  EXPECT_EQ(Sheet.NewEvalNumber(), 3);
  // Loading stored lines numbered 7 sets the next number back to 1; it does not continue from 3.
  Sheet.LoadLines(AsLines({{"Quvex> a = 5", 7, In}, {"5", 7, Out}}));
  EXPECT_EQ(Sheet.NewEvalNumber(), 1);
  std::vector<std::string> Defined;
  Kernel.GetUserDefinedStrings(&Defined);
  // Had loading evaluated "a = 5", the kernel would list a definition; Defined.front() is streamed
  // only when the check fails, so only when the vector holds something.
  EXPECT_TRUE(Defined.empty()) << "loading evaluated " << Defined.front();
  // A new input below the stored result gets number 1 too; evaluating it leaves that result.
  Enter(QStringLiteral("3"));
  // The loaded result keeps its number 7; the new input takes 1 and the fresh empty input below it
  // takes 2.
  EXPECT_EQ(Rows(), (std::vector<TRow>{
                        {"Quvex> a = 5", 7, In}, {"5", 7, Out}, {"Quvex> 3", 1, In}, {"3", 1, Out}, {"Quvex> ", 2, U}}));
}

TEST_F(SheetTest, ClearEmptiesTheSheetAndRestartsNumbering) {
  Enter(QStringLiteral("1"));
  Sheet.Clear();
  EXPECT_TRUE(Rows().empty());
  // -1 for both indexes means no current item and no line open for editing.
  EXPECT_EQ(List().ItemIndex(), -1);
  EXPECT_EQ(List().InplaceIndex(), -1);
  EXPECT_EQ(Sheet.NewEvalNumber(), 1);
  Enter(QStringLiteral("2"));
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 2", 1, In}, {"2", 1, Out}, {"Quvex> ", 2, U}}));
}

// The list reads from the same Kernel the sheet evaluates in, and Refresh is called after each
// change before its text is read.
TEST_F(SheetTest, DefinedListShowsTheCurrentDefinitions) {
  TDefinedList Defined(Kernel);
  EXPECT_TRUE(Defined.isReadOnly());
  Enter(QStringLiteral("a = 5"));
  Enter(QStringLiteral("f[x] := x^2"));
  Defined.Refresh();
  EXPECT_EQ(Defined.toPlainText(), QStringLiteral("a = 5\nf[x] := x^2"));
  Enter(QStringLiteral("a =."));
  Defined.Refresh();
  EXPECT_EQ(Defined.toPlainText(), QStringLiteral("f[x] := x^2"));
  // Reinitialising the parser drops every definition, so the refreshed list is empty.
  Kernel.InitializeParser();
  Defined.Refresh();
  EXPECT_EQ(Defined.toPlainText(), QString());
}

}  // namespace
}  // namespace qv::test
