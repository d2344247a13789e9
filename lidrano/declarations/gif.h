#pragma once
// A picture written as a GIF file of two colours (white and black), LZW-compressed as the
// format asks; the page images of the declaration forms are kept so.
#include <QImage>
#include <QString>

namespace lidrano::declarations {

// Pixels darker than mid-grey become black. Written whole or not at all; false when the file
// cannot be written.
bool WriteMonochromeGif(const QImage &image, const QString &path);

} // namespace lidrano::declarations
