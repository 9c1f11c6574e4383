/*
 * A scrolling list of word-wrapped text items, each with its own TItemData, where the current item
 * can be edited in place by one reusable TItemInplaceEdit laid over it. LayoutFrom gives every
 * item a pixel Top and Height, while the vertical scroll bar counts whole lines of FLineHeight
 * pixels, and ItemRect and ItemAtPos convert between the two. The selection is the span between
 * FItemIndex (current) and FAnchorIndex, and SetItemIndex collapses it to one item. The editor is
 * shown only when editor mode is on, range-select is off and OnEditing does not refuse the item;
 * it writes its text back into the item on every change. The OnEditing, OnDrawItem and OnKeyDown
 * hooks let the owner veto editing, paint items and take keys before the list does.
 */
#include "qvEditListBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "qvItemInplaceEdit.h"

namespace qv {

namespace {
// SetLeftMargin ignores any margin that is negative or above this.
constexpr int kMaxLeftMargin = 400;
constexpr int kRangeDragMs = 60;  // a range drag past the client area moves one item per tick
constexpr int kTallSheet = 1 << 24;  // pixels: bounds the measuring rectangle, not the text
}  // namespace

TEditListBox::TEditListBox(QWidget* Parent) : QAbstractScrollArea(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Mouse tracking lets mouseMoveEvent change the pointer shape without a button held.
  viewport()->setMouseTracking(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  FDragTimer.setInterval(kRangeDragMs);
  connect(&FDragTimer, &QTimer::timeout, this, &TEditListBox::RangeDragStep);
  connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { setFocus(); });
  UpdateLineMetrics();
}

TEditListBox::~TEditListBox() = default;

// ---- items -------------------------------------------------------------------------------

void TEditListBox::SetItemText(int Index, const QString& Text) {
  // The early return on equal text skips relayout; an item being edited has its editor reloaded so
  // that it shows the new text.
  TItem& Item = FItems.at(Index);
  if (Item.Text == Text) return;
  Item.Text = Text;
  if (Index == FInplaceIndex) FInplaceEdit->LoadText(Text);
  LayoutFrom(Index);
}

void TEditListBox::SetItemData(int Index, const TItemData& Data) {
  FItems.at(Index).Data = Data;
  viewport()->update(ItemRect(Index));
}

void TEditListBox::InsertItem(int Index, const QString& Text, const TItemData& Data) {
  // Out-of-range indexes append or prepend: with 3 items, Index 7 inserts at 3.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, TItem{Text, Data, {}});
  // The same lines stay current, selected and edited.
  if (FItemIndex >= Index) ++FItemIndex;
  if (FAnchorIndex >= Index) ++FAnchorIndex;
  if (FInplaceIndex >= Index) ++FInplaceIndex;
  LayoutFrom(Index);
}

void TEditListBox::DeleteItem(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // The editor is hidden first so that FInplaceIndex never names an erased item.
  if (Index == FInplaceIndex) HideEditor();
  FItems.erase(FItems.begin() + Index);
  if (FInplaceIndex > Index) --FInplaceIndex;
  // With current 5, deleting item 2 makes it 4; deleting item 5 itself leaves no current item
  // (-1).
  if (!FRangeSelect) {
    // Deleting the current item clears the selection.
    FItemIndex = FItemIndex == Index ? -1 : FItemIndex - (FItemIndex > Index);
    FAnchorIndex = FItemIndex;
  } else {
    // The selected block shrinks by the deleted line and keeps its direction.
    const TSelRange S = Selection();
    const bool CurrentIsLower = FItemIndex <= FAnchorIndex;
    // Example: block 2..5, deleting 3 gives 2..4, deleting 2 also gives 2..4; a block of just 3,
    // deleting 3, gives Upper 2 below Lower 3, so both become -1.
    int Lower = S.Lower - (S.Lower > Index);
    int Upper = S.Upper - (S.Upper >= Index);
    if (Upper < Lower) Lower = Upper = -1;
    FItemIndex = CurrentIsLower ? Lower : Upper;
    FAnchorIndex = CurrentIsLower ? Upper : Lower;
  }
  LayoutFrom(Index);
}

void TEditListBox::Clear() {
  // The editor goes before the items so that its index never points past the end; the view then
  // scrolls back to the top.
  HideEditor();
  FItems.clear();
  FItemIndex = FAnchorIndex = -1;
  LayoutFrom(0);
  SetTopLine(0);
}

// ---- current item, modes and selection ---------------------------------------------------

void TEditListBox::SetItemIndex(int Index) {
  // -1 is accepted and means no current item.
  if (Index < -1 || Index >= Count()) return;
  // A one-item selection already on Index returns early, so a repeated call does not close and
  // reopen the editor.
  if (Index == FItemIndex && Index == FAnchorIndex) return;
  const bool EditorHadFocus = FInplaceEdit && FInplaceEdit->hasFocus();
  HideEditor();
  FItemIndex = FAnchorIndex = Index;
  MakeVisible(Index);
  ShowEditor();
  // Focus goes back to the editor only if it had it before and reopened on the new item.
  if (EditorHadFocus && FInplaceIndex >= 0) FInplaceEdit->setFocus();
  viewport()->update();
}

void TEditListBox::SetEditorMode(bool On) {
  // Setting the mode it already has does nothing, so while the mode is on but the editor closed
  // (OnEditing refused), only turning it off and on again retries.
  if (On == FEditorMode) return;
  FEditorMode = On;
  if (On) ShowEditor();
  else HideEditor();
}

void TEditListBox::SetRangeSelect(bool On) {
  if (On == FRangeSelect) return;
  FRangeSelect = On;
  FSelecting = false;
  FDragTimer.stop();
  // Either way the selection collapses to the current item.
  FAnchorIndex = FItemIndex;
  // Range-select hides the editor; leaving it reopens the editor if editor mode is on.
  if (On) HideEditor();
  else ShowEditor();
  viewport()->update();
}

TSelRange TEditListBox::Selection() const {
  // Without a current item or anchor a default range comes back; SelCount and GetSelected treat a
  // negative Lower as no selection.
  if (FItemIndex < 0 || FAnchorIndex < 0) return {};
  return {std::min(FItemIndex, FAnchorIndex), std::max(FItemIndex, FAnchorIndex)};
}

int TEditListBox::SelCount() const {
  const TSelRange S = Selection();
  // Example: current 4, anchor 2 gives 2..4, a count of 3.
  return S.Lower < 0 ? 0 : S.Upper - S.Lower + 1;
}

bool TEditListBox::GetSelected(int Index) const {
  const TSelRange S = Selection();
  return S.Lower >= 0 && Index >= S.Lower && Index <= S.Upper;
}

void TEditListBox::SetAnchor(int Index) {
  Index = std::clamp(Index, 0, Count() - 1);
  if (Index == FAnchorIndex) return;
  // Only the lines whose selection state changes are repainted.
  const int From = std::min(Index, FAnchorIndex), To = std::max(Index, FAnchorIndex);
  FAnchorIndex = Index;
  for (int I = std::max(From, 0); I <= To; ++I) viewport()->update(ItemRect(I));
  MakeVisible(Index);
}

// ---- layout and scrolling ----------------------------------------------------------------

void TEditListBox::SetLeftMargin(int Margin) {
  if (Margin < 0 || Margin > kMaxLeftMargin || Margin == FLeftMargin) return;
  FLeftMargin = Margin;
  RemeasureAll();
}

// An empty text is measured as one blank: every item is at least one line high.
int TEditListBox::MeasureItem(const QString& Text) const {
  // At least 1 pixel wide, so a viewport narrower than the margin still measures.
  const int Width = std::max(1, viewport()->width() - FLeftMargin);
  const int Flags = Qt::TextExpandTabs | (FWordWrap ? Qt::TextWordWrap : 0);
  const QRect R = fontMetrics().boundingRect(QRect(0, 0, Width, kTallSheet), Flags,
                                             Text.isEmpty() ? QStringLiteral(" ") : Text);
  // Never shorter than one line, even if the bounding rectangle comes out smaller.
  return std::max(R.height(), FLineHeight);
}

void TEditListBox::LayoutFrom(int Index) {
  // Top continues from the previous item's bottom, e.g. item 2 at Top 30 with Height 15 puts item
  // 3 at 45; items before Index are not remeasured, so callers pass the first item whose height
  // may have changed.
  int Top = Index > 0 && Index <= Count() ? FItems[Index - 1].Info.Top + FItems[Index - 1].Info.Height : 0;
  for (int I = std::max(Index, 0); I < Count(); ++I) {
    TItem& Item = FItems[I];
    Item.Info.Top = Top;
    Item.Info.Height = MeasureItem(Item.Text);
    Top += Item.Info.Height;
  }
  UpdateScrollRange();
  PlaceEditor();
  viewport()->update();
}

void TEditListBox::RemeasureAll() {
  // Recording the measured width lets resizeEvent remeasure only when the width changes.
  FMeasuredWidth = viewport()->width();
  LayoutFrom(0);
}

void TEditListBox::UpdateLineMetrics() {
  // The height text layout gives one line, which may be a pixel more than the rounded line
  // spacing: item heights are multiples of it.
  FLineHeight = std::max(1, fontMetrics().boundingRect(QRect(0, 0, kTallSheet, kTallSheet), 0, QStringLiteral(" ")).height());
  // Whole lines that fit in the viewport minus 2 pixels: height 202 with 20-pixel lines gives 10,
  // which becomes the page step.
  FLineCount = std::max(0, (viewport()->height() - 2) / FLineHeight);
  verticalScrollBar()->setPageStep(std::max(1, FLineCount));
  verticalScrollBar()->setSingleStep(1);
}

// The last line of the sheet may be scrolled up to the top of the client area: the room below
// it is where a click starts a new input.
void TEditListBox::UpdateScrollRange() {
  const int Bottom = FItems.empty() ? 0 : FItems.back().Info.Top + FItems.back().Info.Height;
  // Scroll values are lines: a sheet bottom of 200 pixels with 20-pixel lines gives maximum 9, so
  // the last line can reach the top.
  FVScrollMax = std::max(0, Bottom / FLineHeight - 1);
  verticalScrollBar()->setRange(0, FVScrollMax);
}

int TEditListBox::TopLine() const { return verticalScrollBar()->value(); }

void TEditListBox::SetTopLine(int Line) { verticalScrollBar()->setValue(std::clamp(Line, 0, FVScrollMax)); }

// The pixel offsets are ignored: positions come from TopLine in ItemRect, so only the editor and
// the painting need updating.
void TEditListBox::scrollContentsBy(int, int) {
  PlaceEditor();
  viewport()->update();
}

QRect TEditListBox::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  const TItemInfo& I = FItems[Index].Info;
  // Example: Top 100, TopLine 3, 20-pixel lines gives y 40 in the viewport.
  return QRect(0, I.Top - TopLine() * FLineHeight, viewport()->width(), I.Height);
}

