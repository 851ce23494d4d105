// The emblem as the window paints it: each tick copies the next 40 x 40
// frame of the hidden picture sheet onto the window at Image2's place, in
// the order 0, 1, ..., 11, 0, ...; frames 6 to 11 come from the sheet's
// second row. Any other repaint of the box shows the window's background
// until the next tick; ticks go on while a dialog is open or a disk is
// dragged, and none come during the celebration flash.

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "tests/support/application.h"
#include "platform/bevel.h"
#include "platform/button.h"
#include "platform/colors.h"
#include "platform/drag_controller.h"
#include "platform/image.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

const QRect kBox(248, 10, 40, 40);

// Source corners of the twelve frames in the sheet.
const QPoint kCorners[12] = {{0, 0},  {40, 0},  {80, 0},  {120, 0},  {160, 0},  {200, 0},
                             {0, 40}, {40, 40}, {80, 40}, {120, 40}, {160, 40}, {200, 40}};
// How many disks each frame shows.
const int kDisks[12] = {4, 3, 2, 1, 0, 1, 2, 3, 4, 4, 4, 4};

// What the window system shows of the window now, without painting anything.
QImage Screen(kavro::TForm1& w) {
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Box(kavro::TForm1& w) {
    return Screen(w).copy(kBox);
}

QImage SheetFrame(const kavro::TForm1& w, int frame) {
    return w.Image1->Picture()
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(kCorners[frame], QSize(40, 40)));
}

bool Uniform(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).rgb() != colour.rgb()) return false;
    return true;
}

QColor Background(const kavro::TForm1& w) {
    return platform::toQColor(w.Color());
}

// Reads the disks off a frame as drawn, one point in the middle of each
// disk's row band: the disk's colour where it is, the white pole where not.
int DisksShown(const QImage& frame) {
    struct Band {
        int y;
        QColor colour;
    };
    const Band bands[] = {{27, QColor(255, 0, 0)},
                          {22, QColor(255, 255, 0)},
                          {17, QColor(0, 255, 0)},
                          {12, QColor(0, 0, 255)}};
    int disks = 0;
    bool gap = false;
    for (const Band& band : bands) {
        const QColor c = QColor(frame.pixel(19, band.y));
        if (c == band.colour && !gap)
            ++disks;
        else if (c == Qt::white)
            gap = true;
        else
            return -1;
    }
    return disks;
}

}  // namespace

class TestEmblem : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emblemControls();
    void boxEmptyUntilTheFirstTick();
    void firstTickThroughTheTimerDrawsTheFullTower();
    void tickSequence();
    void frameSixFromTheSecondRow();
    void indexAtOrPastTheEndRestartsAtFrameZero_data();
    void indexAtOrPastTheEndRestartsAtFrameZero();
    void repaintShowsTheBackgroundUntilTheNextTick_data();
    void repaintShowsTheBackgroundUntilTheNextTick();
    void noTickDuringTheCelebrationFlash();
    void ticksGoOnWhileADialogIsOpen_data();
    void ticksGoOnWhileADialogIsOpen();
    void ticksGoOnDuringADrag();

private:
    // Shows the window and waits for it; stops the timer when `manual`, so
    // that the test alone makes the ticks.
    bool showWindow(bool manual);
    std::unique_ptr<kavro::TForm1> w_;
};

void TestEmblem::init() {
    w_ = std::make_unique<kavro::TForm1>();
}

void TestEmblem::cleanup() {
    w_.reset();
}

bool TestEmblem::showWindow(bool manual) {
    if (manual) w_->Timer1->stop();
    w_->show();
    return QTest::qWaitForWindowExposed(w_.get());
}

