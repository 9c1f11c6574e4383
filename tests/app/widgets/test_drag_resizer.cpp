// TDragResizer on a real parent and target: handle placement and cursors, drags by QTest mouse
// events on the handles and the panel, the modifiers, the signals and the bounds on release.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "DragResizer.h"

namespace qv {
namespace {

// The spies are declared after Resizer, so they connect to an object that already exists. Target
// is a child of Parent, which frees it unless a test deletes it first.
class DragResizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Parent.resize(600, 400);
    Target->setGeometry(kStart);
    Parent.show();
    Resizer.SetTarget(Target);
  }

  // Drags handle Position by Offset, holding Modifiers while moving, and releases.
  void DragHandle(int Position, QPoint Offset, Qt::KeyboardModifiers Modifiers = {}) {
    TSizeHandle* Handle = Resizer.Handle(Position);
    // The press is given in handle coordinates. From is the same point in the parent's
    // coordinates, which equal the panel's because the panel covers the parent exactly.
    const QPoint Press = Handle->rect().center();
    const QPoint From = Handle->mapToParent(Press);
    QTest::mousePress(Handle, Qt::LeftButton, Modifiers, Press);
    // After the press the panel holds the mouse, so the moves and the release are sent to it
    // rather than to the handle.
    ASSERT_EQ(QWidget::mouseGrabber(), Resizer.Panel());
    // Moves reach the widget that holds the mouse, and the panel covers the parent exactly.
    QTest::mouseEvent(QTest::MouseMove, Resizer.Panel(), Qt::NoButton, Modifiers, From + Offset / 2);
    // The halfway move makes the drag pass through an intermediate point before the final one.
    QTest::mouseEvent(QTest::MouseMove, Resizer.Panel(), Qt::NoButton, Modifiers, From + Offset);
    QTest::mouseRelease(Resizer.Panel(), Qt::LeftButton, Modifiers, From + Offset);
  }

  // Every handle must be visible and centred on the matching HandlePoint of Bounds.
  void ExpectHandlesAround(const QRect& Bounds) {
    for (int i = 0; i < kHandleCount; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(Resizer.Handle(i)->isVisible());
      EXPECT_EQ(Resizer.Handle(i)->geometry().center(), HandlePoint(Bounds, i));
    }
  }

  const QRect kStart{100, 50, 200, 120};
  QWidget Parent;
  QWidget* Target = new QWidget(&Parent);
  TDragResizer Resizer;
  QSignalSpy Starts{&Resizer, &TDragResizer::StartDrag};
  QSignalSpy Ends{&Resizer, &TDragResizer::EndDrag};
};

TEST_F(DragResizerTest, HandlesSitOnTheTargetInFrontOfThePanel) {
  const int Side = Parent.logicalDpiX() / 12;
  ExpectHandlesAround(kStart);
  const Qt::CursorShape Cursors[kHandleCount] = {
      Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
      Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor};
  for (int i = 0; i < kHandleCount; ++i) {
    EXPECT_EQ(Resizer.Handle(i)->size(), QSize(Side, Side)) << i;
    EXPECT_EQ(Resizer.Handle(i)->cursor().shape(), Cursors[i]) << i;
    EXPECT_EQ(Parent.childAt(HandlePoint(kStart, i)), Resizer.Handle(i)) << i;
  }
  EXPECT_EQ(Resizer.Panel()->geometry(), Parent.rect());
  EXPECT_EQ(Parent.childAt(kStart.center()), Resizer.Panel());
  Parent.resize(700, 500);
  EXPECT_EQ(Resizer.Panel()->geometry(), Parent.rect());
}

TEST_F(DragResizerTest, HandlesFollowATargetMovedByOthers) {
  Target->setGeometry(10, 20, 50, 60);
  ExpectHandlesAround(QRect(10, 20, 50, 60));
}

struct TDragCase {
  const char* Name;
  int Handle;
  QPoint Offset;
  Qt::KeyboardModifiers Modifiers;
  QRect Expected;
};

