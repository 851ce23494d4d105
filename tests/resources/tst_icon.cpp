// The program's icon and the icon theme drawn from it.

#include "picture_probe.h"
#include "resources/pictures.h"

#include <QFileInfo>
#include <QtTest>

namespace {

using kavro::test::loadPicture;

constexpr QRgb kClear = qRgba(0, 0, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);

const QList<QPair<QRgb, char>> kLegend = {{kClear, '.'}, {kBlack, 'K'}, {kWhite, 'W'},
                                          {kBlue, 'B'},  {kGreen, 'G'}, {kYellow, 'Y'},
                                          {kRed, 'R'}};

// From the top: colour and width, outline included.
struct Bar {
    QRgb colour;
    int width;
};
constexpr Bar kBars[] = {{kWhite, 7},   {kBlue, 15}, {kGreen, 19},
                         {kYellow, 23}, {kRed, 27},  {kWhite, 32}};

// The colour sequence down a column through the middle, repeats merged.
QList<QRgb> runsDown(const QImage& image, int x) {
    QList<QRgb> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (runs.isEmpty() || runs.last() != image.pixel(x, y)) runs.append(image.pixel(x, y));
    }
    return runs;
}

}  // namespace

class TestIcon : public QObject {
    Q_OBJECT

private slots:
    void mainIconIsA16ColourPaletteImage() {
        const QImage icon = loadPicture(kavro::res::kMainIcon);
        QVERIFY2(!icon.isNull(), "the icon is not embedded");
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.format(), QImage::Format_Indexed8);
        QVERIFY(icon.colorCount() <= 16);
        QVERIFY(icon.hasAlphaChannel());
    }

    // Row by row: the spare row on top is clear; each bar is a black row, four
    // rows of colour between black end pixels, and shares its bottom black
    // row with the top black row of the wider bar below it.
    void mainIconBarsRowByRow() {
        const QImage icon = loadPicture(kavro::res::kMainIcon);
        QVERIFY(!icon.isNull());
        const QString picture = kavro::test::sketch(icon, icon.rect(), kLegend);

        auto span = [](int width) {
            const int left = (32 - width) / 2;
            return std::pair{left, left + width - 1};
        };
        for (int x = 0; x < 32; ++x) QVERIFY2(icon.pixel(x, 0) == kClear, qPrintable(picture));

        for (int i = 0; i < 6; ++i) {
            const auto [left, right] = span(kBars[i].width);
            // The black row above the bar spans the wider of the bar and the one above.
            const int top = 1 + 5 * i;
            for (int x = 0; x < 32; ++x) {
                const QRgb expected = x >= left && x <= right ? kBlack : kClear;
                QVERIFY2(icon.pixel(x, top) == expected,
                         qPrintable(
                             QStringLiteral("bar %1 top row, x %2%3").arg(i).arg(x).arg(picture)));
            }
            for (int y = top + 1; y <= top + 4; ++y) {
                for (int x = 0; x < 32; ++x) {
                    QRgb expected = kClear;
                    if (x == left || x == right) expected = kBlack;
                    if (x > left && x < right) expected = kBars[i].colour;
                    QVERIFY2(icon.pixel(x, y) == expected,
                             qPrintable(QStringLiteral("bar %1, pixel (%2, %3)%4")
                                            .arg(i)
                                            .arg(x)
                                            .arg(y)
                                            .arg(picture)));
                }
            }
        }
        // The bottom bar closes on the last row, which it fills.
        for (int x = 0; x < 32; ++x) QCOMPARE(icon.pixel(x, 31), kBlack);
    }

    // The odd-width bars cannot sit exactly in the middle of 32 columns: each
    // leaves at most one column more on the right than on the left.
    void mainIconIsCentred() {
        const QImage icon = loadPicture(kavro::res::kMainIcon);
        QVERIFY(!icon.isNull());
        for (int y = 1; y < 32; ++y) {
            QRect row;
            for (int x = 0; x < 32; ++x) {
                if (icon.pixel(x, y) != kClear) row |= QRect(x, y, 1, 1);
            }
            QVERIFY2(!row.isEmpty(), qPrintable(QString::number(y)));
            const int margins = (31 - row.right()) - row.left();
            QVERIFY2(margins == 0 || margins == 1, qPrintable(QString::number(y)));
        }
    }

    void themeSizes_data() {
        QTest::addColumn<int>("size");
        for (int size : kavro::res::kIconSizes) QTest::addRow("%d", size) << size;
    }

    // Every size is the same pyramid: six bars of the same colours in the same
    // order, each narrower than the one below, centred, in plain palette
    // colours with nothing blended at the edges.
    void themeSizes() {
        QFETCH(int, size);
        const QImage icon = loadPicture(kavro::res::iconPath(size));
        QVERIFY2(!icon.isNull(), qPrintable(kavro::res::iconPath(size)));
        QCOMPARE(icon.size(), QSize(size, size));

        const QSet<QRgb> allowed = {kClear, kBlack, kWhite, kBlue, kGreen, kYellow, kRed};
        QVERIFY(allowed.contains(kavro::test::coloursIn(icon, icon.rect())));

        const QList<QRgb> expected = {kClear, kBlack,  kWhite, kBlack, kBlue,  kBlack, kGreen,
                                      kBlack, kYellow, kBlack, kRed,   kBlack, kWhite, kBlack};
        QList<QRgb> middle = runsDown(icon, (size - 1) / 2);
        if (middle.last() == kClear) middle.removeLast();
        QCOMPARE(middle, expected);

        // Bar widths grow downwards; the bottom bar spans the whole icon.
        int previous = 0;
        for (int y = 0; y < size; ++y) {
            int width = 0;
            for (int x = 0; x < size; ++x) width += icon.pixel(x, y) != kClear;
            if (width == 0) continue;
            QVERIFY(width >= previous);
            previous = width;
            int left = 0;
            while (icon.pixel(left, y) == kClear) ++left;
            QVERIFY(std::abs((size - left - width) - left) <= 1);
        }
        QCOMPARE(previous, size);
        const QRect bounds = kavro::test::opaqueBounds(icon);
        // Fewer than six spare rows (what the bar pitch leaves), split above and below.
        QVERIFY(bounds.height() >= size - 5);
        QVERIFY(std::abs((size - 1 - bounds.bottom()) - bounds.top()) <= 1);
    }

    void themeAt32IsTheMainIcon() {
        QCOMPARE(loadPicture(kavro::res::iconPath(32)), loadPicture(kavro::res::kMainIcon));
    }

    void themeFilesInTheBuildTree_data() { themeSizes_data(); }
    void themeFilesInTheBuildTree() {
        QFETCH(int, size);
        const QString path = QStringLiteral(KAVRO_ICON_THEME_DIR "/%1x%1/apps/kavro.png").arg(size);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(QImage(path), loadPicture(kavro::res::iconPath(size)));
    }

    void programIconOffersEverySize() {
        const QIcon icon = kavro::res::programIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int size : kavro::res::kIconSizes) QVERIFY(sizes.contains(QSize(size, size)));
        QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
                 loadPicture(kavro::res::kMainIcon).convertToFormat(QImage::Format_ARGB32));
    }

    void windowIconOffersTheSmallSizesOnly() {
        const QList<QSize> sizes = kavro::res::windowIcon().availableSizes();
        for (int size : kavro::res::kIconSizes)
            QCOMPARE(sizes.contains(QSize(size, size)), size <= 64);
    }
};

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
