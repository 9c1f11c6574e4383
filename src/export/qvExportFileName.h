// A name the user gave a graph (a tree node's text) as part of the name of a file written from it.
#pragma once

#include <QString>

namespace qv {

// Text made fit to stand in a file name: '/', '\\', control characters, line separators and
// half surrogate pairs become '_', a leading dot or an empty text gets a '_' before it, and the
// name keeps whole characters up to MaxBytes bytes of UTF-8, so that what the caller adds (an
// index, a frame number, an extension) stays within the 255 bytes a file name may have.
QString FileNamePart(const QString& Text, int MaxBytes);

}  // namespace qv
