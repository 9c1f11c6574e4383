// What a grid is sampled from. Plain C++: the 2D grid series fill from it, and 3D surfaces
// are meant to share it. A source is lent to one call (a series' Fill) and used only during
// that call: whoever receives it keeps the values it read, never the source, so a source may
// be a local object of a builder that ends with the build.
#pragma once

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

}  // namespace qv
