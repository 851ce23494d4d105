// The built program as the system runs it: without a display it says so in
// one line on standard error and ends with code 1 (naming the package that
// brings Qt's Wayland platform when that is what a Wayland desktop lacks);
// with one it starts, quietly, and runs until it is closed.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
