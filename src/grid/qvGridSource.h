// What a grid is sampled from. Plain C++: the 2D grid series fill from a TGridSource, the 3D
// grid surfaces from a TSurfaceSource, the isosurfaces from a TVolumeSource. A source is lent
// to one call (a series' Fill) and used only during that call: whoever receives it keeps the
// values it read, never the source, so a source may be a local object of a builder that ends
// with the build.
#pragma once

#include <limits>

namespace qv {

// The function's value at a node and, for tracing level curves, whether it jumps between
// two nodes. Coordinates are data coordinates.
class TGridSource {
 public:
  virtual ~TGridSource() = default;
  // The value at (X, Y); a NaN or an infinity marks a node without value.
  virtual double Value(double X, double Y) = 0;
  // Whether the function jumps for x between L and U (either order) on the grid line y = Y;
  // likewise DiscontY for y between L and U on the grid line x = X. Asked only while lines
  // are traced; a source without discontinuities keeps these.
  virtual bool DiscontX(double L, double U, double Y) { (void)L; (void)U; (void)Y; return false; }
  virtual bool DiscontY(double L, double U, double X) { (void)L; (void)U; (void)X; return false; }
};

// What a space curve is sampled from: its point at parameter T. A NaN or an infinity in any
// coordinate marks a parameter without point. Errors of the source propagate to the series'
// caller.
class TCurveSource {
 public:
  virtual ~TCurveSource() = default;
  virtual void Position(double T, double& X, double& Y, double& Z) = 0;
};

// What a vector field in space is sampled from: its vector (Vx, Vy, Vz) at the point (X, Y, Z).
// A NaN or an infinity in any component marks a point without vector. Errors of the source
// propagate to the series' caller.
class TVectorSource {
 public:
  virtual ~TVectorSource() = default;
  virtual void Value(double X, double Y, double Z, double& Vx, double& Vy, double& Vz) = 0;
};

// What a surface in space is sampled from, at the grid node (U, V) of its parameters. A
// surface asks for one of the two: a height or radius surface (Cartesian, spherical,
// cylindrical) for Value, a parametric surface or a surface of revolution for Position. A NaN
// or an infinity marks a node without value; a source that has no answer of one kind keeps
// the default, which marks every node so. Errors of the source (thrown exceptions) propagate
// to the series' caller.
class TSurfaceSource {
 public:
  virtual ~TSurfaceSource() = default;
  virtual double Value(double U, double V) {
    (void)U; (void)V;
    return std::numeric_limits<double>::quiet_NaN();
  }
  virtual void Position(double U, double V, double& X, double& Y, double& Z) {
    (void)U; (void)V;
    X = Y = Z = std::numeric_limits<double>::quiet_NaN();
  }
};

// What a surface in space given implicitly is sampled from: the field's value at a point
// (X, Y, Z) in data coordinates. A NaN or −∞ counts as below every level, +∞ as above.
// Errors of the source (thrown exceptions) propagate to the series' caller.
class TVolumeSource {
 public:
  virtual ~TVolumeSource() = default;
  virtual double Value(double X, double Y, double Z) = 0;
};

}  // namespace qv
