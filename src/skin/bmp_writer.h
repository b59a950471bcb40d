// Saving an image as the toolbar's bitmap format: a 24-bit, uncompressed, bottom-up Windows DIB.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velmo::skin {

// The whole file: 14-byte file header, 40-byte information header, rows of blue-green-red
// triplets from the bottom row up, each padded to 4 bytes; 2834 pixels per metre both ways.
QByteArray EncodeBmp24(const QImage& image);

// Writes EncodeBmp24(image) to path; false when the file cannot be written.
bool WriteBmp24(const QImage& image, const QString& path);

}  // namespace velmo::skin
