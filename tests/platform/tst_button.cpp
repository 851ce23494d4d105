// Push buttons and picture buttons: what presses them and what a press
// does, the accelerator letter, and where the glyph lands.

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <stdexcept>

#include "tests/support/application.h"
#include "support_windowed_form.h"

using kavro::test::WindowedForm;

namespace {

// The whole fixture picture is first filled with this colour, and the tests expect those pixels to
// show the button's face, never this colour.
const QColor kKey(128, 128, 0);  // the fixture glyph's transparent colour
const QColor kEnabledInk(200, 0, 0);
const QColor kDisabledInk(0, 160, 0);

// A 36 x 18 picture: each half a filled square inside a ring of the key
// colour, red on the left (enabled), green on the right (disabled).
QPixmap fixtureGlyph() {
    // Two 18 x 18 halves; each square covers 2..15 inside its half, which leaves a two-pixel ring
    // of key colour around it.
    QImage image(36, 18, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.fillRect(QRect(2, 2, 14, 14), kEnabledInk);
    p.fillRect(QRect(20, 2, 14, 14), kDisabledInk);
    return QPixmap::fromImage(image);
}

// Columns of `image` holding a pixel darker than `limit`, within rows y0..y1.
QList<int> inkColumns(const QImage& image, int y0, int y1, int limit) {
    // Each column is scanned over rows y0..y1 inclusive and recorded at most once, at its first
    // dark pixel, so the list is ascending and empty when nothing is darker than limit.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = y0; y <= y1; ++y)
            if (qGray(image.pixel(x, y)) < limit) {
                columns << x;
                break;
            }
    return columns;
}

}  // namespace

class TestButton : public QObject {
    Q_OBJECT

private slots:
    // A fresh fixture for every test, shown and active, and earlier caught errors are cleared so
    // that each test sees only its own.
    void init() {
        f = std::make_unique<WindowedForm>();
        QVERIFY(f->showActive());
        app()->caught.clear();
    }
    // Runs the fixture's destructor, which clears the beep sink.
    void cleanup() { f.reset(); }

    // The rows expect the upper-cased character after a single '&': "&&" stands for a plain
    // ampersand, and a trailing '&' marks nothing.
    void acceleratorIsTheLetterAfterTheAmpersand_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first letter") << "&Jouer"
                                      << "J";
        QTest::newRow("inside, lower case") << "A&bandonner"
                                            << "B";
        QTest::newRow("none") << "Jouer"
                              << "";
        QTest::newRow("doubled ampersand is plain") << "&&Jouer"
                                                    << "";
        QTest::newRow("doubled then marked") << "Pile && &Face"
                                             << "F";
        QTest::newRow("accented") << "&élan"
                                  << "É";
        QTest::newRow("trailing ampersand") << "Jouer&"
                                            << "";
    }
    void acceleratorIsTheLetterAfterTheAmpersand() {
        QFETCH(QString, caption);
        QFETCH(QString, letter);
        f->start->setCaption(caption);
        QCOMPARE(f->start->Caption(), caption);
        // accelerator() gives a null QChar when there is none, which is mapped to an empty string
        // for the comparison.
        QCOMPARE(f->start->accelerator().isNull() ? QString() : QString(f->start->accelerator()),
                 letter);
    }

    void clickRunsOnClickWithTheButtonAsSender() {
        QObject* sender = nullptr;
        f->start->OnClick = [&sender](QObject* s) { sender = s; };
        QTest::mouseClick(f->start, Qt::LeftButton);
        QCOMPARE(sender, static_cast<QObject*>(f->start));
    }

