// The program launcher: arguments reach the started program exactly, no
// shell ever reads them or the program's path, a path that is not a full
// one is refused rather than looked for on the PATH or in the current
// folder, a path of bytes that are not UTF-8 reaches the system as it is,
// the started program is nobody's child here, and a failed start says so.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>

#include "platform/launcher.h"

namespace {

// A folder name that a shell would take apart or run.
const QString kHostileFolder =
    QStringLiteral("mes jeux \"a\" 'b' $(touch pwned) ; touch pwned2 `touch pwned3`");

// Records its arguments, one a line between brackets, after their count.
// The file appears whole, under its final name, once everything is written.
const QByteArray kRecorder =
    "#!/bin/sh\n"
    "out=\"${0%/*}/args.txt\"\n"
    "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > "
    "\"$out.part\"\n"
    "mv \"$out.part\" \"$out\"\n";

bool WriteFile(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return false;
    f.close();
    return f.setPermissions(permissions);
}

const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kPlain = QFile::ReadOwner | QFile::WriteOwner;

QStringList Pwned(const QString& folder) {
    return QDir(folder).entryList({"pwned*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

bool Start(const QString& program, const QStringList& arguments) {
    QList<QByteArray> bytes;
    for (const QString& a : arguments) bytes << a.toUtf8();
    return platform::StartProgram(QFile::encodeName(program), bytes);
}

// Writes `content` to the file at a path of bytes; QFile cannot name one
// that is not UTF-8.
bool WriteBytesFile(const QByteArray& path, const QByteArray& content, mode_t mode) {
    FILE* f = std::fopen(path.constData(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(content.constData(), 1, content.size(), f) ==
                         static_cast<size_t>(content.size());
    return std::fclose(f) == 0 && written && ::chmod(path.constData(), mode) == 0;
}

}  // namespace

class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void argumentsReachTheProgramExactly();
    void missingProgramFails();
    void nonExecutableFileFails();
    void fileThatIsNoProgramFails();
    void emptyProgramFails();
    void pathThatIsNotAFullOneIsRefused_data();
    void pathThatIsNotAFullOneIsRefused();
    void folderWhoseNameIsNotUtf8();
    void startedProgramIsNobodysChildHere();

private:
    QTemporaryDir base_;
    QString folder_;
    QString workDir_;
    QString previousDir_;
};

void TestLauncher::init() {
    QVERIFY(base_.isValid());
    folder_ = base_.path() + "/" + kHostileFolder;
    QVERIFY(QDir().mkpath(folder_));
    // The current folder, where a shell run by mistake would drop its files.
    workDir_ = base_.path() + "/courant";
    QVERIFY(QDir().mkpath(workDir_));
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir_));
}

void TestLauncher::cleanup() {
    QDir::setCurrent(previousDir_);
    QDir(folder_).removeRecursively();
    QDir(workDir_).removeRecursively();
}

void TestLauncher::argumentsReachTheProgramExactly() {
    const QString program = folder_ + "/SOLKAVRO stand-in";
    QVERIFY(WriteFile(program, kRecorder, kExecutable));
    const QStringList arguments{"5", "a b", "\"q\"", "'s'", "$(touch pwned4)", "; touch pwned5",
                                "*", ""};

    QVERIFY(Start(program, arguments));

    const QString record = folder_ + "/args.txt";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList expected{QString::number(arguments.size())};
    for (const QString& a : arguments) expected << "[" + a + "]";
    QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts), expected);

    // Nothing but the stand-in ran: no file from any piece of the names.
    QCOMPARE(Pwned(workDir_), QStringList{});
    QCOMPARE(Pwned(folder_), QStringList{});
    QCOMPARE(Pwned(base_.path()), QStringList{});
    QStringList files = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, (QStringList{"SOLKAVRO stand-in", "args.txt"}));
}

