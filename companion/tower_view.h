#pragma once
// The board: three silver bases with their poles in an etched frame, the
// disks stacked on them, and the disk in flight drawn over everything.
// Draws from the player's state and keeps none of its own.

#include <QRect>
#include <QWidget>
#include <optional>

namespace companion {

class SolutionPlayer;

class TowerView : public QWidget {
    Q_OBJECT
public:
    TowerView(const SolutionPlayer& player, QWidget* parent);

    QSize sizeHint() const override;
    // Where the disk in flight is drawn now, if one is.
    std::optional<QRect> flyingDiskRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPieces(QPainter& painter) const;

    const SolutionPlayer& player_;
};

}  // namespace companion
