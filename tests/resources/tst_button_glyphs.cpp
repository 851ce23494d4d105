// The glyphs of the close and help buttons: two 18 x 18 pictures side by
// side, enabled and greyed, on a ground whose colour the lower-left pixel gives.

#include "picture_probe.h"
#include "resources/pictures.h"

#include <QtTest>

namespace {

using kavro::test::loadPicture;

constexpr int kSide = 18;
constexpr QRgb kShadowGrey = qRgb(128, 128, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QRect enabledHalf() {
    return {0, 0, kSide, kSide};
}
QRect greyedHalf() {
    return {kSide, 0, kSide, kSide};
}

// Where a colour occurs in the enabled picture.
QRect whereIs(const QImage& glyph, const std::function<bool(QColor)>& match) {
    QRect area;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (match(QColor(glyph.pixel(x, y)))) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

int count(const QImage& glyph, const QRect& half, QRgb colour, bool equal) {
    int n = 0;
    for (int y = half.top(); y <= half.bottom(); ++y) {
        for (int x = half.left(); x <= half.right(); ++x)
            n += (glyph.pixel(x, y) == colour) == equal;
    }
    return n;
}

}  // namespace

class TestButtonGlyphs : public QObject {
    Q_OBJECT

private slots:
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("close") << QString(kavro::res::kCloseGlyph);
        QTest::newRow("help") << QString(kavro::res::kHelpGlyph);
    }

    void layout() {
        QFETCH(QString, name);
        const QImage glyph = loadPicture(name);
        QVERIFY2(!glyph.isNull(), qPrintable(name));
        QCOMPARE(glyph.size(), QSize(2 * kSide, kSide));
        QVERIFY(!glyph.hasAlphaChannel());

        // The ground: the lower-left pixel's colour. The greyed half starts
        // on it too, so that it reads the same when cut out on its own.
        const QRgb ground = glyph.pixel(0, kSide - 1);
        QCOMPARE(glyph.pixel(kSide, kSide - 1), ground);
        QCOMPARE(glyph.pixel(0, 0), ground);
        QCOMPARE(glyph.pixel(kSide - 1, 0), ground);
        QCOMPARE(glyph.pixel(kSide - 1, kSide - 1), ground);
        QCOMPARE(glyph.pixel(kSide, 0), ground);

        // Both halves show a picture, and not the same one.
        QVERIFY(count(glyph, enabledHalf(), ground, false) >= 40);
        QVERIFY(count(glyph, greyedHalf(), ground, false) >= 40);
        QVERIFY(glyph.copy(enabledHalf()) != glyph.copy(greyedHalf()));
    }

    void greyedHalfIsShadowAndHighlightOfThePicture_data() { layout_data(); }
    void greyedHalfIsShadowAndHighlightOfThePicture() {
        QFETCH(QString, name);
        const QImage glyph = loadPicture(name);
        QVERIFY(!glyph.isNull());
        const QRgb ground = glyph.pixel(0, kSide - 1);
        QCOMPARE(kavro::test::coloursIn(glyph, greyedHalf()),
                 (QSet<QRgb>{ground, kShadowGrey, kWhite}));
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const QRgb greyed = glyph.pixel(kSide + x, y);
                // Shadow only where the picture has ink; each highlight pixel
                // lies one down and right of a shadow pixel.
                if (greyed == kShadowGrey) QVERIFY(glyph.pixel(x, y) != ground);
                if (greyed == kWhite) {
                    QVERIFY(x > 0 && y > 0);
                    QCOMPARE(glyph.pixel(kSide + x - 1, y - 1), kShadowGrey);
                }
            }
        }
        QVERIFY(count(glyph, greyedHalf(), kShadowGrey, true) >= 20);
    }

    // An open door in a dark blue frame: the purple leaf on the left, cyan and
    // white light in the doorway on the right, a green light above.
    void closeGlyphIsAnOpenDoor() {
        const QImage glyph = loadPicture(kavro::res::kCloseGlyph);
        QVERIFY(!glyph.isNull());
        const QRect frame = whereIs(glyph, [](QColor c) {
            return c.blue() >= 96 && c.blue() <= 160 && c.red() == 0 && c.green() == 0;
        });
        const QRect leaf = whereIs(glyph, [](QColor c) { return c == QColor(128, 0, 128); });
        const QRect cyan = whereIs(glyph, [](QColor c) { return c == QColor(0, 255, 255); });
        const QRect white = whereIs(glyph, [](QColor c) { return c == QColor(255, 255, 255); });
        const QRect green = whereIs(
            glyph, [](QColor c) { return c.green() >= 128 && c.red() == 0 && c.blue() == 0; });
        for (const QRect& part : {frame, leaf, cyan, white, green}) QVERIFY(!part.isEmpty());

        QVERIFY(frame.width() >= 8 && frame.height() >= 10);
        QVERIFY(frame.contains(cyan));
        QVERIFY(frame.contains(white));
        QVERIFY(leaf.right() <= frame.left());
        QVERIFY(leaf.right() < cyan.left());
        QVERIFY(green.bottom() < frame.top());
        QVERIFY(green.left() >= frame.left() && green.right() <= frame.right());
    }

    void helpGlyphIsATealQuestionMark() {
        const QImage glyph = loadPicture(kavro::res::kHelpGlyph);
        QVERIFY(!glyph.isNull());
        const QRgb teal = qRgb(0, 128, 128);
        const QRect mark = whereIs(glyph, [&](QColor c) { return c.rgb() == teal; });
        QVERIFY(count(glyph, enabledHalf(), teal, true) >= 40);
        // Tall, centred, with the dot standing apart below the hook: some row
        // between the hook and the dot holds no teal.
        QVERIFY(mark.height() >= 14);
        QVERIFY(std::abs((kSide - 1 - mark.right()) - mark.left()) <= 2);
        bool gap = false;
        for (int y = mark.bottom() - 6; y < mark.bottom() - 1; ++y) {
            bool any = false;
            for (int x = 0; x < kSide; ++x) any = any || glyph.pixel(x, y) == teal;
            gap = gap || !any;
        }
        QVERIFY(gap);
    }
};

QTEST_GUILESS_MAIN(TestButtonGlyphs)
#include "tst_button_glyphs.moc"
