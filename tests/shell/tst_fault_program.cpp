// Faults met by the program as a whole, each run as a program of its own:
// - no display: one clear line and exit code 1;
// - the program's folder named with blanks and shell signs, and the
//   solution program there missing, not executable or a folder: the
//   program shows nothing, its state does not change, nothing of the name
//   is ever run by a shell, and a companion that is there gets exactly the
//   level digit;
// - a close request answered yes while a game's result is shown: one
//   question, and the program ends normally.
// For the second and third, this test program copies itself into the
// folder and runs the copy with "--child <case>": the folder of the
// program is the folder of the running file.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/spin_edit.h"
#include "shell/program.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

// Blanks, quotes and every sign a shell would act on.
const QString kOddFolder =
    QStringLiteral("Mes jeux $(touch INJECTED) ; `touch INJECTED2` & 'a' \"b\" | <c> * ~ #");

QString childOutput(const QString& program, const QStringList& arguments, const QString& workingDir,
                    int* exitCode) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// The line "name=value" of a child's output.
QString field(const QString& output, const QString& name) {
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(name + u'=')) return line.mid(name.size() + 1);
    return QString();
}

// --- the child ------------------------------------------------------------

void say(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString gameState(const kavro::TForm1& form) {
    QString s;
    for (const kavro::Piece& p : form.game().board().pieces())
        s +=
            QString("%1%2%3;").arg(QChar(p.letter)).arg(p.left).arg(QString::fromStdString(p.link));
    return s + QString("%1 %2 %3 %4")
                   .arg(form.game().Nb_Essais())
                   .arg(form.game().En_Jeu())
                   .arg(form.game().Niveau())
                   .arg(form.Label_Essais->Caption());
}

// The solution button pressed in a game of five disks, after one move.
int solutionChild(int argc, char** argv) {
    platform::Application app(argc, argv);
    QFont::insertSubstitution("Arial", "Liberation Sans");
    int dialogs = 0;
    platform::MessageDialog::setShownHook([&dialogs](platform::MessageDialog& d) {
        ++dialogs;
        d.defaultButton()->click();
    });
    kavro::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 3;
    form.SpinEdit1->setText("5");
    form.BDemarrerClick(form.BDemarrer);
    form.CDragDrop(form.piece('R'), form.piece('A'), 0, 0);
    const QString before = gameState(form);
    QTest::mouseClick(form.BSolution, Qt::LeftButton);
    QTest::qWait(200);
    say("folder=" + QString::fromUtf8(platform::ProgramFolder().value_or("(unknown)")));
    say("helpfile=" + QString::fromUtf8(app.HelpFile()));
    say(QString("dialogs=%1").arg(dialogs));
    say(QString("unchanged=%1").arg(gameState(form) == before));
    say(QString("playing=%1").arg(form.game().En_Jeu()));
    return 0;
}

// A perfect game played through the window's handlers once the program
// runs; while BRAVO is shown, the window is asked to close, and the
// question is answered yes.
void driveCloseDuringResult() {
    static int questions = 0, results = 0;
    platform::MessageDialog::setShownHook([](platform::MessageDialog& d) {
        if (d.type() == platform::mtConfirmation) {
            ++questions;
            say("question=" + d.text());
            d.defaultButton()->click();  // "&Oui"
            return;
        }
        ++results;
        say("result=" + d.text());
        kavro::Form1->close();
        say(QString("visible after the question=%1").arg(kavro::Form1->isVisible()));
        if (d.isVisible()) d.defaultButton()->click();
    });
    QTimer::singleShot(0, [] {
        kavro::TForm1& form = *kavro::Form1;
        form.BDemarrerClick(form.BDemarrer);
        const std::pair<char, char> moves[] = {{'A', 'R'}, {'B', 'M'}, {'A', 'B'}, {'C', 'R'},
                                               {'A', 'L'}, {'B', 'C'}, {'A', 'B'}};
        for (const auto& [disk, target] : moves)
            form.CDragDrop(form.piece(target), form.piece(disk), 0, 0);
        say(QString("questions=%1").arg(questions));
        say(QString("results=%1").arg(results));
    });
}

int child(int argc, char** argv) {
    const QByteArray which = argv[2];
    if (which == "solution") return solutionChild(argc, argv);
    if (which == "close-during-result") {
        qAddPreRoutine(driveCloseDuringResult);
        const int code = kavro::RunProgram(argc, argv);
        say(QString("exit=%1").arg(code));
        return 0;
    }
    return 2;
}

}  // namespace

// --- the tests --------------------------------------------------------------

class TestFaultProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noDisplayGivesOneLineAndCode1_data();
    void noDisplayGivesOneLineAndCode1();
    void oddFolderAndTheSolutionProgram_data();
    void oddFolderAndTheSolutionProgram();
    void closeAnsweredYesWhileTheResultIsShown();

