// The built program as the system runs it: without a display it says so in
// one line on standard error and ends with code 1 (naming the package that
// brings Qt's Wayland platform when that is what a Wayland desktop lacks);
// with one it starts, quietly, and runs until it is closed. It reads no
// command line, Qt's own options included. When the X server goes away under
// it, it says so in one French line and ends with code 1.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/virtual_display.h"
#include "shell/no_display_message.h"
#include "shell/program.h"

namespace {

const QString kProgram = QStringLiteral(KAVRO_BUILD_DIR "/kavro99");

// The environment of a session without any display.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORMTHEME"})
        env.remove(name);
    return env;
}

}  // namespace

class TestProgramProcess : public QObject {
    Q_OBJECT
private slots:
    void noDisplayOneLineAndCodeOne_data();
    void noDisplayOneLineAndCodeOne();
    void waylandDesktopWithoutQtsWaylandPlatform();
    void startsAndRunsUntilClosed();
    void qtOptionsAreNotRead_data();
    void qtOptionsAreNotRead();
    void serverGoneOneFrenchLine();
};

void TestProgramProcess::noDisplayOneLineAndCodeOne_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::newRow("no display at all") << ""
                                       << "";
    QTest::newRow("X11 display that does not answer") << "xcb"
                                                      << ":9999";
    QTest::newRow("X11 asked for, no display") << "xcb"
                                               << "";
}

void TestProgramProcess::noDisplayOneLineAndCodeOne() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QProcessEnvironment env = WithoutDisplay();
    if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QString::fromUtf8(kavro::kNoDisplayMessage) + "\n");
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // One line, in French.
    QVERIFY(!QString::fromUtf8(kavro::kNoDisplayMessage).contains('\n'));
    QVERIFY(
        QString::fromUtf8(kavro::kNoDisplayMessage).contains("impossible d'ouvrir l'affichage"));
}

// A Wayland desktop with no X server beside it, where Qt has no Wayland
// platform: the program is copied into a folder whose qt.conf gives Qt a
// plugin folder with the X11 platform alone, so that the Wayland one is
// missing whatever this machine has installed.
void TestProgramProcess::waylandDesktopWithoutQtsWaylandPlatform() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath("kavro99");
    QVERIFY(QFile::copy(kProgram, program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QDir(dir.path()).mkpath("plugins/platforms"));
    const QString xcb = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqxcb.so";
    QVERIFY2(QFile::exists(xcb), qPrintable(xcb));
    QVERIFY(QFile::link(xcb, dir.filePath("plugins/platforms/libqxcb.so")));
    QFile conf(dir.filePath("qt.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins = " + dir.filePath("plugins").toUtf8() + "\n");
    conf.close();

    QProcessEnvironment env = WithoutDisplay();
    env.insert("WAYLAND_DISPLAY", "wayland-4711");
    QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()),
             QString::fromUtf8(kavro::kNoWaylandPlatformMessage) + "\n");
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
}

void TestProgramProcess::startsAndRunsUntilClosed() {
    QProcessEnvironment env = WithoutDisplay();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    QVERIFY(program.waitForStarted());
    // Still there two seconds later (two emblem ticks), having said nothing.
    QVERIFY(!program.waitForFinished(2000));
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    program.kill();
    program.waitForFinished();
}

void TestProgramProcess::qtOptionsAreNotRead_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
    QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Autre chose"};
    QTest::newRow("-title") << QStringList{"-title", "Autre chose"};
    // A pipe that nobody writes to: read as a style sheet, it would hold
    // the program before its window.
    QTest::newRow("-stylesheet, a pipe") << QStringList{"-stylesheet", "PIPE"};
    QTest::newRow("everything at once")
        << QStringList{"-platform", "offscreen",   "-qwindowtitle", "Autre chose", "-style",
                       "fusion",    "-stylesheet", "PIPE",          "-geometry",   "10x10+0+0"};
}

// The program is on its own X server: it shows its window there, under its
// own title, whatever Qt's options its command line holds.
void TestProgramProcess::qtOptionsAreNotRead() {
    QFETCH(QStringList, arguments);
    kavro::test::VirtualDisplay display;
    if (!display.valid()) QSKIP("needs Xvfb");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs xdotool");
    QTemporaryDir folder;
    const QString pipe = folder.filePath("style.qss");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    arguments.replaceInStrings(QRegularExpression("^PIPE$"), pipe);

    QProcessEnvironment env = WithoutDisplay();
    env.insert("DISPLAY", display.name());
    env.insert("XDG_RUNTIME_DIR", folder.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, arguments);
    QVERIFY(program.waitForStarted());
    const QStringList windows = display.waitForWindows("Les tours de Kavro|Autre chose");
    program.kill();
    program.waitForFinished();

    QCOMPARE(windows.size(), 1);
    QVERIFY2(windows.front().startsWith("Les tours de Kavro   V. 99.06"),
             qPrintable(windows.front()));
}

void TestProgramProcess::serverGoneOneFrenchLine() {
    kavro::test::VirtualDisplay display;
    if (!display.valid()) QSKIP("needs Xvfb");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs xdotool");
    QTemporaryDir runtime;
    QProcessEnvironment env = WithoutDisplay();
    env.insert("DISPLAY", display.name());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    QVERIFY(program.waitForStarted());
    QCOMPARE(display.waitForWindows("^Les tours de Kavro").size(), 1);

    display.stop();
    // Qt ends the program as soon as it sees the connection broken.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString::fromUtf8(kavro::kDisplayLostMessage) + "\n");
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