int TEditListBox::ItemAtPos(const QPoint& P) const {
  if (!viewport()->rect().contains(P)) return -1;
  const int Y = P.y() + TopLine() * FLineHeight;
  // The binary search needs ascending Tops, which LayoutFrom keeps; it finds the last item
  // starting at or above Y, and a Y past that item's bottom yields -1.
  auto It = std::upper_bound(FItems.begin(), FItems.end(), Y,
                             [](int V, const TItem& Item) { return V < Item.Info.Top; });
  if (It == FItems.begin()) return -1;
  --It;
  return Y < It->Info.Top + It->Info.Height ? static_cast<int>(It - FItems.begin()) : -1;
}

void TEditListBox::MakeVisible(int Index) {
  const QRect R = ItemRect(Index);
  if (R.isNull()) return;
  // An item above the view is brought to the top; one below scrolls just enough: viewport 200,
  // bottom edge 229, 20-pixel lines scrolls (230-200)/20+1 = 2 lines.
  if (R.top() < 0) SetTopLine(FItems[Index].Info.Top / FLineHeight);
  else if (R.bottom() >= viewport()->height())
    SetTopLine(TopLine() + (R.bottom() + 1 - viewport()->height()) / FLineHeight + 1);
}

void TEditListBox::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  UpdateLineMetrics();
  // A width change rewraps every item; a height change only moves the scroll range.
  if (viewport()->width() != FMeasuredWidth) RemeasureAll();
  else UpdateScrollRange();
  PlaceEditor();
}