void TestEmblem::emblemControls() {
    kavro::TForm1& w = *w_;
    QVERIFY(!w.Image1->Visible());
    QVERIFY(w.Image1->AutoSize());
    QCOMPARE(w.Image1->boundsRect(), QRect(136, 68, 241, 81));
    QCOMPARE(w.Image1->Picture().size(), QSize(241, 81));
    QCOMPARE(w.Image2->boundsRect(), kBox);
    QVERIFY(w.Image2->Picture().isNull());
    QCOMPARE(w.Bevel4->boundsRect(), QRect(244, 7, 48, 46));
    QCOMPARE(w.Largeur_Vignette, 40);
    QCOMPARE(w.Hauteur_Vignette, 40);
    QCOMPARE(w.Image_Courante, 0);
    // Armed with the window, once a second, for as long as it lives.
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 1000);
    QVERIFY(!w.Timer1->isSingleShot());
}

void TestEmblem::boxEmptyUntilTheFirstTick() {
    QVERIFY(showWindow(true));
    QVERIFY(Uniform(Box(*w_), Background(*w_)));
}

void TestEmblem::firstTickThroughTheTimerDrawsTheFullTower() {
    QVERIFY(showWindow(false));
    if (w_->Image_Courante == 0) QVERIFY(Uniform(Box(*w_), Background(*w_)));
    QTRY_VERIFY_WITH_TIMEOUT(w_->Image_Courante >= 1, 5000);
    if (w_->Image_Courante == 1) {
        QCOMPARE(Box(*w_), SheetFrame(*w_, 0));
        QCOMPARE(DisksShown(Box(*w_)), 4);
    }
}

void TestEmblem::tickSequence() {
    QVERIFY(showWindow(true));
    for (int t = 0; t < 26; ++t) {
        const int frame = t % 12;
        w_->Timer1Timer(w_->Timer1);
        const QImage box = Box(*w_);
        QVERIFY2(box == SheetFrame(*w_, frame), qPrintable(QString("tick %1").arg(t)));
        QCOMPARE(DisksShown(box), kDisks[frame]);
        // The index is tested before the copy: after frame 11 it holds 12.
        QCOMPARE(w_->Image_Courante, frame + 1);
    }
}

void TestEmblem::frameSixFromTheSecondRow() {
    QVERIFY(showWindow(true));
    w_->Image_Courante = 6;
    w_->Timer1Timer(w_->Timer1);
    const QImage box = Box(*w_);
    QCOMPARE(box, SheetFrame(*w_, 6));
    QCOMPARE(DisksShown(box), 2);
    // Not the sheet's spare column, the place a full-width row would give.
    QVERIFY(box !=
            w_->Image1->Picture().convertToFormat(QImage::Format_RGB32).copy(240, 0, 40, 40));
    QCOMPARE(w_->Image_Courante, 7);
}

void TestEmblem::indexAtOrPastTheEndRestartsAtFrameZero_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("12, after frame 11") << 12;
    QTest::newRow("far past the end") << 1000;
}

void TestEmblem::indexAtOrPastTheEndRestartsAtFrameZero() {
    QFETCH(int, index);
    QVERIFY(showWindow(true));
    w_->Image_Courante = 3;
    w_->Timer1Timer(w_->Timer1);  // frame 3: one disk
    w_->Image_Courante = index;
    w_->Timer1Timer(w_->Timer1);
    QCOMPARE(Box(*w_), SheetFrame(*w_, 0));
    QCOMPARE(w_->Image_Courante, 1);
}

// Something done to the window: a repaint, or a dialog opened over it.
using WindowStep = std::function<void(kavro::TForm1&)>;
Q_DECLARE_METATYPE(WindowStep)
using Wipe = WindowStep;
using OpenDialog = WindowStep;

void TestEmblem::repaintShowsTheBackgroundUntilTheNextTick_data() {
    QTest::addColumn<WindowStep>("wipe");
    QTest::newRow("repaint at once") << Wipe([](kavro::TForm1& w) { w.repaintNow(); });
    QTest::newRow("repaint of the box alone") << Wipe([](kavro::TForm1& w) { w.repaint(kBox); });
    QTest::newRow("update through the event loop") << Wipe([](kavro::TForm1& w) {
        w.update();
        QTest::qWait(50);
    });
    QTest::newRow("new window colour") << Wipe([](kavro::TForm1& w) {
        w.setColor(platform::clYellow);
        QTest::qWait(50);
    });
    QTest::newRow("hidden and shown again") << Wipe([](kavro::TForm1& w) {
        w.hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
    });
}

