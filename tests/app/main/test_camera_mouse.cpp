// What the mouse does to the 3D viewer's camera in camera mode.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qvCameraMouse.h"
#include "qvGLScene.h"

namespace qv {
namespace {

float Distance(const TGLCamera& Camera) { return Length(Camera.VectorToTarget()); }

// Angle of the camera above the target's horizontal plane, and its heading in that plane, in degrees.
float Elevation(const TGLCamera& Camera) {
  const TGLVector P = Camera.Position();
  return std::asin(P.Z / Length(P)) * 180 / std::numbers::pi_v<float>;
}
float Heading(const TGLCamera& Camera) {
  const TGLVector P = Camera.Position();
  return std::atan2(P.Y, P.X) * 180 / std::numbers::pi_v<float>;
}

TEST(CameraMouseTest, DragsAndTheWheelScaleTheDistance) {
  struct TCase {
    const char* Name;
    void (*Move)(TGLCamera&, int);
    int Delta;
    double Factor;
  };
  const TCase Cases[] = {
      {"Shift drag 50 px down", DollyCamera, 50, 1.2},
      {"Shift drag 100 px up", DollyCamera, -100, 1 / 1.44},
      {"Shift drag 25 px down", DollyCamera, 25, std::sqrt(1.2)},
      {"wheel 240 forward", WheelCamera, 240, 1.1},
      {"wheel one notch back", WheelCamera, -120, 1 / std::sqrt(1.1)},
      {"no movement", WheelCamera, 0, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGLCamera Camera;
    const float Before = Distance(Camera);
    const TGLVector Direction = Normalized(Camera.VectorToTarget());
    C.Move(Camera, C.Delta);
    EXPECT_NEAR(Distance(Camera) / Before, C.Factor, 1e-5);
    // The camera keeps looking from where it looked.
    EXPECT_NEAR(Dot(Normalized(Camera.VectorToTarget()), Direction), 1, 1e-6);
  }
}

// Dragging up raises the camera, dragging right turns it clockwise seen from above, a degree a
// pixel, and the distance stays.
TEST(CameraMouseTest, ALeftDragOrbitsTheTarget) {
  struct TCase {
    const char* Name;
    QPoint Delta;
    float Raised, Turned;  // degrees
  };
  const TCase Cases[] = {
      {"up", {0, -10}, 10, 0},
      {"down", {0, 15}, -15, 0},
      {"right", {20, 0}, 0, -20},
      {"left and up", {-5, -5}, 5, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGLCamera Camera;
    const float Before = Distance(Camera), Elevated = Elevation(Camera), Headed = Heading(Camera);
    OrbitCamera(Camera, C.Delta);
    EXPECT_NEAR(Elevation(Camera) - Elevated, C.Raised, 1e-3);
    EXPECT_NEAR(Heading(Camera) - Headed, C.Turned, 1e-3);
    EXPECT_NEAR(Distance(Camera), Before, 1e-4);
  }
}

}  // namespace
}  // namespace qv
