// Readers for the export tests that do not share code with the writers: file bytes and GIFs
// decoded by giflib's own reader.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace qv::test {

QByteArray ReadFile(const QString& Path);  // empty when the file cannot be read

struct TGifRead {
  QList<QImage> Frames;
  QList<int> Delays;  // hundredths of a second; -1 for a frame without a control extension
  bool Loops = false;  // a NETSCAPE2.0 looping extension is present
};

TGifRead DecodeGif(QByteArray Bytes);

}  // namespace qv::test
