// TbnSlider: the mapping between positions and values, the settings it ignores, keys, mouse
// drags and paging, and what it paints.
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "bnSlider.h"

namespace qv {
namespace {

// Each test gets a fresh slider and a spy on its Change signal. S is declared before Changes, so
// the slider already exists when the spy connects to it.
class SliderTest : public ::testing::Test {
 protected:
  // A slider of Range positions from Start to End, at Width × 50 pixels.
  void Make(double Start, double End, int Range, int Width = 300) {
    // A setter given the value it already holds is ignored, while a new start or end sends the
    // position back to 0. So when Make runs again in a loop with the same ends, the previous
    // case's position can survive.
    S.SetStartValue(Start);
    S.SetEndValue(End);
    S.SetRange(Range);
    // The 50-pixel height puts the knob's centre at y = 25.
    S.resize(Width, 50);
  }
  // Puts the slider at Position and forgets the Change that fired.
  void MoveTo(int Position) {
    S.SetPosition(Position);
    // Clearing after the move lets each case count only the Changes fired by its own action.
    Changes.clear();
  }

  TbnSlider S;
  QSignalSpy Changes{&S, &TbnSlider::Change};
};

TEST_F(SliderTest, StartsAsDocumented) {
  EXPECT_EQ(S.Range(), 100);
  EXPECT_EQ(S.Position(), 0);
  EXPECT_EQ(S.SmallChange(), 1);
  EXPECT_EQ(S.LargeChange(), 4);
  EXPECT_EQ(S.StartValue(), 0);
  EXPECT_EQ(S.EndValue(), 10);
  EXPECT_EQ(S.PosValue(), 0);
  EXPECT_EQ(S.size(), QSize(300, 50));
  EXPECT_EQ(S.minimumSize(), QSize(80, 25));
  EXPECT_EQ(S.focusPolicy(), Qt::StrongFocus);
}

// ---- mapping

struct TMapCase {
  // A case gives Start, End and Range, with positions running from 0 to Range inclusive, and the
  // Position that goes with Value.
  const char* Name;
  double Start, End;
  int Range, Position;
  double Value;
};

TEST_F(SliderTest, PositionGivesItsValue) {
  // The cases fit Value = Start + (End − Start) · Position / Range. For example, "quarter" gives 0
  // + 10 · 25/100 = 2.5 and "downwards" gives 5 − 10 · 3/10 = 2.
  const TMapCase Cases[] = {
      {"quarter", 0, 10, 100, 25, 2.5},
      {"symmetric end", -5, 5, 100, 100, 5},
      {"downwards", 5, -5, 10, 3, 2},
      {"thirds", 0, 1, 3, 1, 1.0 / 3},
      {"end exactly", 0.1, 0.3, 2, 2, 0.3},
  };
  for (const TMapCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Make(C.Start, C.End, C.Range);
    // Starting from 0 makes the SetPosition below a real move, whatever the previous case left
    // behind.
    MoveTo(0);
    S.SetPosition(C.Position);
    EXPECT_EQ(S.Position(), C.Position);
    EXPECT_DOUBLE_EQ(S.PosValue(), C.Value);
  }
}

TEST_F(SliderTest, ValueGivesThePositionAtOrBeforeIt) {
  // Between two positions the earlier one in position order is taken. 2.95 lies between 29 (2.9)
  // and 30 (3.0) and gives 29; going downwards, 1.5 lies between 3 (value 2) and 4 (value 1) and
  // gives 3.
  const TMapCase Cases[] = {
      {"on a position", 0, 10, 100, 29, 2.9},
      {"between positions", 0, 10, 100, 29, 2.95},
      {"end", 0, 10, 100, 100, 10},
      {"downwards", 5, -5, 10, 3, 2},
      {"downwards between", 5, -5, 10, 3, 1.5},
  };
  for (const TMapCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Make(C.Start, C.End, C.Range);
    S.SetPosValue(C.Value);
    EXPECT_EQ(S.Position(), C.Position);
    // This is exact equality: PosValue returns the value as it was set, not one recomputed from
    // the position.
    EXPECT_EQ(S.PosValue(), C.Value);
  }
}

// Every position's own value leads back to it, whatever the division rounded.
TEST_F(SliderTest, ValuesOfAllPositionsRoundTrip) {
  const TMapCase Ranges[] = {{"tenths", 0, 10, 100, 0, 0}, {"odd", -1.7, 2.3, 37, 0, 0}, {"down", 3, -0.3, 33, 0, 0}};
  for (const TMapCase& R : Ranges) {
    SCOPED_TRACE(R.Name);
    Make(R.Start, R.End, R.Range);
    // Each position starts at 1. Going back to 0 before SetPosValue makes the slider find P itself
    // instead of simply keeping it.
    for (int P = 1; P <= R.Range; ++P) {
      MoveTo(P);
      const double Value = S.PosValue();
      MoveTo(0);
      S.SetPosValue(Value);
      ASSERT_EQ(S.Position(), P) << "value " << Value;
    }
  }
}

// ---- settings that are ignored or do not report a change

TEST_F(SliderTest, PositionOutsideTheRangeOrUnchangedIsIgnored) {
  Make(0, 10, 100);
  MoveTo(40);
  // 40 is the current position, and −1 and 101 lie outside 0..100. None of them moves the knob or
  // fires Change, while 41 fires exactly one.
  for (int Refused : {40, -1, 101}) {
    SCOPED_TRACE(Refused);
    S.SetPosition(Refused);
    EXPECT_EQ(S.Position(), 40);
    EXPECT_DOUBLE_EQ(S.PosValue(), 4);
    EXPECT_EQ(Changes.count(), 0);
  }
  S.SetPosition(41);
  EXPECT_EQ(Changes.count(), 1);
}

TEST_F(SliderTest, ValueOutsideTheRangeIsIgnored) {
  // Position 5 of 20 between −1 and 1 has the value −1 + 2 · 5/20 = −0.5. The refused values are
  // below the start, just past the end, NaN and infinity.
  Make(-1, 1, 20);
  MoveTo(5);
  for (double Refused : {-1.5, 1.0000001, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(Refused);
    S.SetPosValue(Refused);
    EXPECT_EQ(S.Position(), 5);
    EXPECT_DOUBLE_EQ(S.PosValue(), -0.5);
  }
  EXPECT_EQ(Changes.count(), 0);
}

// The value is taken as given; the knob goes to the position at or before it, and only a move
// to a position other than the current one and the start reports a change.
TEST_F(SliderTest, ValueReportsAChangeOnlyForANewPositionPastTheStart) {
  struct TCase {
    const char* Name;
    int From;
    double Value;
    int Position, Changes;
  } const Cases[] = {
      {"back to the start, between positions", 50, 0.05, 0, 0},
      {"back to the start", 50, 0, 0, 0},
      {"on the current position", 30, 3.05, 30, 0},
      {"first position", 0, 0.1, 1, 1},
      {"one back", 30, 2.95, 29, 1},
  };
  Make(0, 10, 100);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    MoveTo(C.From);
    // From 30, a value of 2.95 lies below 3.0 and lands on 29 with one Change, while 3.05 stays on
    // 30 with none.
    S.SetPosValue(C.Value);
    EXPECT_EQ(S.Position(), C.Position);
    EXPECT_EQ(S.PosValue(), C.Value);
    EXPECT_EQ(Changes.count(), C.Changes);
  }
}

TEST_F(SliderTest, NewStartOrEndGoesBackToTheStartWithoutChange) {
  struct TCase {
    const char* Name;
    void (TbnSlider::*Set)(double);
    double Same, New;
  } const Cases[] = {{"start", &TbnSlider::SetStartValue, 0, 2}, {"end", &TbnSlider::SetEndValue, 10, 20}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Make(0, 10, 100);
    MoveTo(30);
    (S.*C.Set)(C.Same);  // unchanged: ignored
    EXPECT_EQ(S.Position(), 30);
    EXPECT_DOUBLE_EQ(S.PosValue(), 3);
    (S.*C.Set)(C.New);
    EXPECT_EQ(S.Position(), 0);
    EXPECT_EQ(S.PosValue(), S.StartValue());
    EXPECT_EQ(Changes.count(), 0);
  }
}

TEST_F(SliderTest, NarrowerRangePullsThePositionIn) {
  // Shrinking the range to 40 moves position 80 to the new end, 40, whose value is End = 10. A
  // negative range is stored as 0.
  Make(0, 10, 100);
  MoveTo(80);
  S.SetRange(40);
  EXPECT_EQ(S.Position(), 40);
  EXPECT_EQ(S.PosValue(), 10);
  S.SetRange(-3);
  EXPECT_EQ(S.Range(), 0);
  EXPECT_EQ(S.Position(), 0);
}

// A slider without positions or without width neither divides by zero nor moves.
TEST_F(SliderTest, EmptyRangeAndEqualEndsAreHarmless) {
  // Here Start equals End and there are no positions. The knob sits at the groove's start, x =
  // 1000 maps to 0, and PageDown has nowhere to go. With ten positions but equal ends, the value 1
  // still leaves the position at 0 without a Change, and the widget still paints an image.
  Make(1, 1, 0);
  EXPECT_EQ(S.KnobCenterX(), S.TrackStart());
  EXPECT_EQ(S.PositionAt(1000), 0);
  S.SetPosValue(1);
  QTest::keyClick(&S, Qt::Key_PageDown);
  EXPECT_EQ(S.Position(), 0);
  EXPECT_EQ(S.PosValue(), 1);
  S.SetRange(10);
  S.SetPosValue(1);
  EXPECT_EQ(S.Position(), 0);
  EXPECT_EQ(Changes.count(), 0);
  EXPECT_FALSE(S.grab().isNull());
}

// ---- layout

TEST_F(SliderTest, KnobCentreRoundsHalvesToEven) {
  struct TCase {
    int Range, Position, CentreX;
  } const Cases[] = {
      {100, 0, 70},  // the groove starts after the title and two margins
      {100, 100, 290},
      {100, 50, 180},
      {8, 1, 98},  // 290 - 220 · 7/8 = 290 - 192.5: the half goes to the even 192
      {8, 3, 152},  // 290 - 137.5
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Range << ":" << C.Position);
    Make(0, 10, C.Range);
    MoveTo(C.Position);
    EXPECT_EQ(S.TrackLength(), 220);
    EXPECT_EQ(S.KnobCenterX(), C.CentreX);
    EXPECT_EQ(S.KnobRect().center(), QPoint(C.CentreX, 25));
    EXPECT_EQ(S.KnobRect().width(), TbnSlider::kKnobSize);
  }
}

// At the minimum width the title gives way so that the groove keeps the length of a knob.
TEST_F(SliderTest, NarrowSliderKeepsAUsableGroove) {
  // At width 80 the groove keeps kMinTrackLength and the title takes what is left after three
  // margins. The groove still ends one margin from the right edge.
  Make(0, 10, 100, 80);
  EXPECT_EQ(S.TrackLength(), TbnSlider::kMinTrackLength);
  EXPECT_EQ(S.TitleWidth(), 80 - 3 * TbnSlider::kMargin - TbnSlider::kMinTrackLength);
  EXPECT_EQ(S.TrackStart() + S.TrackLength(), 80 - TbnSlider::kMargin);
  S.resize(40, 25);  // below the minimum, should a layout ever ask
  // Below the minimum width only lower bounds are checked: a groove of at least 1 pixel and a
  // title width that is not negative.
  EXPECT_GE(S.TrackLength(), 1);
  EXPECT_GE(S.TitleWidth(), 0);
}

// ---- keys

TEST_F(SliderTest, KeysMoveBySmallAndLargeChangesUpToTheEnds) {
  struct TCase {
    Qt::Key Key;
    int From, To;
  } const Cases[] = {
      {Qt::Key_Left, 50, 49}, {Qt::Key_Up, 50, 49},     {Qt::Key_Right, 50, 51},
      {Qt::Key_Down, 50, 51}, {Qt::Key_PageUp, 50, 46}, {Qt::Key_PageDown, 50, 54},
      {Qt::Key_PageUp, 2, 0}, {Qt::Key_PageDown, 98, 100},
  };
  Make(0, 10, 100);
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Key << " from " << C.From);
    MoveTo(C.From);
    QTest::keyClick(&S, C.Key);
    EXPECT_EQ(S.Position(), C.To);
    EXPECT_EQ(Changes.count(), 1);
  }
}

