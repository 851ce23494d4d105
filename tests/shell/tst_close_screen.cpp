// Closing the main window through a real X server and window manager
// (openbox), with real keys and clicks (xdotool): while the close question
// is open, a close request from outside the program, the window manager's
// WM_DELETE_WINDOW sent by another X client, a click on the frame's close
// box or the task bar's close command (_NET_CLOSE_WINDOW), changes nothing.
// After "&Non" the window is still on the screen and working, the game is
// as it was, and a later close asks again. Each road that opens the
// question is tried: "&Fermer" clicked, Alt+F, F alone, Enter and Space
// right after start, and the close box.
//
// Qt lets a close request through to a window that a modal dialog blocks
// once a close of that window has begun by QWindow::close(), which the
// close button takes; it used to destroy the window under the question.
// Imitating the window manager inside the program cannot show that.
//
// Runs only on xcb under a window manager, with xdotool at hand:
//   tests/run-on-xvfb.sh --openbox build/shell_tst_close_screen
// Elsewhere (ctest's offscreen run) it is skipped.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/message_dialog.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;

namespace {

// --- another X client ---------------------------------------------------------

constexpr char kSendFlag[] = "--send-close-request";

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// This program started again as a client of its own: sends `kind`
// ("delete-window": WM_DELETE_WINDOW to the window, as a window manager
// does; "net-close": _NET_CLOSE_WINDOW to the root, as a task bar does) for
// the window `id`.
int SendCloseRequest(const char* kind, const char* id) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 3;
    const auto window = static_cast<xcb_window_t>(std::strtoul(id, nullptr, 0));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    xcb_window_t to = window;
    std::uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    if (std::strcmp(kind, "delete-window") == 0) {
        message.type = Atom(c, "WM_PROTOCOLS");
        message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
    } else {
        message.type = Atom(c, "_NET_CLOSE_WINDOW");
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = 2;  // from a pager or task bar
        to = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    }
    xcb_send_event(c, 0, to, mask, reinterpret_cast<const char*>(&message));
    // A round trip: the server has passed the message on before this ends.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}

// --- the test's side ----------------------------------------------------------

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether the X window is there and shown, as the X server sees it.
bool Viewable(WId id) {
    xcb_connection_t* c = Connection();
    auto* reply = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(id)), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// The window manager's frame about the window: its outer rectangle on the
// screen, from the window's place and the frame's extents.
QRect FrameOf(WId id) {
    xcb_connection_t* c = Connection();
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* place = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    const xcb_atom_t extentsAtom = Atom(c, "_NET_FRAME_EXTENTS");
    auto* extents = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QRect frame;
    if (geometry && place && extents && xcb_get_property_value_length(extents) == 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(extents));
        // left, right, top, bottom
        frame = QRect(place->dst_x - int(e[0]), place->dst_y - int(e[2]),
                      geometry->width + int(e[0] + e[1]), geometry->height + int(e[2] + e[3]));
    }
    std::free(geometry);
    std::free(place);
    std::free(extents);
    return frame;
}

// The frame's close box: at the right end of the title bar, as openbox
// draws it, a square as high as the bar less its padding.
QPoint CloseBoxOf(WId id) {
    xcb_connection_t* c = Connection();
    const xcb_atom_t extentsAtom = Atom(c, "_NET_FRAME_EXTENTS");
    auto* extents = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(id), extentsAtom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    int top = 0;
    if (extents && xcb_get_property_value_length(extents) == 16)
        top = int(static_cast<const std::uint32_t*>(xcb_get_property_value(extents))[2]);
    std::free(extents);
    const QRect frame = FrameOf(id);
    return {frame.right() - top / 2, frame.top() + top / 2};
}

bool Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool Xdotool(const QStringList& arguments) {
    return Run(QStringLiteral("xdotool"), arguments);
}

// A left click of the real pointer at a point of the screen.
bool ClickAt(QPoint at) {
    return Xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

bool ClickOn(const QWidget* control) {
    return ClickAt(control->mapToGlobal(control->rect().center()));
}

bool Keys(const QString& keys) {
    return Xdotool({"key", "--clearmodifiers", keys});
}

// Counts the window manager's close requests (WM_DELETE_WINDOW) for one
// window as they come from the X server, before Qt does anything with them:
// Qt turns some down on its own, and they must have come all the same.
class CloseRequestCounter : public QAbstractNativeEventFilter {
public:
    explicit CloseRequestCounter(WId window)
        : window_(static_cast<xcb_window_t>(window)),
          protocols_(Atom(Connection(), "WM_PROTOCOLS")),
          deleteWindow_(Atom(Connection(), "WM_DELETE_WINDOW")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~CloseRequestCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    int count = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->window == window_ && m->type == protocols_ && m->data.data32[0] == deleteWindow_)
            ++count;
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

// Something the player or another program does to the window: true once done.
using Action = std::function<bool(kavro::TForm1&)>;

// The roads that open the question, each as the player takes it.
bool ClickFermer(kavro::TForm1& w) {
    return ClickOn(w.BBQuitter);
}
bool AltF(kavro::TForm1&) {
    return Keys("alt+f");
}
bool FAlone(kavro::TForm1&) {
    return Keys("f");
}
bool Enter(kavro::TForm1&) {
    return Keys("Return");
}
bool Space(kavro::TForm1&) {
    return Keys("space");
}
bool CloseBox(kavro::TForm1& w) {
    return ClickAt(CloseBoxOf(w.winId()));
}

// The close requests made while the question is open, from outside the program.
bool SendDeleteWindow(kavro::TForm1& w) {
    return Run(QCoreApplication::applicationFilePath(),
               {kSendFlag, "delete-window", QString::number(w.winId())});
}
bool SendNetClose(kavro::TForm1& w) {
    return Run(QCoreApplication::applicationFilePath(),
               {kSendFlag, "net-close", QString::number(w.winId())});
}

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestCloseScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void requestsWhileTheQuestionIsOpenChangeNothing_data();
    void requestsWhileTheQuestionIsOpenChangeNothing();

private:
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestCloseScreen::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb) and a window manager");
    xcb_connection_t* c = Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* wm = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool managed = wm && xcb_get_property_value_length(wm) == 4;
    std::free(wm);
    if (!managed) QSKIP("needs a window manager (openbox)");
}

