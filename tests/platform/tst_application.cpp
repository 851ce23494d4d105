// The application object: title, folder of the program, help command and
// the start-up error box.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/application.h"
#include "platform/message_dialog.h"
#include "tests/support/application.h"
#include "tests/support/help_recorder.h"

// QTest runs the private slots in declaration order, and all of them work on the one application
// object; each help test puts back the engine, file and main form it set.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void titleFromPath_data();
    void titleFromPath();
    void titleIsTheRunningProgramsAndTheApplicationName();
    void reportText_data();
    void reportText();
    void folderOf_data();
    void folderOf();
    void programFolderIgnoresTheCurrentFolder();
    void helpCommandReachesTheEngine();
    void helpCommandWithoutFileOrEngineFails();
    void fatalErrorBox();

private:
    // Dereferences instance() without a check, so these slots need the application object to exist
    // while they run.
    platform::Application& app() { return *platform::Application::instance(); }
};

// The rows expect the file name cut at its first dot, its first character kept as it is and the
// rest lower-cased: "KAVRO99.EXE" gives "Kavro99" and "kAvRo" gives "kavro".
void TestApplication::titleFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("lower case") << "/usr/games/kavro99"
                                << "kavro99";
    QTest::newRow("upper case with extension") << "/usr/games/KAVRO99.EXE"
                                               << "Kavro99";
    QTest::newRow("no folder") << "KAVRO99.EXE"
                               << "Kavro99";
    QTest::newRow("cut at the first dot") << "/opt/Kavro99.tar.gz"
                                          << "Kavro99";
    // A dot in a folder does not cut anything, because only the last path part is looked at.
    QTest::newRow("dot in a folder only") << "/opt/v1.2/KAVRO"
                                          << "Kavro";
    QTest::newRow("mixed case") << "/x/kAvRo"
                                << "kavro";
    QTest::newRow("blank kept") << "/x/LES TOURS.exe"
                                << "Les tours";
    QTest::newRow("accented first letter") << "/x/ÉLAN.BIN"
                                           << "Élan";
    QTest::newRow("colon is part of the name") << "/x/a:KAVRO"
                                               << "a:kavro";
    // A name that begins with a dot leaves nothing before the cut, so the title is empty.
    QTest::newRow("name is only an extension") << "/x/.kavro"
                                               << "";
    QTest::newRow("no name") << "/x/"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestApplication::titleFromPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::TitleFromPath(path), title);
}

// The title must come from argv[0]'s file name through the same rule, must not be empty, and must
// also have been set as Qt's application name.
void TestApplication::titleIsTheRunningProgramsAndTheApplicationName() {
    const QString binary = QFileInfo(QCoreApplication::arguments().at(0)).fileName();
    QCOMPARE(app().Title(), platform::TitleFromPath(binary));
    QVERIFY(!app().Title().isEmpty());
    QCOMPARE(QCoreApplication::applicationName(), app().Title());
}

// The rows expect a dot added only when the last character's code is above '.': ')' and '-' lie
// below it and get none, '/' and digits lie above it and get one, and an empty message stays
// empty.
void TestApplication::reportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << "'' n'est pas une valeur entière correcte"
                                      << "'' n'est pas une valeur entière correcte.";
    QTest::newRow("ends with a dot") << "Fin."
                                     << "Fin.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("closing bracket (below the dot)") << "Erreur (3)"
                                                     << "Erreur (3)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen, just below the dot") << "a-"
                                                << "a-";
    QTest::newRow("slash, just above the dot") << "a/"
                                               << "a/.";
    QTest::newRow("digit") << "code 10"
                           << "code 10.";
    QTest::newRow("question mark") << "Quoi ?"
                                   << "Quoi ?.";
    // '!' lies below '.' in code order, so no dot is added, whereas '?' lies above it and gets
    // one.
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("line break") << "a\n"
                                << "a\n";
    QTest::newRow("accented letter") << "Opération échouée"
                                     << "Opération échouée.";
    // The last character here is stored as a surrogate pair, and the rule still adds the dot after
    // it.
    QTest::newRow("outside the basic plane") << "Oups \U0001F600"
                                             << "Oups \U0001F600.";
    QTest::newRow("only a dot") << "."
                                << ".";
}

void TestApplication::reportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::ReportText(message), shown);
}

// FolderOf works on raw bytes and keeps everything up to and including the last '/'; ':' and '\\'
// are plain characters, and without any '/' the result is empty.
void TestApplication::folderOf_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("usual") << QByteArray("/usr/games/kavro99") << QByteArray("/usr/games/");
    QTest::newRow("root") << QByteArray("/kavro99") << QByteArray("/");
    QTest::newRow("colon in a folder") << QByteArray("/a:b/kavro99") << QByteArray("/a:b/");
    QTest::newRow("colon in the name") << QByteArray("/jeux/c:kavro99") << QByteArray("/jeux/");
    QTest::newRow("backslash is a character")
        << QByteArray("/a\\b/kavro99") << QByteArray("/a\\b/");
    QTest::newRow("blanks") << QByteArray("/home/moi/mes jeux/kavro 99")
                            << QByteArray("/home/moi/mes jeux/");
    QTest::newRow("quotes") << QByteArray("/j/\"a\" 'b'/kavro99") << QByteArray("/j/\"a\" 'b'/");
    QTest::newRow("command substitution")
        << QByteArray("/j/$(x)/kavro99") << QByteArray("/j/$(x)/");
    QTest::newRow("semicolon") << QByteArray("/j/a;b/kavro99") << QByteArray("/j/a;b/");
    QTest::newRow("already a folder") << QByteArray("/usr/games/") << QByteArray("/usr/games/");
    // Bytes that are not valid UTF-8 pass through untouched, since no text conversion takes place.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("/j/\xff\xfe/kavro99") << QByteArray("/j/\xff\xfe/");
    QTest::newRow("no separator") << QByteArray("kavro99") << QByteArray("");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestApplication::folderOf() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QCOMPARE(platform::FolderOf(path), folder);
}