void TestLauncher::missingProgramFails() {
    QVERIFY(!Start(folder_ + "/SOLKAVRO.EXE", {"3"}));
    QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestLauncher::nonExecutableFileFails() {
    const QString program = folder_ + "/SOLKAVRO.EXE";
    QVERIFY(WriteFile(program, kRecorder, kPlain));
    QVERIFY(!Start(program, {"3"}));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(folder_ + "/args.txt"));
}

// Text without a "#!" line: the system refuses it, and nothing must hand it
// to a shell instead.
void TestLauncher::fileThatIsNoProgramFails() {
    const QString program = folder_ + "/SOLKAVRO.EXE";
    QVERIFY(WriteFile(program, "touch pwned6\n", kExecutable));
    QVERIFY(!Start(program, {"3"}));
    QTest::qWait(200);
    QCOMPARE(Pwned(workDir_), QStringList{});
    QCOMPARE(Pwned(folder_), QStringList{});
}

void TestLauncher::emptyProgramFails() {
    QVERIFY(!platform::StartProgram(QByteArray(), {"3"}));
}

void TestLauncher::pathThatIsNotAFullOneIsRefused_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::newRow("bare name") << QByteArray("SOLKAVRO.EXE");
    QTest::newRow("relative to the current folder") << QByteArray("./SOLKAVRO.EXE");
    QTest::newRow("relative folder") << QByteArray("courant/SOLKAVRO.EXE");
}

// A stand-in lies in the current folder and in a folder of the PATH: no
// search may find either.
void TestLauncher::pathThatIsNotAFullOneIsRefused() {
    QFETCH(QByteArray, program);
    const QString onPath = base_.path() + "/chemin";
    QVERIFY(QDir().mkpath(onPath));
    QVERIFY(WriteFile(onPath + "/SOLKAVRO.EXE", kRecorder, kExecutable));
    QVERIFY(WriteFile(workDir_ + "/SOLKAVRO.EXE", kRecorder, kExecutable));
    QVERIFY(QDir().mkpath(workDir_ + "/courant"));
    QVERIFY(WriteFile(workDir_ + "/courant/SOLKAVRO.EXE", kRecorder, kExecutable));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(onPath) + ":" + path);

    const bool started = platform::StartProgram(program, {"3"});
    qputenv("PATH", path);

    QVERIFY(!started);
    QTest::qWait(300);
    QVERIFY(!QFile::exists(onPath + "/args.txt"));
    QVERIFY(!QFile::exists(workDir_ + "/args.txt"));
    QVERIFY(!QFile::exists(workDir_ + "/courant/args.txt"));
}

void TestLauncher::folderWhoseNameIsNotUtf8() {
    const QByteArray folder = QFile::encodeName(base_.path()) + "/jeux \xff\xfe";
    const QByteArray record = folder + "/args.txt";
    // QTemporaryDir cannot name what lies in there.
    const auto removal = qScopeGuard([&] {
        ::unlink(record.constData());
        ::unlink((folder + "/SOLKAVRO.EXE").constData());
        ::rmdir(folder.constData());
    });
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    QVERIFY(WriteBytesFile(folder + "/SOLKAVRO.EXE", kRecorder, 0700));

    QVERIFY(platform::StartProgram(folder + "/SOLKAVRO.EXE", {"4"}));

    QTRY_VERIFY_WITH_TIMEOUT(::access(record.constData(), F_OK) == 0, 20000);
    FILE* f = std::fopen(record.constData(), "rb");
    QVERIFY(f);
    char text[64] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    QCOMPARE(QByteArray(text, static_cast<qsizetype>(n)), QByteArray("1\n[4]\n"));
}

// The started program runs on its own: this process has no child left to
// wait for, so none lingers as a zombie once it ends.
void TestLauncher::startedProgramIsNobodysChildHere() {
    const QString program = folder_ + "/SOLKAVRO.EXE";
    QVERIFY(WriteFile(program, kRecorder, kExecutable));
    QVERIFY(Start(program, {"6"}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_ + "/args.txt"), 20000);
    QTest::qWait(200);
    errno = 0;
    QCOMPARE(::waitpid(-1, nullptr, WNOHANG), pid_t(-1));
    QCOMPARE(errno, ECHILD);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
