#pragma once
// Moves from the keyboard, for a player who cannot drag. The digits 1, 2 and
// 3, on the top row or the keypad, name the left, middle and right base.
//
// The first digit takes up the top disk of its base, when pressing the mouse
// on it would start a drag. The second digit, on another base, asks the top
// piece of that stack (its top disk, or the bare base) whether it takes the
// disk, as a drag asks the piece under the pointer; on yes the hold ends and
// then the piece's drop handler runs, as after a release, so that whatever
// the drop opens finds nothing held. On no nothing moves and nothing is
// counted; the hold ends with a beep, as the no-drop pointer tells a mouse
// player. The same digit again, or Escape, puts the disk back.
//
// The hold ends without a move, and without a word, when the mouse is
// pressed in the window, a dialog opens over it, the window is deactivated
// or hidden, or the game is abandoned. Between games digits do nothing; a
// control that takes typed characters (the level selector) keeps them.
//
// What is held is one letter: the board keeps the pieces. The window draws
// the held disk lifted above its stack and framed (paintHeld).

#include <QObject>
#include <QRect>

class QKeyEvent;
class QPainter;
class QRegion;

namespace kavro {

class Announcer;
class TForm1;

class KeyboardMoves : public QObject {
    Q_OBJECT
public:
    // How far the held disk is drawn above its place, and the frame about it.
    static constexpr int kLift = 8;
    static constexpr int kFrameGap = 2;
    static constexpr int kFrameWidth = 2;

    KeyboardMoves(TForm1& form, Announcer& announcer);
    ~KeyboardMoves() override;

    // The letter of the held disk, or kNone.
    char held() const { return held_; }

    // The base that a key names ('L', 'M' or 'R'), or kNone.
    static char baseForKey(const QKeyEvent& e);

    // A key press that reached the window; true when it was taken here.
    bool keyPress(QKeyEvent* e);
    // What a digit for `base` does.
    void press(char base);
    // Puts the held disk back; `say` announces it.
    void putBack(bool say);

    // Where the held disk is drawn, frame included; empty while none is.
    QRect liftedRect() const;
    // Draws the held disk lifted over what the form painted in `region`.
    void paintHeld(const QRegion& region) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void take(char disk);
    // The whole area the hold changes on the screen: the disk's place and
    // its lifted place with the frame.
    QRect heldArea() const;
    void end();
    bool holdStillValid() const;

    TForm1& form_;
    Announcer& announcer_;
    char held_;
};

}  // namespace kavro
