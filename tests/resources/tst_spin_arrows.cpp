// The level selector's arrows: black triangles, 9 x 6, on a clear ground.

#include "picture_probe.h"
#include "resources/pictures.h"

#include <QtTest>

namespace {

using kavro::test::loadPicture;

constexpr QRgb kClear = qRgba(0, 0, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Black pixels of each row; a row's black pixels must be one unbroken run
// centred on the middle column.
QList<int> rowWidths(const QImage& arrow) {
    QList<int> widths;
    for (int y = 0; y < arrow.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < arrow.width(); ++x) {
            if (arrow.pixel(x, y) != kBlack) continue;
            if (first < 0) first = x;
            last = x;
        }
        const int width = first < 0 ? 0 : last - first + 1;
        if (width > 0) {
            for (int x = first; x <= last; ++x) {
                if (arrow.pixel(x, y) != kBlack) return {};
            }
            if (first + last != arrow.width() - 1) return {};
        }
        widths.append(width);
    }
    return widths;
}

}  // namespace

class TestSpinArrows : public QObject {
    Q_OBJECT

private slots:
    void sizeAndColours_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("up") << QString(kavro::res::kSpinUp);
        QTest::newRow("down") << QString(kavro::res::kSpinDown);
    }
    void sizeAndColours() {
        QFETCH(QString, name);
        const QImage arrow = loadPicture(name);
        QVERIFY2(!arrow.isNull(), qPrintable(name));
        QCOMPARE(arrow.size(), QSize(9, 6));
        QCOMPARE(kavro::test::coloursIn(arrow, arrow.rect()), (QSet<QRgb>{kClear, kBlack}));
    }

    // Pointing up: a single pixel at the top, then two more every row down
    // to the full nine-pixel base.
    void upPointsUp() {
        const QImage arrow = loadPicture(kavro::res::kSpinUp);
        QVERIFY(!arrow.isNull());
        QList<int> widths = rowWidths(arrow);
        QVERIFY2(!widths.isEmpty(), "a row is broken or off the middle");
        while (!widths.isEmpty() && widths.last() == 0) widths.removeLast();
        QCOMPARE(widths, (QList<int>{1, 3, 5, 7, 9}));
    }

    void downIsUpTurnedOver() {
        const QImage up = loadPicture(kavro::res::kSpinUp);
        const QImage down = loadPicture(kavro::res::kSpinDown);
        QVERIFY(!up.isNull() && !down.isNull());
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 9; ++x) QCOMPARE(down.pixel(x, y), up.pixel(x, 5 - y));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpinArrows)
#include "tst_spin_arrows.moc"
