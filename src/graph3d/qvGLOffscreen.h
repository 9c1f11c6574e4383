// Pictures of a view without any window: quvex-cli renders 3D graphs on machines without a
// display, and the viewer's snapshots come from here too, so every picture of a view is made
// the same way.
// The framebuffer of a picture up to about a viewer's size is kept for the next picture of that
// size (each step of a camera drag, an animation's frames).
#pragma once

#include <QColor>
#include <QImage>

#include "qvGLError.h"
#include "qvGLView.h"

namespace qv {

// Renders View into a framebuffer object of Width x Height pixels (4x multisampled when the
// driver offers it), reads it back and paints the view's overlay onto the image. The frame is
// filled with Background and its depth cleared before the view draws, as the viewer does.
// The context is a compatibility-profile one made current without any surface through Mesa's
// EGL surfaceless platform, made once per process and shared by all calls; whatever context
// the calling thread had current (Qt's, a raw EGL or GLX one) is current again afterwards.
// Returns an opaque image (QImage::Format_RGB32), row 0 at the top. Width and Height must lie
// in 1 .. limits::kMaxImageSize; EGLContextError when they do not or no context can be made.
QImage RenderViewImage(TGLView& View, int Width, int Height, const QColor& Background = Qt::white);

// Makes ahead what any picture of Width x Height needs and the first one would wait for: the
// shared context, a framebuffer of that size, and the driver's code for clearing, resolving the
// samples and reading back (compiled on first use). quvex-cli runs this on a thread of its own
// while it builds the graph. Errors are left for the picture itself to report.
void PrepareOffscreenPictures(int Width, int Height) noexcept;

}  // namespace qv
