#include "qvCameraMouse.h"

#include <cmath>

#include "qvGLScene.h"

namespace qv {

namespace {
constexpr double kDragBase = 1.2, kDragPixels = 50;    // Shift drag: factor per pixels
constexpr double kWheelBase = 1.1, kWheelUnits = 240;  // wheel: factor per units of delta
}  // namespace

void OrbitCamera(TGLCamera& Camera, QPoint Delta) {
  Camera.MoveAroundTarget(static_cast<float>(-Delta.y()), static_cast<float>(-Delta.x()));
}

void DollyCamera(TGLCamera& Camera, int DeltaY) {
  Camera.AdjustDistanceToTarget(static_cast<float>(std::pow(kDragBase, DeltaY / kDragPixels)));
}

void WheelCamera(TGLCamera& Camera, int WheelDelta) {
  Camera.AdjustDistanceToTarget(static_cast<float>(std::pow(kWheelBase, WheelDelta / kWheelUnits)));
}

}  // namespace qv
