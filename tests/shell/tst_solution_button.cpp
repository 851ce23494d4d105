// The solution button: each press starts one companion, the program file
// "SOLKAVRO.EXE" in the program's own folder, with the level digit as its
// one argument, whatever the current folder and whatever signs the folder's
// name holds (no shell is involved); nothing of the game changes, and a
// companion that is missing or no program shows nothing.
//
// The program's folder is where its file lies, so each case runs a copy of
// this test program in a folder of its own, beside a stand-in companion
// that writes down how it was started. A folder whose name is not UTF-8
// works as any other; a folder that the system cannot name (a full path
// beyond its limit) starts nothing at all, and the help window says why. The copy, started with
// kChildFlag, builds the game, presses the button and says what it saw; it then presses the help
// button, for the help file that the folder does not hold.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/help_document.h"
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
            if (!kavro::test::moveDisk(*w, 'A', 'R')) code = 4;
        }
        const QStringList before = kavro::test::GameSnapshot(*w);
        kavro::test::DialogRecorder dialogs;
        for (int i = 0; i < presses; ++i) QTest::mouseClick(w->BSolution, Qt::LeftButton);
        const QStringList after = kavro::test::GameSnapshot(*w);
        // The same folder holds no help file: the help button finds none there.
        QTest::mouseClick(w->BBAide, Qt::LeftButton);
        auto* help = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
        const platform::HelpWindow* shown = help ? help->window() : nullptr;
        std::printf("helpfile=%s\n", app.HelpFile().constData());
        std::printf("helpmissing=%s\n", shown && shown->showsError() ? "yes" : "no");
        std::printf("helpstatus=%d\n", shown ? int(shown->document().status()) : -1);
        std::printf("helptext=%s\n",
                    shown ? qPrintable(shown->browser()->toPlainText().simplified()) : "");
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

