// The solution button: each press starts one companion, the program file
// "SOLKAVRO.EXE" in the program's own folder, with the level digit as its
// one argument, whatever the current folder and whatever signs the folder's
// name holds (no shell is involved); nothing of the game changes, and a
// companion that is missing or no program shows nothing.
//
// The program's folder is where its file lies, so each case runs a copy of
// this test program in a folder of its own, beside a stand-in companion
// that writes down how it was started. The copy, started with kChildFlag,
// builds the game, presses the button and says what it saw; it then presses
// the help button, for the help file that the folder does not hold.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <map>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "platform/spin_edit.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"

namespace {

constexpr char kChildFlag[] = "--press-solution";
constexpr char kCompanion[] = "SOLKAVRO.EXE";

// Writes its program path, its argument count and its arguments, one a
// line, to a file of its own beside itself: one file per start.
constexpr char kStandIn[] =
    "#!/bin/sh\n"
    "out=\"$0.$$.args\"\n"
    "{ printf '%s\\n' \"$0\" \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
    "> \"$out.part\" && mv \"$out.part\" \"$out\"\n";

// The copy's side: kChildFlag level presses inGame. Prints key=value lines.
int RunChild(int argc, char** argv) {
    if (argc < 5) return 2;
    const QString level = QString::fromLocal8Bit(argv[2]);
    const int presses = std::atoi(argv[3]);
    const bool inGame = std::strcmp(argv[4], "1") == 0;
    int childArgc = 1;
    platform::Application app(childArgc, argv);
    int code = 0;
    {
        kavro::Program program(app);
        if (!program.start()) return 3;
        kavro::TForm1* w = program.window();
        w->SpinEdit1->setText(level);
        if (inGame) {
            QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
            if (!support::Move(*w, 'A', 'R')) code = 4;
        }
        const QStringList before = support::GameSnapshot(*w);
        support::DialogRecorder dialogs;
        for (int i = 0; i < presses; ++i) QTest::mouseClick(w->BSolution, Qt::LeftButton);
        const QStringList after = support::GameSnapshot(*w);
        // The same folder holds no help file: the help button finds none there.
        QTest::mouseClick(w->BBAide, Qt::LeftButton);
        auto* help = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
        const bool helpReported = help && help->window() && help->window()->showsError();
        std::printf("helpfile=%s\n", qPrintable(app.HelpFile()));
        std::printf("helpmissing=%s\n", helpReported ? "yes" : "no");
        std::printf("niveau=%d\n", int(w->game().Niveau()));
        std::printf("dialogs=%d\n", int(dialogs.seen.size()));
        std::printf("unchanged=%s\n", before == after ? "yes" : "no");
        if (before != after)
            std::printf("before=%s\nafter=%s\n", qPrintable(before.join(" | ")),
                        qPrintable(after.join(" | ")));
    }
    return code;
}

// One stand-in's record.
struct Start {
    QString program;
    QStringList arguments;
};

}  // namespace

class TestSolutionButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void companionStartedFromTheProgramFolder_data();
    void companionStartedFromTheProgramFolder();
    void levelInPlayIsTheArgument_data();
    void levelInPlayIsTheArgument();
    void onePressOneCompanion();
    void companionThatCannotStartShowsNothing_data();
    void companionThatCannotStartShowsNothing();

private:
    // Makes a program folder named after `name` holding a copy of this test
    // program and, unless `companion` is empty, a SOLKAVRO.EXE with that
    // text and those permissions. Returns the folder, ending with "/".
    QString makeProgramFolder(QTemporaryDir& dir, const QByteArray& companion,
                              QFile::Permissions permissions = QFile::ReadOwner |
                                                               QFile::WriteOwner | QFile::ExeOwner);
    // Runs the copy in `folder` from the current folder `elsewhere`; returns its key=value lines.
    std::map<QString, QString> runCopy(const QString& folder, const QString& elsewhere,
                                       const QString& level, int presses, bool inGame);
    // The stand-in's records in `folder`, one per start.
    QList<Start> records(const QString& folder);

    QString standInFolderName_ =
        "jeux \"Kavro\" l'été $(touch INJECTE) ; touch INJECTE ; `id` "
        "C:\\Jeux\\ $HOME";
};

void TestSolutionButton::initTestCase() {
    QVERIFY(QFile::exists(QCoreApplication::applicationFilePath()));
}

QString TestSolutionButton::makeProgramFolder(QTemporaryDir& dir, const QByteArray& companion,
                                              QFile::Permissions permissions) {
    const QString folder = dir.path() + "/";
    const QString program = folder + "kavro99";
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program)) return {};
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!companion.isEmpty()) {
        QFile file(folder + kCompanion);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(companion);
        file.close();
        file.setPermissions(permissions);
    }
    return folder;
}

std::map<QString, QString> TestSolutionButton::runCopy(const QString& folder,
                                                       const QString& elsewhere,
                                                       const QString& level, int presses,
                                                       bool inGame) {
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    copy.setProcessEnvironment(env);
    copy.setWorkingDirectory(elsewhere);
    copy.start(folder + "kavro99",
               {kChildFlag, level, QString::number(presses), inGame ? "1" : "0"});
    std::map<QString, QString> said;
    if (!copy.waitForFinished(60000)) {
        copy.kill();
        copy.waitForFinished();
        said["exit"] = "hung";
        return said;
    }
    said["exit"] =
        QString::number(copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1);
    const QStringList lines = QString::fromLocal8Bit(copy.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) said[line.left(eq)] = line.mid(eq + 1);
    }
    return said;
}

