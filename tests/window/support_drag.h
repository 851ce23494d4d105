#pragma once
// Helpers for playing the main window with the mouse as a player would.
// Every mouse and key event goes in through the window system's path (the
// form's QWindow), so Qt routes it as it routes a real one: to the widget
// under the pointer, to the widget that took the press, or to the one that
// holds the capture; and the drag's own event filter sees it on the way.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "puzzle/colour.h"

class QWidget;
class QWindow;

namespace platform {
class GraphicControl;
}

namespace kavro {
class TForm1;
}

namespace kavro::test {

// What every drag test of the main window sets up first: Arial resolving to
// Liberation Sans, and silence about the pointer grab, which the offscreen
// platform cannot do and reports at every drag.
void SetUpWindowTests();

// The mouse and the keyboard of one window. Positions are in the window's
// client coordinates and may lie outside it: the event then carries a
// screen position beyond the window's frame, as when the pointer has left.
class Player {
public:
    explicit Player(QWidget& window);

    void press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton);
    // One pointer movement.
    void moveTo(const QPoint& to);
    // Several movements along the straight line from the last position, the
    // way a hand moves the pointer.
    void glideTo(const QPoint& to, int steps = 6);
    // At the last position: the release carries no movement of its own.
    void release(Qt::MouseButton button = Qt::LeftButton);
    void click(const QPoint& at);
    // Press at `from`, glide to `to`, release there.
    void dragAndDrop(const QPoint& from, const QPoint& to);
    void key(Qt::Key key);

    QPoint position() const { return position_; }

private:
    QWindow* window_;
    QPoint position_;
};

// A point in the middle of a graphic control or of a child widget of the form.
QPoint MiddleOf(const platform::GraphicControl& control);
QPoint MiddleOf(const QWidget& child);

// The state of the nine pieces in one line each, "A 64,156 BX drag" (or
// "hidden" instead of the place), for comparing whole boards.
QStringList Pieces(const kavro::TForm1& form);

// Whether the override pointer on show is the drag pointer, the no-drop
// pointer, or none (the normal arrow): "drag", "no-drop", "none" or "other".
QString PointerShown();

// Counts the paint events that a widget and its children receive while the
// counter lives, with the window's colour at each paint of the form.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(kavro::TForm1& form);
    ~PaintCounter() override;

    int count = 0;
    std::vector<kavro::Colour> formColours;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kavro::TForm1& form_;
    std::vector<QObject*> watched_;
};

}  // namespace kavro::test