// Files named by bytes, which need not be UTF-8 (QFile and QDir take names
// as text), or lying deeper than a full path can name, reached from the
// folder above them.
bool WriteAt(int folder, const char* name, const QByteArray& content, mode_t mode) {
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

QByteArray ReadAt(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    ::close(fd);
    return bytes;
}

// The names in a folder, "." and ".." left out.
QList<QByteArray> NamesAt(int folder) {
    QList<QByteArray> names;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) return names;
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QByteArray(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the folder `name` in `folder` with everything in it.
void RemoveAt(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        for (const QByteArray& inside : NamesAt(fd))
            if (::unlinkat(fd, inside.constData(), 0) != 0) RemoveAt(fd, inside.constData());
        ::close(fd);
    }
    ::unlinkat(folder, name, AT_REMOVEDIR);
}

// The key=value lines of a copy's output, as bytes.
std::map<QByteArray, QByteArray> Lines(const QByteArray& output) {
    std::map<QByteArray, QByteArray> said;
    for (const QByteArray& line : output.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0) said[line.left(eq)] = line.mid(eq + 1);
    return said;
}

// The stand-ins' records in a folder: the first line of each, its program path.
QList<QByteArray> StartsAt(int folder) {
    QList<QByteArray> programs;
    for (const QByteArray& name : NamesAt(folder))
        if (name.startsWith(kCompanion) && name.endsWith(".args"))
            programs << ReadAt(folder, name.constData()).split('\n').value(0);
    return programs;
}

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
    void folderWhoseNameIsNotUtf8();
    void unknownFolderStartsNothingAndHelpSaysWhy();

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

// A folder name with bytes that are not UTF-8: the companion there is
// started and the help file there is shown, both named by the very bytes.
void TestSolutionButton::folderWhoseNameIsNotUtf8() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int top = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(top >= 0);
    const QByteArray name = "jeux \xff\xfe";
    // QTemporaryDir cannot name what lies in there.
    const auto removal = qScopeGuard([&] {
        RemoveAt(top, name.constData());
        ::close(top);
    });
    QVERIFY(::mkdirat(top, name.constData(), 0700) == 0);
    const int folder = ::openat(top, name.constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(folder >= 0);
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    QVERIFY(WriteAt(folder, "kavro99", self.readAll(), 0700));
    QVERIFY(WriteAt(folder, kCompanion, kStandIn, 0700));
    QFile help(QStringLiteral(KAVRO_HELP_FILE));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(WriteAt(folder, "KAVRO99.HLP", help.readAll(), 0600));
    // Started by a link with a plain name: the program's folder is where its file lies.
    QVERIFY(::symlinkat((name + "/kavro99").constData(), top, "lance") == 0);
    QTemporaryDir elsewhere;

    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    copy.setProcessEnvironment(env);
    copy.setWorkingDirectory(elsewhere.path());
    copy.start(dir.filePath("lance"), {kChildFlag, "5", "1", "0"});
    QVERIFY(copy.waitForFinished(60000));
    QCOMPARE(copy.exitCode(), 0);
    const auto said = Lines(copy.readAllStandardOutput());

    const QByteArray path = QFile::encodeName(dir.path()) + "/" + name + "/";
    QCOMPARE(said.at("helpfile"), path + "KAVRO99.HLP");
    QCOMPARE(said.at("helpmissing"), QByteArray("no"));
    QCOMPARE(said.at("dialogs"), QByteArray("0"));
    QTRY_COMPARE(StartsAt(folder).size(), 1);
    QCOMPARE(StartsAt(folder).front(), path + kCompanion);
    ::close(folder);
}

// The program's folder cannot be known: its full path is longer than the
// system can give (/proc/self/exe fails, as where there is no /proc).
// Nothing is started, neither the companion beside the program nor one
// on the PATH or in the current folder, and the help window says why
// instead of reading a help file from the current folder.
void TestSolutionButton::unknownFolderStartsNothingAndHelpSaysWhy() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int top = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(top >= 0);
    // Twenty-two folders of 200 bytes: more than 4,096 bytes in all.
    QByteArray first;
    // QTemporaryDir cannot remove what lies deeper than a full path can name.
    const auto removal = qScopeGuard([&] {
        if (!first.isEmpty()) RemoveAt(top, first.constData());
        ::close(top);
    });
    int folder = ::dup(top);
    for (int i = 0; i < 22; ++i) {
        const QByteArray name(200, char('a' + i));
        QVERIFY(::mkdirat(folder, name.constData(), 0700) == 0);
        if (first.isEmpty()) first = name;
        const int next = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = next;
        QVERIFY(folder >= 0);
    }
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    QVERIFY(WriteAt(folder, "kavro99", self.readAll(), 0700));
    QVERIFY(WriteAt(folder, kCompanion, kStandIn, 0700));
    QFile help(QStringLiteral(KAVRO_HELP_FILE));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(WriteAt(folder, "KAVRO99.HLP", help.readAll(), 0600));
    // Another companion on the PATH.
    QVERIFY(QDir(dir.path()).mkdir("chemin"));
    const int onPath = ::openat(top, "chemin", O_RDONLY | O_DIRECTORY);
    QVERIFY(WriteAt(onPath, kCompanion, kStandIn, 0700));

    // No full path reaches the folder: the copy is started from within it.
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PATH", dir.filePath("chemin") + ":" + env.value("PATH"));
    copy.setProcessEnvironment(env);
    copy.setChildProcessModifier([folder] {
        if (::fchdir(folder) != 0) ::_exit(9);
    });
    copy.start("./kavro99", {kChildFlag, "4", "2", "1"});
    QVERIFY(copy.waitForFinished(60000));
    const QByteArray errors = copy.readAllStandardError();
    QVERIFY2(copy.exitCode() == 0, errors.constData());
    const auto said = Lines(copy.readAllStandardOutput());

    QCOMPARE(said.at("unchanged"), QByteArray("yes"));
    QCOMPARE(said.at("dialogs"), QByteArray("0"));
    QCOMPARE(said.at("helpfile"), QByteArray("KAVRO99.HLP"));
    QCOMPARE(said.at("helpstatus"),
             QByteArray::number(int(platform::HelpDocument::Status::NoFolder)));
    QVERIFY2(
        said.at("helptext")
            .contains("Le dossier du programme n'a pas pu \xC3\xAAtre d\xC3\xA9termin\xC3\xA9"),
        said.at("helptext").constData());
    QTest::qWait(500);
    QCOMPARE(StartsAt(folder), QList<QByteArray>());
    QCOMPARE(StartsAt(onPath), QList<QByteArray>());
    ::close(onPath);
    ::close(folder);
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argc, argv);
    platform::Application app(argc, argv);
    TestSolutionButton tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_solution_button.moc"