void TestCloseScreen::requestsWhileTheQuestionIsOpenChangeNothing_data() {
    QTest::addColumn<Action>("road");
    QTest::addColumn<bool>("inAGame");  // Enter and Space ask only right after start
    QTest::newRow("Fermer clicked") << Action(ClickFermer) << true;
    QTest::newRow("Alt+F") << Action(AltF) << true;
    QTest::newRow("F alone") << Action(FAlone) << true;
    QTest::newRow("Enter at start") << Action(Enter) << false;
    QTest::newRow("Space at start") << Action(Space) << false;
    QTest::newRow("close box") << Action(CloseBox) << true;
}

void TestCloseScreen::requestsWhileTheQuestionIsOpenChangeNothing() {
    QFETCH(Action, road);
    QFETCH(bool, inAGame);

    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const WId id = w->winId();
    QVERIFY(!FrameOf(id).isEmpty());

    if (inAGame) {
        QVERIFY(ClickOn(w->BDemarrer));
        QTRY_VERIFY(w->game().En_Jeu());
        QVERIFY(kavro::test::moveDisk(*w, 'A', 'R'));
        QVERIFY(kavro::test::moveDisk(*w, 'B', 'M'));
    }
    const QStringList before = kavro::test::GameSnapshot(*w);

    // While the question is open, each request in turn; after each, what
    // became of the window.
    const struct {
        const char* name;
        Action request;
    } requests[] = {{"WM_DELETE_WINDOW from another client", SendDeleteWindow},
                    {"a click on the close box", CloseBox},
                    {"the task bar's close command", SendNetClose},
                    {"WM_DELETE_WINDOW again", SendDeleteWindow}};
    QStringList outcome;
    bool answered = false;
    kavro::test::DialogRecorder recorder([&](platform::MessageDialog& d) {
        if (!QTest::qWaitForWindowActive(&d)) {
            outcome << "the question never became active";
            return;
        }
        for (const auto& r : requests) {
            CloseRequestCounter arrived(id);
            if (!r.request(*w)) outcome << QString("%1: not made").arg(r.name);
            if (!QTest::qWaitFor([&] { return arrived.count == 1; }, 10000))
                outcome << QString("%1: never came").arg(r.name);
            // Qt hands it on from its queue: whatever was to come of it has come.
            QTest::qWait(200);
            if (!Viewable(id) || !w->windowHandle() || !w->windowHandle()->handle())
                outcome << QString("%1: the window went away").arg(r.name);
            if (!d.isVisible()) outcome << QString("%1: the question went away").arg(r.name);
            if (recorder.seen.size() != 1) outcome << QString("%1: asked again").arg(r.name);
        }
        answered = ClickOn(d.escapeButton());  // "&Non"
    });
    QVERIFY(road(*w));
    QTRY_VERIFY_WITH_TIMEOUT(answered && !QApplication::activeModalWidget(), 60000);
    QVERIFY2(outcome.isEmpty(), qPrintable(outcome.join("; ")));
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(recorder.seen.front().text, QString("Voulez-vous vraiment quitter le jeu"));

    // After "&Non": the window on the screen, working, the game as it was.
    QTest::qWait(200);
    QVERIFY(Viewable(id));
    QCOMPARE(w->winId(), id);
    QVERIFY(w->isVisible());
    QCOMPARE(kavro::test::GameSnapshot(*w), before);
    QVERIFY(engine.calls.empty());
    if (inAGame) {
        QVERIFY(kavro::test::moveDisk(*w, 'A', 'B'));
        QCOMPARE(w->game().Nb_Essais(), 3);
    }

    // A later close asks again; yes ends the program, once.
    QStringList late;
    kavro::test::DialogRecorder again([&late](platform::MessageDialog& d) {
        if (!QTest::qWaitForWindowActive(&d))
            late << "the second question never became active";
        else if (!ClickOn(d.defaultButton()))  // "&Oui"
            late << "Oui not clicked";
    });
    const int code = kavro::test::RunWithStep(program, [&] {
        if (!ClickOn(w->BBQuitter)) late << "Fermer not clicked";
    });
    QVERIFY2(late.isEmpty(), qPrintable(late.join("; ")));
    QCOMPARE(again.seen.size(), std::size_t{1});
    QCOMPARE(code, 0);
    QCOMPARE(engine.count(platform::HELP_QUIT), 1);
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kSendFlag) == 0)
        return SendCloseRequest(argv[2], argv[3]);
    platform::Application app(argc, argv);
    // The player's keys and clicks come from xdotool: without it the test
    // is skipped, as the virtual X server's runner skips without its tools.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
        std::fputs("tst_close_screen: xdotool is missing; skipped\n", stderr);
        return 77;
    }
    TestCloseScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_close_screen.moc"
