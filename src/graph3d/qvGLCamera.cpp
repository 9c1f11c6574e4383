// The camera's orbit and zoom, as the mouse drags of the viewer drive them.
#include "qvGLScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Rotates V about the unit axis K by Angle radians (Rodrigues' formula).
TGLVector Rotate(TGLVector V, TGLVector K, float Angle) {
  const float C = std::cos(Angle), S = std::sin(Angle);
  return V * C + Cross(K, V) * S + K * (Dot(K, V) * (1 - C));
}

constexpr float Radians(float Degrees) { return Degrees * std::numbers::pi_v<float> / 180; }

}  // namespace

void TGLCamera::SetFocalLength(float Value) {
  if (std::isfinite(Value) && Value > 0) FFocalLength = Value;
}

void TGLCamera::SetUp(const TGLVector& Value) { FUp = Normalized(Value, FUp); }

void TGLCamera::MoveAroundTarget(float PitchDelta, float TurnDelta) {
  if (!std::isfinite(PitchDelta) || !std::isfinite(TurnDelta)) return;
  const TGLVector Target = TargetPosition();
  const TGLVector Offset = FPosition - Target;  // from the target to the camera
  const float Distance = Length(Offset);
  if (!(Distance > 0)) return;
  const TGLVector Up = Normalized(FUp);
  const TGLVector Dir = Offset * (1 / Distance);
  // Angle from the up vector: 0 above the target, pi below; kept off the poles so that the
  // view direction never becomes parallel to the up vector.
  constexpr float Margin = 0.025f;
  const float Polar = std::acos(std::clamp(Dot(Dir, Up), -1.0f, 1.0f));
  const float NewPolar = std::clamp(Polar - Radians(PitchDelta), Margin,
                                    std::numbers::pi_v<float> - Margin);
  TGLVector Horizontal = Dir - Up * Dot(Dir, Up);
  Horizontal = Normalized(Horizontal, Normalized(Cross(Up, {0, 1, 0}), {1, 0, 0}));
  Horizontal = Rotate(Horizontal, Up, Radians(TurnDelta));
  const TGLVector NewDir = Up * std::cos(NewPolar) + Horizontal * std::sin(NewPolar);
  FPosition = Target + NewDir * Distance;
}

void TGLCamera::AdjustDistanceToTarget(float Factor) {
  if (!std::isfinite(Factor) || !(Factor > 0)) return;
  const TGLVector Target = TargetPosition();
  FPosition = Target + (FPosition - Target) * Factor;
}

}  // namespace qv
