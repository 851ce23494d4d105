// The baseline of the start-up and memory benchmarks: the least Qt Widgets
// program with a window like the game's, a fixed 528 x 314 window with five
// push buttons where the game has its own, and nothing else: no pictures, no
// timer, no help engine, no hints. The game is compared with it in the same
// run (scripts/bench.sh). With --tick it also runs a timer that fires once a
// second and does nothing: the floor of the game's idling, whose emblem
// ticks once a second. With --tick-copy the timer also copies a 40 x 40
// square from a pixmap kept on the X server into the window, one request
// sent at once, as the emblem's tick does: the floor of a tick that draws.

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Base de comparaison"));
    window.setFixedSize(528, 314);
    struct Place {
        const char* caption;
        int left;
    };
    for (const Place& b : {Place{"&Jouer", 3}, Place{"A&bandonner", 111}, Place{"&Aide", 220},
                           Place{"&Solution", 328}, Place{"&Fermer", 436}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
        button->setGeometry(b.left, 280, 89, 29);
    }
    window.show();
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    const bool copy = argc > 1 && std::strcmp(argv[1], "--tick-copy") == 0;
    QTimer timer;
    xcb_connection_t* c = nullptr;
    xcb_pixmap_t pixmap = 0;
    xcb_gcontext_t gc = 0;
    if (copy) {
        const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
        c = x11 ? x11->connection() : nullptr;
        if (!c) return 2;
        const auto id = static_cast<xcb_window_t>(window.winId());
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, screen->root_depth, pixmap, id, 40, 40);
        gc = xcb_generate_id(c);
        const uint32_t noExposures = 0;
        xcb_create_gc(c, gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        xcb_flush(c);
    }
    if (tick || copy) {
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!copy) return;
            xcb_copy_area(c, pixmap, static_cast<xcb_window_t>(window.winId()), gc, 0, 0, 248, 10,
                          40, 40);
            xcb_flush(c);
        });
        timer.start(1000);
    }
    return app.exec();
}
