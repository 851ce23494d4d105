#include "companion/look.h"

#include <QApplication>
#include <array>

namespace companion {

QColor diskColour(int disk) {
    static constexpr std::array<platform::TColor, 6> kColours = {
        platform::clPurple, platform::clFuchsia, platform::clBlue,
        platform::clLime,   platform::clYellow,  platform::clRed};
    if (disk < 0 || disk >= static_cast<int>(kColours.size())) return Qt::gray;
    return platform::toQColor(kColours[static_cast<std::size_t>(disk)]);
}

void applyGameFont() {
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
