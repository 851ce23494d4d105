#pragma once
// What the player sees of the hints: the tool tip on the screen, its text
// and where it stands.

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

namespace kavro::test {

// The tool tip window on the screen, or nullptr.
inline QLabel* ShownHint() {
    if (!QToolTip::isVisible()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}
inline bool HintShown() {
    return ShownHint() != nullptr;
}
// The text of the hint on the screen; empty while none shows.
inline QString HintText() {
    const QLabel* tip = ShownHint();
    return tip ? tip->text() : QString();
}

// Whether the hint stands just below the pointer at `pointer` (global):
// its top left a little under the pointer's hot spot, where the pointer's
// picture ends.
inline bool HintJustBelow(const QPoint& pointer) {
    const QLabel* tip = ShownHint();
    if (!tip) return false;
    const QPoint at = tip->geometry().topLeft();
    return at.y() > pointer.y() && at.y() <= pointer.y() + 40 && at.x() >= pointer.x() - 2 &&
           at.x() <= pointer.x() + 8;
}

}  // namespace kavro::test
