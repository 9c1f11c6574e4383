/*
 * Works out the frame count the data form shows for an animation. A nonzero stored count is
 * checked against the limits and returned. Otherwise the kernel evaluates the parameter's start,
 * end and step texts, and the count is the rounded-up quotient of the range by the step. Each
 * failure is raised as EQuvexError tagged with the field the caret should go to.
 */
#include "qvFrameCount.h"

#include <cmath>

#include "qvDataFormMessages.h"
#include "qvFormat.h"
#include "qvLimits.h"
#include "qvPlotMessages.h"
#include "qvPreparedPlot.h"

namespace qv {

namespace {

// Evaluates Text and raises any kernel error again with the same message and Field attached.
double ValueOf(TQuvexKernel& Kernel, const std::string& Text, int Field) {
  try {
    return Kernel.GetValue(Text);
  } catch (const EQuvexError& E) {
    throw EQuvexError(E.what(), Field);
  }
}

// A count outside the limits, stored or derived, is always blamed on the step field.
[[noreturn]] void OutOfRange() {
  throw EQuvexError(FormatMessage(msg::FramesOutOfRange, {limits::kMinMovieFrames, limits::kMaxMovieFrames}),
                    fdParamStep);
}

}  // namespace

int ShownFrameCount(TQuvexKernel& Kernel, const TPlotOptions& Options) {
  const int Movie = Options.MovieFrames();
  if (Movie != 0) {
    if (Movie < limits::kMinMovieFrames || Movie > limits::kMaxMovieFrames) OutOfRange();
    return Movie;
  }
  const double Min = ValueOf(Kernel, Options.ParamMinText(), fdParamMin);
  const double Max = ValueOf(Kernel, Options.ParamMaxText(), fdParamMax);
  const double Step = ValueOf(Kernel, Options.ParamStepText(), fdParamStep);
  // The negated tests also reject NaN: a NaN bound fails Max > Min, and an infinite difference
  // fails isfinite.
  if (!(Max > Min) || !std::isfinite(Max - Min)) throw EQuvexError(msg::BadRange, fdParamMax);
  if (!(Step > 0) || !std::isfinite(Step)) throw EQuvexError(msg::BadFrameStep, fdParamStep);
  // The quotient is compared before the conversion: a tiny step gives a count no int holds.
  const double Count = std::ceil((Max - Min + 1e-20) / Step);
  // Example: start 0, end 1, step 0.3 gives ceil(3.33…) = 4 frames.
  if (!(Count >= limits::kMinMovieFrames && Count <= limits::kMaxMovieFrames)) OutOfRange();
  return static_cast<int>(Count);
}

}  // namespace qv
