// What the mouse does to the camera of the 3D viewer in camera mode. Pixel deltas are "now
// minus before", x to the right and y downwards.
#pragma once

#include <QPoint>

namespace qv {

class TGLCamera;

// A left drag orbits the target, one degree a pixel: dragging up raises the camera, dragging
// right turns it clockwise about the up vector as seen from above (pitch = -dy, turn = -dx).
void OrbitCamera(TGLCamera& Camera, QPoint Delta);
// A Shift drag scales the distance to the target by 1.2 for every 50 pixels downwards.
void DollyCamera(TGLCamera& Camera, int DeltaY);
// The wheel scales the distance to the target by 1.1 for every 240 units of wheel delta (two
// notches of an ordinary wheel).
void WheelCamera(TGLCamera& Camera, int WheelDelta);

}  // namespace qv
