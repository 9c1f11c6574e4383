// The "軸" page of the graph edit dialog: typed values in units of the scale, refused values
// with their messages, values applied by Enter and by closing, and the counts' limits.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <numbers>

#include "GraphEditTestSupport.h"
#include "qvGraphEditValues.h"
#include "qvStreaming.h"

using namespace qv;
using namespace qv::test;

namespace {

// The C locale makes typed decimals use a point, and the page is shown with the window active,
// since keyboard focus and key clicks need an active window.
class GraphEditAxisTest : public GraphEditTest {
 protected:
  void SetUp() override {
    GraphEditTest::SetUp();
    QLocale::setDefault(QLocale::c());
    ShowPage(TGraphEditDlg::pgAxis);
    Dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
  }
  // Types Text into a value edit that has the focus, as the user does (the old text selected).
  QLineEdit* Type(const char* Edit, const QString& Text) {
    // Selecting all first makes the typed text replace the shown value rather than extend it.
    auto* Box = Child<QLineEdit>(Edit);
    Box->setFocus();
    Box->selectAll();
    QTest::keyClicks(Box, Text);
    return Box;
  }
  // Leaves the edit for another control, which applies it.
  void LeaveEdit() { Child<QComboBox>("ScaleCombo")->setFocus(); }
};

// Property reads the axis value the edit sets, Expected is that value in axis units, and Shown is
// the edit's text after it is applied, in the units of the scale.
struct TTypedCase {
  const char* Name;
  TAxisScale Scale;
  const char* Edit;
  const char* Typed;
  std::function<double(const TQPGraphAxis&)> Property;
  double Expected;
  const char* Shown;
};

TEST_F(GraphEditAxisTest, TypedValuesTakeTheScaleUnits) {
  const double Pi = std::numbers::pi;
  // On the pi scale a typed 2 is stored as 2π; the percent scale stores the origin 1 unchanged, so
  // percent only changes the labels.
  const TTypedCase Cases[] = {
      {"max on a pi axis", asPi, "MaxEdit", "2", [](auto& A) { return A.Max(); }, 2 * Pi, "2"},
      {"min on a pi axis", asPi, "MinEdit", "-0.5", [](auto& A) { return A.Min(); }, -Pi / 2, "-0.5"},
      {"max", asNormal, "MaxEdit", "7.25", [](auto& A) { return A.Max(); }, 7.25, "7.25"},
      {"min", asNormal, "MinEdit", "-3", [](auto& A) { return A.Min(); }, -3, "-3"},
      {"step", asNormal, "StepEdit", "0.5", [](auto& A) { return A.TickStep(); }, 0.5, "0.5"},
      {"origin", asPercent, "OriginEdit", "1", [](auto& A) { return A.Origin(); }, 1, "1"},
  };
  for (const TTypedCase& C : Cases) {
    // Each case resets the axis and opens a new dialog, so the edits show the axis after the scale
    // change; assigning Dlg destroys the previous dialog.
    Graph.XAxis().Init();
    Graph.XAxis().SetAxisScale(C.Scale);
    Dlg = OpenDialog();
    ShowPage(TGraphEditDlg::pgAxis);
    Dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
    QLineEdit* Box = Type(C.Edit, QString::fromUtf8(C.Typed));
    // Moving the focus away is what applies the typed value.
    LeaveEdit();
    EXPECT_DOUBLE_EQ(C.Property(Graph.XAxis()), C.Expected) << C.Name;
    EXPECT_EQ(Box->text(), QString::fromUtf8(C.Shown)) << C.Name;
    EXPECT_TRUE(Errors.isEmpty()) << C.Name << ": " << Errors.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(GraphEditAxisTest, TypedValueTurnsItsAutomaticBoxOff) {
  auto* AutoMin = Child<QCheckBox>("AutoMinCheck");
  ASSERT_TRUE(AutoMin->isChecked());
  // The data minimum must differ from -2, or the typed value could not be told from the automatic
  // one.
  const double FromData = Graph.XAxis().Min();
  ASSERT_NE(FromData, -2);
  Type("MinEdit", QStringLiteral("-2"));
  LeaveEdit();
  EXPECT_EQ(Graph.XAxis().Min(), -2);
  EXPECT_FALSE(Graph.XAxis().AutoMin());
  EXPECT_FALSE(AutoMin->isChecked());
  // Checking it again computes the minimum from the data, shown at once.
  AutoMin->click();
  EXPECT_TRUE(Graph.XAxis().AutoMin());
  EXPECT_EQ(Graph.XAxis().Min(), FromData);
  EXPECT_EQ(Child<QLineEdit>("MinEdit")->text(), AxisValueText(FromData, asNormal));
}

struct TRefusedCase {
  const char* Name;
  const char* Edit;
  const char* Typed;
  const char* Message;
};

// A refused value shows its error, and the axis and the edit are as before.
TEST_F(GraphEditAxisTest, RefusedValues) {
  // With the data on 0..10 the axis runs from 0 to 10, so 11 exceeds the maximum, a step of 50
  // exceeds the range and ±20 fall outside for the origin.
  const TRefusedCase Cases[] = {
      {"max below min", "MaxEdit", "-1", "軸の範囲を超えています"},
      {"min above max", "MinEdit", "11", "軸の範囲を超えています"},
      {"zero step", "StepEdit", "0", "目盛間隔はゼロ以下に設定できません"},
      {"step beyond the range", "StepEdit", "50", "目盛間隔が軸の範囲を超えています"},
      {"origin above max", "OriginEdit", "20", "軸の交点の値が最大値を超えています"},
      {"origin below min", "OriginEdit", "-20", "軸の交点の値が最小値以下です"},
      {"not a number", "MaxEdit", "1x", "'1x' は正しい浮動小数点値ではありません"},
  };
  const TQPGraphAxis& A = Graph.XAxis();
  for (const TRefusedCase& C : Cases) {
    Errors.clear();
    // The whole graph's text form is compared, so any changed property, automatic flags included,
    // shows up.
    const std::string Before = ObjectToText(Graph);
    auto* Box = Child<QLineEdit>(C.Edit);
    const QString Entry = Box->text();
    Type(C.Edit, QString::fromUtf8(C.Typed));
    LeaveEdit();
    EXPECT_EQ(Errors, QStringList{QString::fromUtf8(C.Message)}) << C.Name;
    EXPECT_EQ(ObjectToText(Graph), Before) << C.Name << ": the axis is as it was";
    EXPECT_TRUE(A.AutoMin() && A.AutoMax() && A.AutoStep()) << C.Name;
    EXPECT_EQ(Box->text(), Entry) << C.Name;
  }
}

TEST_F(GraphEditAxisTest, LogScaleRefusedAtZero) {
  auto* Scale = Child<QComboBox>("ScaleCombo");
  // Moving to pi first shows that a refusal restores the previous scale rather than the default;
  // the data minimum 0 is what refuses log.
  Scale->setCurrentIndex(asPi);
  ASSERT_EQ(Graph.XAxis().AxisScale(), asPi);
  Scale->setCurrentIndex(asLog);
  EXPECT_EQ(Errors, QStringList{QStringLiteral("最小値がゼロ以下のため、対数目盛にできません")});
  EXPECT_EQ(Graph.XAxis().AxisScale(), asPi);
  EXPECT_EQ(Scale->currentIndex(), asPi) << "the combo returns to the old scale";
  // Above zero the log scale is taken, and it has no step and no sub-tick count.
  Errors.clear();
  // A range of 1..100 is above zero, so log is accepted.
  Graph.XAxis().SetMinMax(100, 1);
  Scale->setCurrentIndex(asLog);
  EXPECT_EQ(Graph.XAxis().AxisScale(), asLog) << Errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(Child<QLineEdit>("StepEdit")->isEnabled());
  EXPECT_FALSE(Child<QSpinBox>("SubTicksSpin")->isEnabled());
}

// Each scale kind is taken from the combo; the value edits show the same values in its units.
TEST_F(GraphEditAxisTest, ScaleKinds) {
  // The maximum 4π is set before a new dialog opens, so its edits read it; pi shows 4, and percent
  // and normal show the value in full.
  Graph.XAxis().SetMinMax(4 * std::numbers::pi, 0);
  Dlg = OpenDialog();
  auto* Scale = Child<QComboBox>("ScaleCombo");
  // Four scales exist, but log is left out of the cases because the minimum 0 would refuse it.
  ASSERT_EQ(Scale->count(), 4);
  const struct {
    TAxisScale Kind;
    const char* Caption;
    const char* MaxShown;
  } Cases[] = {{asPi, "π目盛", "4"}, {asPercent, "％目盛", "12.566370614359172"}, {asNormal, "普通目盛", "12.566370614359172"}};
  for (const auto& C : Cases) {
    Scale->setCurrentIndex(C.Kind);
    EXPECT_EQ(Scale->currentText(), QString::fromUtf8(C.Caption));
    EXPECT_EQ(Graph.XAxis().AxisScale(), C.Kind) << C.Caption;
    EXPECT_EQ(Child<QLineEdit>("MaxEdit")->text(), QString::fromUtf8(C.MaxShown)) << C.Caption;
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A typed value is applied by Enter (the dialog stays open) and by closing the dialog, however
// it is closed.
TEST_F(GraphEditAxisTest, EnterAndCloseApply) {
  enum THow { hEnter, hEscape, hCloseButton, hCloseWindow };
  const struct {
    const char* Name;
    THow How;
    bool StaysOpen;
  } Cases[] = {{"Enter", hEnter, true}, {"Esc", hEscape, false}, {"閉じる", hCloseButton, false}, {"window", hCloseWindow, false}};
  // Each case types one more than the last (21, 22, …), so every case's value differs from the one
  // already applied.
  double Max = 20;
  for (const auto& C : Cases) {
    // The dialog is shown again for each case because the previous case may have closed it.
    Dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
    QLineEdit* Box = Type("MaxEdit", QString::number(++Max));
    switch (C.How) {
      case hEnter: QTest::keyClick(Box, Qt::Key_Return); break;
      // Esc closes the dialog and still applies the typed value.
      case hEscape: QTest::keyClick(Box, Qt::Key_Escape); break;
      case hCloseButton: Child<QPushButton>("CloseButton")->click(); break;
      case hCloseWindow: Dlg->close(); break;
    }
    EXPECT_EQ(Graph.XAxis().Max(), Max) << C.Name;
    EXPECT_EQ(Dlg->isVisible(), C.StaysOpen) << C.Name;
    EXPECT_TRUE(Errors.isEmpty()) << C.Name;
  }
}

// What focus-out refuses, closing by the keyboard refuses too.
TEST_F(GraphEditAxisTest, EscapeRefusesAsLeavingDoes) {
  bool ShownOverDialog = false;
  // The replacement handler also records whether the dialog was still visible when the error
  // arrived.
  Dlg->SetErrorHandler([&](const QString& Message) {
    Errors << Message;
    ShownOverDialog = Dlg->isVisible();
  });
  QLineEdit* Box = Type("MaxEdit", QStringLiteral("-5"));
  QTest::keyClick(Box, Qt::Key_Escape);
  EXPECT_FALSE(Dlg->isVisible());
  EXPECT_TRUE(ShownOverDialog) << "the error comes before the dialog goes";
  EXPECT_EQ(Errors, QStringList{QStringLiteral("軸の範囲を超えています")});
  // The refused -5 leaves the maximum at the data's 10, still automatic.
  EXPECT_EQ(Graph.XAxis().Max(), 10);
  EXPECT_TRUE(Graph.XAxis().AutoMax());
}

struct TCountCase {
  const char* Spin;
  int Min, Max;
  std::function<int(const TQPGraphAxis&)> Property;
};

// Each count has its limits: the spin boxes take nothing outside them, typed or stepped, and
// a text below the minimum is dropped when the dialog closes by the keyboard.
TEST_F(GraphEditAxisTest, CountLimits) {
  const TCountCase Cases[] = {
      {"SubTicksSpin", 1, 19, [](auto& A) { return A.SubTicksCount(); }},
      {"DecimalSpin", 0, 9, [](auto& A) { return A.LabelDecimal(); }},
      {"TicksCountSpin", 1, 29, [](auto& A) { return A.TicksCount(); }},
      {"LabelSpaceSpin", 0, 200, [](auto& A) { return A.LabelSpace(); }},
      {"TickLenSpin", 0, 200, [](auto& A) { return A.TickLen(); }},
      {"SubTickLenSpin", 0, 200, [](auto& A) { return A.SubTickLen(); }},
      {"ExtraLenSpin", 0, 200, [](auto& A) { return A.ExtraLen(); }},
  };
  for (const TCountCase& C : Cases) {
    auto* Spin = Child<QSpinBox>(C.Spin);
    EXPECT_EQ(Spin->minimum(), C.Min) << C.Spin;
    EXPECT_EQ(Spin->maximum(), C.Max) << C.Spin;
    // QSpinBox clamps an out-of-range setValue to its limit, and that clamped value reaches the
    // axis.
    Spin->setValue(C.Min - 1);
    EXPECT_EQ(Spin->value(), C.Min) << C.Spin;
    EXPECT_EQ(C.Property(Graph.XAxis()), C.Min) << C.Spin << ": the lowest value is applied";
    Spin->setValue(C.Max + 1);
    EXPECT_EQ(C.Property(Graph.XAxis()), C.Max) << C.Spin << ": the highest value is applied";
  }
  // Typing below the minimum and closing with Esc leaves the count.
  for (const char* Name : {"SubTicksSpin", "TicksCountSpin"}) {
    Dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
    auto* Spin = Child<QSpinBox>(Name);
    // 4 is applied through setValue; the typed 0 is below the minimum 1 of both spins, so it stays
    // unaccepted text that closing drops.
    Spin->setValue(4);
    Spin->setFocus();
    Spin->selectAll();
    QTest::keyClicks(Spin, QStringLiteral("0"));
    QTest::keyClick(Spin, Qt::Key_Escape);
    EXPECT_FALSE(Dlg->isVisible());
    EXPECT_EQ(Spin->value(), 4) << Name;
    EXPECT_EQ(Name == std::string("SubTicksSpin") ? Graph.XAxis().SubTicksCount() : Graph.XAxis().TicksCount(), 4) << Name;
  }
}

TEST_F(GraphEditAxisTest, ChecksCombosAndTitle) {
  // Id 1 selects the Y axis, as the checks on Graph.YAxis below show.
  ClickInGroup("AxisGroup", 1);
  TQPGraphAxis& Y = Graph.YAxis();
  // Each click toggles its check box, so the axis flag ends opposite to its state before.
  Child<QCheckBox>("AxisVisibleCheck")->click();
  EXPECT_FALSE(Y.Visible());
  Child<QCheckBox>("InvertedCheck")->click();
  EXPECT_TRUE(Y.Inverted());
  Child<QCheckBox>("LabelsCheck")->click();
  EXPECT_FALSE(Y.Labels());
  Child<QCheckBox>("LabelsOnAxisCheck")->click();
  EXPECT_TRUE(Y.LabelsOnAxis());
  // Setting decimals by hand turns automatic decimals off and unchecks the box; checking it again
  // resets the spin to 0.
  Child<QSpinBox>("DecimalSpin")->setValue(3);
  EXPECT_EQ(Y.LabelDecimal(), 3);
  EXPECT_FALSE(Y.AutoDecimal());
  EXPECT_FALSE(Child<QCheckBox>("AutoDecimalCheck")->isChecked());
  Child<QCheckBox>("AutoDecimalCheck")->click();
  EXPECT_TRUE(Y.AutoDecimal());
  EXPECT_EQ(Child<QSpinBox>("DecimalSpin")->value(), 0);
  Child<QLineEdit>("AxisTitleEdit")->setText(QStringLiteral("時間"));
  EXPECT_EQ(Y.Title(), QStringLiteral("時間"));
  // The title location combo's index equals the enum value.
  for (int Loc : {tlFixed, tlSide, tlFoot, tlHead}) {
    Child<QComboBox>("TitleLocCombo")->setCurrentIndex(Loc);
    EXPECT_EQ(Y.AxisTitleLoc(), Loc);
  }
  // The angle is the combo index times 90; the order 3, 1, 2, 0 makes every step change the index.
  for (int Index : {3, 1, 2, 0}) {
    Child<QComboBox>("TitleAngleCombo")->setCurrentIndex(Index);
    EXPECT_EQ(Y.TitleAngle(), Index * 90);
  }
  // Every change went to the Y axis only.
  EXPECT_TRUE(Graph.XAxis().Visible()) << "the X axis was not touched";
  EXPECT_EQ(Graph.XAxis().Title(), QString());
}

}  // namespace
