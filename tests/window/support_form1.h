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
#include "tests/support/board.h"
#include "tests/support/pixels.h"
#include "window/unit1.h"

namespace kavro::test {

// Arial resolving to Liberation Sans, as on the player's machine.
void useArialStandIn();

// A new main window, shown and active, the focus where the program puts it.
// nullptr when the window could not be made active.
std::unique_ptr<kavro::TForm1> showForm1();

// One move through the window's drag handlers, as a drop would: the
// acceptance test first, then the drop when it said yes. Returns the
// acceptance test's answer.
bool moveDisk(kavro::TForm1& form, char disk, char target);
// Makes the moves through the window's drop handler, each after its
// acceptance test has said yes, as an accepted drag ends. Stops and returns
// false at the first move that is refused.
bool play(kavro::TForm1& form, const std::vector<Move>& moves);
// Plays a game up to its last move, which is left for the test to make
// (the move that ends the game, while the test watches).
bool playAllButTheLast(kavro::TForm1& form, const std::vector<Move>& game);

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

}  // namespace kavro::test
