// The emblem's picture sheet: its file format, its grid, and every pixel of
// every frame against the tower as the window's emblem expects it.

#include "picture_probe.h"
#include "resources/pictures.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <array>

namespace {

using kavro::test::loadPicture;

// Silver is the ground; the other six draw the tower.
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kLime = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// One letter per colour, used when a failing frame is sketched.
const QList<QPair<QRgb, char>> kLegend = {{kSilver, '.'}, {kBlack, 'K'}, {kWhite, 'W'}, {kRed, 'R'},
                                          {kYellow, 'Y'}, {kLime, 'G'},  {kBlue, 'B'}};

// Frame-relative, both ends included; the outline flags say which sides
// carry a black line.
struct Box {
    // Frame-relative coordinates, with left, top, right and bottom all inside the box.
    int left, top, right, bottom;
    QRgb inside;
    bool topLine, leftLine, rightLine, bottomLine;

    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    QRgb colourAt(int x, int y) const {
        // A side whose flag is set is black: the pole has no bottom line, so its foot at row 29 is
        // white inside.
        const bool line = (topLine && y == top) || (bottomLine && y == bottom) ||
                          (leftLine && x == left) || (rightLine && x == right);
        return line ? kBlack : inside;
    }
};

// 32 wide by 6 tall, outlined on all four sides.
constexpr Box kBase = {3, 30, 34, 35, kWhite, true, true, true, true};
// 7 wide, from row 5 to row 29, open at the bottom onto the base's top line.
constexpr Box kPole = {16, 5, 22, 29, kWhite, true, true, true, false};
// Bottom disk first: red is 27 wide at rows 25 to 29, and each next one is 4 narrower and 5 rows
// higher.
constexpr std::array<Box, 4> kDisks = {{
    {6, 25, 32, 29, kRed, true, true, true, false},
    {8, 20, 30, 24, kYellow, true, true, true, false},
    {10, 15, 28, 19, kLime, true, true, true, false},
    {12, 10, 26, 14, kBlue, true, true, true, false},
}};
// Disks per frame: 4 down to 0, back up to 4, then four full frames.
constexpr std::array<int, 12> kCounts = {4, 3, 2, 1, 0, 1, 2, 3, 4, 4, 4, 4};

// What a frame with `disks` disks shows at (x, y): the highest disk that
// holds the point, else the pole, else the base, else the ground.
QRgb expectedPixel(int disks, int x, int y) {
    // Highest disk first, so a disk hides the pole behind it: at (19, 22) two disks give yellow,
    // one disk gives the pole's white.
    for (int d = disks - 1; d >= 0; --d) {
        if (kDisks[d].holds(x, y)) return kDisks[d].colourAt(x, y);
    }
    if (kPole.holds(x, y)) return kPole.colourAt(x, y);
    if (kBase.holds(x, y)) return kBase.colourAt(x, y);
    return kSilver;
}

QPoint frameCorner(int k) {
    // 40 x 40 frames, six a row: frame 7 starts at (40, 40), frame 11 at (200, 40).
    return {40 * (k % 6), 40 * (k / 6)};
}

}  // namespace

class TestEmblemSheet : public QObject {
    Q_OBJECT

private:
    // Loaded once by initTestCase and read by every slot after it.
    QImage sheet_;

private slots:
    void initTestCase() {
        sheet_ = loadPicture(kavro::res::kEmblemSheet);
        // A failure here ends the run, as every later slot reads the sheet.
        QVERIFY2(!sheet_.isNull(), "the picture sheet is not embedded");
    }

