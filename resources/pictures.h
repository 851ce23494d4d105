#pragma once
// The game's pictures, embedded in kavro_resources under the names of
// names.h. They are drawn at build time by kavro_resgen (resources/generator/).

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

#include "resources/names.h"

namespace kavro::res {

// Reads one of these pictures, or any picture file, in the format its name
// ends with (".png", ".bmp": both built into Qt), or a null image. Qt's own
// loading first offers the file to every image plugin installed, loading
// each of them, which costs the start-up a millisecond or more.
QImage readPicture(const QString& path);

// The sizes of the icon theme; each is drawn anew for its size, not scaled.
inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// kIconPattern for one of kIconSizes.
QString iconPath(int size);
// The program's icon at every size of the icon theme.
QIcon programIcon();
// The program's icon at the sizes window managers and task bars show, 16 to
// 64 pixels: a window hands every size it has to the window system when it
// is first shown, so the larger ones would only slow the start down.
QIcon windowIcon();

}  // namespace kavro::res
