// The built program, started as the game starts it: a list of arguments,
// no shell. Wrong arguments end it with exit code 2 and a French message;
// on the offscreen platform (as here) the message goes to standard error
// only, since a message box there could never be closed.

#include <QProcess>
#include <QtTest>

class TstProgram : public QObject {
    Q_OBJECT
private slots:
    void refusesWrongArguments_data();
    void refusesWrongArguments();
    void runsWithAGoodArgument();

private:
    static QProcessEnvironment offscreen();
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

QTEST_MAIN(TstProgram)
#include "tst_program.moc"
