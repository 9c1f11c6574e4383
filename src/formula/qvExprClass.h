// The formula box model: every part of a displayed formula is a box that measures itself and
// paints itself on a canvas. Boxes form chains (a box owns its Next box) and trees (a parent
// owns its son chain, daughter and twins). All sizes are whole pixels of the canvas.
//
// Vertical metrics: the axis row is the row on which fraction bars and operators sit.
// MidLineUp counts the rows from the top row to the axis row, MidLineDn is minus the count of
// rows below it, so Height = MidLineUp - MidLineDn + 1 for boxes that follow the default rule.
//
// Ownership and depth: destroying a box releases the boxes it owns through one worklist, so a
// chain or a nest of any length is destroyed without recursion. Measuring, spreading fonts and
// painting recurse into children (never along chains); a tree deeper than FormulaNestingLimit
// must not be measured: builders check NestingDepth and show the text plainly instead.
#pragma once

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QRect;

namespace qv {

class TExprClass;

// Deletes boxes without recursion: boxes released while another box is being destroyed are
// queued and deleted by the outermost call.
struct TExprDeleter {
  void operator()(TExprClass* Box) const;
};
template <class T>
using TExprOwned = std::unique_ptr<T, TExprDeleter>;
using TExprPtr = TExprOwned<TExprClass>;

template <class T, class... TArgs>
TExprOwned<T> MakeBox(TArgs&&... Args) {
  return TExprOwned<T>(new T(std::forward<TArgs>(Args)...));
}

enum TExprBracket { ebNone, ebRound, ebSquare, ebFigure, ebModule };
enum TExprHorAlign { ehLeft, ehCenter, ehRight };
enum TExprVertAlign { evTop, evCenter, evBottom };

// The deepest nest of boxes that is measured and drawn. Besides the stack, it bounds the
// sizes: a sum's sign grows to 1.575 times its operand's height, so a sum over a fraction
// over a sum ... grows geometrically; 64 levels keep every measure far inside 32 bits.
inline constexpr int FormulaNestingLimit = 64;

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double Value);

class TExprClass {
 public:
  // Bits of ToChange: the cached values still to be computed.
  enum : std::uint32_t {
    tcWidth = 1u << 0,
    tcHeight = 1u << 1,
    tcPowerX = 1u << 2,
    tcPowerY = 1u << 3,
    tcIndexX = 1u << 4,
    tcIndexY = 1u << 5,
    tcMidLineUp = 1u << 8,
    tcMidLineDn = 1u << 9,
    tcSymbolWidth = 1u << 10,
    tcSymbolHeight = 1u << 11,
    tcAll = 0xFFFFFFFFu,
  };

  // ---- construction
  TExprClass();
  TExprClass(const TExprClass&) = delete;
  TExprClass& operator=(const TExprClass&) = delete;
  virtual ~TExprClass();

  // ---- chain and tree
  TExprClass* Next() const { return FNext.get(); }
  TExprClass* Parent() const { return FParent; }
  // Replaces the rest of the chain after this box by Box (and its chain).
  void SetNext(TExprPtr Box);
  // Appends Box (and its chain) at the end of this box's chain, in this box's font and canvas.
  void AddNext(TExprPtr Box);
  // Detaches and returns the rest of the chain after this box.
  TExprPtr CutOff();
  // The boxes this one owns apart from its Next box, each the head of a chain.
  virtual void Children(std::vector<const TExprClass*>& Out) const;

  // ---- appearance
  const QFont& Font() const { return FFont; }
  // Copies Font into this box and its chain; the children follow the font rules.
  void SetFont(const QFont& Font);
  QPainter* Canvas() const { return FCanvas; }
  // Spreads Canvas to this box, its chain and its children and measures the line thickness.
  void SetCanvas(QPainter* Canvas);
  // Own colour; an invalid colour (the default) means the parent's colour applies.
  QColor OwnColor() const { return FColor; }
  // Sets the colour of this box and of its Next boxes.
  void SetColor(const QColor& Color);
  // The colour this box draws in: its own, else the nearest parent's, else black.
  QColor Color() const;

  // ---- metrics (cached, recomputed on the first read after a change)
  int Width() const;
  int Height() const;
  int MidLineUp() const;
  int MidLineDn() const;
  int PowerXPos() const;
  int PowerYPos() const;
  int IndexXPos() const;
  int IndexYPos() const;
  // Line thickness in pixels and the design unit in pixels.
  int WX() const { return FWX; }
  int WY() const { return FWY; }
  double RWX() const { return FRWX; }
  double RWY() const { return FRWY; }

  // ---- drawing
  // Draws the box with (X, Y) as its top, axis row or bottom row and as its left edge, centre
  // or right edge. Does nothing without a canvas.
  void Draw(int X, int Y, TExprVertAlign Vert, TExprHorAlign Hor) const;