void TEditListBox::changeEvent(QEvent* Event) {
  QAbstractScrollArea::changeEvent(Event);
  if (Event->type() != QEvent::FontChange) return;
  // Line height follows the font first, since MeasureItem uses it as each item's minimum.
  UpdateLineMetrics();
  RemeasureAll();
}

// ---- painting ----------------------------------------------------------------------------

void TEditListBox::paintEvent(QPaintEvent* Event) {
  QPainter Painter(viewport());
  const QRect Clip = Event->rect();
  const int ClipTop = Clip.top() + TopLine() * FLineHeight;
  // Painting starts at the first item whose bottom lies below the clip's top and stops after the
  // clip's bottom.
  auto It = std::upper_bound(FItems.begin(), FItems.end(), ClipTop,
                             [](int V, const TItem& Item) { return V < Item.Info.Top + Item.Info.Height; });
  for (int I = static_cast<int>(It - FItems.begin()); I < Count(); ++I) {
    const QRect R = ItemRect(I);
    if (R.top() > Clip.bottom()) break;
    if (I == FInplaceIndex) continue;  // the editor shows it
    Painter.save();
    if (OnDrawItem) OnDrawItem(Painter, I, R);
    else DrawItem(Painter, I, R);
    Painter.restore();
  }
}

void TEditListBox::DrawItem(QPainter& Painter, int Index, const QRect& Rect) {
  // The default look marks the current item, and in range-select mode the selected block, with the
  // palette's highlight.
  if (Index == FItemIndex || (FRangeSelect && GetSelected(Index))) {
    Painter.fillRect(Rect, palette().highlight());
    Painter.setPen(palette().color(QPalette::HighlightedText));
  } else {
    Painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  }
  Painter.drawText(Rect.adjusted(FLeftMargin, 0, 0, 0), Qt::TextWordWrap | Qt::TextExpandTabs,
                   FItems[Index].Text);
}

