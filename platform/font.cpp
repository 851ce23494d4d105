#include "platform/font.h"

namespace platform {

QFont windowFont(int pixels, bool bold) {
    // Qt keeps a substitute once, however often it is inserted.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace platform
