// Evaluating lines: where results and messages go, numbering, carets at errors, the colours
// lines are drawn in, and cancelling a long evaluation.
#include <QAction>
#include <QImage>
#include <QTimer>
#include <QToolButton>

#include "SheetFixture.h"
#include "qvFormulaFonts.h"
#include "qvSheetFonts.h"

namespace qv::test {
namespace {

constexpr TFormatCode U = fcUnknown, In = fcInput, Out = fcOutput, Msg = fcMessage;

// Sheets as a document holds them, one line evaluated. Numbering restarts at 1 when lines are
// loaded, so the evaluated input and its result get number 1.
struct TPlacement {
  const char* Name;
  std::vector<TRow> Loaded;
  int Evaluate;
  std::vector<TRow> Expected;
  int Current;
  int NextNumber;
};

const TPlacement kPlacements[] = {
    // Below the last line a new input is ready for what the user types next.
    {"last line: result appended",
     {{"Quvex> 1+1", 1, U}},
     0,
     {{"Quvex> 1+1", 1, In}, {"2", 1, Out}, {"Quvex> ", 2, U}},
     2,
     2},
    {"own result replaced", {{"Quvex> 2+2", 4, In}, {"5", 4, Out}}, 0, {{"Quvex> 2+2", 1, In}, {"4", 1, Out}}, 1, 2},
    {"own message replaced by the result",
     {{"Quvex> 1+2", 3, U}, {"式が必要です", 3, Msg}, {"Quvex> 7", 9, In}},
     0,
     {{"Quvex> 1+2", 1, In}, {"3", 1, Out}, {"Quvex> 7", 9, In}},
     1,
     2},
    {"next line is another input: result inserted",
     {{"Quvex> 3*3", 5, U}, {"Quvex> 1", 2, In}, {"1", 2, Out}},
     0,
     {{"Quvex> 3*3", 1, In}, {"9", 1, Out}, {"Quvex> 1", 2, In}, {"1", 2, Out}},
     1,
     2},
    {"next input has the same number: inserted, the input kept",
     {{"Quvex> 3*3", 1, In}, {"Quvex> 7", 1, U}},
     0,
     {{"Quvex> 3*3", 1, In}, {"9", 1, Out}, {"Quvex> 7", 1, U}},
     1,
     2},
    {"next line is a header of the same number: inserted",
     {{"Quvex> 3*3", 1, In}, {"heading", 1, fcHeader}},
     0,
     {{"Quvex> 3*3", 1, In}, {"9", 1, Out}, {"heading", 1, fcHeader}},
     1,
     2},
    {"Null adds no result line", {{"Quvex> a := 5", 1, U}}, 0, {{"Quvex> a := 5", 1, In}, {"Quvex> ", 2, U}}, 1, 2},
    {"Null deletes the old result",
     {{"Quvex> a := 5", 3, In}, {"5", 3, Out}, {"Quvex> 1", 4, In}},
     0,
     {{"Quvex> a := 5", 1, In}, {"Quvex> 1", 4, In}},
     0,
     2},
    {"Null never deletes an input of the same number",
     {{"Quvex> b := 1", 1, U}, {"Quvex> 2", 1, In}, {"2", 1, Out}},
     0,
     {{"Quvex> b := 1", 1, In}, {"Quvex> 2", 1, In}, {"2", 1, Out}},
     0,
     2},
    {"error appends a message with the input's number",
     {{"Quvex> 1 + )", 6, U}},
     0,
     {{"Quvex> 1 + )", 6, U}, {")で閉じられることはありません", 6, Msg}},
     0,
     1},
    {"error replaces the old result",
     {{"Quvex> 1+", 2, U}, {"3", 2, Out}},
     0,
     {{"Quvex> 1+", 2, U}, {"式が必要です", 2, Msg}},
     0,
     1},
    {"a result line is not evaluated",
     {{"Quvex> 1+1", 1, In}, {"2", 1, Out}},
     1,
     {{"Quvex> 1+1", 1, In}, {"2", 1, Out}},
     1,
     1},
    {"a message line is not evaluated",
     {{"Quvex> 1+", 1, U}, {"式が必要です", 1, Msg}},
     1,
     {{"Quvex> 1+", 1, U}, {"式が必要です", 1, Msg}},
     1,
     1},
};

TEST_F(SheetTest, EvaluationPlacesResultsAndMessages) {
  for (const TPlacement& P : kPlacements) {
    Sheet.LoadLines(AsLines(P.Loaded));
    EvaluateLine(P.Evaluate);
    EXPECT_EQ(Rows(), P.Expected) << P.Name;
    EXPECT_EQ(List().ItemIndex(), P.Current) << P.Name;
    EXPECT_EQ(Sheet.NewEvalNumber(), P.NextNumber) << P.Name;
  }
}

TEST_F(SheetTest, ReEvaluatingTheLastInputReplacesItsResult) {
  Enter(QStringLiteral("1+1"));
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1+1", 1, In}, {"2", 1, Out}, {"Quvex> ", 2, U}}));
  EXPECT_EQ(List().InplaceIndex(), 2) << "a new input line is ready below the result";
  EditLine(0);
  Type(QStringLiteral("0"));
  Sheet.EvalExprAction()->trigger();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 1+10", 2, In}, {"11", 2, Out}, {"Quvex> ", 2, U}}));
  EXPECT_EQ(Sheet.NewEvalNumber(), 3);
}

TEST_F(SheetTest, DefinitionsBeforeAnErrorStay) {
  Enter(QStringLiteral("a = 5; 1/0"));
  EXPECT_EQ(Rows().back().Code, Msg);
  Enter(QStringLiteral("a"));
  EXPECT_EQ(Rows().at(Rows().size() - 2), (TRow{"5", 1, Out}));
}

// Carets at errors, as positions in the editor's text (the prompt is 7 characters). On later
// rows the kernel counts columns from the line feed before the row; an error on a row's first
// character puts the caret at the end of the row before.
struct TErrorCaret {
  const char* Input;
  const char* Message;
  int Caret;
};

const TErrorCaret kErrorCarets[] = {
    {"1 + )", ")で閉じられることはありません", 7 + 4},  // before ")"
    {"1/0", "Power が 無限大の結果を出しました", 7},    // no place: the start of the input
    {"1 +\n)", ")で閉じられることはありません", 7 + 3},  // end of the first row
    {"1 +\n2 +\n)", ")で閉じられることはありません", 7 + 7},
    {"(1 +\n 2", ") が必要です", 7 + 7},  // after the last character
    {"x = \n\n", "式が必要です", 7 + 5},  // the empty last row: the end of the row before it
};

TEST_F(SheetTest, AnErrorShowsTheMessageAndPutsTheCaretAtIt) {
  for (const TErrorCaret& E : kErrorCarets) {
    Sheet.Clear();
    Enter(QString::fromUtf8(E.Input));
    const std::string Input = std::string("Quvex> ") + E.Input;
    std::string Stored = Input;
    for (size_t P = Stored.find('\n'); P != std::string::npos; P = Stored.find('\n', P + 2)) Stored.replace(P, 1, "\r\n");
    EXPECT_EQ(Rows(), (std::vector<TRow>{{Stored, 1, U}, {E.Message, 1, Msg}})) << E.Input;
    EXPECT_EQ(List().ItemIndex(), 0) << E.Input;
    ASSERT_EQ(List().InplaceIndex(), 0) << E.Input;
    EXPECT_TRUE(Editor()->hasFocus()) << E.Input;
    EXPECT_EQ(Editor()->Caret(), E.Caret) << E.Input;
    EXPECT_EQ(Sheet.NewEvalNumber(), 1) << E.Input;
  }
}

TEST_F(SheetTest, CorrectingTheInputReplacesTheMessageWithTheResult) {
  Enter(QStringLiteral("2*"));
  ASSERT_EQ(Rows().size(), 2u);
  Type(QStringLiteral("3"));  // the editor is still open on the input, caret at the error
  Sheet.EvalExprAction()->trigger();
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"Quvex> 2*3", 1, In}, {"6", 1, Out}}));
}

