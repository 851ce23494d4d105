#include "companion/tower_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "companion/bevel_painter.h"
#include "companion/board_geometry.h"
#include "companion/look.h"
#include "companion/solution_player.h"

namespace companion {

namespace {

// How far row `row` of a rounded shape `height` rows high starts in from
// its sides. The corners are S div 4 pixels across, S the smaller side:
// 6 for every piece here, whose quarter ellipse comes out, pixel for pixel,
// as a diagonal step of two.
int cornerInset(int row, int height, int corner) {
    const int radius = corner / 2;
    const int fromEdge = std::min(row, height - 1 - row);
    return std::max(0, radius - 1 - fromEdge);
}

// A shape as the game draws it, antialiasing off: a one-pixel outline on
// the border pixels of `r`, filled inside.
void paintShape(QPainter& painter, const QRect& r, const QColor& fill, const QColor& outline,
                bool rounded) {
    const int corner = rounded ? std::min(r.width(), r.height()) / 4 : 0;
    for (int row = 0; row < r.height(); ++row) {
        const int inset = cornerInset(row, r.height(), corner);
        const int y = r.top() + row;
        const int left = r.left() + inset;
        const int right = r.right() - inset;
        if (right < left) continue;
        const bool edgeRow = row == 0 || row == r.height() - 1;
        if (edgeRow) {
            painter.fillRect(QRect(QPoint(left, y), QPoint(right, y)), outline);
            continue;
        }
        painter.fillRect(QRect(left, y, 1, 1), outline);
        painter.fillRect(QRect(right, y, 1, 1), outline);
        if (right - left > 1)
            painter.fillRect(QRect(QPoint(left + 1, y), QPoint(right - 1, y)), fill);
    }
}

}  // namespace

TowerView::TowerView(const SolutionPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(BoardGeometry::kWidth, BoardGeometry::kHeight);
}

QSize TowerView::sizeHint() const {
    return QSize(BoardGeometry::kWidth, BoardGeometry::kHeight);
}

void TowerView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(event->rect(), platform::toQColor(kWindowColour));
    // One pixel wider than the view, so that the inner right line falls
    // outside, as the game's board frame does.
    paintBevelFrame(painter, QRect(0, 0, width() + 1, height()));
    paintPieces(painter);
}

void TowerView::paintPieces(QPainter& painter) const {
    const QColor silver = platform::toQColor(platform::clSilver);
    const QColor olive = platform::toQColor(platform::clOlive);
    const QColor black = platform::toQColor(platform::clBlack);

    for (int peg = 0; peg < kPegCount; ++peg)
        paintShape(painter, BoardGeometry::pole(peg), silver, olive, false);
    for (int peg = 0; peg < kPegCount; ++peg)
        paintShape(painter, BoardGeometry::base(peg), silver, olive, true);

    const std::optional<Move> flying = player_.moveInFlight();
    const Towers& towers = player_.towers();
    for (int peg = 0; peg < kPegCount; ++peg) {
        const std::vector<int>& stack = towers.stack(peg);
        int count = static_cast<int>(stack.size());
        if (flying && flying->from == peg) --count;  // the top disk is in the air
        for (int level = 0; level < count; ++level) {
            const int disk = stack[static_cast<std::size_t>(level)];
            paintShape(painter, BoardGeometry::slot(disk, peg, level), diskColour(disk), black,
                       true);
        }
    }
    if (const std::optional<QRect> r = flyingDiskRect())
        paintShape(painter, *r, diskColour(flying->disk), black, true);
}

std::optional<QRect> TowerView::flyingDiskRect() const {
    const std::optional<Move> flying = player_.moveInFlight();
    if (!flying) return std::nullopt;
    const Towers& towers = player_.towers();
    const int fromLevel = static_cast<int>(towers.stack(flying->from).size()) - 1;
    const int toLevel = static_cast<int>(towers.stack(flying->to).size());
    return BoardGeometry::flight(*flying, fromLevel, toLevel, player_.flightProgress());
}

}  // namespace companion