TEST_F(SliderTest, KeysAtAnEndChangeNothing) {
  Make(0, 10, 100);
  MoveTo(0);
  QTest::keyClick(&S, Qt::Key_Left);
  QTest::keyClick(&S, Qt::Key_PageUp);
  MoveTo(100);
  QTest::keyClick(&S, Qt::Key_Right);
  QTest::keyClick(&S, Qt::Key_PageDown);
  EXPECT_EQ(S.Position(), 100);
  EXPECT_EQ(Changes.count(), 0);
}

TEST_F(SliderTest, LargeChangeSetsThePage) {
  Make(0, 10, 100);
  // With both changes set, the page keys move by 10 and the arrows by 3: 50 → 60 → 57.
  S.SetLargeChange(10);
  S.SetSmallChange(3);
  MoveTo(50);
  QTest::keyClick(&S, Qt::Key_PageDown);
  EXPECT_EQ(S.Position(), 60);
  QTest::keyClick(&S, Qt::Key_Left);
  EXPECT_EQ(S.Position(), 57);
}

// ---- mouse

class SliderDragTest : public SliderTest, public ::testing::WithParamInterface<int> {};

// Pressing the knob also gives the slider focus. The five Changes are the moves to 100, 0, 100, 0
// and the middle. The release at the groove's start and the move after it add none, so the knob
// stays where the last move put it.
TEST_P(SliderDragTest, KnobReachesBothEnds) {
  const int Width = GetParam();
  Make(-5, 5, 100, Width);
  S.show();
  const int Middle = S.height() / 2;
  QTest::mousePress(&S, Qt::LeftButton, {}, S.KnobRect().center());
  EXPECT_EQ(S.focusWidget(), &S);
  QTest::mouseMove(&S, QPoint(S.TrackStart() + S.TrackLength(), Middle));
  EXPECT_EQ(S.Position(), 100);
  EXPECT_EQ(S.PosValue(), 5);
  EXPECT_EQ(S.KnobCenterX(), Width - TbnSlider::kMargin);
  QTest::mouseMove(&S, QPoint(S.TrackStart(), Middle));
  EXPECT_EQ(S.Position(), 0);
  EXPECT_EQ(S.PosValue(), -5);
  // Beyond the groove and beyond the control the knob stays at the end.
  QTest::mouseMove(&S, QPoint(Width + 40, Middle));
  EXPECT_EQ(S.Position(), 100);
  QTest::mouseMove(&S, QPoint(-40, Middle));
  EXPECT_EQ(S.Position(), 0);
  QTest::mouseMove(&S, QPoint(S.TrackStart() + S.TrackLength() / 2, Middle));
  // The expected position uses integer division: with a 220-pixel groove the middle is 110 pixels
  // in, giving 100 · 110 / 220 = 50.
  EXPECT_EQ(S.Position(), 100 * (S.TrackLength() / 2) / S.TrackLength());
  QTest::mouseRelease(&S, Qt::LeftButton, {}, QPoint(S.TrackStart(), Middle));
  const int Released = S.Position();
  QTest::mouseMove(&S, QPoint(S.TrackStart(), Middle));
  EXPECT_EQ(S.Position(), Released);
  EXPECT_EQ(Changes.count(), 5);
}

