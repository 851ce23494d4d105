#pragma once
// Reading the embedded pictures in the tests.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSet>
#include <QString>

namespace kavro::test {

// The picture as stored; a null image when the name is not embedded.
QImage loadPicture(const QString& name);

// Every colour that occurs in `area` of `image`, alpha included.
QSet<QRgb> coloursIn(const QImage& image, const QRect& area);

// The smallest rectangle holding every pixel of `image` whose alpha is not 0.
QRect opaqueBounds(const QImage& image);

// The region's pixels, for a readable failure message: one line a row, with
// the letter of each pixel's colour in `legend` ('?' for colours not in it).
QString sketch(const QImage& image, const QRect& area, const QList<QPair<QRgb, char>>& legend);

}  // namespace kavro::test
