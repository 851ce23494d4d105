#pragma once
// The game's pictures, embedded in kavro_resources under these names. They
// are drawn at build time by kavro_resgen (resources/generator/); the two
// pointers are named in cursors.h.

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

namespace kavro::res {

// The program's icon: 32 x 32, at most 16 colours, transparent ground.
inline constexpr char kMainIcon[] = ":/kavro/MAINICON.png";
// Button glyphs, 36 x 18: the enabled picture left, the greyed one right.
// The colour of the lower-left pixel (0, 17) stands for transparent.
inline constexpr char kCloseGlyph[] = ":/kavro/BBCLOSE.png";
inline constexpr char kHelpGlyph[] = ":/kavro/BBHELP.png";
// The level selector's arrows, 9 x 6, black on a transparent ground.
inline constexpr char kSpinUp[] = ":/kavro/SPINUP.png";
inline constexpr char kSpinDown[] = ":/kavro/SPINDOWN.png";
// The emblem's picture sheet: 241 x 81, 8-bit palette bitmap.
inline constexpr char kEmblemSheet[] = ":/kavro/EMBLEM.bmp";

// Reads one of these pictures, or any picture file, in the format its name
// ends with (".png", ".bmp": both built into Qt), or a null image. Qt's own
// loading first offers the file to every image plugin installed, loading
// each of them, which costs the start-up a millisecond or more.
QImage readPicture(const QString& path);

// The sizes of the icon theme; each is drawn anew for its size, not scaled.
inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// ":/kavro/icons/kavro-<size>.png" for one of kIconSizes.
QString iconPath(int size);
// The program's icon at every size of the icon theme.
QIcon programIcon();
// The program's icon at the sizes window managers and task bars show, 16 to
// 64 pixels: a window hands every size it has to the window system when it
// is first shown, so the larger ones would only slow the start down.
QIcon windowIcon();

}  // namespace kavro::res
