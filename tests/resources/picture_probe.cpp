/*
 * Small pixel probes over QImage for the resource tests: loading a picture by name, collecting its
 * colours or opaque bounds, and rendering a region as letters for failure messages. Each walks the
 * pixels row by row, taking both ends of a rectangle.
 */
#include "picture_probe.h"

namespace kavro::test {

QImage loadPicture(const QString& name) {
    return QImage(name);
}

QSet<QRgb> coloursIn(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last pixels inside, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
    }
    return colours;
}

QRect opaqueBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting 1x1 rectangles grows the bounds; a fully transparent image gives a null
            // rectangle.
            if (qAlpha(image.pixel(x, y)) != 0) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString sketch(const QImage& image, const QRect& area, const QList<QPair<QRgb, char>>& legend) {
    QString text;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        text += '\n';
        for (int x = area.left(); x <= area.right(); ++x) {
            char letter = '?';
            for (const auto& [colour, mark] : legend) {
                // No break, so a colour listed twice takes the later letter.
                if (image.pixel(x, y) == colour) letter = mark;
            }
            text += QLatin1Char(letter);
        }
    }
    return text;
}

}  // namespace kavro::test
