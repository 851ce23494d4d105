/*
 * Paints the board afresh from the player's state on every paint and keeps nothing between paints.
 * It fills the window colour, draws the etched frame, then the poles, the bases and the resting
 * disks, and last the disk in flight so that it lies over everything. While a move is in flight
 * its disk is still counted on top of the `from` stack, so the stack loop leaves that disk out and
 * flyingDiskRect() takes its starting level from that stack's size.
 */
#include "companion/tower_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "companion/board_places.h"
#include "companion/solution_player.h"
#include "platform/bevel.h"
#include "platform/colors.h"
#include "platform/shape.h"
#include "puzzle/colour.h"
#include "puzzle/disk_look.h"

namespace companion {

namespace {

using platform::TShapeType;

void paintDisk(QPainter& painter, const QRect& r, int disk) {
    const kavro::DiskLook* look = kavro::diskLook(diskLetter(disk));
    // Without a look for the disk's letter the disk is skipped, not drawn.
    if (!look) return;
    platform::paintShape(painter, r, TShapeType::stRoundRect, look->colour, kavro::clBlack);
}

}  // namespace

TowerView::TowerView(const SolutionPlayer& player, QWidget* parent)
    : QWidget(parent), player_(player) {
    // The paint fills its whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(BoardPlaces::kWidth, BoardPlaces::kHeight);
}

QSize TowerView::sizeHint() const {
    return QSize(BoardPlaces::kWidth, BoardPlaces::kHeight);
}

void TowerView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), platform::toQColor(kavro::kWindowColour));
    // One pixel wider than the view, so that the inner right line falls
    // outside, as the game's board frame does.
    platform::paintBevel(painter, QRect(0, 0, width() + 1, height()), platform::TBevelShape::bsFrame,
                         platform::TBevelStyle::bsLowered);
    paintPieces(painter);
}

void TowerView::paintPieces(QPainter& painter) const {
    // The poles and the bases as the game shows them between games.
    for (int peg = 0; peg < kPegCount; ++peg)
        platform::paintShape(painter, BoardPlaces::pole(peg), TShapeType::stRectangle,
                             kavro::clSilver, kavro::clOlive);
    // The bases are painted after the poles, so where the two overlap the base is on top.
    for (int peg = 0; peg < kPegCount; ++peg)
        platform::paintShape(painter, BoardPlaces::base(peg), TShapeType::stRoundRect,
                             kavro::clSilver, kavro::clOlive);

    const std::optional<Move> flying = player_.moveInFlight();
    const Towers& towers = player_.towers();
    for (int peg = 0; peg < kPegCount; ++peg) {
        const std::vector<int>& stack = towers.stack(peg);
        int count = static_cast<int>(stack.size());
        // For example a left stack {2, 1, 0} with disk 0 in flight draws only levels 0 and 1.
        if (flying && flying->from == peg) --count;  // the top disk is in the air
        for (int level = 0; level < count; ++level) {
            const int disk = stack[static_cast<std::size_t>(level)];
            paintDisk(painter, BoardPlaces::slot(disk, peg, level), disk);
        }
    }
    // `flying` is set whenever `r` is, since flyingDiskRect() gives nothing without a move in
    // flight.
    if (const std::optional<QRect> r = flyingDiskRect()) paintDisk(painter, *r, flying->disk);
}

std::optional<QRect> TowerView::flyingDiskRect() const {
    const std::optional<Move> flying = player_.moveInFlight();
    if (!flying) return std::nullopt;
    const Towers& towers = player_.towers();
    // The flying disk is still the top of its source, so it starts at that stack's size minus one;
    // it lands at the destination's size, level 0 on a bare base.
    const int fromLevel = static_cast<int>(towers.stack(flying->from).size()) - 1;
    const int toLevel = static_cast<int>(towers.stack(flying->to).size());
    return BoardPlaces::flight(*flying, fromLevel, toLevel, player_.flightProgress());
}

}  // namespace companion
