// Registration of the 2D graph classes with the component streaming engine: the graph
// control, its axes, the series base, and the pen, brush and font objects they nest.
#pragma once

namespace qv {

// Registers the classes once, the series kinds included; later calls do nothing.
void RegisterQPXYGraphClasses();
// The series kinds (QPXYSeriesStreaming.cpp); run by RegisterQPXYGraphClasses.
void RegisterQPXYSeriesClasses();

}  // namespace qv
