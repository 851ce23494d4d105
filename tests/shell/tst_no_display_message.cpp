// The line the program gives when it cannot open a display, chosen from
// what Qt said while it tried and from the environment: on a Wayland
// desktop whose Qt lacks the Wayland platform, the cause and the package
// that mends it; otherwise the general line.

#include <QTest>
#include <string>
#include <vector>

#include "shell/no_display_message.h"
#include "shell/program.h"

using kavro::DisplayEnvironment;

namespace {

// Qt's own messages, as Qt 6 gives them while it fails to open a display.
const std::string kWaylandNotFound = "Could not find the Qt platform plugin \"wayland\" in \"\"";
const std::string kWaylandEglNotFound =
    "Could not find the Qt platform plugin \"wayland-egl\" in \"\"";
const std::string kNoXServer = "could not connect to display ";
const std::string kXcbNotLoaded =
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
const std::string kWaylandNotLoaded =
    "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.";
const std::string kNoCompositor = "Failed to create wl_display (No such file or directory)";
const std::string kFatal =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl.";

using Said = std::vector<std::string>;

}  // namespace

Q_DECLARE_METATYPE(Said)
Q_DECLARE_METATYPE(DisplayEnvironment)

class TestNoDisplayMessage : public QObject {
    Q_OBJECT
private slots:
    void choosesTheCause_data() {
        QTest::addColumn<Said>("said");
        QTest::addColumn<DisplayEnvironment>("environment");
        QTest::addColumn<bool>("waylandPlatformMissing");

        const DisplayEnvironment waylandDisplay{"wayland-0", "", ""};
        QTest::newRow("Wayland display, no Wayland platform, no X server")
            << Said{kWaylandNotFound, kNoXServer, kXcbNotLoaded, kFatal} << waylandDisplay << true;
        QTest::newRow("Wayland session, no Wayland platform")
            << Said{kWaylandNotFound, kNoXServer, kXcbNotLoaded, kFatal}
            << DisplayEnvironment{"", "wayland", ""} << true;
        QTest::newRow("Wayland platform asked for by name, not there")
            << Said{kWaylandEglNotFound, kFatal} << DisplayEnvironment{"", "", "wayland-egl"}
            << true;
        QTest::newRow("Wayland platform there, compositor not answering")
            << Said{kNoCompositor, kWaylandNotLoaded, kNoXServer, kXcbNotLoaded, kFatal}
            << waylandDisplay << false;
        QTest::newRow("X11 session, no X server") << Said{kNoXServer, kXcbNotLoaded, kFatal}
                                                  << DisplayEnvironment{"", "x11", ""} << false;
        QTest::newRow("no session at all")
            << Said{kNoXServer, kXcbNotLoaded, kFatal} << DisplayEnvironment{} << false;
        // Qt looking for its Wayland platform says nothing of the desktop
        // when nothing in the environment points to Wayland.
        QTest::newRow("Wayland platform missing, no sign of a Wayland desktop")
            << Said{kWaylandNotFound, kNoXServer, kXcbNotLoaded, kFatal} << DisplayEnvironment{}
            << false;
        QTest::newRow("Qt said nothing") << Said{} << waylandDisplay << false;
    }
    void choosesTheCause() {
        QFETCH(Said, said);
        QFETCH(DisplayEnvironment, environment);
        QFETCH(bool, waylandPlatformMissing);
        QCOMPARE(QString::fromUtf8(kavro::NoDisplayMessage(said, environment)),
                 QString::fromUtf8(waylandPlatformMissing ? kavro::kNoWaylandPlatformMessage
                                                          : kavro::kNoDisplayMessage));
    }

    // One line, in French, that says what is missing and which package brings it.
    void waylandLineNamesThePackage() {
        const QString line = QString::fromUtf8(kavro::kNoWaylandPlatformMessage);
        QVERIFY(!line.contains(u'\n'));
        QVERIFY(line.startsWith("kavro99 : impossible d'ouvrir l'affichage Wayland"));
        QVERIFY(line.contains(QString::fromUtf8("le greffon Wayland de Qt n'est pas installé")));
        QVERIFY(line.contains("qt6-wayland"));
    }
};

QTEST_APPLESS_MAIN(TestNoDisplayMessage)
#include "tst_no_display_message.moc"