  // ---- shape questions asked by the builders and the bracket rules
  // Signs that make a function argument need brackets ("+", "−", "±", "∓", the comma).
  virtual bool IsSignLike() const { return false; }
  // Whether a function with this box as its name shows its argument in brackets.
  virtual bool ArgNeedBrackets() const { return true; }
  // Shape flags used to size nested operators.
  virtual int FTType() const { return 0; }

 protected:
  // Selects the box's font and colour into the canvas.
  virtual void AssignCanvasFont() const;
  // Paints with the top-left corner at (X, Y); the canvas holds this box's font and colour.
  virtual void Paint(int X, int Y) const;
  virtual int CalcWidth() const { return 0; }
  virtual int CalcHeight() const { return 0; }
  virtual int CalcMidLineUp() const;
  virtual int CalcMidLineDn() const;
  virtual int CalcPowerXPos() const;
  virtual int CalcIndexXPos() const;
  virtual int CalcPowerYPos() const;
  virtual int CalcIndexYPos() const;
  // The font this box's own text is measured and drawn in.
  virtual QFont TextFont() const { return FFont; }
  // Gives the children the font, canvas and line measures the font rules assign them.
  virtual void SpreadToChildren() {}

  // Marks every cached value of this box and of its parents as stale.
  void Changed();
  // Adopts Head's chain as owned by this box: sets its parent and gives it this box's font,
  // canvas and line measures (or the small font and its own measures when Small is set).
  void Adopt(TExprClass* Head, bool Small);
  // Detaches a chain from its owner: its boxes no longer have a parent.
  static TExprPtr Orphan(TExprPtr Head);
  // Width and height of a child that may be missing (a missing child measures 0).
  static int WidthOf(const TExprClass* Box) { return Box ? Box->Width() : 0; }
  static int HeightOf(const TExprClass* Box) { return Box ? Box->Height() : 0; }
  // Measures WX, WY, RWX and RWY from the font on the canvas.
  void MeasureLines();

  // The canvas's device, or null without a canvas.
  const QPaintDevice* Device() const;
  // Text measures in the text font on the canvas (GDI-like integer extents).
  QFontMetricsF Metrics() const;
  QFontMetricsF Metrics(const QFont& Font) const;
  int TextWidth(const QString& Text) const;
  int TextHeight() const;
  // Width of Text plus the overhang of its first and last glyphs; Shift is how far the text
  // is drawn right of the box's left edge.
  int InkWidth(const QString& Text, int* Shift = nullptr) const;
  // Draws Text with its cell's top-left corner at (X, Y) in the current canvas font.
  void PaintText(int X, int Y, const QString& Text) const;
  // Horizontal over vertical resolution of the canvas.
  double DpiRatio() const;

  // Value, recomputed by Calc when Bit of ToChange is set.
  template <class TCalc>
  int Cached(int& Value, std::uint32_t Bit, TCalc Calc) const {
    if (ToChange & Bit) {
      Value = Calc();
      ToChange &= ~Bit;
    }
    return Value;
  }

  // Fills Area in the box colour (even-odd rule).
  void Fill(const QPainterPath& Area) const;
  // Fills the pixels of Rect in the box colour.
  void Fill(const QRect& Rect) const;
  // Fills the polygon with corners at pixel coordinates as a GDI canvas does: the interior and
  // the one-pixel outline through the corner pixels, so the pixels of the right and bottom
  // edges are covered too and a part of zero thickness (the radical's bar when WY is 1) still
  // shows as one pixel.
  void FillPolygon(const QPolygonF& Corners) const;

  // Draws Box (measured in its own font) with its axis row on row Axis.
  static void PaintOnAxis(const TExprClass& Box, int X, int Axis);
  // Draws Box with its top-left corner at (X, Y).
  static void PaintAt(const TExprClass& Box, int X, int Y);

  TExprClass* FParent = nullptr;
  TExprPtr FNext;
  QColor FColor;
  QFont FFont;
  QPainter* FCanvas = nullptr;
  int FWX = 1;
  int FWY = 1;
  double FRWX = 1.0;
  double FRWY = 1.0;

 private:
  mutable int FWidth = 0, FHeight = 0, FMidLineUp = 0, FMidLineDn = 0;
  mutable int FPowerXPos = 0, FPowerYPos = 0, FIndexXPos = 0, FIndexYPos = 0;
  mutable std::uint32_t ToChange = tcAll;

  void ApplyFont(const QFont& Font);
  void ApplyCanvas(QPainter* Canvas);
};

// The deepest nest of boxes under Root (Root alone is 1), found without recursion.
int NestingDepth(const TExprClass& Root);

}  // namespace qv
