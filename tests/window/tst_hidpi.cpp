// The main window on a desktop that scales by 2: the whole window drawn at
// twice the pixels, shapes and pictures as crisp as at scale 1, and text
// drawn at its doubled size rather than enlarged.

#include <QFont>
#include <QPainter>
#include <QtTest>

#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/label.h"
#include "window/form1_description.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

constexpr int kScale = 2;
// The board: the rows of the window between the top panel and the buttons,
// which hold only the frame, the poles, the bases and the disks.
constexpr QRect kBoard(0, 60, 528, 213);

bool isInk(QRgb pixel, QRgb ground) {
    return qAbs(qGray(pixel) - qGray(ground)) > 96;
}

// The smallest rectangle around the pixels of image inside area that differ
// clearly from the colour at area's top-left corner.
QRect inkBox(const QImage& image, const QRect& area) {
    const QRgb ground = image.pixel(area.topLeft());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y), ground)) box |= QRect(x, y, 1, 1);
    return box;
}

QRect scaled(const QRect& r) {
    return {r.x() * kScale, r.y() * kScale, r.width() * kScale, r.height() * kScale};
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form_ = std::make_unique<kavro::TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(form_->devicePixelRatio(), qreal(kScale));
        big_ = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same window drawn at scale 1, as the reference.
        small_ = QImage(form_->size(), QImage::Format_RGB32);
        small_.setDevicePixelRatio(1);
        form_->render(&small_);
    }
    void cleanup() { form_.reset(); }

    void grabbedWindowHasTwiceThePixels() {
        QCOMPARE(form_->size(), QSize(kavro::form1::kClientWidth, kavro::form1::kClientHeight));
        QCOMPARE(big_.size(), QSize(1056, 628));
        QCOMPARE(small_.size(), QSize(528, 314));
    }

    // Each pixel of the scale-1 board becomes a block of 2 x 2 of its colour:
    // no outline half a pixel off, no blend of outline and fill along a disk.
    void boardIsTheScaleOneBoardPixelForPixel() {
        int wrong = 0;
        QString first;
        for (int y = kBoard.top(); y <= kBoard.bottom(); ++y) {
            for (int x = kBoard.left(); x <= kBoard.right(); ++x) {
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        const QRgb want = small_.pixel(x, y);
                        const QRgb got = big_.pixel(x * kScale + dx, y * kScale + dy);
                        if (got == want) continue;
                        if (wrong++ == 0)
                            first = QStringLiteral("(%1,%2)+(%3,%4): %5 instead of %6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(dx)
                                        .arg(dy)
                                        .arg(got, 8, 16)
                                        .arg(want, 8, 16);
                    }
                }
            }
        }
        QVERIFY2(wrong == 0,
                 qPrintable(QStringLiteral("%1 pixels differ, first %2").arg(wrong).arg(first)));
    }

    // Along a disk's edge, every pixel is outline or fill: none in between.
    void diskEdgesHoldOnlyOutlineAndFill_data() {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("A") << 'A' << qRgb(0x80, 0x00, 0x80);
        QTest::newRow("B") << 'B' << qRgb(0xFF, 0x00, 0xFF);
        QTest::newRow("C") << 'C' << qRgb(0x00, 0x00, 0xFF);
    }
    void diskEdgesHoldOnlyOutlineAndFill() {
        QFETCH(char, letter);
        QFETCH(QRgb, fill);
        const QRect disk = scaled(form_->piece(letter)->boundsRect());
        const QRgb outline = qRgb(0, 0, 0);
        const int midY = disk.center().y();
        const int midX = disk.center().x();
        // Across the middle row and down the middle column, edge to edge.
        for (int x = disk.left(); x <= disk.right(); ++x) {
            const QRgb p = big_.pixel(x, midY);
            QVERIFY2(p == outline || p == fill, qPrintable(QString::number(x)));
        }
        for (int y = disk.top(); y <= disk.bottom(); ++y) {
            const QRgb p = big_.pixel(midX, y);
            QVERIFY2(p == outline || p == fill, qPrintable(QString::number(y)));
        }
        // The outline is two device pixels thick, as one pixel at scale 1.
        QCOMPARE(big_.pixel(midX, disk.top()), outline);
        QCOMPARE(big_.pixel(midX, disk.top() + 1), outline);
        QCOMPARE(big_.pixel(midX, disk.top() + 2), fill);
    }

    // The labels' text is drawn with the font at twice its pixel size, the
    // way a scale-1 window would draw a font twice as large: same extent, same
    // crisp strokes, not the small text enlarged.
    void labelTextIsDrawnAtDoubleSize() {
        platform::Label* label = form_->Label1;
        const QRect area = label->boundsRect();
        const QRect smallInk = inkBox(small_, area);
        const QRect bigInk = inkBox(big_, scaled(area));
        QVERIFY(!smallInk.isEmpty());
        QVERIFY(!bigInk.isEmpty());
        QVERIFY2(qAbs(bigInk.height() - 2 * smallInk.height()) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(bigInk.height()).arg(smallInk.height())));
        QVERIFY2(qAbs(bigInk.width() - 2 * smallInk.width()) <= 4,
                 qPrintable(QStringLiteral("%1 / %2").arg(bigInk.width()).arg(smallInk.width())));

        // The reference: the caption drawn at scale 1 in a font of twice the pixel size.
        QImage reference(big_.size(), QImage::Format_RGB32);
        reference.fill(big_.pixel(scaled(area).topLeft()));
        {
            QPainter p(&reference);
            QFont font = label->Font();
            font.setPixelSize(font.pixelSize() * kScale);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(scaled(area), Qt::AlignLeft | Qt::AlignTop, label->Caption());
        }
        const QRect refInk = inkBox(reference, scaled(area));
        QVERIFY2(qAbs(bigInk.height() - refInk.height()) <= 1 &&
                     qAbs(bigInk.width() - refInk.width()) <= 2,
                 qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                .arg(bigInk.width())
                                .arg(bigInk.height())
                                .arg(refInk.width())
                                .arg(refInk.height())));
        int differ = 0, ink = 0;
        const QRect both = bigInk | refInk.translated(bigInk.topLeft() - refInk.topLeft());
        for (int y = both.top(); y <= both.bottom(); ++y) {
            for (int x = both.left(); x <= both.right(); ++x) {
                const QPoint r = QPoint(x, y) - bigInk.topLeft() + refInk.topLeft();
                const int a = qGray(big_.pixel(x, y));
                const int b = reference.valid(r) ? qGray(reference.pixel(r)) : 255;
                if (a < 128 || b < 128) ++ink;
                if (qAbs(a - b) > 64) ++differ;
            }
        }
        QVERIFY(ink > 0);
        QVERIFY2(differ * 10 < ink, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(ink)));
    }

    // The buttons' glyphs, drawn for 18 x 18 pixels, fill 36 x 36 device
    // pixels, each picture pixel a sharp 2 x 2 block of its own colour.
    void glyphsAreDoubledWithoutSmoothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        QTest::newRow("close") << "BBQuitter"
                               << ":/kavro/BBCLOSE.png";
        QTest::newRow("help") << "BBAide"
                              << ":/kavro/BBHELP.png";
    }
    void glyphsAreDoubledWithoutSmoothing() {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        auto* b = qobject_cast<platform::BitBtn*>(form_->FindComponent(button));
        QVERIFY(b);
        const QRect glyph = b->glyphRect().translated(b->pos());
        QCOMPARE(glyph.size(), QSize(18, 18));
        // The enabled glyph is the left half; the lower-left pixel's colour is clear.
        const QImage sheet = QImage(picture).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!sheet.isNull());
        const QRgb clear = sheet.pixel(0, sheet.height() - 1);
        int opaque = 0;
        for (int gy = 0; gy < glyph.height(); ++gy) {
            for (int gx = 0; gx < glyph.width(); ++gx) {
                const QRgb want = sheet.pixel(gx, gy);
                if (want == clear) continue;
                ++opaque;
                const QPoint at = glyph.topLeft() + QPoint(gx, gy);
                QCOMPARE(small_.pixel(at), want);
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        QCOMPARE(big_.pixel(at.x() * kScale + dx, at.y() * kScale + dy), want);
            }
        }
        QVERIFY(opaque > 20);
    }

    // The flash's repaints draw the buttons and the selector from pictures
    // taken at the doubled size: the same pixels as their own painting.
    void flashKeepsTheControlsAsSharp() {
        form_->repaintNow();
        QVERIFY(form_->windowedControlsFrozen());
        form_->setColor(0x00336699);
        form_->repaintNow();
        // Drawn afresh: while frozen, the controls give their pictures.
        const QImage frozen = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(form_->windowedControlsFrozen());
        QCOMPARE(frozen.size(), form_->size() * kScale);
        form_->thawWindowedControls();
        const QImage painted = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.size(), frozen.size());
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb a = frozen.pixel(x, y), b = painted.pixel(x, y);
                if (qAbs(qRed(a) - qRed(b)) > 2 || qAbs(qGreen(a) - qGreen(b)) > 2 ||
                    qAbs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        QCOMPARE(differing, 0);
    }

private:
    std::unique_ptr<kavro::TForm1> form_;
    QImage big_;
    QImage small_;
};

int main(int argc, char** argv) {
    // As a desktop that scales by 2 sets it, before the application starts.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    platform::Application app(argc, argv);
    QFont::insertSubstitution("Arial", "Liberation Sans");
    TestHiDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_hidpi.moc"
