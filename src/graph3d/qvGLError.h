// The error of the OpenGL context layer: no context could be made, or a picture asked for is
// beyond what it can hold.
#pragma once

#include <stdexcept>

namespace qv {

// Messages are plain texts for the log and the command line.
class EGLContextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qv
