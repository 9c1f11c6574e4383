// The limits every layer agrees on: what a graph record may ask for, what the data form
// offers, what a document may hold and what the kernel prepares symbols for. A value is
// checked against these where it is entered (a command-line option, a form field, a record
// read from a file), never only after work was done with it.
#pragma once

namespace qv::limits {

// Sliders of one graph; the kernel keeps one slider symbol for each.
inline constexpr int kMaxSliders = 6;
// Positions of a slider whose step is finer than this fraction of its range: the step becomes
// the range divided by this count.
inline constexpr int kSliderPositions = 100;

// Sample positions of a curve, nodes per side of a grid (PlotPoints, PlotPoints2, PlotPoints3).
inline constexpr int kMinPlotPoints = 2;
inline constexpr int kMaxPlotPoints = 1000;
// Bisection depth of adaptive curve sampling (PlotDivisions); for contour plots the level count.
inline constexpr int kMaxPlotDivisions = 40;
// Evaluations one curve may spend beyond that bisection to follow it up to the breaks of its
// domain, its jumps and the edge of its view (each break takes at most kMaxPlotDivisions).
inline constexpr int kMaxBreakSamples = 1 << 16;
// Cells of one vector field in space (NumXValues × NumYValues × NumZValues), one arrow of a
// few dozen vertices each: four times what the form offers (kSamplesField3D.Max per axis).
inline constexpr int kMaxFieldCells = 32 * 32 * 32;

// A frame count given for an animation (MovieFrames; 0 means frames by step).
inline constexpr int kMinMovieFrames = 2;
inline constexpr int kMaxMovieFrames = 100;
// Frame positions an animation may have, however they were asked for (by count or by step).
inline constexpr int kMaxFrames = 1000;
// Playback speed of an animation in frames per second (the default is what a new window starts
// with), and the delay of each frame of an animated GIF made from it in hundredths of a second
// (0 shows the next frame at once).
inline constexpr int kMinFrameRate = 1;
inline constexpr int kDefaultFrameRate = 10;
inline constexpr int kMaxFrameRate = 25;
inline constexpr int kMaxGifFrameDelay = 1000;

// What the graph data form offers beyond the limits above: sample counts of the kinds that
// sample a grid (at least kMinFormSamples), at most kMaxFormSurfaceSamples nodes per side of a
// surface and kMaxFormSpaceSamples along the finer axes of surfaces and grids in space; the
// bend track bar's positions (MaxBend in degrees).
inline constexpr int kMinFormSamples = 5;
inline constexpr int kMaxFormSurfaceSamples = 400;
inline constexpr int kMaxFormSpaceSamples = 100;
inline constexpr int kMinMaxBend = 1;
inline constexpr int kMaxMaxBend = 10;
// Nodes of one grid surface in space (NumXValues × NumYValues): its vertices, triangles and wire
// lines grow with this count, so a grid beyond what the form offers on both sides is refused
// when it would be sampled.
inline constexpr int kMaxSurfaceNodes = kMaxFormSurfaceSamples * kMaxFormSurfaceSamples;
// Nodes of one grid in space sampled for an isosurface (NumXValues × NumYValues × NumZValues):
// twice what the form offers along each axis, 8 million floats, so a record asking for
// 1000 × 1000 × 1000 is refused before anything is allocated.
inline constexpr int kMaxVolumeNodes = 8 * kMaxFormSpaceSamples * kMaxFormSpaceSamples * kMaxFormSpaceSamples;

// Nesting of a document's tree: the tree view lays out and frees its nodes recursively, so a
// deeper tree (a file of a few megabytes of tabs) would overflow the stack.
inline constexpr int kMaxTreeLevel = 256;

// Width and height of a graph view stored in a record (pixels).
inline constexpr int kMaxViewerSize = 16384;
// Width and height of an exported picture (pixels).
inline constexpr int kMinImageSize = 16;
inline constexpr int kMaxImageSize = 8192;

// Characters of an input shown as a typeset formula; a longer input, or one nested too deep to
// typeset, shows as plain text cut off after kMaxPlainFormulaChars characters: enough to
// recognise it, and narrow enough for any window or picture.
inline constexpr int kMaxFormulaChars = 10000;
inline constexpr int kMaxPlainFormulaChars = 200;

// Defaults for new graphs that the options offer: the size of a new 2D graph and of the 3D
// viewer (pixels), the marker size (pixels), the 3D height-to-width ratio (percent), the wire
// frame reduction (every n-th grid line) and the width of a custom line (pixels).
inline constexpr int kMinDefaultGraphSize = 100;
inline constexpr int kMaxDefaultGraphSize = 1000;
inline constexpr int kMinMarkerSize = 1;
inline constexpr int kMaxMarkerSize = 50;
inline constexpr int kMinAspectPercent = 1;
inline constexpr int kMaxAspectPercent = 400;
inline constexpr int kMinWireFrameReduction = 1;
inline constexpr int kMaxWireFrameReduction = 20;
inline constexpr int kMinLineWidth = 1;
inline constexpr int kMaxLineWidth = 100;
// Colours of a contour gradation (the settings' ContourDivisions).
inline constexpr int kMinContourDivisions = 2;
inline constexpr int kMaxContourDivisions = 31;

// Window placement read back from the settings: coordinates and sizes on the desktop (pixels).
// Whether a placement is actually on a screen is decided against the screens of the session.
inline constexpr int kMaxDesktopExtent = 1 << 16;

// Default sample counts of new graphs: a count below Min or above Max is refused, and
// Recommended is the value suggested instead.
struct TSampleLimits {
  int Min, Recommended, Max;
};
inline constexpr TSampleLimits kSamplesExplicit{3, 50, 1000};
inline constexpr TSampleLimits kSamplesParametric{3, 50, 1000};
inline constexpr TSampleLimits kSamplesImplicit{5, 200, 500};
inline constexpr TSampleLimits kSamplesField2D{5, 15, 500};
inline constexpr TSampleLimits kSamplesDensity{5, 15, 500};
inline constexpr TSampleLimits kSamples3DCurve{5, 25, 1000};
inline constexpr TSampleLimits kSamplesField3D{2, 5, 20};
// Nodes per side of a surface (SamplesSurface, SamplesSurface2) and per axis of a grid in
// space (SamplesSurface3), which grows with the cube of the count.
inline constexpr TSampleLimits kSamplesSurface{kMinPlotPoints, 25, kMaxPlotPoints};
inline constexpr TSampleLimits kSamplesSurface3{kMinPlotPoints, 25, 100};

}  // namespace qv::limits
