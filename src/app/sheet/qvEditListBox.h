// A list of text items laid out top to bottom, each as tall as its wrapped text, with an
// in-place editor over the current item and a range-select mode for block selection.
//
// Coordinate spaces: "sheet" pixels are measured from the top of the first item (TItemInfo's
// Top); "client" pixels are the viewport's, sheet pixels moved up by TopLine() * LineHeight().
// The scroll position is counted in text lines of LineHeight() pixels.
//
// Each item holds its text (line breaks as '\n') and its TItemData record, owned by the list.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <vector>

#include "qvSettings.h"

namespace qv {

class TItemInplaceEdit;

struct TItemInfo {
  int Top = 0;     // sheet pixels
  int Height = 0;  // pixels
};

struct TSelRange {
  int Lower = -1;
  int Upper = -1;
};

class TEditListBox : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // ---- construction
  explicit TEditListBox(QWidget* Parent = nullptr);
  ~TEditListBox() override;

  // ---- items
  int Count() const { return static_cast<int>(FItems.size()); }
  QString ItemText(int Index) const { return FItems.at(Index).Text; }
  void SetItemText(int Index, const QString& Text);
  const TItemData& ItemData(int Index) const { return FItems.at(Index).Data; }
  void SetItemData(int Index, const TItemData& Data);
  void AddItem(const QString& Text, const TItemData& Data) { InsertItem(Count(), Text, Data); }
  void InsertItem(int Index, const QString& Text, const TItemData& Data);
  void DeleteItem(int Index);
  void Clear();
  TItemInfo ItemInfo(int Index) const { return FItems.at(Index).Info; }

  // ---- current item, modes and selection
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Index);
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool On);
  bool RangeSelect() const { return FRangeSelect; }
  void SetRangeSelect(bool On);
  // Outside range-select mode the selection is the current item.
  TSelRange Selection() const;
  int SelCount() const;
  bool GetSelected(int Index) const;

  // ---- layout and scrolling
  int LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(int Margin);  // pixels, 0..400; other values are ignored
  bool WordWrap() const { return FWordWrap; }
  int LineHeight() const { return FLineHeight; }
  int LineCount() const { return FLineCount; }  // whole lines the client area shows
  int TopLine() const;
  void SetTopLine(int Line);
  int VScrollMax() const { return FVScrollMax; }
  QRect ItemRect(int Index) const;      // client pixels
  int ItemAtPos(const QPoint& P) const;  // -1 outside the client area or below the last item
  void MakeVisible(int Index);

  // ---- the editor
  TItemInplaceEdit* InplaceEditor() const { return FInplaceEdit; }  // null until first opened
  int InplaceIndex() const { return FInplaceIndex; }

  // ---- hooks of the owner
  std::function<bool(int Index)> OnEditing;  // may the editor open on Index (default: yes)
  std::function<void(QPainter& Painter, int Index, const QRect& Rect)> OnDrawItem;
  std::function<bool(QKeyEvent* Key)> OnKeyDown;  // true: the key was consumed

 signals:
  // The editor's text was written into item Index.
  void EditTextChanged(int Index);
  // A left click outside range-select mode below the last item.
  void EmptyAreaClicked();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;

 private:
  struct TItem {
    QString Text;
    TItemData Data;
    TItemInfo Info;
  };

  void DrawItem(QPainter& Painter, int Index, const QRect& Rect);
  int MeasureItem(const QString& Text) const;
  void RemeasureAll();
  void LayoutFrom(int Index);
  void UpdateLineMetrics();
  void UpdateScrollRange();
  void ShowEditor();
  void HideEditor();
  void PlaceEditor();
  void EditorTextChanged();
  void KeepCaretVisible();
  void SetAnchor(int Index);
  void RangeDragStep();
  bool HandleListKey(QKeyEvent* Event);

  std::vector<TItem> FItems;
  int FItemIndex = -1;
  int FAnchorIndex = -1;  // other end of the selection; equals FItemIndex outside range-select
  int FInplaceIndex = -1;
  TItemInplaceEdit* FInplaceEdit = nullptr;
  bool FEditorMode = true;
  bool FRangeSelect = false;
  bool FSelecting = false;  // a mouse drag selection is under way
  QPoint FDragPos;          // last pointer position of that drag, client pixels
  QTimer FDragTimer;
  int FLineHeight = 1;
  int FLineCount = 0;
  int FVScrollMax = 0;
  int FLeftMargin = 10;
  bool FWordWrap = true;
  int FMeasuredWidth = -1;  // client width the item heights were measured for
};

}  // namespace qv
