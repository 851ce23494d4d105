// The drag and no-drop pointers on a desktop that scales by 2: drawn at
// 64 x 64 from the same description as the 32 x 32 ones, their hot spots
// twice as far from the corner. Offscreen, what Qt is given; on a real X
// server (ctest runs it again on one of its own), also the pointer that the
// server shows while a disk is dragged.

#include <xcb/xfixes.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QtTest>
#include <memory>

#include "platform/cursors.h"
#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/shape.h"
#include "resources/cursors.h"
#include "resources/pictures.h"

using namespace platform;

namespace {

constexpr int kScale = 2;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A picture's pixels alone, whatever pixel ratio it is marked with.
QImage pixelsOf(QImage picture) {
    picture.setDevicePixelRatio(1);
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage pictureAtScale2(const char* name) {
    return pixelsOf(kavro::res::readPicture(QString::fromLatin1(name)));
}

// The pointer the X server shows now, as the server holds it.
struct ServerPointer {
    QImage picture;
    QPoint hotSpot;
};

ServerPointer serverPointer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* c = x11->connection();
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t* reply =
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr);
    if (!reply) return {};
    QImage picture(reply->width, reply->height, QImage::Format_ARGB32_Premultiplied);
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply);
    for (int y = 0; y < reply->height; ++y)
        for (int x = 0; x < reply->width; ++x) picture.setPixel(x, y, pixels[y * reply->width + x]);
    ServerPointer shown{picture.convertToFormat(QImage::Format_ARGB32),
                        QPoint(reply->xhot, reply->yhot)};
    free(reply);
    return shown;
}

}  // namespace

class TestPointerScale : public QObject {
    Q_OBJECT
private slots:
    void picturesAtTwiceTheSize_data();
    void picturesAtTwiceTheSize();
    void serverShowsThemDuringADrag();
};

void TestPointerScale::picturesAtTwiceTheSize_data() {
    QTest::addColumn<bool>("drag");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("hotSpot");  // at scale 1
    QTest::newRow("drag") << true << QString(kavro::res::kDragCursor2x)
                          << QPoint(kavro::res::kDragHotX, kavro::res::kDragHotY);
    QTest::newRow("no drop") << false << QString(kavro::res::kNoDropCursor2x)
                             << QPoint(kavro::res::kNoDropHotX, kavro::res::kNoDropHotY);
}

void TestPointerScale::picturesAtTwiceTheSize() {
    QFETCH(bool, drag);
    QFETCH(QString, picture);
    QFETCH(QPoint, hotSpot);
    QCOMPARE(qApp->devicePixelRatio(), qreal(kScale));
    const QCursor pointer = drag ? crDrag() : crNoDrop();
    QCOMPARE(pointer.shape(), Qt::BitmapCursor);
    QCOMPARE(pointer.pixmap().size(), QSize(32, 32) * kScale);
    QCOMPARE(pixelsOf(pointer.pixmap().toImage()), pictureAtScale2(qPrintable(picture)));
    // The hot spot in the picture's own pixels: X11 takes it as given,
    // the other platforms in the window's coordinates, scaled by the
    // picture's pixel ratio.
    const QPoint inPicture =
        onX11() ? pointer.hotSpot() : pointer.hotSpot() * pointer.pixmap().devicePixelRatio();
    QCOMPARE(inPicture, hotSpot * kScale);
    // Loaded once: the same picture every time, so that drag and no-drop
    // can be told apart by it.
    QVERIFY(sameCursor(pointer, drag ? crDrag() : crNoDrop()));
    QVERIFY(!sameCursor(crDrag(), crNoDrop()));
}

// A press on a draggable disk shows the no-drop pointer (the disk refuses
// itself); over a base that takes it, the drag pointer.
void TestPointerScale::serverShowsThemDuringADrag() {
    if (!onX11()) QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    auto form = std::make_unique<Form>();
    form->setGeometry(40, 40, 300, 200);
    auto* base = new Shape(form.get(), "L", QRect(20, 150, 129, 25));
    base->OnDragOver = [](QObject*, QObject*, int, int, DragState, bool& accept) { accept = true; };
    auto* disk = new Shape(form.get(), "C", QRect(40, 126, 81, 25));
    disk->setDragMode(DragMode::dmAutomatic);
    disk->OnDragOver = [](QObject* sender, QObject* source, int, int, DragState, bool& accept) {
        accept = sender != source;
    };
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QPoint onDisk(60, 136);
    const QPoint onBase(30, 160);
    QCursor::setPos(form->mapToGlobal(onDisk));
    QTest::mousePress(form.get(), Qt::LeftButton, {}, onDisk);
    QVERIFY(form->drag().dragging());
    const QImage noDrop = pictureAtScale2(kavro::res::kNoDropCursor2x);
    QTRY_COMPARE(serverPointer().picture, noDrop);
    QCOMPARE(serverPointer().hotSpot,
             QPoint(kavro::res::kNoDropHotX, kavro::res::kNoDropHotY) * kScale);

    QCursor::setPos(form->mapToGlobal(onBase));
    QTest::mouseMove(form.get(), onBase);
    const QImage drag = pictureAtScale2(kavro::res::kDragCursor2x);
    QTRY_COMPARE(serverPointer().picture, drag);
    QCOMPARE(serverPointer().hotSpot,
             QPoint(kavro::res::kDragHotX, kavro::res::kDragHotY) * kScale);

    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(!form->drag().dragging());
}

int main(int argc, char** argv) {
    // As a desktop that scales by 2 sets it, before the application starts.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    TestPointerScale tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_pointer_scale.moc"
