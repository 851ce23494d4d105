// The built program as the system runs it: without a display it says so in
// one line on standard error and ends with code 1; with one it starts,
// quietly, and runs until it is closed.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
