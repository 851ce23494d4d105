#pragma once
// The main window shown on the offscreen screen, with a player at its mouse,
// for the drag tests that play from a given position.

#include <QString>
#include <memory>

#include "support_drag.h"

namespace kavro {
class TForm1;
}

namespace kavro::test {

class DragFixture {
public:
    // Makes, registers and shows the window; QVERIFY-style: check
    // QTest::currentTestFailed() after it.
    DragFixture();
    ~DragFixture();
    DragFixture(const DragFixture&) = delete;
    DragFixture& operator=(const DragFixture&) = delete;

    kavro::TForm1& form() { return *form_; }
    Player& player() { return *player_; }

    // A click on "&Jouer".
    void start();
    // Plays moves written "AR BM ...": each a disk, then the piece it is
    // dropped on, by a drag from the disk's middle to the target's middle.
    // Returns false (with the test failed) when one of them did not count.
    bool play(const QString& moves);
    // The player's choice of level with the selector's arrows.
    void chooseLevel(int level);

    // Where a piece or other control named so lies, in form coordinates.
    QPoint middleOf(const QString& name) const;

private:
    std::unique_ptr<kavro::TForm1> form_;
    std::unique_ptr<Player> player_;
};

}  // namespace kavro::test
