// The drag and no-drop pointers: 32 x 32 in black, white and clear, with
// their hot spots; and the same pointers drawn at 64 x 64 for desktops that
// scale by 2.

#include "picture_probe.h"
#include "resources/cursors.h"

#include <QtTest>

namespace {

using kavro::test::loadPicture;

constexpr QRgb kClear = qRgba(0, 0, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The white areas, each a set of 4-connected white pixels, in the order of
// their first pixel going down the rows.
QList<QRect> whiteAreas(const QImage& image) {
    QList<QRect> areas;
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite || seen.pixelIndex(x, y)) continue;
            QRect area;
            QList<QPoint> todo = {{x, y}};
            seen.setPixel(x, y, 1);
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                area |= QRect(p, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    if (image.rect().contains(n) && image.pixel(n) == kWhite &&
                        !seen.pixelIndex(n)) {
                        seen.setPixel(n, 1);
                        todo.append(n);
                    }
                }
            }
            areas.append(area);
        }
    }
    return areas;
}

}  // namespace

class TestPointers : public QObject {
    Q_OBJECT

private slots:
    void blackWhiteAndClearOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("hotSpot");
        const QPoint dragHot(kavro::res::kDragHotX, kavro::res::kDragHotY);
        const QPoint noDropHot(kavro::res::kNoDropHotX, kavro::res::kNoDropHotY);
        QTest::newRow("drag") << QString(kavro::res::kDragCursor) << 1 << dragHot;
        QTest::newRow("no drop") << QString(kavro::res::kNoDropCursor) << 1 << noDropHot;
        QTest::newRow("drag at scale 2") << QString(kavro::res::kDragCursor2x) << 2 << dragHot * 2;
        QTest::newRow("no drop at scale 2")
            << QString(kavro::res::kNoDropCursor2x) << 2 << noDropHot * 2;
    }
    void blackWhiteAndClearOnly() {
        QFETCH(QString, name);
        QFETCH(int, scale);
        QFETCH(QPoint, hotSpot);
        const QImage pointer = loadPicture(name);
        QVERIFY2(!pointer.isNull(), qPrintable(name));
        QCOMPARE(pointer.size(), QSize(32, 32) * scale);
        QCOMPARE(kavro::test::coloursIn(pointer, pointer.rect()),
                 (QSet<QRgb>{kClear, kBlack, kWhite}));
        // The hot spot lies on the picture, not somewhere in its empty margin.
        QVERIFY(kavro::test::opaqueBounds(pointer).contains(hotSpot));
    }

    // White with a black outline: no white pixel touches the clear ground.
    void whiteIsOutlinedInBlack_data() { blackWhiteAndClearOnly_data(); }
    void whiteIsOutlinedInBlack() {
        QFETCH(QString, name);
        const QImage pointer = loadPicture(name);
        QVERIFY(!pointer.isNull());
        for (int y = 0; y < pointer.height(); ++y) {
            for (int x = 0; x < pointer.width(); ++x) {
                if (pointer.pixel(x, y) != kWhite) continue;
                for (const QPoint n :
                     {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)}) {
                    QVERIFY2(pointer.rect().contains(n) && pointer.pixel(n) != kClear,
                             qPrintable(QStringLiteral("white (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }

    // At scale 2 the arrow, a picture given pixel by pixel, has each of its
    // pixels as a square of four.
    void doubledArrowIsTheArrowPixelByPixel() {
        const QImage arrow = loadPicture(kavro::res::kDragCursor);
        const QImage doubled = loadPicture(kavro::res::kDragCursor2x);
        QVERIFY(!arrow.isNull() && !doubled.isNull());
        QCOMPARE(doubled.size(), arrow.size() * 2);
        for (int y = 0; y < doubled.height(); ++y) {
            for (int x = 0; x < doubled.width(); ++x) {
                QVERIFY2(doubled.pixel(x, y) == arrow.pixel(x / 2, y / 2),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // At scale 2 the ring is drawn anew from its measures, not enlarged: the
    // same place and size, twice the pixels, its outline two pixels wide
    // like an enlarged one, but its curves with steps half as large.
    void doubledRingIsTheRingDrawnAnew() {
        const QImage ring = loadPicture(kavro::res::kNoDropCursor);
        const QImage doubled = loadPicture(kavro::res::kNoDropCursor2x);
        QVERIFY(!ring.isNull() && !doubled.isNull());
        const QRect bounds = kavro::test::opaqueBounds(ring);
        const QRect doubledBounds = kavro::test::opaqueBounds(doubled);
        QCOMPARE(doubledBounds.topLeft(), bounds.topLeft() * 2);
        QCOMPARE(doubledBounds.size(), bounds.size() * 2);
        // Drawn anew: not every pixel repeats its neighbour as in an enlargement.
        bool steps = false;
        for (int y = 0; y < doubled.height() && !steps; y += 2)
            for (int x = 0; x < doubled.width() && !steps; x += 2)
                steps = doubled.pixel(x, y) != doubled.pixel(x + 1, y) ||
                        doubled.pixel(x, y) != doubled.pixel(x, y + 1);
        QVERIFY(steps);
        // The outline: going in from the clear ground, two black pixels
        // before the white, as at scale 1 one.
        const int middle = doubledBounds.center().y();
        int x = doubledBounds.left();
        QCOMPARE(doubled.pixel(x, middle), kBlack);
        QCOMPARE(doubled.pixel(x + 1, middle), kBlack);
        QCOMPARE(doubled.pixel(x + 2, middle), kWhite);
    }

    // The hot spot is the arrow's tip: the top-left pixel, alone on its row
    // and column at the top, with the white of the arrow opening below it.
    void dragPointerPointsWithItsTip() {
        const QImage pointer = loadPicture(kavro::res::kDragCursor);
        QVERIFY(!pointer.isNull());
        QCOMPARE(QPoint(kavro::res::kDragHotX, kavro::res::kDragHotY), QPoint(0, 0));
        QCOMPARE(pointer.pixel(0, 0), kBlack);
        for (int x = 1; x < 32; ++x) QCOMPARE(pointer.pixel(x, 0), kClear);
        QCOMPARE(pointer.pixel(0, 1), kBlack);
        QCOMPARE(pointer.pixel(1, 2), kWhite);

        // Two white areas: the arrow with its tail, and the blank box below the tail.
        const QList<QRect> areas = whiteAreas(pointer);
        QCOMPARE(areas.size(), 2);
        const QRect arrow = areas[0];
        const QRect box = areas[1];
        QVERIFY(arrow.top() <= 2 && arrow.left() <= 1);
        QVERIFY(box.top() > arrow.bottom());
        QVERIFY(box.width() >= 4 && box.height() >= 3);
    }

    // A ring crossed from its upper right to its lower left: along that
    // diagonal through the centre the bar is white, along the other the
    // inside of the ring is clear; the ring itself is white all round.
    void noDropPointerIsACrossedRing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << QString(kavro::res::kNoDropCursor) << 1;
        QTest::newRow("scale 2") << QString(kavro::res::kNoDropCursor2x) << 2;
    }
    void noDropPointerIsACrossedRing() {
        QFETCH(QString, name);
        QFETCH(int, scale);
        const QImage pointer = loadPicture(name);
        QVERIFY(!pointer.isNull());
        const QRect bounds = kavro::test::opaqueBounds(pointer);
        QCOMPARE(bounds.width(), bounds.height());
        QVERIFY(bounds.width() >= 16 * scale);
        const QPoint c = bounds.center();
        const int r = bounds.width() / 2;

        QCOMPARE(pointer.pixel(c), kWhite);
        for (int d = 1; d <= r / 3; ++d) {
            QCOMPARE(pointer.pixel(c + QPoint(d, -d)), kWhite);
            QCOMPARE(pointer.pixel(c + QPoint(-d, d)), kWhite);
        }
        // Measured in pixels at scale 1, then scaled: the outline is as many
        // pixels wide as the scale.
        const int hole = r / scale / 3 * scale;
        QCOMPARE(pointer.pixel(c + QPoint(hole, hole)), kClear);
        QCOMPARE(pointer.pixel(c - QPoint(hole, hole)), kClear);
        for (const QPoint side : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            QCOMPARE(pointer.pixel(c + side * (r - 2 * scale)), kWhite);
        }
        // Whole: the ring and the bar are one white area.
        QCOMPARE(whiteAreas(pointer).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPointers)
#include "tst_pointers.moc"
