// The frame count the data form shows for an animation. Records of older files hold no count
// (MovieFrames 0): the count follows from the parameter's start, end and step.
#pragma once

#include "qvKernel.h"
#include "qvSettings.h"

namespace qv {

// The count for Options: MovieFrames as it is, or for 0, ceiling((end - start + 1e-20) / step)
// with the three texts evaluated by Kernel. Raises EQuvexError tagged with the field to blame
// (TPlotField: fdParamMin, fdParamMax, fdParamStep) when a text is not a number, the range is
// empty, the step does not advance (0, negative, NaN, infinite) or the count lies outside
// limits::kMinMovieFrames..kMaxMovieFrames; never loops over the frames.
int ShownFrameCount(TQuvexKernel& Kernel, const TPlotOptions& Options);

}  // namespace qv
