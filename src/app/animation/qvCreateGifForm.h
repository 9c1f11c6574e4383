// The form that makes an animated GIF of the animation shown: every frame painted at a chosen
// size, each shown for the chosen delay, looping endlessly; a preview, then saving to a file.
// The graph takes the chosen size only while the frames are painted and has its own size again
// right after, so the page and the record never see the picture's size.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QSize>

#include "qvGifFormDialogs.h"

class QButtonGroup;
class QLabel;
class QMovie;
class QPushButton;
class QSpinBox;

namespace qv {

class TAnimationBar;
class TGraphManager;
class TPaintableView;

class TCreateGifForm : public QDialog {
  Q_OBJECT

 public:
  // Graph is the widget that shows the animation (the 2D graph or the 3D viewer), View what
  // the frames are painted from at Graph's size. Playback is paused through Bar, so its
  // play/pause command stays true.
  TCreateGifForm(TGraphManager& Manager, TAnimationBar& Bar, QWidget& Graph, TPaintableView& View,
                 QWidget* Parent = nullptr, TGifFormDialogs Dialogs = TGifFormDialogs::Modal());
  // The folder the save dialog starts in.
  void SetSaveFolder(const QString& Folder) { FSaveFolder = Folder; }

  // ---- operations of the buttons
  // "作成(&C)": renders every frame into the preview; false after an error, which was shown.
  bool CreateGif();
  // "保存(&S)": writes the preview's GIF to a file the user chose; false when nothing was written.
  bool SaveGif();

  // ---- state
  QSize GraphSize() const { return FGraphSize; }
  QSize PictureSize() const { return FPictureSize; }
  int DelayTime() const { return FDelayTime; }  // hundredths of a second
  const QByteArray& Gif() const { return FGif; }

 private:
  void OnAreaChosen(int Index);
  void OnDelayChanged(int Delay);
  void FitPreview(const QSize& PictureSize);
  void ClearPreview();
  void ShowPreview();

  TGraphManager& FManager;
  TAnimationBar& FBar;
  QWidget& FGraph;
  TPaintableView& FView;
  TGifFormDialogs FDialogs;
  QSize FGraphSize;
  QSize FPictureSize;  // chosen in the form
  int FDelayTime;
  QString FSaveFolder;
  QByteArray FGif;  // the preview's file bytes; empty until created
  QLabel* FPreview;
  QMovie* FMovie = nullptr;
  QButtonGroup* FArea;
  QSpinBox* FDelayEdit;
  QPushButton* FSaveButton;
};

}  // namespace qv
