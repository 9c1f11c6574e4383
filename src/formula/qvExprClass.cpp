#include "qvExprClass.h"

#include "qvFormulaFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace qv {

namespace {
// The boxes waiting to be deleted while an outermost TExprDeleter call drains them.
thread_local std::vector<TExprClass*>* PendingBoxes = nullptr;
}  // namespace

void TExprDeleter::operator()(TExprClass* Box) const {
  if (!Box) return;
  if (PendingBoxes) {
    PendingBoxes->push_back(Box);
    return;
  }
  std::vector<TExprClass*> Queue{Box};
  PendingBoxes = &Queue;
  while (!Queue.empty()) {
    TExprClass* Doomed = Queue.back();
    Queue.pop_back();
    delete Doomed;  // queues the boxes it owns
  }
  PendingBoxes = nullptr;
}

int RoundHalfEven(double Value) { return int(std::nearbyint(Value)); }

namespace {
// Every box starts in the default font; one shared copy spares each box looking up the face.
const QFont& SharedDefaultFont() {
  static const QFont Font = DefaultFormulaFont();
  return Font;
}
}  // namespace

TExprClass::TExprClass() : FFont(SharedDefaultFont()) {}

TExprClass::~TExprClass() = default;

namespace {

// What the boxes measure of a text in a font on a device.
struct TTextMeasure {
  double Advance, LeftBearing, RightBearing, Height, InkHeight;
};

struct TMeasureKey {
  QFont Font;
  int DpiX, DpiY;
  QString Text;
  bool operator==(const TMeasureKey&) const = default;
};

size_t qHash(const TMeasureKey& Key, size_t Seed) {
  return qHashMulti(Seed, Key.Font, Key.DpiX, Key.DpiY, Key.Text);
}

// Shaping text is by far the costliest part of measuring a formula, and a formula repeats the
// same few texts ("x", "+", digits) in the same few fonts, so the measures are kept, per thread
// since fonts and devices are; the store is emptied when it grows large.
TTextMeasure MeasureText(const QFont& Font, const QPaintDevice* Device, const QString& Text) {
  thread_local QHash<TMeasureKey, TTextMeasure> Store;
  TMeasureKey Key{Font, Device ? Device->logicalDpiX() : 0, Device ? Device->logicalDpiY() : 0, Text};
  if (auto It = Store.constFind(Key); It != Store.cend()) return *It;
  if (Store.size() > 4096) Store.clear();
  const QFontMetricsF M = Device ? QFontMetricsF(Font, const_cast<QPaintDevice*>(Device)) : QFontMetricsF(Font);
  // The ink height of a lone character is its glyph's bounding box; a string's is tight.
  const double InkHeight =
      Text.size() == 1 ? M.boundingRect(Text.front()).height() : M.tightBoundingRect(Text).height();
  TTextMeasure Measure{M.horizontalAdvance(Text), 0, 0, M.height(), InkHeight};
  if (!Text.isEmpty()) {
    Measure.LeftBearing = M.leftBearing(Text.front());
    Measure.RightBearing = M.rightBearing(Text.back());
  }
  Store.insert(Key, Measure);
  return Measure;
}

}  // namespace

// ---- chain and tree

void TExprClass::SetNext(TExprPtr Box) {
  FNext = std::move(Box);
  Adopt(FNext.get(), false);
  // A chain box belongs to the parent of the chain's head.
  for (TExprClass* B = FNext.get(); B; B = B->FNext.get()) B->FParent = FParent;
  Changed();
}

void TExprClass::AddNext(TExprPtr Box) {
  TExprClass* Last = this;
  while (Last->FNext) Last = Last->FNext.get();
  Last->SetNext(std::move(Box));
}

TExprPtr TExprClass::CutOff() {
  Changed();
  return Orphan(std::move(FNext));
}

TExprPtr TExprClass::Orphan(TExprPtr Head) {
  for (TExprClass* B = Head.get(); B; B = B->FNext.get()) B->FParent = nullptr;
  return Head;
}

void TExprClass::Children(std::vector<const TExprClass*>&) const {}

// ---- appearance

void TExprClass::SetFont(const QFont& Font) {
  for (TExprClass* B = this; B; B = B->FNext.get()) B->ApplyFont(Font);
}

void TExprClass::ApplyFont(const QFont& Font) {
  FFont = Font;
  if (FCanvas) MeasureLines();
  SpreadToChildren();
  Changed();
}

