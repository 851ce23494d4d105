// The program launcher: arguments reach the started program exactly, no
// shell ever reads them or the program's path, and a failed start says so.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

    QVERIFY(platform::StartProgram(program, arguments));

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
    QVERIFY(!platform::StartProgram(folder_ + "/SOLKAVRO.EXE", {"3"}));
    QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestLauncher::nonExecutableFileFails() {
    const QString program = folder_ + "/SOLKAVRO.EXE";
    QVERIFY(WriteFile(program, kRecorder, kPlain));
    QVERIFY(!platform::StartProgram(program, {"3"}));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(folder_ + "/args.txt"));
}

// Text without a "#!" line: the system refuses it, and nothing must hand it
// to a shell instead.
void TestLauncher::fileThatIsNoProgramFails() {
    const QString program = folder_ + "/SOLKAVRO.EXE";
    QVERIFY(WriteFile(program, "touch pwned6\n", kExecutable));
    QVERIFY(!platform::StartProgram(program, {"3"}));
    QTest::qWait(200);
    QCOMPARE(Pwned(workDir_), QStringList{});
    QCOMPARE(Pwned(folder_), QStringList{});
}

void TestLauncher::emptyProgramFails() {
    QVERIFY(!platform::StartProgram(QString(), {"3"}));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
