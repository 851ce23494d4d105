/*
 * Reads the button and window-text colours from the application palette when asked, and measures
 * contrast as WCAG 2 does: relativeLuminance feeds contrastRatio, which readableTextOn uses to
 * keep the preferred text colour or fall back to black or white.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace platform {

QColor clBtnShadow() {
    return QApplication::palette().color(QPalette::Dark);
}
QColor clBtnHighlight() {
    return QApplication::palette().color(QPalette::Light);
}
QColor clWindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}

double relativeLuminance(const QColor& c) {
    // Each sRGB channel back to linear light, weighted by how bright it looks.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        // Values at or below 0.04045 lie on the linear toe of the sRGB curve; above it the power
        // curve applies, so 255 gives 1.0 and 0 gives 0.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 added to both keeps the ratio finite for pure black: white over black gives (1 +
    // 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& ground, const QColor& preferred) {
    if (contrastRatio(preferred, ground) >= kReadableContrast) return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a tie, black is chosen.
    return contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
}

}  // namespace platform