QList<Start> TestSolutionButton::records(const QString& folder) {
    QList<Start> starts;
    const QStringList files =
        QDir(folder).entryList({QString(kCompanion) + ".*.args"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly)) continue;
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        if (lines.size() < 2) continue;
        Start start;
        start.program = lines.takeFirst();
        const int count = lines.takeFirst().toInt();
        start.arguments = lines.mid(0, count);
        starts << start;
    }
    return starts;
}

void TestSolutionButton::companionStartedFromTheProgramFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "kavro";
    QTest::newRow("blanks") << "mes jeux à moi";
    QTest::newRow("quotes") << "\"Kavro\" l'été";
    QTest::newRow("command substitution") << "$(touch INJECTE)";
    QTest::newRow("backquotes") << "`touch INJECTE`";
    QTest::newRow("semicolons") << "a ; touch INJECTE ; b";
    QTest::newRow("variable, colon and backslash") << "$HOME C:\\Jeux\\ x:y";
    QTest::newRow("all at once") << standInFolderName_;
}

void TestSolutionButton::companionStartedFromTheProgramFolder() {
    QFETCH(QString, name);
    QTemporaryDir dir(QDir::tempPath() + "/" + name + "-XXXXXX");
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid());
    QVERIFY(elsewhere.isValid());
    const QString folder = makeProgramFolder(dir, kStandIn);
    QVERIFY(!folder.isEmpty());

    const auto said = runCopy(folder, elsewhere.path(), "5", 1, false);
    QCOMPARE(said.at("exit"), QString("0"));
    QCOMPARE(said.at("dialogs"), QString("0"));
    QCOMPARE(said.at("unchanged"), QString("yes"));
    // The help file is looked for in the same folder, which has none.
    QCOMPARE(said.at("helpfile"), folder + "KAVRO99.HLP");
    QCOMPARE(said.at("helpmissing"), QString("yes"));

    QTRY_COMPARE(records(folder).size(), 1);
    const Start start = records(folder).front();
    QCOMPARE(start.program, folder + kCompanion);
    QCOMPARE(start.arguments, QStringList{"5"});
    // Nothing the folder's name holds was ever run by a shell.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!QFile::exists(folder + "INJECTE"));
}

void TestSolutionButton::levelInPlayIsTheArgument_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("inGame");
    for (const char* level : {"3", "4", "5", "6"}) {
        QTest::addRow("level %s", level) << level << false;
        QTest::addRow("level %s, game in progress", level) << level << true;
    }
}

void TestSolutionButton::levelInPlayIsTheArgument() {
    QFETCH(QString, level);
    QFETCH(bool, inGame);
    QTemporaryDir dir(QDir::tempPath() + "/" + standInFolderName_ + "-XXXXXX");
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid());
    const QString folder = makeProgramFolder(dir, kStandIn);
    QVERIFY(!folder.isEmpty());

    const auto said = runCopy(folder, elsewhere.path(), level, 1, inGame);
    QCOMPARE(said.at("exit"), QString("0"));
    QCOMPARE(said.at("niveau"), level);
    // The game, the counter and the buttons are as they were before the press.
    QVERIFY2(said.at("unchanged") == "yes",
             qPrintable(said.count("after") ? said.at("before") + "\n" + said.at("after") : ""));
    QCOMPARE(said.at("dialogs"), QString("0"));

    QTRY_COMPARE(records(folder).size(), 1);
    QCOMPARE(records(folder).front().arguments, QStringList{level});
}

void TestSolutionButton::onePressOneCompanion() {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString folder = makeProgramFolder(dir, kStandIn);
    QVERIFY(!folder.isEmpty());
    const auto said = runCopy(folder, elsewhere.path(), "4", 3, true);
    QCOMPARE(said.at("exit"), QString("0"));
    QCOMPARE(said.at("unchanged"), QString("yes"));
    QTRY_COMPARE(records(folder).size(), 3);
    for (const Start& start : records(folder)) {
        QCOMPARE(start.program, folder + kCompanion);
        QCOMPARE(start.arguments, QStringList{"4"});
    }
}

void TestSolutionButton::companionThatCannotStartShowsNothing_data() {
    QTest::addColumn<QByteArray>("companion");
    QTest::addColumn<int>("permissions");
    const int rwx = int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTest::newRow("missing") << QByteArray() << rwx;
    QTest::newRow("not executable") << QByteArray(kStandIn) << int(QFile::ReadOwner);
    QTest::newRow("not a program") << QByteArray("Ceci n'est pas un programme.\n") << rwx;
}

void TestSolutionButton::companionThatCannotStartShowsNothing() {
    QFETCH(QByteArray, companion);
    QFETCH(int, permissions);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString folder =
        makeProgramFolder(dir, companion, QFile::Permissions::fromInt(permissions));
    QVERIFY(!folder.isEmpty());
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

    const auto said = runCopy(folder, elsewhere.path(), "6", 2, true);
    QCOMPARE(said.at("exit"), QString("0"));
    QCOMPARE(said.at("dialogs"), QString("0"));
    QCOMPARE(said.at("unchanged"), QString("yes"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argc, argv);
    platform::Application app(argc, argv);
    TestSolutionButton tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_solution_button.moc"