void TestApplication::programFolderIgnoresTheCurrentFolder() {
    // Where the test binary really lies, worked out without the code under test.
    const QString expected = QFileInfo(QCoreApplication::arguments().at(0)).canonicalPath() + "/";
    // The current folder is put back before any check, because a failing QVERIFY returns early and
    // would otherwise leave later slots running from the temporary folder.
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const std::optional<QByteArray> folder = platform::ProgramFolder();
    const std::optional<QByteArray> file = platform::ProgramFile();
    QVERIFY(QDir::setCurrent(before));

    // Both calls must have succeeded before they can be dereferenced below.
    QVERIFY(folder && file);
    QCOMPARE(*folder, QFile::encodeName(expected));
    QVERIFY(folder->endsWith('/'));
    // Guards against a result built from the current folder instead of the program's own location.
    QVERIFY(!folder->startsWith(QFile::encodeName(elsewhere.path())));
    QCOMPARE(QFileInfo(QFile::decodeName(*file)).canonicalFilePath(),
             QFileInfo(QCoreApplication::arguments().at(0)).canonicalFilePath());
    // ProgramFile and ProgramFolder must agree: the folder of the file is exactly the folder.
    QCOMPARE(platform::FolderOf(*file), *folder);
}

// The first call expects success from a fresh engine; the second sets answer to false and expects
// that failure to come back. Owner, file, command and data must each reach the engine unchanged,
// blanks in the path included.
void TestApplication::helpCommandReachesTheEngine() {
    kavro::test::RecordingHelpEngine engine;
    QWidget form;
    app().setMainForm(&form);
    app().setHelpEngine(&engine);
    app().setHelpFile("/usr/games/mes jeux/KAVRO99.HLP");

    QVERIFY(app().HelpCommand(platform::HELP_CONTENTS, 0));
    engine.answer = false;
    QVERIFY(!app().HelpCommand(platform::HELP_QUIT, 42));

    QCOMPARE(engine.calls.size(), std::size_t{2});
    QCOMPARE(engine.calls[0].owner, &form);
    QCOMPARE(engine.calls[0].file, QByteArray("/usr/games/mes jeux/KAVRO99.HLP"));
    QCOMPARE(engine.calls[0].command, platform::HELP_CONTENTS);
    QCOMPARE(engine.calls[0].data, 0L);
    QCOMPARE(engine.calls[1].command, platform::HELP_QUIT);
    QCOMPARE(engine.calls[1].data, 42L);

    // The engine and form are locals about to be destroyed, so the one application object must not
    // keep pointers to them.
    app().setMainForm(nullptr);
    app().setHelpEngine(nullptr);
    app().setHelpFile({});
}

// With no help file the engine is never called, and with no engine the call fails even though a
// file is set.
void TestApplication::helpCommandWithoutFileOrEngineFails() {
    kavro::test::RecordingHelpEngine engine;
    app().setHelpEngine(&engine);
    app().setHelpFile({});
    QVERIFY(!app().HelpCommand(platform::HELP_CONTENTS, 0));
    QVERIFY(engine.calls.empty());

    app().setHelpEngine(nullptr);
    app().setHelpFile("KAVRO99.HLP");
    QVERIFY(!app().HelpCommand(platform::HELP_CONTENTS, 0));

    // The bare name, as it stands before the folder is known, goes as it is.
    app().setHelpEngine(&engine);
    QVERIFY(app().HelpCommand(platform::HELP_QUIT, 0));
    QCOMPARE(engine.calls.size(), std::size_t{1});
    QCOMPARE(engine.calls[0].file, QByteArray("KAVRO99.HLP"));
    // No main form is set at this point, so the owner handed to the engine is null.
    QCOMPARE(engine.calls[0].owner, nullptr);

    app().setHelpEngine(nullptr);
    app().setHelpFile({});
}

// The hook runs before the box is shown and takes the style's critical icon from the same dialog,
// so the recorded icon can be compared with it.
void TestApplication::fatalErrorBox() {
    QImage critical;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&critical](platform::MessageDialog& d) {
        critical = kavro::test::StandardIconImage(d, QStyle::SP_MessageBoxCritical);
    };
    platform::ShowFatalError("Impossible de créer la fenêtre");

    QCOMPARE(recorder.seen.size(), std::size_t{1});
    const kavro::test::SeenDialog& box = recorder.seen.front();
    QCOMPARE(box.title, QString("Erreur d'application"));
    QCOMPARE(box.text, QString("Impossible de créer la fenêtre"));
    QCOMPARE(box.type, platform::mtError);
    QCOMPARE(box.icon, critical);
    QCOMPARE(box.captions, QStringList{"OK"});
    QVERIFY(box.modal);
}

KAVRO_APPLICATION_TEST_MAIN(TestApplication)
#include "tst_application.moc"
