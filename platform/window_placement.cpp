/*
 * Computes where a helper window goes beside its owner, and finds the top of the owner's bottom
 * row of controls from its child widgets. placedBeside works on outer sizes, frame included.
 * inside() clamps each candidate into the area, and only the returned rectangle has the frame
 * taken off again.
 */
#include "platform/window_placement.h"

#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// A rectangle of `size` at (x, y), moved as little as needed to lie inside `area`.
QRect inside(const QRect& area, int x, int y, const QSize& size) {
    // When the rectangle is wider than the area, the upper bound falls below area.left(), and
    // max() keeps the left edge on the area's. Example: for an area from 0 to 1919, a width of 500
    // and x 1600, left is 1420.
    const int left =
        std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int top =
        std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

}  // namespace

QRect placedBeside(const Placement& p) {
    const QRect& area = p.area;
    const QRect& owner = p.owner;
    const QSize frame(p.frame.left() + p.frame.right(), p.frame.top() + p.frame.bottom());
    // Sizes with the frame: the most the screen holds, and the least of use.
    const QSize most = (p.preferred + frame).boundedTo(area.size());
    const QSize least = (p.least + frame).boundedTo(most);
    const auto within = [&p](const QRect& outer) { return outer.marginsRemoved(p.frame); };

    // Columns and rows free on each side of the owner, the gap left out.
    const int right = area.right() - owner.right() - p.gap;
    const int left = owner.left() - area.left() - p.gap;
    const int below = area.bottom() - owner.bottom() - p.gap;
    const int above = owner.top() - area.top() - p.gap;
    const int besideRight = owner.right() + 1 + p.gap;

    if (right >= most.width()) return within(inside(area, besideRight, owner.top(), most));
    if (left >= most.width())
        return within(inside(area, owner.left() - p.gap - most.width(), owner.top(), most));

    std::optional<QRect> best;
    // Areas are compared in 64 bits. Only a strictly larger area replaces the best, so on a tie
    // the earlier side wins, in the order right, left, below, above.
    const auto consider = [&best](const QRect& r) {
        const auto size = [](const QRect& q) { return qint64(q.width()) * q.height(); };
        if (!best || size(r) > size(*best)) best = r;
    };
    // Here right and left are less than most.width(), or step 1 would have returned, so a side
    // candidate takes all of its side's width.
    if (right >= least.width())
        consider(inside(area, besideRight, owner.top(), QSize(right, most.height())));
    if (left >= least.width())
        consider(inside(area, area.left(), owner.top(), QSize(left, most.height())));
    if (below >= least.height())
        consider(inside(area, owner.left(), owner.bottom() + 1 + p.gap,
                        QSize(most.width(), std::min(below, most.height()))));
    if (above >= least.height()) {
        const int height = std::min(above, most.height());
        consider(
            inside(area, owner.left(), owner.top() - p.gap - height, QSize(most.width(), height)));
    }
    if (best) return within(*best);

    QSize over(least.width(), most.height());
    if (p.controlsTop) {
        const int clear = *p.controlsTop - p.gap - area.top();
        if (clear >= least.height()) over.setHeight(std::min(over.height(), clear));
    }
    const int x = right >= left ? area.right() + 1 - over.width() : area.left();
    return within(inside(area, x, area.top(), over));
}

std::optional<int> bottomControlsTop(const QWidget& owner) {
    std::optional<int> top;
    for (const QWidget* w : owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Separate windows, hidden children and those starting in the upper half are skipped. The
        // smallest remaining y, in owner coordinates, is then mapped to the screen.
        if (w->isWindow() || !w->isVisibleTo(&owner) || w->y() < owner.height() / 2) continue;
        top = std::min(top.value_or(w->y()), w->y());
    }
    if (!top) return std::nullopt;
    return owner.mapToGlobal(QPoint(0, *top)).y();
}

}  // namespace platform
