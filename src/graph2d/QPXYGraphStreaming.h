// Registration of the 2D graph classes with the component streaming engine: the graph
// control, its axes, the series base, and the pen, brush and font objects they nest.
#pragma once

namespace qv {

// Registers the classes once; later calls do nothing. The series kinds register after it
// (their descriptors inherit from the series base's).
void RegisterQPXYGraphClasses();

}  // namespace qv
