#pragma once
// Reading text as it is drawn: a dark desktop palette to draw under, and
// the contrast between the ground of an area and the ink drawn on it.

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <cstdlib>

#include "platform/colors.h"

namespace kavro::test {

// The palette of a dark desktop theme: light text on dark grounds.
inline QPalette darkPalette() {
    const QColor window(53, 53, 53);
    const QColor base(36, 36, 36);
    const QColor text(238, 238, 236);
    const QColor greyed(128, 128, 128);
    QPalette p(window);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, greyed);
        p.setColor(group, QPalette::Highlight, QColor(21, 83, 158));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(137, 180, 250));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    p.setColor(QPalette::Disabled, QPalette::Text, greyed);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    return p;
}

// While it lives, the application's palette is the one given.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(before_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette before_;
};

// What is drawn in an area: its ground, the colour most of its pixels
// have, and its ink. Text drawn with smoothed edges keeps its full colour in
// its stems and blends it with the ground at its edges: the ink is the
// colour found most among those that stand out from the ground nearly as
// much as any.
struct Ink {
    QColor ground;
    QColor ink;
    double contrast = 1;  // of the ink on the ground
};

inline Ink inkIn(const QImage& image, const QRect& area) {
    const QRect r = area & image.rect();
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
    Ink seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            seen.ground = QColor::fromRgb(it.key());
        }
    double highest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        highest =
            std::max(highest, platform::contrastRatio(QColor::fromRgb(it.key()), seen.ground));
    seen.ink = seen.ground;
    most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor c = QColor::fromRgb(it.key());
        const double contrast = platform::contrastRatio(c, seen.ground);
        if (contrast >= 1 + 0.9 * (highest - 1) && it.value() > most) {
            most = it.value();
            seen.ink = c;
            seen.contrast = contrast;
        }
    }
    return seen;
}

// Whether two colours are the same but for the few levels by which a
// stroke thinner than a pixel never quite reaches its pen's colour.
inline bool nearly(const QColor& a, const QColor& b, int levels = 12) {
    return std::abs(a.red() - b.red()) <= levels && std::abs(a.green() - b.green()) <= levels &&
           std::abs(a.blue() - b.blue()) <= levels;
}

}  // namespace kavro::test