private:
    // A folder named kOddFolder holding a copy of this program; returns the copy.
    QString copyIntoOddFolder(QTemporaryDir& dir);
    QString runtimeDir_;
    QTemporaryDir runtime_;
};

void TestFaultProgram::initTestCase() {
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFaultProgram::noDisplayGivesOneLineAndCode1_data() {
    QTest::addColumn<QString>("display");  // empty: none
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("platform");
    QTest::newRow("no display named") << ""
                                      << ""
                                      << "";
    QTest::newRow("a display with no server") << ":4711"
                                              << ""
                                              << "";
    QTest::newRow("X asked for, none named") << ""
                                             << ""
                                             << "xcb";
    QTest::newRow("a Wayland display with no server") << ""
                                                      << "wayland-4711"
                                                      << "";
}

void TestFaultProgram::noDisplayGivesOneLineAndCode1() {
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    if (!wayland.isEmpty()) env.insert("WAYLAND_DISPLAY", wayland);
    if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    p.setProcessEnvironment(env);
    p.start(KAVRO_BUILD_DIR "/kavro99", {});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.startsWith("kavro99 : impossible d'ouvrir l'affichage"), qPrintable(err));
}

QString TestFaultProgram::copyIntoOddFolder(QTemporaryDir& dir) {
    const QString folder = dir.filePath(kOddFolder);
    if (!QDir().mkpath(folder)) return {};
    const QString copy = folder + "/kavro_fault_child";
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy)) return {};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return copy;
}

void TestFaultProgram::oddFolderAndTheSolutionProgram_data() {
    QTest::addColumn<QString>("companion");
    QTest::newRow("companion there") << "there";
    QTest::newRow("companion missing") << "missing";
    QTest::newRow("companion not executable") << "not executable";
    QTest::newRow("a folder in the companion's place") << "folder";
}

void TestFaultProgram::oddFolderAndTheSolutionProgram() {
    QFETCH(QString, companion);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = copyIntoOddFolder(dir);
    QVERIFY(!copy.isEmpty());
    const QString folder = QFileInfo(copy).absolutePath() + "/";
    const QString companionPath = folder + "SOLKAVRO.EXE";
    if (companion == "folder") {
        QVERIFY(QDir().mkdir(companionPath));
    } else if (companion != "missing") {
        // Records how it was started, next to itself.
        QFile f(companionPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$@\" > \"${0%/*}/started.txt\"\n");
        f.close();
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (companion == "there") mode |= QFile::ExeOwner;
        QFile::setPermissions(companionPath, mode);
    }
    const QString cwd = dir.filePath("current");
    QVERIFY(QDir().mkdir(cwd));

    int code = 0;
    const QString out = childOutput(copy, {"--child", "solution"}, cwd, &code);
    QVERIFY2(code == 0, qPrintable(out));
    // The folder of the program, whatever its name, and the help file in it.
    QCOMPARE(field(out, "folder"), folder);
    QCOMPARE(field(out, "helpfile"), folder + "KAVRO99.HLP");
    // Nothing shown, nothing changed, the game still on.
    QCOMPARE(field(out, "dialogs"), QString("0"));
    QCOMPARE(field(out, "unchanged"), QString("1"));
    QCOMPARE(field(out, "playing"), QString("1"));

    const QString record = folder + "started.txt";
    if (companion == "there") {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record) && QFileInfo(record).size() > 0, 10000);
        QTest::qWait(100);
        QFile f(record);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // Its own full path, and one argument: the level digit.
        QCOMPARE(lines.value(0), companionPath);
        QCOMPARE(lines.value(1), QString("1"));
        QCOMPARE(lines.value(2), QString("5"));
    } else {
        QTest::qWait(300);
        QVERIFY(!QFile::exists(record));
    }
    // No shell ever read the folder's name.
    for (const QString& where : {dir.path(), folder, cwd})
        for (const char* name : {"INJECTED", "INJECTED2"})
            QVERIFY2(!QFile::exists(where + "/" + name), qPrintable(where));
}

void TestFaultProgram::closeAnsweredYesWhileTheResultIsShown() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = copyIntoOddFolder(dir);
    QVERIFY(!copy.isEmpty());
    int code = -1;
    const QString out = childOutput(copy, {"--child", "close-during-result"}, dir.path(), &code);
    QVERIFY2(code == 0, qPrintable(out));
    QCOMPARE(field(out, "result"), QString("BRAVO"));
    QCOMPARE(field(out, "question"), QString("Voulez-vous vraiment quitter le jeu"));
    QCOMPARE(field(out, "visible after the question"), QString("0"));
    // Asked once, and the program ended normally once the result was closed.
    QCOMPARE(out.split(u'\n').filter(QRegularExpression("^question=")).size(), 1);
    QCOMPARE(field(out, "questions"), QString("1"));
    QCOMPARE(field(out, "results"), QString("1"));
    QCOMPARE(field(out, "exit"), QString("0"));
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);
    QCoreApplication app(argc, argv);
    TestFaultProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fault_program.moc"
