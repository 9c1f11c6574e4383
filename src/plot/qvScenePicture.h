// The graph manager's 3D scene as a view the exporter paints: every picture, frame of an
// animated GIF or image embedded in a vector file is RenderViewImage of the scene at the size
// asked for, with the camera fitted to that size (TGraphManager::SceneImage). 3D pictures are
// raster images; SVG and PDF files hold them as embedded images.
#pragma once

#include <QPainter>
#include <QSize>

#include "QPGraphMgr.h"
#include "qvPaintableView.h"

namespace qv {

class TScenePicture : public TPaintableView {
 public:
  TScenePicture(TGraphManager& Manager, QSize Size) : FManager(Manager), FSize(Size) {}

  QSize ViewSize() const override { return FSize; }
  void PaintView(QPainter& Painter, const QSize& Size) override {
    Painter.drawImage(QPoint(0, 0), FManager.SceneImage(Size.width(), Size.height()));
  }

 private:
  TGraphManager& FManager;
  QSize FSize;
};

}  // namespace qv