void TExprClass::SetCanvas(QPainter* Canvas) {
  for (TExprClass* B = this; B; B = B->FNext.get()) B->ApplyCanvas(Canvas);
}

void TExprClass::ApplyCanvas(QPainter* Canvas) {
  FCanvas = Canvas;
  MeasureLines();
  SpreadToChildren();
  Changed();
}

void TExprClass::SetColor(const QColor& Color) {
  for (TExprClass* B = this; B; B = B->FNext.get()) B->FColor = Color;
}

QColor TExprClass::Color() const {
  for (const TExprClass* B = this; B; B = B->FParent)
    if (B->FColor.isValid()) return B->FColor;
  return Qt::black;
}

void TExprClass::Adopt(TExprClass* Head, bool Small) {
  for (TExprClass* B = Head; B; B = B->FNext.get()) {
    B->FParent = this;
    // Spreading stops where nothing changes, so wrapping a finished tree in a new parent of
    // the same font and canvas costs nothing below the new parent.
    const QFont Font = Small ? SmallFormulaFont(FFont) : FFont;
    if (B->FCanvas == FCanvas && B->FFont == Font &&
        (Small || (B->FWX == FWX && B->FWY == FWY && B->FRWX == FRWX && B->FRWY == FRWY)))
      continue;
    B->FCanvas = FCanvas;
    if (Small) {
      B->FFont = SmallFormulaFont(FFont);
      B->MeasureLines();
    } else {
      B->FFont = FFont;
      B->FWX = FWX;
      B->FWY = FWY;
      B->FRWX = FRWX;
      B->FRWY = FRWY;
    }
    B->SpreadToChildren();
    B->ToChange = tcAll;
  }
  Changed();
}

// RWX is the height of "+" over 27.6; WY is the ink height of "_", the thickness of a rule.
void TExprClass::MeasureLines() {
  const TTextMeasure M = MeasureText(FFont, Device(), QStringLiteral("_"));
  FRWX = RoundHalfEven(M.Height) / 27.6;
  FRWY = FRWX / DpiRatio();
  FWY = std::max(1, RoundHalfEven(M.InkHeight));
  FWX = std::max(1, RoundHalfEven(FWY * DpiRatio()));
}

void TExprClass::Changed() {
  for (const TExprClass* B = this; B; B = B->FParent) B->ToChange = tcAll;
}

// ---- metrics

int TExprClass::Width() const { return Cached(FWidth, tcWidth, [this] { return CalcWidth(); }); }
int TExprClass::Height() const { return Cached(FHeight, tcHeight, [this] { return CalcHeight(); }); }
int TExprClass::MidLineUp() const {
  return Cached(FMidLineUp, tcMidLineUp, [this] { return CalcMidLineUp(); });
}
int TExprClass::MidLineDn() const {
  return Cached(FMidLineDn, tcMidLineDn, [this] { return CalcMidLineDn(); });
}
int TExprClass::PowerXPos() const {
  return Cached(FPowerXPos, tcPowerX, [this] { return CalcPowerXPos(); });
}
int TExprClass::PowerYPos() const {
  return Cached(FPowerYPos, tcPowerY, [this] { return CalcPowerYPos(); });
}
int TExprClass::IndexXPos() const {
  return Cached(FIndexXPos, tcIndexX, [this] { return CalcIndexXPos(); });
}
int TExprClass::IndexYPos() const {
  return Cached(FIndexYPos, tcIndexY, [this] { return CalcIndexYPos(); });
}

int TExprClass::CalcMidLineUp() const { return Height() / 2; }
int TExprClass::CalcMidLineDn() const { return -((Height() - 1) / 2); }
int TExprClass::CalcPowerXPos() const { return Width(); }
int TExprClass::CalcIndexXPos() const { return Width(); }
int TExprClass::CalcPowerYPos() const { return TextHeight() / 2; }
int TExprClass::CalcIndexYPos() const { return Height() - TextHeight() / 2 - 2; }

// ---- text measures

QFontMetricsF TExprClass::Metrics(const QFont& Font) const {
  if (FCanvas && FCanvas->device()) return QFontMetricsF(Font, FCanvas->device());
  return QFontMetricsF(Font);
}

QFontMetricsF TExprClass::Metrics() const { return Metrics(TextFont()); }