// ---- the editor --------------------------------------------------------------------------

void TEditListBox::ShowEditor() {
  // Nothing happens when the editor already sits on the current item, so repeated calls do not
  // reload its text.
  if (!FEditorMode || FRangeSelect || FItemIndex < 0 || FInplaceIndex == FItemIndex) return;
  // If OnEditing refuses the item, the mode stays on with no editor open.
  if (OnEditing && !OnEditing(FItemIndex)) return;
  HideEditor();
  // Created once on first use and reused for every item afterwards.
  if (!FInplaceEdit) {
    FInplaceEdit = new TItemInplaceEdit(*this);
    connect(FInplaceEdit, &QPlainTextEdit::textChanged, this, &TEditListBox::EditorTextChanged);
    connect(FInplaceEdit, &QPlainTextEdit::cursorPositionChanged, this, &TEditListBox::KeepCaretVisible);
  }
  FInplaceIndex = FItemIndex;
  PlaceEditor();
  FInplaceEdit->LoadText(FItems[FItemIndex].Text);
  FInplaceEdit->show();
  viewport()->update(ItemRect(FInplaceIndex));
}

void TEditListBox::HideEditor() {
  if (FInplaceIndex < 0) return;
  const int Index = FInplaceIndex;
  // The text was written back with every change; only the editor goes.
  const bool HadFocus = FInplaceEdit->hasFocus();
  // FInplaceIndex is cleared before the editor is emptied, so EditorTextChanged ignores the change
  // and the item keeps its text.
  FInplaceIndex = -1;
  FInplaceEdit->hide();
  FInplaceEdit->LoadText(QString());
  // The list takes the focus back so the keyboard is not left on a hidden widget.
  if (HadFocus) setFocus();
  viewport()->update(ItemRect(Index));
}

void TEditListBox::PlaceEditor() {
  if (FInplaceIndex < 0) return;
  FInplaceEdit->setGeometry(ItemRect(FInplaceIndex));
}

// Every change of the editor's text goes into the item at once; a change of its line count
// changes the item's height and moves the items below.
void TEditListBox::EditorTextChanged() {
  // Changes made by LoadText are not written back.
  if (FInplaceIndex < 0 || FInplaceEdit->Loading()) return;
  const int Index = FInplaceIndex;
  TItem& Item = FItems[Index];
  Item.Text = FInplaceEdit->toPlainText();
  // Relayout only when the height changes; a word added within the same line just repaints.
  if (MeasureItem(Item.Text) != Item.Info.Height) LayoutFrom(Index);
  emit EditTextChanged(Index);
}

void TEditListBox::KeepCaretVisible() {
  if (FInplaceIndex < 0 || FInplaceEdit->Loading()) return;
  // The caret rectangle moves into viewport coordinates; a caret below the view scrolls down by
  // whole lines, one above it scrolls up by the lines rounded up.
  const QRect Caret = FInplaceEdit->cursorRect().translated(FInplaceEdit->pos());
  if (Caret.bottom() >= viewport()->height())
    SetTopLine(TopLine() + (Caret.bottom() - viewport()->height()) / FLineHeight + 1);
  else if (Caret.top() < 0)
    SetTopLine(TopLine() - (-Caret.top() + FLineHeight - 1) / FLineHeight);
}

// ---- keys --------------------------------------------------------------------------------

