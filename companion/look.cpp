/*
 * Turns the game's look into Qt values: disk colours from a fixed six-entry table, a palette built
 * on the desktop's, and the Arial font, substituted before it is set.
 */
#include "companion/look.h"

#include <QApplication>
#include <array>

namespace companion {

QColor diskColour(int disk) {
    static constexpr std::array<platform::TColor, 6> kColours = {
        platform::clPurple, platform::clFuchsia, platform::clBlue,
        platform::clLime,   platform::clYellow,  platform::clRed};
    // Disks outside 0..5 are drawn grey instead of reading past the table.
    if (disk < 0 || disk >= static_cast<int>(kColours.size())) return Qt::gray;
    return platform::toQColor(kColours[static_cast<std::size_t>(disk)]);
}

QPalette lavenderPalette(const QPalette& desktop) {
    QPalette palette = desktop;
    const QColor lavender = platform::toQColor(kWindowColour);
    palette.setColor(QPalette::Window, lavender);
    // Greyed text is left as the desktop greys it.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(
            group, QPalette::WindowText,
            platform::readableTextOn(lavender, desktop.color(group, QPalette::WindowText)));
    return palette;
}

void applyGameFont() {
    // The substitution is registered before the font is set, so the application font resolves
    // through it.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QApplication::setFont(gameFont(13, false));
}

QFont gameFont(int pixels, bool bold) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace companion
