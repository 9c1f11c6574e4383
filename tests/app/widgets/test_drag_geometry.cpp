// The geometry of the drag resizer: where the handles sit, the minimum size, and the rectangle
// each handle makes of a drag with and without Shift and Ctrl.
#include <gtest/gtest.h>

#include "qvDragGeometry.h"

namespace qv {
namespace {

// The rectangle has left 100, top 50 and size 200 × 120. Handles use x + width = 300 and y +
// height = 170 as right and bottom, not QRect's inclusive 299 and 169.
const QRect kBounds(100, 50, 200, 120);

// The order runs from the bottom-left up the left side, along the top, down the right side and
// back along the bottom. Middle handles sit at x = 100 + 200/2 = 200 and y = 50 + 120/2 = 110.
TEST(DragGeometry, HandlePointsGoRoundFromTheBottomLeft) {
  const QPoint Expected[kHandleCount] = {{100, 170}, {100, 110}, {100, 50}, {200, 50},
                                         {300, 50},  {300, 110}, {300, 170}, {200, 170}};
  for (int i = 0; i < kHandleCount; ++i) EXPECT_EQ(HandlePoint(kBounds, i), Expected[i]) << i;
}

// Each side is divided by 16 and truncated, with 12 as the floor: 207/16 = 12.9 gives 12, 500/16 =
// 31.25 gives 31, and 100/16 = 6 rises to 12.
TEST(DragGeometry, MinimumIsASixteenthOfLargeSides) {
  EXPECT_EQ(DragMinimumSize({208, 207}), QSize(13, 12));
  EXPECT_EQ(DragMinimumSize({320, 100}), QSize(20, 12));
  EXPECT_EQ(DragMinimumSize({16, 500}), QSize(12, 31));
  EXPECT_EQ(DragMinimumSize({0, 0}), QSize(12, 12));
}

struct TResizeCase {
  const char* Name;
  QRect Start;
  int Handle;
  QPoint Offset;
  TResizeOptions Options;
  QRect Expected;
};

// The first flag is the Shift (keep aspect) option and the second the Ctrl (about the centre)
// option.
constexpr TResizeOptions kPlain{}, kShift{true, false}, kCtrl{false, true}, kBoth{true, true};

TEST(DragGeometry, HandlesResizeTheirEdges) {
  const QSize Min(12, 12);
  // Moving the right edge by −205 crosses the left edge, so the rectangle flips and keeps the 12
  // minimum at x = 88. Shift keeps 120/200 = 0.6 and takes the larger demand: {10, 3} asks for 210
  // wide (126 high) against 123 high (205 wide), giving 210 × 126. 201 × 0.6 = 120.6 rounds to
  // 121, but 201 × 0.5 = 100.5 rounds to the even 100. An edge handle with Shift grows the other
  // dimension about the centre, so 150 high puts the top at 50 − 15 = 35.
  const TResizeCase Cases[] = {
      {"bottom-left", kBounds, hpBottomLeft, {-10, 20}, kPlain, {90, 50, 210, 140}},
      {"middle-left ignores vertical", kBounds, hpMiddleLeft, {-10, 99}, kPlain, {90, 50, 210, 120}},
      {"top-left", kBounds, hpTopLeft, {10, 10}, kPlain, {110, 60, 190, 110}},
      {"top-middle", kBounds, hpTopMiddle, {50, -5}, kPlain, {100, 45, 200, 125}},
      {"top-right", kBounds, hpTopRight, {10, 10}, kPlain, {100, 60, 210, 110}},
      {"middle-right", kBounds, hpMiddleRight, {-20, 7}, kPlain, {100, 50, 180, 120}},
      {"bottom-right", kBounds, hpBottomRight, {5, 5}, kPlain, {100, 50, 205, 125}},
      {"bottom-middle", kBounds, hpBottomMiddle, {0, -30}, kPlain, {100, 50, 200, 90}},
      // Minimum sizes and flips.
      {"minimum width", kBounds, hpMiddleRight, {-195, 0}, kPlain, {100, 50, 12, 120}},
      {"minimum both", kBounds, hpBottomRight, {-195, -115}, kPlain, {100, 50, 12, 12}},
      {"just flipped keeps the minimum", kBounds, hpMiddleRight, {-205, 0}, kPlain, {88, 50, 12, 120}},
      {"flipped right edge", kBounds, hpMiddleRight, {-230, 0}, kPlain, {70, 50, 30, 120}},
      {"flipped top edge", kBounds, hpTopMiddle, {0, 150}, kPlain, {100, 170, 200, 30}},
      // Ctrl: about the centre.
      {"symmetric right", kBounds, hpMiddleRight, {10, 0}, kCtrl, {90, 50, 220, 120}},
      {"symmetric corner", kBounds, hpTopLeft, {10, 10}, kCtrl, {110, 60, 180, 100}},
      {"symmetric flip", kBounds, hpMiddleLeft, {150, 0}, kCtrl, {150, 50, 100, 120}},
      // Shift: height / width stays 0.6.
      {"aspect, width wins", kBounds, hpBottomRight, {100, 0}, kShift, {100, 50, 300, 180}},
      {"aspect, height wins", kBounds, hpBottomRight, {0, 60}, kShift, {100, 50, 300, 180}},
      {"aspect, larger demand", kBounds, hpBottomRight, {10, 3}, kShift, {100, 50, 210, 126}},
      {"aspect, shrinking width loses", kBounds, hpTopLeft, {20, 0}, kShift, {100, 50, 200, 120}},
      {"aspect, rounded", kBounds, hpBottomRight, {1, 0}, kShift, {100, 50, 201, 121}},
      {"aspect, half to even", {0, 0, 200, 100}, hpBottomRight, {1, 0}, kShift, {0, 0, 201, 100}},
      {"aspect, middle right", kBounds, hpMiddleRight, {50, 0}, kShift, {100, 35, 250, 150}},
      {"aspect, top middle", kBounds, hpTopMiddle, {0, -30}, kShift, {75, 20, 250, 150}},
      {"aspect and symmetric", kBounds, hpTopRight, {25, 0}, kBoth, {75, 35, 250, 150}},
  };
  for (const TResizeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(ResizedRect(C.Start, C.Handle, C.Offset, Min, C.Options), C.Expected);
  }
}

}  // namespace
}  // namespace qv
