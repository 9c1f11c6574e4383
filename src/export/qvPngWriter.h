// PNG encoding of the exports through zlib. Qt's own writer tries every row filter and
// compresses hard, which made the PNG export several times slower than drawing the graph;
// graphs are large flat areas and thin lines, which one fixed filter and a light deflate level
// compress nearly as well.
#pragma once

#include <QByteArray>
#include <QImage>

namespace qv {

// The file bytes of an opaque image: 8-bit truecolour without alpha (an alpha channel is
// dropped), every row with the Sub filter. The same image always gives the same bytes.
// Throws EExportError for a null image or when compression fails.
QByteArray EncodePng(const QImage& Image);

}  // namespace qv
