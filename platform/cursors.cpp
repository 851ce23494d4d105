#include "platform/cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <algorithm>
#include <array>

#include "resources/cursors.h"
#include "resources/pictures.h"

namespace platform {

namespace {

struct Pointer {
    const char* picture;    // at scale 1
    const char* picture2x;  // at scale 2
    int hotX;               // at scale 1
    int hotY;
    Qt::CursorShape fallback;
};

constexpr Pointer kDrag{kavro::res::kDragCursor, kavro::res::kDragCursor2x, kavro::res::kDragHotX,
                        kavro::res::kDragHotY, Qt::DragMoveCursor};
constexpr Pointer kNoDrop{kavro::res::kNoDropCursor, kavro::res::kNoDropCursor2x,
                          kavro::res::kNoDropHotX, kavro::res::kNoDropHotY, Qt::ForbiddenCursor};

int pointerScale() {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return std::clamp(qRound(ratio), 1, 2);
}

QCursor loadCursor(const Pointer& pointer, int scale) {
    const QImage picture = kavro::res::readPicture(
        QString::fromLatin1(scale == 2 ? pointer.picture2x : pointer.picture));
    if (picture.isNull()) return QCursor(pointer.fallback);
    QPixmap pixmap = QPixmap::fromImage(picture);
    if (scale == 1) return QCursor(pixmap, pointer.hotX, pointer.hotY);
    // Qt's X11 platform hands the picture and the hot spot to the X server
    // as they are, in the server's pixels, whatever pixel ratio the picture
    // is marked with (Qt marks what it reads from an "@2x" file with 2):
    // there it goes unmarked, with the hot spot in its own pixels. The other
    // platforms (Wayland) show a picture at its pixel ratio, with the hot
    // spot in the window's coordinates.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        pixmap.setDevicePixelRatio(1);
        return QCursor(pixmap, pointer.hotX * scale, pointer.hotY * scale);
    }
    pixmap.setDevicePixelRatio(scale);
    return QCursor(pixmap, pointer.hotX, pointer.hotY);
}

// Loaded once per scale and kept for the program's life: comparing pointers
// by their picture needs the same picture every time, and a pixmap must not
// outlive the application object, so the cursors are deliberately never
// destroyed.
QCursor cursorAtScale(const Pointer& pointer, std::array<const QCursor*, 2>& loaded) {
    const int scale = pointerScale();
    const QCursor*& cursor = loaded[scale - 1];
    if (!cursor) cursor = new QCursor(loadCursor(pointer, scale));
    return *cursor;
}

}  // namespace

QCursor crDrag() {
    static std::array<const QCursor*, 2> loaded{};
    return cursorAtScale(kDrag, loaded);
}

QCursor crNoDrop() {
    static std::array<const QCursor*, 2> loaded{};
    return cursorAtScale(kNoDrop, loaded);
}

bool sameCursor(const QCursor& a, const QCursor& b) {
    if (a.shape() != b.shape()) return false;
    if (a.shape() != Qt::BitmapCursor) return true;
    return a.pixmap().cacheKey() == b.pixmap().cacheKey() && a.hotSpot() == b.hotSpot();
}

}  // namespace platform
