// Where the help window goes beside the game's window: wholly inside the
// screen's available area, frame included, hiding as little of the game as
// it can, and off the game's row of buttons where it must cover the game.

#include <QTest>

#include "platform/window_placement.h"

using platform::Placement;

namespace {

// The window manager's frame: a title bar and thin borders.
const QMargins kFrame(1, 20, 1, 1);
const QSize kPreferred(620, 580);
const QSize kLeast(400, 240);

Placement placement(QRect area, QRect owner, QMargins frame, int controlsTop) {
    Placement p;
    p.area = area;
    p.owner = owner;
    p.frame = frame;
    p.preferred = kPreferred;
    p.least = kLeast;
    if (controlsTop >= 0) p.controlsTop = controlsTop;
    return p;
}

}  // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void placesBesideOrOverTheOwner_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("owner");  // frame included
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<int>("controlsTop");  // -1: none
        QTest::addColumn<QRect>("expected");   // inside the frame

        // Room on both sides: on the right, level with the owner.
        QTest::newRow("wide screen: beside, on the right")
            << QRect(0, 0, 1920, 1080) << QRect(695, 373, 530, 335) << kFrame << 673
            << QRect(1238, 393, 620, 580);
        QTest::newRow("owner on the right: beside, on the left")
            << QRect(0, 0, 1920, 1080) << QRect(1380, 100, 530, 335) << kFrame << 400
            << QRect(747, 120, 620, 580);
        // Not as wide as it would be, but beside, and taller than below.
        QTest::newRow("room for a narrower window: beside")
            << QRect(0, 0, 1400, 900) << QRect(435, 282, 530, 335) << kFrame << 582
            << QRect(978, 302, 421, 580);
        QTest::newRow("tall screen: below") << QRect(0, 0, 800, 1400) << QRect(135, 0, 530, 335)
                                            << kFrame << 300 << QRect(136, 367, 620, 580);
        QTest::newRow("an area that does not start at the origin")
            << QRect(100, 30, 1920, 1050) << QRect(795, 403, 530, 335) << kFrame << 703
            << QRect(1338, 423, 620, 580);
        // No room beside: over the owner, as narrow as it may be, from the
        // top of the screen down to above the owner's buttons.
        QTest::newRow("1024 x 768: over, above the buttons")
            << QRect(0, 0, 1024, 768) << QRect(247, 216, 530, 335) << kFrame << 516
            << QRect(623, 20, 400, 483);
        QTest::newRow("1024 x 768, less room on the right: on the left")
            << QRect(0, 0, 1024, 768) << QRect(250, 216, 530, 335) << kFrame << 516
            << QRect(1, 20, 400, 483);
        QTest::newRow("1024 x 768, no buttons: full height")
            << QRect(0, 0, 1024, 768) << QRect(247, 216, 530, 335) << kFrame << -1
            << QRect(623, 20, 400, 580);
        // Scale 2: the screen is 512 x 384, smaller than the owner itself.
        QTest::newRow("scale 2: over, above the buttons")
            << QRect(0, 0, 512, 384) << QRect(0, 20, 530, 325) << QMargins(1, 10, 1, 1) << 310
            << QRect(1, 10, 400, 287);
        QTest::newRow("buttons too high to end above them: full height")
            << QRect(0, 0, 512, 384) << QRect(0, 0, 530, 325) << QMargins(1, 10, 1, 1) << 200
            << QRect(1, 10, 400, 373);
        QTest::newRow("a screen smaller than the least size: all of it")
            << QRect(0, 0, 300, 200) << QRect(0, 0, 300, 200) << kFrame << -1
            << QRect(1, 20, 298, 179);
    }
    void placesBesideOrOverTheOwner() {
        QFETCH(QRect, area);
        QFETCH(QRect, owner);
        QFETCH(QMargins, frame);
        QFETCH(int, controlsTop);
        QFETCH(QRect, expected);
        const Placement p = placement(area, owner, frame, controlsTop);
        const QRect placed = platform::placedBeside(p);
        QCOMPARE(placed, expected);

        // Frame and all on the screen.
        const QRect outer = placed.marginsAdded(frame);
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())));
        // Over the owner, clear of its buttons where the room above them
        // holds the least height.
        const int least = kLeast.height() + frame.top() + frame.bottom();
        if (controlsTop >= 0 && outer.intersects(owner) &&
            controlsTop - p.gap - area.top() >= least)
            QVERIFY(outer.bottom() < controlsTop);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