int TExprClass::TextWidth(const QString& Text) const {
  return RoundHalfEven(MeasureText(TextFont(), Device(), Text).Advance);
}

int TExprClass::TextHeight() const {
  return RoundHalfEven(MeasureText(TextFont(), Device(), QString()).Height);
}

const QPaintDevice* TExprClass::Device() const { return FCanvas ? FCanvas->device() : nullptr; }

// A negative left bearing (A width) of the first glyph and a negative right bearing (C width)
// of the last one reach outside the advance; the box widens to hold them.
int TExprClass::InkWidth(const QString& Text, int* Shift) const {
  if (Text.isEmpty()) {
    if (Shift) *Shift = 0;
    return 0;
  }
  const TTextMeasure M = MeasureText(TextFont(), Device(), Text);
  const int A = RoundHalfEven(M.LeftBearing);
  const int C = RoundHalfEven(M.RightBearing);
  if (Shift) *Shift = std::max(0, -A);
  return RoundHalfEven(M.Advance) + std::max(0, -A) + std::max(0, -C);
}

void TExprClass::PaintText(int X, int Y, const QString& Text) const {
  FCanvas->drawText(QPointF(X, Y + Metrics().ascent()), Text);
}

double TExprClass::DpiRatio() const {
  if (!FCanvas || !FCanvas->device()) return 1.0;
  const QPaintDevice* Device = FCanvas->device();
  return double(Device->logicalDpiX()) / Device->logicalDpiY();
}

// ---- drawing

void TExprClass::AssignCanvasFont() const {
  FCanvas->setFont(TextFont());
  FCanvas->setPen(Color());
  FCanvas->setBrush(Color());
}

void TExprClass::Paint(int, int) const {}

void TExprClass::Fill(const QPainterPath& Area) const {
  QPainterPath EvenOdd(Area);
  EvenOdd.setFillRule(Qt::OddEvenFill);
  FCanvas->fillPath(EvenOdd, Color());
}

void TExprClass::Fill(const QRect& Rect) const { FCanvas->fillRect(Rect, Color()); }

void TExprClass::FillPolygon(const QPolygonF& Corners) const {
  QPainterPath Area;
  Area.addPolygon(Corners);
  Area.closeSubpath();
  Fill(Area);
  FCanvas->save();
  FCanvas->setRenderHint(QPainter::Antialiasing, false);
  FCanvas->setPen(QPen(Color(), 0));  // cosmetic: one pixel whatever the transform
  FCanvas->setBrush(Qt::NoBrush);
  FCanvas->drawPolygon(Corners.translated(0.5, 0.5));  // through the pixels' centres
  FCanvas->restore();
}

void TExprClass::PaintAt(const TExprClass& Box, int X, int Y) {
  Box.FCanvas->save();
  Box.AssignCanvasFont();
  Box.Paint(X, Y);
  Box.FCanvas->restore();
}

void TExprClass::PaintOnAxis(const TExprClass& Box, int X, int Axis) {
  PaintAt(Box, X, Axis - Box.MidLineUp());
}

void TExprClass::Draw(int X, int Y, TExprVertAlign Vert, TExprHorAlign Hor) const {
  if (!FCanvas) return;
  if (Vert == evCenter) Y -= MidLineUp();
  if (Vert == evBottom) Y += 1 - Height();
  if (Hor == ehCenter) X -= Width() / 2;
  if (Hor == ehRight) X += 1 - Width();
  FCanvas->save();
  FCanvas->setBackgroundMode(Qt::TransparentMode);
  FCanvas->setPen(Qt::NoPen);
  PaintAt(*this, X, Y);
  FCanvas->restore();
}

int NestingDepth(const TExprClass& Root) {
  struct TLevel {
    const TExprClass* Head;
    int Depth;
  };
  std::vector<TLevel> Stack{{&Root, 1}};
  std::vector<const TExprClass*> Heads;
  int Deepest = 0;
  while (!Stack.empty()) {
    const TLevel Level = Stack.back();
    Stack.pop_back();
    Deepest = std::max(Deepest, Level.Depth);
    for (const TExprClass* B = Level.Head; B; B = B->Next()) {
      Heads.clear();
      B->Children(Heads);
      for (const TExprClass* H : Heads) Stack.push_back({H, Level.Depth + 1});
    }
  }
  return Deepest;
}

}  // namespace qv
