// On a real X server: what repaintNow() and CanvasCopyRect() draw must be on
// the screen when they return, with no event handled afterwards, as in the
// celebration flash. Another program takes the screenshot while this one
// sleeps. Runs only on xcb with ImageMagick's import at hand, for example:
//   Xvfb :93 -screen 0 1024x768x24 &  DISPLAY=:93 openbox &
//   DISPLAY=:93 QT_QPA_PLATFORM=xcb build/platform_tst_form_screen
// Elsewhere (ctest runs offscreen) it is skipped.

#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <thread>

#include "platform/font.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"

using namespace platform;
using namespace std::chrono_literals;

class TestFormScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void drawnBeforeReturningWithoutEvents();

private:
    QImage screenshotWhileBlocked(const QString& name) { return shots_.whileBlocked(name); }

    kavro::test::Screenshots shots_;
};

void TestFormScreen::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    if (!shots_.available()) QSKIP("needs ImageMagick's import");
}

void TestFormScreen::drawnBeforeReturningWithoutEvents() {
    Form form;
    form.setFont(platform::windowFont());
    form.resize(528, 314);
    form.setColor(0xFFDFDF);
    Shape piece(&form, "A", QRect(64, 83, 33, 25));
    piece.setShapeType(TShapeType::stRoundRect);
    piece.setBrushColor(clPurple);
    Label label(&form, "Label_Essais", QRect(176, 20, 4, 16));
    QPushButton button(QStringLiteral("B"), &form);
    button.setGeometry(300, 10, 40, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(500);  // let the window manager place the window

    QImage block(40, 40, QImage::Format_RGB32);
    block.fill(QColor(255, 0, 0));
    const QPoint origin = form.mapToGlobal(QPoint(0, 0));

    // From here on no event is handled until the screenshot is in.
    for (TColor c : {TColor(0x00FF00), TColor(0xFF0000), TColor(0x00FFFF)}) {
        form.setColor(c);
        form.repaintNow();
        std::this_thread::sleep_for(10ms);
    }
    form.setColor(0x3366CC);
    form.repaintNow();
    QImage shot = screenshotWhileBlocked("flash");
    QVERIFY(!shot.isNull());
    QCOMPARE(kavro::test::at(shot, origin.x() + 400, origin.y() + 200), QColor(0xCC, 0x66, 0x33));
    QCOMPARE(kavro::test::at(shot, origin.x() + 177, origin.y() + 21), QColor(0xCC, 0x66, 0x33));
    QCOMPARE(kavro::test::at(shot, origin.x() + 80, origin.y() + 95), QColor(128, 0, 128));

    form.CanvasCopyRect(QRect(248, 10, 40, 40), block, block.rect());
    shot = screenshotWhileBlocked("copy");
    QVERIFY(!shot.isNull());
    QCOMPARE(kavro::test::at(shot, origin.x() + 260, origin.y() + 30), QColor(255, 0, 0));

    // The next repaint wipes the copy, again on the screen at once.
    form.repaintNow();
    shot = screenshotWhileBlocked("wiped");
    QVERIFY(!shot.isNull());
    QCOMPARE(kavro::test::at(shot, origin.x() + 260, origin.y() + 30), QColor(0xCC, 0x66, 0x33));

    // A copy part under a button leaves the button as it is; the next copy,
    // from another picture and clear of the button, shows whole.
    const QColor buttonFace = kavro::test::at(shot, origin.x() + 305, origin.y() + 30);
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    form.CanvasCopyRect(QRect(280, 10, 40, 40), green, green.rect());
    shot = screenshotWhileBlocked("under-button");
    QVERIFY(!shot.isNull());
    QCOMPARE(kavro::test::at(shot, origin.x() + 290, origin.y() + 30), QColor(0, 255, 0));
    QCOMPARE(kavro::test::at(shot, origin.x() + 305, origin.y() + 30), buttonFace);
    QImage blue(40, 40, QImage::Format_Indexed8);
    blue.setColorTable({qRgb(0, 0, 255)});
    blue.fill(0);
    form.CanvasCopyRect(QRect(240, 10, 40, 40), blue, blue.rect());
    shot = screenshotWhileBlocked("clear-of-button");
    QVERIFY(!shot.isNull());
    for (int x : {241, 260, 279})
        QCOMPARE(kavro::test::at(shot, origin.x() + x, origin.y() + 30), QColor(0, 0, 255));
    QCOMPARE(kavro::test::at(shot, origin.x() + 290, origin.y() + 30), QColor(0, 255, 0));
}

QTEST_MAIN(TestFormScreen)
#include "tst_form_screen.moc"
