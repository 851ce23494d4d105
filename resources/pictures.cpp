#include "pictures.h"

namespace kavro::res {

QString iconPath(int size) {
    return QStringLiteral(":/kavro/icons/kavro-%1.png").arg(size);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : kIconSizes) icon.addFile(iconPath(size), QSize(size, size));
    return icon;
}

QIcon windowIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        if (size <= 64) icon.addFile(iconPath(size), QSize(size, size));
    return icon;
}

}  // namespace kavro::res