// Pixels of Colour inside Rect of Image.
int CountColour(const QImage& Image, const QRect& Rect, const QColor& Colour) {
  int N = 0;
  for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
    for (int X = Rect.left(); X <= Rect.right(); ++X) N += Image.pixelColor(X, Y) == Colour;
  return N;
}

TEST_F(SheetTest, LinesAreDrawnInTheColourOfTheirKind) {
  Sheet.LoadLines(AsLines({{"Quvex> 1", 1, In}, {"1", 1, Out}, {"Quvex> 2+", 2, U}, {"式が必要です", 2, Msg}}));
  List().SetEditorMode(false);
  const QImage Image = List().viewport()->grab().toImage();
  for (int I = 0; I < List().Count(); ++I) {
    const QRect R = List().ItemRect(I);
    for (TFormatCode Code : {In, Out, U, Msg}) {
      const int N = CountColour(Image, R, SheetTextColor(Code));
      if (Code == List().ItemData(I).Code) EXPECT_GT(N, 0) << "line " << I;
      else EXPECT_EQ(N, 0) << "line " << I << " has pixels of code " << Code;
    }
  }
  List().SetItemIndex(3);
  const QImage Current = List().viewport()->grab().toImage();
  const QRect R = List().ItemRect(3);
  EXPECT_EQ(Current.pixelColor(R.right() - 2, R.center().y()), QColor(Qt::yellow));
  EXPECT_EQ(Current.pixelColor(R.right() - 2, List().ItemRect(2).center().y()), QColor(Qt::white));
  // "Error : " goes before the message: the red text starts at the margin, wider than the
  // message alone.
  int Left = R.right(), Right = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if (Current.pixelColor(X, Y) == SheetTextColor(Msg)) Left = std::min(Left, X), Right = std::max(Right, X);
  const int MessageWidth = QFontMetrics(SheetMessageFont()).horizontalAdvance(QStringLiteral("式が必要です"));
  EXPECT_GT(Right - Left, MessageWidth);
}

