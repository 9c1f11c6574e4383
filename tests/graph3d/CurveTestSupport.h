// Small helpers of the space curve and vector field tests: sources from functions.
#pragma once

#include <functional>
#include <utility>

#include "qvGLGeometry.h"
#include "qvGridSource.h"

namespace qv {

// A curve source answering from a function of t; counts its evaluations.
class TFunctionCurve : public TCurveSource {
 public:
  using TFn = std::function<TGLVector(double T)>;
  explicit TFunctionCurve(TFn Fn) : FFn(std::move(Fn)) {}
  void Position(double T, double& X, double& Y, double& Z) override {
    ++Evaluations;
    const TGLVector P = FFn(T);
    X = P.X, Y = P.Y, Z = P.Z;
  }
  int Evaluations = 0;

 private:
  TFn FFn;
};

// A vector source answering from a function of the point.
class TFunctionField : public TVectorSource {
 public:
  using TFn = std::function<TGLVector(const TGLVector& P)>;
  explicit TFunctionField(TFn Fn) : FFn(std::move(Fn)) {}
  void Value(double X, double Y, double Z, double& Vx, double& Vy, double& Vz) override {
    const TGLVector V = FFn({float(X), float(Y), float(Z)});
    Vx = V.X, Vy = V.Y, Vz = V.Z;
  }

 private:
  TFn FFn;
};

}  // namespace qv
