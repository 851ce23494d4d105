// The solution program's window as the X server and the desktop see it:
// the game's icon, a class of its own that a desktop entry names, and a
// title that says what the window shows. The built program is started on
// the X server this test runs on (ctest runs it on one of its own); elsewhere
// it is skipped.

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>
#include <cstdlib>
#include <optional>

#include "resources/pictures.h"

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

// A property's bytes, whatever its type; empty when the window has none.
QByteArray windowProperty(xcb_window_t window, xcb_atom_t name) {
    xcb_connection_t* c = connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 22), nullptr);
    if (!reply) return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return bytes;
}

// The top-level window of the process `pid` that carries a title.
std::optional<xcb_window_t> windowOf(qint64 pid) {
    xcb_connection_t* c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        const QByteArray owner = windowProperty(children[i], atom("_NET_WM_PID"));
        if (owner.size() != 4 || *reinterpret_cast<const quint32*>(owner.constData()) != pid)
            continue;
        if (!windowProperty(children[i], atom("_NET_WM_NAME")).isEmpty()) found = children[i];
    }
    free(tree);
    return found;
}

// The pictures of a _NET_WM_ICON property: width, height, then the pixels,
// one after the other.
QList<QImage> icons(const QByteArray& bytes) {
    QList<QImage> pictures;
    const auto* words = reinterpret_cast<const quint32*>(bytes.constData());
    const qsizetype count = bytes.size() / 4;
    for (qsizetype i = 0; i + 2 <= count;) {
        const int width = int(words[i]);
        const int height = int(words[i + 1]);
        i += 2;
        if (width <= 0 || height <= 0 || i + qsizetype(width) * height > count) break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.setPixel(x, y, words[i + y * width + x]);
        pictures.append(picture);
        i += qsizetype(width) * height;
    }
    return pictures;
}

}  // namespace

class TestProgramScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void classIsItsOwn();
    void titleSaysWhatItShows();
    void carriesTheGamesIcon();

private:
    QProcess program_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

void TestProgramScreen::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    program_.start(SOLKAVRO_PATH, {"4"});
    QVERIFY(program_.waitForStarted(60000));
    std::optional<xcb_window_t> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = windowOf(program_.processId())).has_value(), 30000);
    window_ = *window;
}

void TestProgramScreen::cleanupTestCase() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished();
}

// WM_CLASS holds the instance, the program's file name, and the class, which
// docks and task bars match to the desktop entry of that name.
void TestProgramScreen::classIsItsOwn() {
    const QList<QByteArray> wmClass = windowProperty(window_, XCB_ATOM_WM_CLASS).split('\0');
    QVERIFY2(wmClass.size() >= 2, windowProperty(window_, XCB_ATOM_WM_CLASS).constData());
    QCOMPARE(wmClass[0], QByteArray("SOLKAVRO.EXE"));
    QCOMPARE(wmClass[1], QByteArray(KAVRO_SOLUTION_APP_ID));
}

void TestProgramScreen::titleSaysWhatItShows() {
    QCOMPARE(QString::fromUtf8(windowProperty(window_, atom("_NET_WM_NAME"))),
             QString::fromUtf8("Solution des tours de Kavro – 4 disques"));
}

// The game's icon at the sizes window managers and task bars show.
void TestProgramScreen::carriesTheGamesIcon() {
    const QList<QImage> shown = icons(windowProperty(window_, atom("_NET_WM_ICON")));
    QVERIFY(!shown.isEmpty());
    for (const int size : kavro::res::kIconSizes) {
        if (size > 64) continue;
        const QImage drawn = kavro::res::readPicture(kavro::res::iconPath(size))
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!drawn.isNull());
        bool found = false;
        for (const QImage& picture : shown) found = found || picture == drawn;
        QVERIFY2(found, qPrintable(QStringLiteral("the icon at %1 pixels").arg(size)));
    }
}

QTEST_MAIN(TestProgramScreen)
#include "tst_program_screen.moc"