TEST_F(DragResizerTest, DraggedHandleGivesTheTargetItsNewBounds) {
  // These are the rectangles ResizedRect gives for the same handles and offsets, reached here
  // through real mouse events with Shift and Ctrl held. Each drag ends with no mouse grabber and
  // fires one StartDrag and one EndDrag.
  const TDragCase Cases[] = {
      {"bottom-left", hpBottomLeft, {-10, 20}, {}, {90, 50, 210, 140}},
      {"top-middle", hpTopMiddle, {50, -5}, {}, {100, 45, 200, 125}},
      {"bottom-right", hpBottomRight, {5, 5}, {}, {100, 50, 205, 125}},
      {"Shift keeps the aspect", hpBottomRight, {100, 0}, Qt::ShiftModifier, {100, 50, 300, 180}},
      {"Ctrl about the centre", hpMiddleRight, {10, 0}, Qt::ControlModifier, {90, 50, 220, 120}},
      {"minimum size", hpBottomRight, {-195, -115}, {}, {100, 50, 12, 12}},
      {"flipped", hpMiddleRight, {-230, 0}, {}, {70, 50, 30, 120}},
  };
  for (const TDragCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Target->setGeometry(kStart);
    DragHandle(C.Handle, C.Offset, C.Modifiers);
    EXPECT_EQ(Target->geometry(), C.Expected);
    ExpectHandlesAround(C.Expected);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  }
  EXPECT_EQ(Starts.count(), std::size(Cases));
  EXPECT_EQ(Ends.count(), std::size(Cases));
}

// Counts the pixels that are exactly black in row Y from FromX to ToX inclusive.
int BlackInRow(const QImage& Image, int Y, int FromX, int ToX) {
  int Count = 0;
  for (int X = FromX; X <= ToX; ++X) Count += Image.pixelColor(X, Y) == QColor(Qt::black);
  return Count;
}

