// The limits every layer agrees on: what a graph record may ask for, what the data form
// offers, what a document may hold and what the kernel prepares symbols for. A value is
// checked against these where it is entered (a command-line option, a form field, a record
// read from a file), never only after work was done with it.
#pragma once

namespace qv::limits {

// Sliders of one graph; the kernel keeps one slider symbol for each.
inline constexpr int kMaxSliders = 6;

// Sample positions of a curve, nodes per side of a grid (PlotPoints, PlotPoints2, PlotPoints3).
inline constexpr int kMinPlotPoints = 2;
inline constexpr int kMaxPlotPoints = 1000;
// Bisection depth of adaptive curve sampling (PlotDivisions); for contour plots the level count.
inline constexpr int kMaxPlotDivisions = 40;
// Evaluations one curve may spend beyond that bisection to follow it up to the breaks of its
// domain, its jumps and the edge of its view (each break takes at most kMaxPlotDivisions).
inline constexpr int kMaxBreakSamples = 1 << 16;

// A frame count given for an animation (MovieFrames; 0 means frames by step).
inline constexpr int kMinMovieFrames = 2;
inline constexpr int kMaxMovieFrames = 100;
// Frame positions an animation may have, however they were asked for (by count or by step).
inline constexpr int kMaxFrames = 1000;

// Nesting of a document's tree: the tree view lays out and frees its nodes recursively, so a
// deeper tree (a file of a few megabytes of tabs) would overflow the stack.
inline constexpr int kMaxTreeLevel = 256;

// Width and height of a graph view stored in a record (pixels).
inline constexpr int kMaxViewerSize = 16384;
// Width and height of an exported picture (pixels).
inline constexpr int kMinImageSize = 16;
inline constexpr int kMaxImageSize = 8192;

}  // namespace qv::limits