void TEditListBox::keyPressEvent(QKeyEvent* Event) {
  // The owner's hook sees each key first; keys neither it nor HandleListKey take go to the base
  // class.
  if (OnKeyDown && OnKeyDown(Event)) return;
  if (!HandleListKey(Event)) QAbstractScrollArea::keyPressEvent(Event);
}

bool TEditListBox::HandleListKey(QKeyEvent* Event) {
  // With Ctrl, the arrow, Home and End keys scroll the view and leave the current item alone; Up
  // with no current item (-1) selects item 0.
  const bool Ctrl = Event->modifiers() & Qt::ControlModifier;
  const int Last = Count() - 1;
  switch (Event->key()) {
    case Qt::Key_Up:
      if (Ctrl) SetTopLine(TopLine() - 1);
      else if (Last >= 0) SetItemIndex(std::max(FItemIndex - 1, 0));
      return true;
    case Qt::Key_Down:
      if (Ctrl) SetTopLine(TopLine() + 1);
      else if (Last >= 0) SetItemIndex(std::min(FItemIndex + 1, Last));
      return true;
    case Qt::Key_Home:
      if (Ctrl) SetTopLine(0);
      else if (Last >= 0) SetItemIndex(0);
      return true;
    case Qt::Key_End:
      if (Ctrl) SetTopLine(Last >= 0 ? FItems[Last].Info.Top / FLineHeight : 0);
      else if (Last >= 0) SetItemIndex(Last);
      return true;
    case Qt::Key_PageDown:
      // Plain PageDown is not handled here and goes on to the base class.
      if (!Ctrl) return false;
      SetTopLine(TopLine() + std::max(1, FLineCount));
      return true;
    case Qt::Key_F2:
      SetEditorMode(true);
      if (FInplaceIndex >= 0) FInplaceEdit->setFocus();
      return true;
    default:
      return false;
  }
}

// ---- mouse -------------------------------------------------------------------------------

void TEditListBox::mousePressEvent(QMouseEvent* Event) {
  setFocus();
  if (Event->button() != Qt::LeftButton) return;
  const QPoint P = Event->position().toPoint();
  const int Index = ItemAtPos(P);
  if (FRangeSelect) {
    if (Index < 0) return;
    FSelecting = true;
    FDragPos = P;
    if (Event->modifiers() & Qt::ShiftModifier) SetAnchor(Index);
    else SetItemIndex(Index);
    FDragTimer.start();
    return;
  }
  if (Index < 0) {
    // A click on no item inside the viewport, such as the room below the last item, is reported to
    // the owner.
    if (viewport()->rect().contains(P)) emit EmptyAreaClicked();
    return;
  }
  SetItemIndex(Index);
  SetEditorMode(true);
  if (FInplaceIndex != Index) return;
  FInplaceEdit->setFocus();
  // The caret goes to the clicked place, mapped from list coordinates into the editor's.
  FInplaceEdit->setTextCursor(FInplaceEdit->cursorForPosition(FInplaceEdit->viewport()->mapFrom(viewport(), P)));
}

void TEditListBox::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  if (FSelecting) {
    FDragPos = P;
    // The y is clamped into the viewport so a drag outside it still picks the top or bottom item;
    // RangeDragStep keeps scrolling from there.
    const int Index = ItemAtPos(QPoint(P.x(), std::clamp(P.y(), 0, viewport()->height() - 1)));
    if (Index >= 0) SetAnchor(Index);
    return;
  }
  if (FRangeSelect) viewport()->setCursor(Qt::PointingHandCursor);
  else viewport()->setCursor(ItemAtPos(P) >= 0 ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void TEditListBox::mouseReleaseEvent(QMouseEvent* Event) {
  // Only the left button ends a range drag, matching mousePressEvent, which starts one only with
  // it.
  if (Event->button() != Qt::LeftButton) return;
  FSelecting = false;
  FDragTimer.stop();
}

// While a range drag holds the pointer above or below the client area, the anchor moves one
// item per tick.
void TEditListBox::RangeDragStep() {
  // FDragPos is the last pointer position seen by mouseMoveEvent; SetAnchor clamps, so stepping
  // stops at the first and last item.
  if (!FSelecting || Count() == 0) return;
  if (FDragPos.y() < 0) SetAnchor(FAnchorIndex - 1);
  else if (FDragPos.y() >= viewport()->height()) SetAnchor(FAnchorIndex + 1);
}

}  // namespace qv