    // Return, Enter and Space press the focused button; Escape and F1 neither press it, press
    // another button nor ask to close the form.
    void keysOnTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0;
    }
    void keysOnTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, presses);
        f->solution->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->solution, Qt::Key(key));
        QCOMPARE(f->solution->hasFocus(), true);
        QCOMPARE(f->solutionClicks, presses);
        QCOMPARE(f->startClicks + f->quitClicks + f->helpClicks, 0);
        QCOMPARE(f->closeQueries, 0);
    }

    // A disabled button counts neither a click nor a key and does not take focus; once enabled, a
    // single click counts once.
    void disabledButtonTakesNoClickNorKey() {
        platform::Button* b = f->abandon;
        QVERIFY(!b->Enabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_Space);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(f->abandonClicks, 0);
        QVERIFY(!b->hasFocus());
        b->setEnabled(true);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f->abandonClicks, 1);
    }

    // A bkClose button asks OnCloseQuery instead of running OnClick: the first click is refused
    // because allowClose is false, and the Return press, now allowed, hides the form.
    void closeButtonAsksTheCloseQueryAndRunsNoOnClick() {
        QTest::mouseClick(f->quit, Qt::LeftButton);
        QCOMPARE(f->closeQueries, 1);
        QCOMPARE(f->quitClicks, 0);
        QVERIFY(f->form->isVisible());  // the query said no

        f->allowClose = true;
        f->quit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->quit, Qt::Key_Return);
        QCOMPARE(f->closeQueries, 2);
        QCOMPARE(f->quitClicks, 0);
        QVERIFY(!f->form->isVisible());
    }

    void helpButtonRunsOnClick() {
        QTest::mouseClick(f->help, Qt::LeftButton);
        QCOMPARE(f->helpClicks, 1);
        QCOMPARE(f->closeQueries, 0);
    }

    // Each kind brings its own caption, and neither button is default or auto-default.
    void kindsGiveTheirCaptions() {
        QCOMPARE(f->quit->Kind(), platform::BitBtnKind::bkClose);
        QCOMPARE(f->quit->Caption(), QStringLiteral("&Fermer"));
        QCOMPARE(f->help->Kind(), platform::BitBtnKind::bkHelp);
        QCOMPARE(f->help->Caption(), QStringLiteral("&Aide"));
        QVERIFY(!f->quit->isDefault() && !f->quit->autoDefault());
        QVERIFY(!f->help->isDefault() && !f->help->autoDefault());
    }

    void anErrorInOnClickIsReportedInTheEventAndTheButtonStaysSound() {
        kavro::test::DialogRecorder reports;
        int calls = 0;
        f->start->OnClick = [&calls](QObject*) {
            ++calls;
            throw std::runtime_error("boum");
        };
        // The release handed straight to the button, as the application's
        // notify() hands it: the error is reported there and the event ends
        // normally, so nothing passes through Qt's own frames.
        const QPointF at = f->start->rect().center();
        const QPointF global = f->start->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QObject* button = f->start;
        // Pressing first leaves the button down, so that the release below completes a click and
        // runs OnClick.
        button->event(&down);
        QVERIFY(f->start->isDown());
        bool escaped = false;
        try {
            button->event(&up);
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QCOMPARE(calls, 1);
        QCOMPARE(reports.seen.size(), std::size_t{1});
        // "boum" ends in a letter, so the report adds a dot.
        QCOMPARE(reports.seen.front().text, QStringLiteral("boum."));
        QCOMPARE(reports.seen.front().type, platform::mtError);
        QVERIFY(!f->start->isDown());
        // Sound afterwards: the next click runs OnClick again, once.
        f->start->OnClick = [&calls](QObject*) { ++calls; };
        QTest::mouseClick(f->start, Qt::LeftButton);
        QCOMPARE(calls, 2);
        QCOMPARE(reports.seen.size(), std::size_t{1});
        // Nothing reached CatchingApplication::notify, so the error was handled inside the event
        // itself.
        QVERIFY(app()->caught.isEmpty());
    }

    void glyphStandsLeftOfTheCaptionCentredAsAPair() {
        platform::BitBtn* b = f->help;
        b->setGlyph(fixtureGlyph());
        // Moves focus away, so the help button is grabbed without focus.
        f->start->setFocus(Qt::OtherFocusReason);
        const QImage image = b->grab().toImage();
        // Counted with mnemonics on, so the '&' adds no width. With the 18-pixel glyph, the
        // 4-pixel gap and, say, a caption 27 wide, pair is 49 and on an 89-wide button the glyph
        // starts at (89 - 49) / 2 = 20.
        const int captionWidth = b->fontMetrics().size(Qt::TextShowMnemonic, b->Caption()).width();
        const int pair =
            platform::BitBtn::kGlyphSize + platform::BitBtn::kGlyphSpacing + captionWidth;
        const QRect glyph = b->glyphRect();
        QCOMPARE(glyph.size(), QSize(18, 18));
        QCOMPARE(glyph.left(), (b->width() - pair) / 2);
        // On a 29-high button this is (29 - 18) / 2 = 5.
        QCOMPARE(glyph.top(), (b->height() - 18) / 2);

        // The enabled half, whose key-coloured ring shows the button's face.
        QCOMPARE(image.pixelColor(glyph.center()), kEnabledInk);
        QCOMPARE(image.pixelColor(glyph.topLeft() + QPoint(2, 2)), kEnabledInk);
        const QPoint lowerLeft = glyph.topLeft() + QPoint(0, 17);
        // The lower-left pixel lies on the key-coloured ring, so it must show the face and not the
        // key colour.
        QVERIFY(image.pixelColor(lowerLeft) != kKey);
        // Each point lies outside the 2..15 square; it is compared with the face two pixels left
        // of the glyph on the same row, because the face may be shaded from top to bottom.
        for (const QPoint& ring : {QPoint(0, 17), QPoint(1, 1), QPoint(17, 9)}) {
            const QPoint at = glyph.topLeft() + ring;
            const QPoint face(glyph.left() - 2, at.y());  // same row: the face may shade
            QCOMPARE(image.pixelColor(at), image.pixelColor(face));
        }

        // The caption's ink begins after the 4-pixel gap and ends where the pair does.
        const QList<int> ink = inkColumns(image, glyph.top(), glyph.bottom(), 110);
        QVERIFY(!ink.isEmpty());
        int first = -1;
        for (int x : ink)
            if (x > glyph.right()) {
                first = x;
                break;
            }
        QVERIFY(first >= glyph.right() + 1 + platform::BitBtn::kGlyphSpacing);
        // The caption's first ink may sit up to 2 pixels past the gap, because of the glyph's side
        // bearing.
        QVERIFY(first <= glyph.right() + 1 + platform::BitBtn::kGlyphSpacing + 2);
        QVERIFY(ink.last() < glyph.left() + pair);
    }

    void disabledShowsTheGreyedHalf() {
        platform::BitBtn* b = f->help;
        b->setGlyph(fixtureGlyph());
        b->setEnabled(false);
        const QImage image = b->grab().toImage();
        // Disabled, the right half is drawn, so the green square appears where the red one did.
        QCOMPARE(image.pixelColor(b->glyphRect().center()), kDisabledInk);
        QVERIFY(image.pixelColor(b->glyphRect().topLeft() + QPoint(0, 17)) != kKey);
    }

    void withoutGlyphTheCaptionIsCentredAlone() {
        platform::BitBtn* b = f->help;
        b->setGlyph(QPixmap());
        QVERIFY(!b->hasGlyph());
        QVERIFY(b->glyphRect().isEmpty());
        f->start->setFocus(Qt::OtherFocusReason);
        const QImage image = b->grab().toImage();
        // Rows 4 to height - 5 leave out the button's top and bottom edges.
        const QList<int> ink = inkColumns(image, 4, b->height() - 5, 110);
        QVERIFY(!ink.isEmpty());
        const int left = ink.first();
        const int right = b->width() - 1 - ink.last();
        // The caption's left and right margins may differ by up to 3 pixels.
        QVERIFY2(std::abs(left - right) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
    }

    void disabledCaptionIsGreyed() {
        f->start->setFocus(Qt::OtherFocusReason);
        const QImage enabled = f->solution->grab().toImage();
        f->solution->setEnabled(false);
        const QImage disabled = f->solution->grab().toImage();
        const int y0 = 4, y1 = f->solution->height() - 5;
        // Enabled caption ink is darker than 60, and greyed ink never is.
        QVERIFY(!inkColumns(enabled, y0, y1, 60).isEmpty());
        QVERIFY(inkColumns(disabled, y0, y1, 60).isEmpty());
    }

private:
    static kavro::test::CatchingApplication* app() {
        // This cast is valid only because main creates a CatchingApplication.
        return static_cast<kavro::test::CatchingApplication*>(QCoreApplication::instance());
    }

    std::unique_ptr<WindowedForm> f;
};

int main(int argc, char** argv) {
    // A CatchingApplication is needed here, for app() and for the caught list that the error test
    // reads.
    kavro::test::CatchingApplication app(argc, argv);
    TestButton test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_button.moc"
