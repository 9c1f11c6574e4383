// Graph pictures: the picture dialog's filters and the format a chosen file is written in.
#pragma once

#include <QString>
#include <optional>

#include "qvUserDialogs.h"
#include "qvViewExporter.h"

namespace qv {

// The picture dialog's filters, in the toolkit's syntax, and the suffix of a name typed without one.
inline constexpr const char* kImageFilter = "PNG (*.png);;GIF (*.gif);;ビットマップ (*.bmp)";
inline constexpr const char* kImageDefaultSuffix = "bmp";

struct TImageTarget {
  QString Path;
  TExportFormat Format;
};

// Where and how a picture chosen in the dialog is written. The extension decides when it is .png,
// .gif or .bmp in any letter case; otherwise the chosen filter decides and its extension is
// added to the name. None when neither names a picture format.
std::optional<TImageTarget> ImageTargetOf(const TFileChoice& Choice);

}  // namespace qv