TEST_F(SheetTest, FontsAreTheInstalledStandInsOfTheNamedFaces) {
  EXPECT_EQ(List().font().family(), InstalledFace(QStringLiteral("Courier New")));
  EXPECT_EQ(List().font().pixelSize(), 16);
  EXPECT_TRUE(List().font().bold());
  EXPECT_EQ(SheetMessageFont().family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(SheetMessageFont().pointSize(), 12);
}

// The sheet evaluates under the busy guard: a click meanwhile does nothing, Esc ends the
// evaluation with the cancellation message on the message line.
TEST_F(SheetTest, EscCancelsALongEvaluation) {
  int Started = 0, Finished = 0;
  QObject::connect(&Sheet, &TCalcSheet::EvaluationStarted, [&] { ++Started; });
  QObject::connect(&Sheet, &TCalcSheet::EvaluationFinished, [&] { ++Finished; });
  auto* NewButton = Sheet.findChild<QToolButton*>(QStringLiteral("NewItemButton"));
  ASSERT_NE(NewButton, nullptr);
  QTimer::singleShot(60, NewButton, [NewButton] { QTest::mouseClick(NewButton, Qt::LeftButton); });
  QTimer::singleShot(150, &List(), [this] { QTest::keyClick(&List(), Qt::Key_Escape); });
  Enter(QStringLiteral("Table[i = 0; While[i < 10000, i = i + 1], {j, 256}, {k, 256}]"));
  ASSERT_EQ(Rows().size(), 2u) << "the click on 新規 during the evaluation was swallowed";
  EXPECT_EQ(Rows()[1], (TRow{"キャンセルされました", 1, Msg}));
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(Finished, 1);
  EXPECT_FALSE(TQuvexParser::CancelRequested);
  Enter(QStringLiteral("1+1"));
  EXPECT_EQ(Rows().at(Rows().size() - 2), (TRow{"2", 1, Out}));
}

}  // namespace
}  // namespace qv::test