TEST_F(DragResizerTest, DuringADragOnlyTheRubberBandMoves) {
  // Pressing the bottom-right handle starts a drag, hides every handle and emits StartDrag at
  // once. Moving to (400, 300) stretches the band from the fixed top-left (100, 50) to 300 × 250
  // while the target keeps kStart.
  TSizeHandle* Handle = Resizer.Handle(hpBottomRight);
  QTest::mousePress(Handle, Qt::LeftButton, {}, Handle->rect().center());
  EXPECT_TRUE(Resizer.Dragging());
  EXPECT_EQ(Starts.count(), 1);
  for (int i = 0; i < kHandleCount; ++i) EXPECT_FALSE(Resizer.Handle(i)->isVisible()) << i;
  QTest::mouseMove(Resizer.Panel(), QPoint(400, 300));
  const QRect Band(100, 50, 300, 250);
  EXPECT_EQ(Resizer.DragRect(), Band);
  EXPECT_EQ(Target->geometry(), kStart);
  // The band is dotted, 2 pixels outside the rectangle.
  const QImage Shot = Parent.grab().toImage();
  const int Top = Band.top() - 2, Bottom = Band.bottom() + 2;
  const int Left = Band.left() - 2, Right = Band.right() + 2;
  // With a 300-wide band, a dotted row has between 75 and 150 black pixels. The bottom row must
  // match within one, and the rows just outside and just inside the band hold none.
  const int Dots = BlackInRow(Shot, Top, Left, Right);
  EXPECT_GT(Dots, Band.width() / 4);
  EXPECT_LT(Dots, Band.width() / 2) << "dotted, not solid";
  EXPECT_NEAR(BlackInRow(Shot, Bottom, Left, Right), Dots, 1);
  EXPECT_EQ(BlackInRow(Shot, Top - 1, Left, Right), 0);
  EXPECT_EQ(BlackInRow(Shot, Bottom + 1, Left, Right), 0);
  EXPECT_EQ(BlackInRow(Shot, Top + 1, Left + 1, Right - 1), 0);

  // EndDrag comes before the target takes its new bounds.
  QRect AtEnd;
  // The lambda records the target's bounds when EndDrag fires. Finding kStart there shows the
  // signal comes before the new geometry is applied.
  QObject::connect(&Resizer, &TDragResizer::EndDrag, [&] { AtEnd = Target->geometry(); });
  QTest::mouseRelease(Resizer.Panel(), Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_EQ(AtEnd, kStart);
  EXPECT_EQ(Target->geometry(), Band);
  EXPECT_FALSE(Resizer.Dragging());
  EXPECT_EQ(Ends.count(), 1);
}

// The rectangle ends where the pointer is let go, also when the window system delivered fewer
// moves than the pointer made (a fast drag, merged motion events).
TEST_F(DragResizerTest, TheReleaseDecidesWhereTheDragEnds) {
  // Position −1 means pressing the panel at the target's centre, which moves the target; otherwise
  // the handle is pressed. The single move covers only (40, 32) of the (200, 160) offset at which
  // the mouse is released.
  const std::pair<const char*, int> Drags[] = {{"a handle", hpBottomRight}, {"the whole target", -1}};
  for (const auto& [Name, Position] : Drags) {
    SCOPED_TRACE(Name);
    Target->setGeometry(kStart);
    const QPoint From = Position < 0 ? kStart.center() : HandlePoint(kStart, Position);
    if (Position < 0) QTest::mousePress(Resizer.Panel(), Qt::LeftButton, {}, From);
    else QTest::mousePress(Resizer.Handle(Position), Qt::LeftButton, {}, Resizer.Handle(Position)->rect().center());
    QTest::mouseMove(Resizer.Panel(), From + QPoint(40, 32));
    QTest::mouseRelease(Resizer.Panel(), Qt::LeftButton, {}, From + QPoint(200, 160));
    EXPECT_EQ(Target->geometry(), Position < 0 ? kStart.translated(200, 160) : kStart.adjusted(0, 0, 200, 160));
  }
}

// Moving by (30, −20) translates the target and its handles by that amount, with one StartDrag and
// one EndDrag.
TEST_F(DragResizerTest, PressOnTheTargetMovesIt) {
  const QPoint From = kStart.center();
  QTest::mousePress(Resizer.Panel(), Qt::LeftButton, {}, From);
  QTest::mouseMove(Resizer.Panel(), From + QPoint(30, -20));
  QTest::mouseRelease(Resizer.Panel(), Qt::LeftButton, {}, From + QPoint(30, -20));
  EXPECT_EQ(Target->geometry(), kStart.translated(30, -20));
  ExpectHandlesAround(kStart.translated(30, -20));
  EXPECT_EQ(Starts.count(), 1);
  EXPECT_EQ(Ends.count(), 1);
}

// (20, 20) lies outside kStart, so the press starts no drag and the target keeps its bounds.
TEST_F(DragResizerTest, PressBesideTheTargetPassesToTheParent) {
  QTest::mousePress(Resizer.Panel(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(Resizer.Panel(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_FALSE(Resizer.Dragging());
  EXPECT_EQ(Starts.count(), 0);
  EXPECT_EQ(Target->geometry(), kStart);
}

// The pointer is held inside the parent: a drag far outside stops at the parent's edge.
TEST_F(DragResizerTest, DragStopsAtTheParentsEdge) {
  // The bottom-right corner stops at x + width = 599 and y + height = 399, the parent's last
  // pixel, which QRect reports inclusively as 598, 398. The top-left drag then stops at (0, 0) and
  // keeps that corner.
  DragHandle(hpBottomRight, QPoint(2000, 2000));
  EXPECT_EQ(Target->geometry(), QRect(QPoint(100, 50), QPoint(598, 398)));
  DragHandle(hpTopLeft, QPoint(-2000, -2000));
  EXPECT_EQ(Target->geometry(), QRect(QPoint(0, 0), QPoint(598, 398)));
}

// Clearing the target destroys the panel and the handles, which the QPointers then see as null. A
// widget without a parent is refused: Target() and Panel() stay null.
TEST_F(DragResizerTest, NoTargetNoControls) {
  const QPointer<TPreviewPanel> Panel = Resizer.Panel();
  const QPointer<TSizeHandle> Handle = Resizer.Handle(0);
  Resizer.SetTarget(nullptr);
  EXPECT_EQ(Panel, nullptr);
  EXPECT_EQ(Handle, nullptr);
  QWidget Orphan;
  Resizer.SetTarget(&Orphan);
  EXPECT_EQ(Resizer.Target(), nullptr);
  EXPECT_EQ(Resizer.Panel(), nullptr);
}

// Deleting the target also destroys the panel, clears Target() and leaves every Handle null.
TEST_F(DragResizerTest, DeletedTargetTakesTheControlsAlong) {
  const QPointer<TPreviewPanel> Panel = Resizer.Panel();
  delete Target;
  EXPECT_EQ(Panel, nullptr);
  EXPECT_EQ(Resizer.Target(), nullptr);
  for (int i = 0; i < kHandleCount; ++i) EXPECT_EQ(Resizer.Handle(i), nullptr) << i;
}

}  // namespace
}  // namespace qv
