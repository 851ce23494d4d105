#include "platform/cursors.h"

#include <QPixmap>

#include "resources/pictures.h"

namespace platform {

namespace {

QCursor loadCursor(const QString& resource, int hotX, int hotY, Qt::CursorShape fallback) {
    const QImage picture = kavro::res::readPicture(resource);
    if (!picture.isNull()) return QCursor(QPixmap::fromImage(picture), hotX, hotY);
    return QCursor(fallback);
}

}  // namespace

// Loaded once and kept for the program's life: comparing pointers by their
// picture needs the same picture every time, and a pixmap must not outlive
// the application object, so the cursor is deliberately never destroyed.
QCursor crDrag() {
    static const QCursor* cursor =
        new QCursor(loadCursor(QStringLiteral(":/kavro/crDrag.png"), 0, 0, Qt::DragMoveCursor));
    return *cursor;
}

QCursor crNoDrop() {
    static const QCursor* cursor =
        new QCursor(loadCursor(QStringLiteral(":/kavro/crNoDrop.png"), 2, 2, Qt::ForbiddenCursor));
    return *cursor;
}

bool sameCursor(const QCursor& a, const QCursor& b) {
    if (a.shape() != b.shape()) return false;
    if (a.shape() != Qt::BitmapCursor) return true;
    return a.pixmap().cacheKey() == b.pixmap().cacheKey() && a.hotSpot() == b.hotSpot();
}

}  // namespace platform
