// The sample count edits: a typed count outside its limits is refused with its message when the
// edit loses the focus and when OK is chosen with Enter or a click; the arrows stay within the
// limits; every count has its minimum.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "OptionFormFixture.h"
#include "qvLimits.h"
#include "qvSampleEdit.h"

namespace qv::test {
namespace {

namespace lim = limits;

class SampleEditTest : public OptionFormTest {
 protected:
  struct TRow {
    const char* Name;
    lim::TSampleLimits Limits;
    int* Setting;
  };
  // Every sample count of the dialog, with the limits it must keep.
  std::vector<TRow> Rows() {
    return {
        {"SamplesExplicitEdit", {3, 50, 1000}, &S2.SamplesExplicit},
        {"SamplesParametricEdit", {3, 50, 1000}, &S2.SamplesParametric},
        {"SamplesImplicitEdit", {5, 200, 500}, &S2.SamplesImplicit},
        {"SamplesField2DEdit", {5, 15, 500}, &S2.SamplesField},
        {"SamplesDencityEdit", {5, 15, 500}, &S2.SamplesDencity},
        {"SamplesSurfaceEdit", {2, 25, 1000}, &S3.SamplesSurface},
        {"SamplesSurface2Edit", {2, 25, 1000}, &S3.SamplesSurface2},
        {"SamplesSurface3Edit", {2, 25, 100}, &S3.SamplesSurface3},
        {"Samples3DCurveEdit", {5, 25, 1000}, &S3.Samples3DCurve},
        {"SamplesField3DEdit", {2, 5, 20}, &S3.SamplesField},
        {"SamplesField3D2Edit", {2, 5, 20}, &S3.SamplesField2},
        {"SamplesField3D3Edit", {2, 5, 20}, &S3.SamplesField3},
    };
  }
  TSampleEdit* Edit(const char* Name) { return Child<TSampleEdit>(Name); }
  // The user clicks into the edit, replaces its text by Text and leaves it by Tab.
  void TypeAndLeave(TSampleEdit* E, const QString& Text) {
    TypeInto(E, Text);
    Child("OkButton")->setFocus(Qt::TabFocusReason);
  }
  void TypeInto(TSampleEdit* E, const QString& Text) {
    TurnTo(Form, E);
    E->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(E->hasFocus());
    E->selectAll();
    QTest::keyClicks(E, Text);
  }
  static QString Refusal(int Typed, const char* Which, int Recommended) {
    return QStringLiteral("入力したサンプル数（%1）は%2すぎます。推奨値は %3 です。").arg(Typed).arg(QString::fromUtf8(Which)).arg(Recommended);
  }
};

TEST_F(SampleEditTest, TheLimitsAreTheOnesOfEachCount) {
  for (const TRow& R : Rows()) {
    SCOPED_TRACE(R.Name);
    const lim::TSampleLimits L = Edit(R.Name)->Limits();
    EXPECT_EQ(L.Min, R.Limits.Min);
    EXPECT_EQ(L.Recommended, R.Limits.Recommended);
    EXPECT_EQ(L.Max, R.Limits.Max);
    EXPECT_EQ(Edit(R.Name)->value(), *R.Setting);
  }
}

TEST_F(SampleEditTest, ExplicitTwoIsTooSmall) {
  ShowActive();
  TypeAndLeave(Edit("SamplesExplicitEdit"), QStringLiteral("2"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("入力したサンプル数（2）は小さすぎます。推奨値は 50 です。")});
  EXPECT_EQ(Edit("SamplesExplicitEdit")->value(), 50);
  EXPECT_EQ(S2.SamplesExplicit, 50);
  EXPECT_TRUE(Edit("SamplesExplicitEdit")->hasFocus());
}

// Below the minimum and above the maximum: the message, the previous value, the focus back.
TEST_F(SampleEditTest, EveryCountRefusesValuesOutsideItsLimitsWhenLeft) {
  ShowActive();
  for (const TRow& R : Rows()) {
    SCOPED_TRACE(R.Name);
    const int Before = *R.Setting;
    struct TCase {
      int Typed;
      const char* Which;
    };
    for (const TCase& C : {TCase{R.Limits.Min - 1, "小さ"}, TCase{R.Limits.Max + 1, "大き"}}) {
      Messages.clear();
      TypeAndLeave(Edit(R.Name), QString::number(C.Typed));
      EXPECT_EQ(Messages, QStringList{Refusal(C.Typed, C.Which, R.Limits.Recommended)});
      EXPECT_EQ(Edit(R.Name)->value(), Before);
      EXPECT_EQ(*R.Setting, Before);
      EXPECT_TRUE(Edit(R.Name)->hasFocus());
    }
  }
}

TEST_F(SampleEditTest, EveryCountTakesItsLimitsThemselves) {
  ShowActive();
  for (const TRow& R : Rows()) {
    SCOPED_TRACE(R.Name);
    for (int Typed : {R.Limits.Min, R.Limits.Max}) {
      TypeAndLeave(Edit(R.Name), QString::number(Typed));
      EXPECT_EQ(*R.Setting, Typed);
      EXPECT_EQ(Edit(R.Name)->value(), Typed);
    }
  }
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(SampleEditTest, TheArrowsStayWithinTheLimitsAndWriteAtOnce) {
  for (const TRow& R : Rows()) {
    SCOPED_TRACE(R.Name);
    TSampleEdit* E = Edit(R.Name);
    E->stepBy(100000);
    EXPECT_EQ(*R.Setting, R.Limits.Max);
    E->stepBy(1);
    EXPECT_EQ(E->value(), R.Limits.Max);
    E->stepBy(-100000);
    EXPECT_EQ(*R.Setting, R.Limits.Min);
    E->stepBy(-1);
    EXPECT_EQ(E->value(), R.Limits.Min);
    E->stepBy(1);
    EXPECT_EQ(*R.Setting, R.Limits.Min + 1);
  }
  EXPECT_TRUE(Messages.isEmpty());
}

// A refused count goes back to the value the edit had when it got the focus, and the setting
// holds that value too, even after the arrows had written another one.
TEST_F(SampleEditTest, ARefusedCountReturnsToTheValueOnEntry) {
  ShowActive();
  TSampleEdit* E = Edit("SamplesImplicitEdit");
  TurnTo(Form, E);
  E->setFocus(Qt::MouseFocusReason);
  E->stepBy(10);
  EXPECT_EQ(S2.SamplesImplicit, 210);
  E->selectAll();
  QTest::keyClicks(E, QStringLiteral("501"));
  Child("OkButton")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Messages, QStringList{Refusal(501, "大き", 200)});
  EXPECT_EQ(E->value(), 200);
  EXPECT_EQ(S2.SamplesImplicit, 200);
}

// Enter reaches OK without leaving the edit: OK checks the typed count itself.
TEST_F(SampleEditTest, EnterOnOkRefusesABadCountAndKeepsTheDialogOpen) {
  ShowActive();
  TSampleEdit* E = Edit("SamplesExplicitEdit");
  TypeInto(E, QStringLiteral("2"));
  QTest::keyClick(E, Qt::Key_Return);
  EXPECT_EQ(Messages, QStringList{Refusal(2, "小さ", 50)});
  EXPECT_TRUE(Form.isVisible());
  EXPECT_NE(Form.result(), QDialog::Accepted);
  EXPECT_EQ(S2.SamplesExplicit, 50);
  EXPECT_EQ(E->value(), 50);
  EXPECT_TRUE(E->hasFocus());
  // A good count and Enter: stored and closed.
  Messages.clear();
  E->selectAll();
  QTest::keyClicks(E, QStringLiteral("70"));
  QTest::keyClick(E, Qt::Key_Return);
  EXPECT_TRUE(Messages.isEmpty());
  EXPECT_FALSE(Form.isVisible());
  EXPECT_EQ(Form.result(), QDialog::Accepted);
  EXPECT_EQ(S2.SamplesExplicit, 70);
}

// A count typed on another page that never lost the focus: OK shows its page and refuses it.
TEST_F(SampleEditTest, OkShowsThePageOfARefusedCount) {
  ShowActive();
  TSampleEdit* E = Edit("SamplesField3D3Edit");
  E->findChild<QLineEdit*>()->setText(QStringLiteral("21"));
  Form.Pages()->setCurrentIndex(0);
  Form.Pages2D()->setCurrentIndex(0);
  Click("OkButton");
  EXPECT_EQ(Messages, QStringList{Refusal(21, "大き", 5)});
  EXPECT_NE(Form.result(), QDialog::Accepted);
  EXPECT_TRUE(Form.isVisible());
  EXPECT_EQ(Form.Pages()->currentWidget(), Form.Pages3D());
  EXPECT_TRUE(Form.Pages3D()->currentWidget()->isAncestorOf(E));
  EXPECT_TRUE(E->hasFocus());
  EXPECT_EQ(S3.SamplesField3, 5);
}

}  // namespace
}  // namespace qv::test
