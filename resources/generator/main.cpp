// kavro_resgen: draws the game's pictures into a folder.
//   kavro_resgen <output folder> [--preview <folder> [scale]]
// With --preview it also writes every picture enlarged, transparent pixels
// on a checkerboard, for a reviewer to look at.

#include "button_glyphs.h"
#include "emblem_sheet.h"
#include "icon_picture.h"
#include "pointer_pictures.h"
#include "resources/cursors.h"
#include "resources/pictures.h"
#include "spin_arrows.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// One file to write: its path and the function that draws it, called only when main reaches it.
struct Output {
    QString file;  // relative to the output folder
    std::function<QImage()> draw;
};

// The file that kavro_resources embeds under a picture's name.
QString fileOf(const char* picture) {
    // sizeof counts the closing NUL, so minus one is the folder prefix's length, eight letters for
    // ":/kavro/"; ":/kavro/MAINICON.png" becomes "MAINICON.png". Each name passed in is expected
    // to start with that prefix.
    return QString::fromLatin1(picture).mid(sizeof kavro::res::kPictureFolder - 1);
}

// The list's order is the order of writing: the fixed pictures first, then one icon per entry of
// kIconSizes, each drawn anew at its size.
std::vector<Output> outputs() {
    namespace res = kavro::res;
    std::vector<Output> list = {
        {fileOf(res::kMainIcon), [] { return kavro::resgen::iconPicture(32); }},
        {fileOf(res::kCloseGlyph), kavro::resgen::closeGlyph},
        {fileOf(res::kHelpGlyph), kavro::resgen::helpGlyph},
        {fileOf(res::kSpinUp), kavro::resgen::spinUpArrow},
        {fileOf(res::kSpinDown), kavro::resgen::spinDownArrow},
        {fileOf(res::kDragCursor), [] { return kavro::resgen::dragPointer(1); }},
        {fileOf(res::kNoDropCursor), [] { return kavro::resgen::noDropPointer(1); }},
        {fileOf(res::kDragCursor2x), [] { return kavro::resgen::dragPointer(2); }},
        {fileOf(res::kNoDropCursor2x), [] { return kavro::resgen::noDropPointer(2); }},
        {fileOf(res::kEmblemSheet), kavro::resgen::emblemSheet},
    };
    // Laid out as a desktop icon theme, so that an install can copy the tree.
    for (int size : kavro::res::kIconSizes) {
        // Both %1 take the size, so 48 gives "icons/hicolor/48x48/apps/kavro.png".
        list.push_back({QStringLiteral("icons/hicolor/%1x%1/apps/kavro.png").arg(size),
                        [size] { return kavro::resgen::iconPicture(size); }});
    }
    return list;
}

// The scale is capped at 1024 divided by the width: the 256 icon at the default 8 gets 4, giving
// 1024 pixels, while a 16 icon keeps 8 and gives 128. A picture wider than 1024 gets 1. The
// checker cell is half the scale, so at 8 each picture pixel covers two by two cells, and at 1 the
// cells are single pixels.
QImage enlarged(const QImage& picture, int scale) {
    // Large icons need no help to be seen; keep every preview within 1024 pixels.
    scale = std::max(1, std::min(scale, 1024 / picture.width()));
    QImage big(picture.size() * scale, QImage::Format_RGB32);
    QPainter painter(&big);
    const int cell = std::max(1, scale / 2);
    for (int y = 0; y < big.height(); y += cell) {
        for (int x = 0; x < big.width(); x += cell) {
            // Cells alternate by the parity of their column plus their row, so neighbours always
            // differ.
            const bool dark = ((x / cell) + (y / cell)) % 2 != 0;
            painter.fillRect(x, y, cell, cell,
                             dark ? QColor(200, 200, 200) : QColor(235, 235, 235));
        }
    }
    // Converting to ARGB32 makes palette and transparent pixels draw with their alpha over the
    // checkerboard.
    painter.drawImage(big.rect(), picture.convertToFormat(QImage::Format_ARGB32));
    return big;
}

// mkpath also succeeds when the folder already exists. The format follows the path's suffix. A
// failure prints one line and makes main stop with exit code 1.
bool save(const QImage& image, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path)) {
        std::fprintf(stderr, "kavro_resgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

// Exit code 2 for any usage error, 1 for a file that cannot be written, 0 when every file is
// written. atoi gives 0 for a scale that is not a number, which the range check then rejects.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: kavro_resgen <output folder> [--preview <folder> [scale]]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QString preview;
    int scale = 8;
    if (argc >= 4) {
        if (QString::fromLatin1(argv[2]) != QLatin1String("--preview")) {
            std::fprintf(stderr, "kavro_resgen: unknown option %s\n", argv[2]);
            return 2;
        }
        preview = QString::fromLocal8Bit(argv[3]);
        if (argc == 5) scale = std::atoi(argv[4]);
        if (scale < 1 || scale > 64) {
            std::fprintf(stderr, "kavro_resgen: scale must be 1 to 64\n");
            return 2;
        }
    }

    // Each picture is drawn once and the preview is made from that same image. The first failure
    // stops the run, leaving the later files unwritten.
    for (const Output& output : outputs()) {
        const QImage picture = output.draw();
        if (!save(picture, out + '/' + output.file)) return 1;
        if (!preview.isEmpty()) {
            // Slashes become dashes and the last suffix becomes ".png", so
            // "icons/hicolor/48x48/apps/kavro.png" previews as
            // "icons-hicolor-48x48-apps-kavro.png" and "EMBLEM.bmp" as "EMBLEM.png".
            QString name = output.file;
            name.replace('/', '-');
            if (!save(enlarged(picture, scale), preview + '/' + QFileInfo(name).completeBaseName() +
                                                    QStringLiteral(".png"))) {
                return 1;
            }
        }
    }
    return 0;
}