// 80 is the minimum width, 300 the default width and 301 an odd width.
INSTANTIATE_TEST_SUITE_P(Widths, SliderDragTest, ::testing::Values(80, 300, 301));

// A click beside the knob pages by LargeChange towards the pointer. Right of the knob 50 goes to
// 54, left of it 54 goes back to 50, and from 98 a click at the right edge stops at 100. Knob is
// measured once at 50, and the offsets of 20 and 30 pixels keep each click on its side of the
// moved knob.
TEST_F(SliderTest, PressBesideTheKnobPagesTowardsThePointer) {
  Make(0, 10, 100);
  MoveTo(50);
  const QRect Knob = S.KnobRect();
  QTest::mouseClick(&S, Qt::LeftButton, {}, QPoint(Knob.right() + 20, Knob.top()));
  EXPECT_EQ(S.Position(), 54);
  QTest::mouseClick(&S, Qt::LeftButton, {}, QPoint(Knob.left() - 30, Knob.bottom()));
  EXPECT_EQ(S.Position(), 50);
  // Above the knob's height nothing happens, and no drag started.
  QTest::mouseClick(&S, Qt::LeftButton, {}, QPoint(Knob.left() - 30, Knob.top() - 1));
  EXPECT_EQ(S.Position(), 50);
  MoveTo(98);
  QTest::mouseClick(&S, Qt::LeftButton, {}, QPoint(S.width() - 1, Knob.center().y()));
  EXPECT_EQ(S.Position(), 100);
}

