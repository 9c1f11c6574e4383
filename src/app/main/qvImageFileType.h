// Graph pictures: the picture dialog's filters, the name it proposes and the format a chosen
// file is written in.
#pragma once

#include <QString>
#include <optional>

#include "qvExportFileName.h"
#include "qvUserDialogs.h"
#include "qvViewExporter.h"

namespace qv {

// The picture dialog's filters, in the toolkit's syntax: PNG, GIF, BMP, SVG, PDF in this order.
QString ImageFilter();
// The filter of the format a file's extension names (any letter case); empty for another one.
QString ImageFilterOf(const QString& Path);

struct TImageTarget {
  QString Path;
  TExportFormat Format;
};

// Where and how a picture chosen in the dialog is written. An extension that names one of the
// offered formats decides, in any letter case, whatever filter was chosen (as the toolkit's
// dialog keeps a typed extension); otherwise the chosen filter decides and its extension is
// added to the name. None when neither names a picture format.
std::optional<TImageTarget> ImageTargetOf(const TFileChoice& Choice);

// The most bytes of UTF-8 a picture's name takes from its graph's name (qvExportFileName.h),
// which leaves room for a '_' and an extension within the 255 bytes a file name may have.
inline constexpr int kMaxFileNameBytes = 240;

// The dialog's request for a picture of the graph named GraphText: the name is the graph's,
// with the extension of the type chosen last (LastPath), PNG the first time.
TFileRequest ImageRequest(const QString& Folder, const QString& GraphText, const QString& LastPath);

}  // namespace qv
