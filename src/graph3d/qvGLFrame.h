// How every frame of a view starts, in the viewer's widget and offscreen alike, so that both
// show the same picture.
#pragma once

class QColor;

namespace qv {

// Fills the current framebuffer with Background (opaque) and clears depth and stencil, whatever
// masks or scissoring the previous frame left on; turns multisampling (back) on.
void BeginFrame(const QColor& Background);

}  // namespace qv