    void isAnEightBitPaletteBitmapOf241By81() {
        // Six frames of 40 make 240 plus a spare column; two rows of 40 make 80 plus a spare row.
        QCOMPARE(sheet_.size(), QSize(241, 81));
        QCOMPARE(sheet_.format(), QImage::Format_Indexed8);

        // The file itself: a Windows bitmap, 8 bits a pixel, a palette, no compression.
        QFile file(kavro::res::kEmblemSheet);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 54 bytes cover the 14-byte file header and the 40-byte info header.
        QVERIFY(bytes.size() > 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Little-endian fields of the info header: width at 18, height at 22, bits per pixel at
        // 28, compression at 30.
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        QCOMPARE(qFromLittleEndian<qint32>(header + 18), 241);
        QCOMPARE(qFromLittleEndian<qint32>(header + 22), 81);
        QCOMPARE(qFromLittleEndian<quint16>(header + 28), quint16(8));
        QCOMPARE(qFromLittleEndian<quint32>(header + 30), quint32(0));
    }

    void usesOnlyTheSevenColours() {
        const QSet<QRgb> used = kavro::test::coloursIn(sheet_, sheet_.rect());
        const QSet<QRgb> allowed = {kSilver, kBlack, kWhite, kRed, kYellow, kLime, kBlue};
        QVERIFY(used.size() >= 1);
        // A subset check first, so a stray colour gets its own message before the exact
        // comparison.
        QVERIFY2(allowed.contains(used), "a colour outside the seven");
        // Equality also demands that each of the seven occurs somewhere.
        QCOMPARE(used, allowed);
    }

    void spareColumnAndRowAreGround() {
        // Column 240 and row 80 lie outside every frame.
        for (int y = 0; y < 81; ++y) QCOMPARE(sheet_.pixel(240, y), kSilver);
        for (int x = 0; x < 241; ++x) QCOMPARE(sheet_.pixel(x, 80), kSilver);
    }

    void everyFrameMatchesTheTower_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("disks");
        for (int k = 0; k < 12; ++k) {
            // Row names carry the frame and its disk count.
            QTest::addRow("frame %d (%d disks)", k, kCounts[k]) << k << kCounts[k];
        }
    }
    void everyFrameMatchesTheTower() {
        QFETCH(int, frame);
        QFETCH(int, disks);
        const QPoint corner = frameCorner(frame);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const QRgb actual = sheet_.pixel(corner.x() + x, corner.y() + y);
                // The first differing pixel fails, with the whole frame sketched as letters.
                if (actual != expectedPixel(disks, x, y)) {
                    const QString message =
                        QStringLiteral("pixel (%1, %2) of the frame differs; the frame reads:")
                            .arg(x)
                            .arg(y) +
                        kavro::test::sketch(sheet_, QRect(corner, QSize(40, 40)), kLegend);
                    QFAIL(qPrintable(message));
                }
            }
        }
    }

    // Single pixels at the edges of each element, read off the description
    // by hand rather than through the model above.
    void edgePixels_data() {
        // Probes written out by hand, so a mistake in the Box model cannot hide a wrong picture.
        QTest::addColumn<int>("frame");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        struct Probe {
            const char* what;
            int frame, x, y;
            QRgb colour;
        };
        const Probe probes[] = {
            {"pole: top-left corner", 4, 16, 5, kBlack},
            {"pole: top-right corner", 4, 22, 5, kBlack},
            {"pole: ground above it", 4, 19, 4, kSilver},
            {"pole: ground beside it", 4, 15, 12, kSilver},
            {"pole: inside below its top", 4, 17, 6, kWhite},
            {"pole: left side at its foot", 4, 16, 29, kBlack},
            {"pole: inside at its foot", 4, 19, 29, kWhite},
            {"pole: right side at its foot", 4, 22, 29, kBlack},
            {"base: top edge under the pole", 4, 19, 30, kBlack},
            {"base: top-left corner", 4, 3, 30, kBlack},
            {"base: ground left of it", 4, 2, 32, kSilver},
            {"base: inside", 4, 4, 31, kWhite},
            {"base: inside, lower right", 4, 33, 34, kWhite},
            {"base: bottom-right corner", 4, 34, 35, kBlack},
            {"base: ground right of it", 4, 35, 33, kSilver},
            {"base: ground below it", 4, 19, 36, kSilver},
            {"red: top-left corner", 8, 6, 25, kBlack},
            {"red: top row", 8, 19, 25, kBlack},
            {"red: left column at the base", 8, 6, 29, kBlack},
            {"red: right column at the base", 8, 32, 29, kBlack},
            {"red: inside at the base", 8, 7, 29, kRed},
            {"red: inside, right", 8, 31, 26, kRed},
            {"red: ground beside it", 8, 33, 27, kSilver},
            {"red: ground left of it", 8, 5, 27, kSilver},
            {"yellow: top row, covering the pole", 8, 19, 20, kBlack},
            {"yellow: inside, covering the pole", 8, 19, 24, kYellow},
            {"yellow: left column", 8, 8, 22, kBlack},
            {"yellow: inside", 8, 9, 21, kYellow},
            {"lime: top-left corner", 8, 10, 15, kBlack},
            {"lime: inside", 8, 11, 16, kLime},
            {"lime: inside, right", 8, 27, 19, kLime},
            {"blue: top row", 8, 12, 10, kBlack},
            {"blue: inside", 8, 13, 11, kBlue},
            {"blue: right column", 8, 26, 14, kBlack},
            {"blue: ground beside it", 8, 27, 12, kSilver},
            {"full tower: pole above the blue disk", 8, 19, 9, kWhite},
            {"full tower: pole side above it", 8, 16, 9, kBlack},
            {"one disk: pole where yellow is missing", 3, 19, 22, kWhite},
            {"one disk: pole side", 3, 16, 22, kBlack},
            {"one disk: ground where yellow is missing", 3, 9, 22, kSilver},
            {"one disk: red still there", 3, 19, 27, kRed},
            {"bare pole: pole where red is missing", 4, 19, 27, kWhite},
            {"second row: frame 6 shows yellow", 6, 9, 21, kYellow},
            {"second row: frame 6 has no lime", 6, 11, 16, kSilver},
            {"second row: frame 11 has blue", 11, 13, 11, kBlue},
        };
        for (const Probe& p : probes) {
            QTest::newRow(p.what) << p.frame << QPoint(p.x, p.y) << p.colour;
        }
    }
    void edgePixels() {
        QFETCH(int, frame);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        // Adding the corner gives sheet coordinates: frame 8 at (6, 25) reads sheet pixel (86,
        // 65).
        QCOMPARE(sheet_.pixel(frameCorner(frame) + at), colour);
    }

    // Each frame shows exactly the lowest `count` disks: the middle of each
    // disk's coloured inside tells whether it is there.
    void framesShowTheirDisksFromTheBottomUp() {
        for (int k = 0; k < 12; ++k) {
            for (int d = 0; d < 4; ++d) {
                const Box& disk = kDisks[d];
                // Two right of the disk's left side and one above its bottom: off the outline and
                // left of the pole (x 16 to 22), so the disk's colour shows only when it is drawn.
                const QPoint inside = frameCorner(k) + QPoint(disk.left + 2, disk.bottom - 1);
                const bool shown = sheet_.pixel(inside) == disk.inside;
                // Disks are listed bottom up, so disk d is there exactly when d is below the
                // frame's count.
                QVERIFY2(shown == (d < kCounts[k]),
                         qPrintable(QStringLiteral("frame %1, disk %2").arg(k).arg(d)));
            }
        }
    }

    void framesWithEqualCountsAreIdentical() {
        for (int a = 0; a < 12; ++a) {
            for (int b = a + 1; b < 12; ++b) {
                const QImage first = sheet_.copy(QRect(frameCorner(a), QSize(40, 40)));
                const QImage second = sheet_.copy(QRect(frameCorner(b), QSize(40, 40)));
                // Equal counts demand identical frames, and different counts different ones, over
                // all 66 pairs.
                QCOMPARE(first == second, kCounts[a] == kCounts[b]);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEmblemSheet)
#include "tst_emblem_sheet.moc"