void TestEmblem::repaintShowsTheBackgroundUntilTheNextTick() {
    QFETCH(WindowStep, wipe);
    QVERIFY(showWindow(true));
    w_->Image_Courante = 2;
    w_->Timer1Timer(w_->Timer1);
    QCOMPARE(Box(*w_), SheetFrame(*w_, 2));

    wipe(*w_);
    QVERIFY(Uniform(Box(*w_), Background(*w_)));
    QCOMPARE(w_->Image_Courante, 3);
    // The rest of the window is painted as before: the bevel around the box.
    const QRect bevelTop(244, 7, 48, 3);
    QCOMPARE(Screen(*w_).copy(bevelTop),
             w_->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(bevelTop));

    w_->Timer1Timer(w_->Timer1);
    QCOMPARE(Box(*w_), SheetFrame(*w_, 3));
}

void TestEmblem::noTickDuringTheCelebrationFlash() {
    QVERIFY(showWindow(false));
    // Ticks fall due many times during the flash; none may be handled.
    w_->Timer1->setInterval(20);
    QTRY_VERIFY(w_->Image_Courante >= 1);
    const int drawn = w_->Image_Courante;
    QVERIFY(!Uniform(Box(*w_), Background(*w_)));

    w_->game().Clignote_Fiche();

    QCOMPARE(w_->Image_Courante, drawn);
    // The flash's repaints left the box in the window's last colour.
    QVERIFY(Uniform(Box(*w_), Background(*w_)));
    // Missed ticks are not made up: one late tick at most.
    QCoreApplication::processEvents();
    QVERIFY(w_->Image_Courante - drawn <= 1);
    QTRY_VERIFY(w_->Image_Courante > drawn);
    QCOMPARE(Box(*w_), SheetFrame(*w_, (w_->Image_Courante - 1) % 12));
}

void TestEmblem::ticksGoOnWhileADialogIsOpen_data() {
    QTest::addColumn<WindowStep>("open");
    QTest::newRow("game message") << OpenDialog([](kavro::TForm1&) {
        platform::MessageDlg("BRAVO", platform::mtInformation, platform::mbOK);
    });
    QTest::newRow("close question") << OpenDialog([](kavro::TForm1& w) { w.close(); });
}

void TestEmblem::ticksGoOnWhileADialogIsOpen() {
    QFETCH(WindowStep, open);
    QVERIFY(showWindow(false));
    int atOpen = -1;
    int whileOpen = -1;
    QImage boxWhileOpen;
    kavro::test::DialogRecorder recorder([&](platform::MessageDialog& d) {
        atOpen = w_->Image_Courante;
        const bool ticked = QTest::qWaitFor([&] { return w_->Image_Courante >= atOpen + 2; }, 5000);
        Q_UNUSED(ticked);  // checked below, once the dialog is closed
        whileOpen = w_->Image_Courante;
        boxWhileOpen = Box(*w_);
        d.buttons().back()->click();  // OK, or "&Non"
    });
    open(*w_);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QVERIFY(whileOpen >= atOpen + 2);
    QCOMPARE(boxWhileOpen, SheetFrame(*w_, (whileOpen - 1) % 12));
    QVERIFY(w_->isVisible());
}

void TestEmblem::ticksGoOnDuringADrag() {
    QVERIFY(showWindow(false));
    w_->Timer1->setInterval(20);
    QTest::mouseClick(w_->BDemarrer, Qt::LeftButton);
    QVERIFY(w_->game().En_Jeu());
    w_->drag().begin(w_->A, QPoint(70, 160));
    QVERIFY(w_->drag().dragging());
    const int atStart = w_->Image_Courante;
    QTRY_VERIFY(w_->Image_Courante >= atStart + 2);
    QVERIFY(w_->drag().dragging());
    QCOMPARE(Box(*w_), SheetFrame(*w_, (w_->Image_Courante - 1) % 12));
    w_->drag().cancel();
}

KAVRO_APPLICATION_TEST_MAIN(TestEmblem)
#include "tst_emblem.moc"
