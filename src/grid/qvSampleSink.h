// The narrow interfaces through which samplers and tracers hand their results to a series.
// The series classes implement them, so the samplers and the grid tracer stay free of the
// graph control and can be tested with a plain recording sink.
#pragma once

namespace qv {

// A receiver of plane samples in data coordinates. A separator breaks the polyline: the next
// sample starts a new piece. The return values are the index of the stored entry, as the
// series' own AddXY and AddSeparator give them.
class TXYSampleSink {
 public:
  virtual ~TXYSampleSink() = default;
  virtual int AddXY(double X, double Y) = 0;
  virtual int AddSeparator() = 0;
  // Whether a discontinuity found between two samples should break the curve (a line series
  // answers with its DisContinue property). Sinks that are not lines keep every sample.
  virtual bool SeparatesAtDiscontinuity() const { return false; }
};

// A receiver of arrows in data coordinates (the arrow series).
class TXYArrowSink {
 public:
  virtual ~TXYArrowSink() = default;
  virtual void AddArrow(double X1, double Y1, double X2, double Y2) = 0;
};

}  // namespace qv
