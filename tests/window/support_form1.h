#pragma once
// Helpers for the tests of the main window: a window shown and active as
// the program shows it, its pixels, the moves of a game played through the
// drop handler, keys and clicks where Qt would deliver them, and the state
// of the controls in the terms of the game's state table.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "platform/colors.h"
#include "window/unit1.h"

namespace form1_test {

// Arial resolving to Liberation Sans, as on the player's machine.
void useArialStandIn();

// A new main window, shown and active, the focus where the program puts it.
// nullptr when the window could not be made active.
std::unique_ptr<kavro::TForm1> showForm1();

// What the form paints, rendered afresh.
QImage grabForm(kavro::TForm1& form);
// What the window system shows of the form now, without painting anything
// (on the offscreen platform, its copy of the window's backing store).
QImage screenOf(kavro::TForm1& form);
// A pixel's colour without alpha; an invalid colour outside the image.
QColor at(const QImage& image, int x, int y);
inline QColor at(const QImage& image, QPoint p) {
    return at(image, p.x(), p.y());
}
inline QColor rgb(platform::TColor c) {
    return platform::toQColor(c);
}

// One move: a disk onto a piece, both named by their letters.
struct Move {
    char disk;
    char target;
};
// The shortest game of n disks from L to R, each move naming the piece that
// will be the target when the move is made (a bare base or a top disk).
std::vector<Move> shortestGame(int n);
// A longer game of n disks: the shortest game with A moved away to the
// middle base and back first, two moves more.
std::vector<Move> longerGame(int n);
// Makes the moves through the window's drop handler, each after its
// acceptance test has said yes, as an accepted drag ends. Stops and returns
// false at the first move that is refused.
bool play(kavro::TForm1& form, const std::vector<Move>& moves);

// A key pressed and released where Qt delivers it: the focused control, or
// the window when none has the focus.
void pressKey(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString());
// A left click in the middle of a control, or at `pos` in its coordinates,
// brought to its window by the window system.
void click(QWidget* control, QPoint pos = QPoint());

// The game's state as the player sees it in the controls.
struct Look {
    bool enJeu = false;
    bool demarrerEnabled = false;
    QString demarrerCaption;
    bool abandonEnabled = false;
    bool selectorEnabled = false;
    QString selector;
    QString counter;
    // The fill shared by the poles and bases, or -1 when they differ.
    platform::TColor marked = -1;
    // The letters of the draggable pieces, in order.
    QString draggable;
    // The letters of the visible disks, in order.
    QString disks;
};
Look lookOf(const kavro::TForm1& form);
QString describe(const Look& look);

// The letter of the piece on top of a base's stack.
char topOf(const kavro::TForm1& form, char base);

}  // namespace form1_test
