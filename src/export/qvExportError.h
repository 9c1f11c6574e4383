// The error of the exports: image encoders, vector forms, file writes and the clipboard.
#pragma once

#include <stdexcept>

namespace qv {

// Messages are UTF-8 Japanese texts.
class EExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qv
