// The built program, started as the game starts it: a list of arguments,
// no shell. Wrong arguments end it with exit code 2 and a French message;
// on the offscreen platform (as here) the message goes to standard error
// only, since a message box there could never be closed. Without any
// display the argument is checked first; a right one then ends the program
// with one French line and exit code 1, never Qt's abort. When the X
// server goes away under it, one French line and exit code 1.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/virtual_display.h"

class TstProgram : public QObject {
    Q_OBJECT
private slots:
    void refusesWrongArguments_data();
    void refusesWrongArguments();
    void runsWithAGoodArgument();
    void withoutADisplay_data();
    void withoutADisplay();
    void serverGoneOneFrenchLine();

private:
    static QProcessEnvironment offscreen();
    static QProcessEnvironment withoutDisplay(const QString& runtime);
};

QProcessEnvironment TstProgram::offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

void TstProgram::refusesWrongArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    QTest::newRow("none") << QStringList{} << "Il manque le nombre de disques.";
    QTest::newRow("2") << QStringList{"2"} << QString::fromUtf8("« 2 » n'est pas un nombre");
    QTest::newRow("7") << QStringList{"7"} << QString::fromUtf8("« 7 » n'est pas un nombre");
    QTest::newRow("34") << QStringList{"34"} << QString::fromUtf8("« 34 » n'est pas un nombre");
    QTest::newRow("x") << QStringList{"x"} << QString::fromUtf8("« x » n'est pas un nombre");
    QTest::newRow("one argument with a blank")
        << QStringList{"3 4"} << QString::fromUtf8("« 3 4 » n'est pas un nombre");
    QTest::newRow("two arguments") << QStringList{"3", "4"} << "Trop d'arguments : 2";
    // Qt's own options are not taken out of the list: they are arguments too.
    QTest::newRow("Qt option") << QStringList{"-platform", "offscreen", "5"}
                               << "Trop d'arguments : 3";
}

void TstProgram::refusesWrongArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QProcess program;
    program.setProcessEnvironment(offscreen());
    program.start(SOLKAVRO_PATH, arguments);
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains(says), qPrintable(err));
    QVERIFY2(err.contains(QString::fromUtf8("un chiffre de 3 à 6")), qPrintable(err));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

void TstProgram::runsWithAGoodArgument() {
    QProcess program;
    program.setProcessEnvironment(offscreen());
    program.start(SOLKAVRO_PATH, {"5"});
    QVERIFY(program.waitForStarted(60000));
    // A good argument opens the window and waits for the user: the program
    // is still there after a while, and has said nothing.
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!program.readAllStandardError().contains("SOLKAVRO.EXE :"));
    program.kill();
    program.waitForFinished(60000);
}

QProcessEnvironment TstProgram::withoutDisplay(const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_QPA_PLATFORMTHEME"})
        env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtime);
    return env;
}

void TstProgram::withoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("9") << QStringList{"9"} << 2
                       << QString::fromUtf8(
                              "SOLKAVRO.EXE : « 9 » n'est pas un nombre de disques valable.\n\n"
                              "Lancez SOLKAVRO.EXE avec un seul argument, le nombre de disques : "
                              "un chiffre de 3 à 6 (par exemple « SOLKAVRO.EXE 5 »).\n");
    QTest::newRow("none") << QStringList{} << 2
                          << QString::fromUtf8("SOLKAVRO.EXE : Il manque le nombre de disques.");
    QTest::newRow("Qt's option and a level")
        << QStringList{"-platform", "offscreen", "5"} << 2
        << QString::fromUtf8("SOLKAVRO.EXE : Trop d'arguments : 3 au lieu d'un seul.");
    QTest::newRow("5") << QStringList{"5"} << 1
                       << QString::fromUtf8(
                              "SOLKAVRO.EXE : impossible d'ouvrir l'affichage ; lancez le "
                              "programme depuis une session graphique (variable DISPLAY ou "
                              "WAYLAND_DISPLAY).\n");
}

void TstProgram::withoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, says);
    QTemporaryDir runtime;
    QProcess program;
    program.setProcessEnvironment(withoutDisplay(runtime.path()));
    program.start(SOLKAVRO_PATH, arguments);
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), code);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // The program's own words, and nothing of Qt's.
    QVERIFY2(err.startsWith(says), qPrintable(err));
    if (says.endsWith('\n')) QCOMPARE(err, says);
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

void TstProgram::serverGoneOneFrenchLine() {
    kavro::test::VirtualDisplay display;
    if (!display.valid()) QSKIP("needs Xvfb");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs xdotool");
    QTemporaryDir runtime;
    QProcessEnvironment env = withoutDisplay(runtime.path());
    env.insert("DISPLAY", display.name());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(SOLKAVRO_PATH, {"4"});
    QVERIFY(program.waitForStarted());
    QCOMPARE(display.waitForWindows("^Solution des tours de Kavro").size(), 1);

    display.stop();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString::fromUtf8("SOLKAVRO.EXE : la connexion à l'affichage est perdue (le serveur X "
                               "s'est arrêté) ; le programme s'arrête.\n"));
}

QTEST_MAIN(TstProgram)
#include "tst_program.moc"
