// A help file that is not one: a pipe, a link to a pipe or to a device that
// never ends, a file of more than ten million characters, pictures named
// outside the file. "&Aide" answers at once with what is wrong, reads
// nothing but the help file, and the game goes on answering clicks.
//
// Each case runs a copy of this test program in a folder of its own, with
// the hostile KAVRO99.HLP beside it, as a child that presses "&Aide",
// "&Jouer" and "&Aide" again and says what it saw. A child held by the help
// is ended by the time limit, far above what any answer takes; one that
// reads a device without end runs out of the memory it is allowed first.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/help_document.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"

using Status = platform::HelpDocument::Status;

namespace {

constexpr char kChildFlag[] = "--press-help";
// The picture pipe's bytes, which nobody may take out of it.
constexpr char kBait[] = "GIF89a-nobody-may-read-this";

// --- the child ----------------------------------------------------------------

int RunChild(char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
    // A device read to its end would take the machine's memory first.
    const rlimit memory{2048L << 20, 2048L << 20};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    int childArgc = 1;
    platform::Application app(childArgc, argv);
    kavro::Program program(app);
    if (!program.start()) return 3;
    kavro::TForm1* w = program.window();
    if (!QTest::qWaitForWindowExposed(w)) return 4;
    auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
    if (!engine) return 5;
    kavro::test::DialogRecorder dialogs;

    QTest::mouseClick(w->BBAide, Qt::LeftButton);
    const platform::HelpWindow* help = engine->window();
    std::printf("status=%d\n", help ? int(help->document().status()) : -1);
    std::printf("text=%s\n", help ? qPrintable(help->browser()->toPlainText().simplified()) : "");
    // The game answers: a click starts a game, and help can be asked again.
    QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
    std::printf("playing=%s\n", w->game().En_Jeu() ? "yes" : "no");
    QTest::mouseClick(w->BBAide, Qt::LeftButton);
    std::printf("again=%s\n", engine->window() ? "yes" : "no");
    std::printf("dialogs=%d\n", int(dialogs.seen.size()));
    return 0;
}

// --- the test's side ----------------------------------------------------------

QByteArray HelpWithPictures(const QString& folder) {
    return "<html><head><meta name=\"kavro-help\"><title>Images</title></head><body>"
           "<section id=\"sommaire\"><h1>Sommaire</h1><p>Des images :</p>"
           "<img src=\"" +
           QFile::encodeName(folder) +
           "/dehors.fifo\">"
           "<img src=\"/dev/zero\">"
           "<img src=\"file:///dev/urandom\">"
           "<img src=\"dehors.fifo\" width=\"20\" height=\"20\">"
           "</section></body></html>";
}

QByteArray HelpWithAHugeTopic() {
    return "<html><head><meta name=\"kavro-help\"></head><body><section id=\"long\"><p>" +
           QByteArray(10 * 1000 * 1000 + 1, 'x') + "</p></section></body></html>";
}

}  // namespace

class TestHostileHelp : public QObject {
    Q_OBJECT
private slots:
    void answeredAtOnceAndTheGameGoesOn_data();
    void answeredAtOnceAndTheGameGoesOn();
};

void TestHostileHelp::answeredAtOnceAndTheGameGoesOn_data() {
    QTest::addColumn<QString>("help");  // what KAVRO99.HLP is
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString notAFile = QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("a pipe") << "pipe" << int(Status::NotAFile) << notAFile;
    QTest::newRow("a link to a pipe") << "link to pipe" << int(Status::NotAFile) << notAFile;
    QTest::newRow("a link to /dev/zero") << "/dev/zero" << int(Status::NotAFile) << notAFile;
    QTest::newRow("a link to /dev/urandom") << "/dev/urandom" << int(Status::NotAFile) << notAFile;
    QTest::newRow("a topic of over ten million characters")
        << "huge" << int(Status::TooLarge) << QStringLiteral("est trop volumineux");
    QTest::newRow("pictures outside the file")
        << "pictures" << int(Status::Ok) << QStringLiteral("Des images");
}

void TestHostileHelp::answeredAtOnceAndTheGameGoesOn() {
    QFETCH(QString, help);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString copy = folder + "/kavro99";
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    const QString helpFile = folder + "/KAVRO99.HLP";
    const QByteArray helpPath = QFile::encodeName(helpFile);

    // A pipe for the pictures, with bytes waiting in it: they are still
    // there at the end if nobody read it.
    const QByteArray picturePipe = QFile::encodeName(folder + "/dehors.fifo");
    QVERIFY(::mkfifo(picturePipe.constData(), 0600) == 0);
    const int bait = ::open(picturePipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(bait >= 0);
    QCOMPARE(::write(bait, kBait, sizeof kBait), ssize_t(sizeof kBait));

    if (help == "pipe") {
        QVERIFY(::mkfifo(helpPath.constData(), 0600) == 0);
    } else if (help == "link to pipe") {
        QVERIFY(QFile::link(QFile::decodeName(picturePipe), helpFile));
    } else if (help.startsWith("/dev/")) {
        QVERIFY(QFile::link(help, helpFile));
    } else {
        QFile file(helpFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(help == "huge" ? HelpWithAHugeTopic() : HelpWithPictures(folder));
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    // Relative picture names would be looked for here.
    child.setWorkingDirectory(folder);
    child.start(copy, {kChildFlag});
    // A guard only: the answer takes a fraction of a second.
    const bool ended = child.waitForFinished(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    int waiting = -1;
    ::ioctl(bait, FIONREAD, &waiting);
    ::close(bait);
    QVERIFY2(ended, "the help held the program");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = child.readAllStandardError();
    QVERIFY2(child.exitCode() == 0, errors.constData());
    std::map<QString, QString> said;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'))
        if (const qsizetype eq = line.indexOf(u'='); eq > 0) said[line.left(eq)] = line.mid(eq + 1);

    QCOMPARE(said["status"], QString::number(status));
    QVERIFY2(said["text"].contains(says), qPrintable(said["text"]));
    if (status != int(Status::Ok)) QVERIFY(said["text"].contains(helpFile));
    QCOMPARE(said["playing"], QString("yes"));
    QCOMPARE(said["again"], QString("yes"));
    QCOMPARE(said["dialogs"], QString("0"));
    QCOMPARE(waiting, int(sizeof kBait));
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argv);
    QCoreApplication app(argc, argv);
    TestHostileHelp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile_help.moc"
