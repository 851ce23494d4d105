/*
 * Builds icon paths from the size pattern and reads pictures with a reader fixed to each file's
 * suffix. The icons are assembled from every size whose file reads, and sizes that fail are
 * skipped.
 */
#include "pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace kavro::res {

QString iconPath(int size) {
    return QString::fromLatin1(kIconPattern).arg(size);
}

// The format is the lower-cased suffix, "bmp" for "EMBLEM.bmp". With auto-detection off, only that
// format's reader is tried. A file that cannot be opened gives a null image.
QImage readPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

// A missing or unreadable size is left out of the icon without a message.
void addIconSize(QIcon& icon, int size) {
    const QImage picture = readPicture(iconPath(size));
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : kIconSizes) addIconSize(icon, size);
    return icon;
}

QIcon windowIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        if (size <= 64) addIconSize(icon, size);
    return icon;
}

}  // namespace kavro::res
