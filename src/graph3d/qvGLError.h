// The error of the OpenGL context layer: no context could be made, or a picture asked for is
// beyond what it can hold.
#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Messages are plain texts for the log and the command line.
class EGLContextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the messages name a picture's size: "640 x 480 pixels".
inline std::string PictureSizeText(int Width, int Height) {
  return std::to_string(Width) + " x " + std::to_string(Height) + " pixels";
}

}  // namespace qv
