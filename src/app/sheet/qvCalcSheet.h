// The calculation sheet: a read-evaluate-print page. Every line is an item of a TEditListBox;
// an input line starts with the prompt "Quvex> " and is edited in place, and evaluating it
// shows the printed result, or the error message, on the line below it. Re-evaluating an input
// replaces its old result. Range-select mode selects a block of lines for deletion.
//
// Numbering: an input and its result or message line carry the same TItemData::Num; the next
// evaluation gets FNewEvalNumber, which starts at 1 for a new or opened document.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "qvDocument.h"
#include "qvKernel.h"

class QAction;

namespace qv {

class TEditListBox;

inline constexpr const char* kSheetPrompt = "Quvex> ";
inline constexpr int kSheetPromptLength = 7;

class TCalcSheet : public QWidget {
  Q_OBJECT
 public:
  // ---- construction
  explicit TCalcSheet(TQuvexKernel& Kernel, QWidget* Parent = nullptr);

  // ---- the document's lines
  // A new document: every line goes and numbering restarts at 1 (the caller re-initialises the
  // kernel).
  void Clear();
  // The lines of an opened document; numbering restarts at 1 and no line is evaluated.
  void LoadLines(std::vector<TSheetLine> Lines);
  // What a save stores; line breaks inside a line are CR LF.
  std::vector<TSheetLine> Lines() const;

  // ---- commands and page
  QAction* EvalExprAction() const { return FEvalExprAction; }
  QAction* NewInputAction() const { return FNewInputAction; }
  QAction* RangeSelectAction() const { return FRangeSelectAction; }
  // The page became active: the list has the focus, and the editor when it is open.
  void FocusSheet();
  TEditListBox* ListBox() const { return FList; }
  int NewEvalNumber() const { return FNewEvalNumber; }

 signals:
  void Modified();  // anything a save stores changed
  void EvaluationStarted();
  void EvaluationFinished();

 private:
  enum TEvalFlag { efNew, efNoResult, efWithResult };
  struct TOutcome {
    QString Text;
    bool Failed = false;
    bool HasCaret = false;  // the error names a place in the input
    int Row = 0;
    int Col = 0;
  };

  void CreateActions();
  static void SetCaption(QAction* Action, const QString& Caption);
  void CreateLayout();
  void NewInput();
  void EvaluateCurrentLine();
  void EvaluateLine(int Index, TEvalFlag Flag);
  TOutcome RunKernel(const std::string& Input);
  void ShowError(int Index, const TOutcome& Outcome);
  void ToggleRangeSelect();
  void EditTextChanged(int Index);
  bool KeyDown(QKeyEvent* Key);
  bool TypeIntoInput(QKeyEvent* Key);
  void DrawItem(QPainter& Painter, int Index, const QRect& Rect) const;

  TQuvexKernel& FKernel;
  TEditListBox* FList;
  QAction* FEvalExprAction;
  QAction* FNewInputAction;
  QAction* FRangeSelectAction;
  int FNewEvalNumber = 1;
};

}  // namespace qv