// ---- painting

TEST_F(SliderTest, PaintsASilverKnobOnAWhiteGroove) {
  // The knob's centre is silver, and half a knob to its right lies its dark outline. Twenty pixels
  // into the groove the fill is white, and 3 pixels above the centre line the sunken frame's
  // shadow has the palette's Dark colour. When the slider is disabled, the groove interior takes
  // the disabled Dark colour.
  Make(0, 10, 100);
  MoveTo(50);
  const QImage Shot = S.grab().toImage();
  const QPoint Knob = S.KnobRect().center();
  const QRgb Dark = S.palette().color(QPalette::Dark).rgb();
  EXPECT_EQ(Shot.pixel(Knob), qRgb(192, 192, 192));
  EXPECT_LT(qGray(Shot.pixel(Knob + QPoint(TbnSlider::kKnobSize / 2, 0))), 96) << "outline";
  EXPECT_EQ(Shot.pixel(S.TrackStart() + 20, Knob.y()), qRgb(255, 255, 255));
  EXPECT_EQ(Shot.pixel(S.TrackStart() + 20, Knob.y() - 3), Dark) << "the sunken frame's shadow";
  S.setEnabled(false);
  const QImage Disabled = S.grab().toImage();
  EXPECT_EQ(Disabled.pixel(S.TrackStart() + 20, Knob.y()),
            S.palette().color(QPalette::Disabled, QPalette::Dark).rgb());
}

}  // namespace
}  // namespace qv
