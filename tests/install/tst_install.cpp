// The game as a desktop gets it: installed from this build into a temporary
// prefix, checked file by file and by Debian's validators, then started
// through its desktop entry's command from an unrelated current folder.

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "tests/support/run_tool.h"

using kavro::test::Run;
using kavro::test::runTool;

#include "resources/pictures.h"
#include "window/form1_description.h"

namespace {

// The main window's client area, in pixels.
constexpr QSize kWindowSize(528, 314);
// The window's colour and the fills of the three disks of the first game.
constexpr QRgb kWindowColour = qRgb(0xDF, 0xDF, 0xFF);
constexpr QRgb kFirstDisks[] = {qRgb(0x80, 0x00, 0x80), qRgb(0xFF, 0x00, 0xFF),
                                qRgb(0x00, 0x00, 0xFF)};

// Waits for a started program.
constexpr int kStartTimeoutMs = 30000;

QString buildPath(const QString& relative) {
    return QStringLiteral(KAVRO_BUILD_DIR "/") + relative;
}

QByteArray digestOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The keys of a desktop entry's main group, localised keys included.
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inMainGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inMainGroup || line.startsWith(u'#') || eq < 0) continue;
        keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// A started copy of the installed game, ended when it goes out of scope.
class GameProcess {
public:
    GameProcess(const QString& program, const QString& folder, const QProcessEnvironment& env) {
        process_.setProgram(program);
        process_.setWorkingDirectory(folder);
        process_.setProcessEnvironment(env);
        process_.start();
    }
    ~GameProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

QProcessEnvironment gameEnvironment(const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.remove(QStringLiteral("QT_DEBUG_BACKINGSTORE"));
    return env;
}

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(prefix_.isValid());
        QVERIFY(elsewhere_.isValid());
        const Run install = runTool(QStringLiteral(KAVRO_CMAKE_COMMAND),
                                    {QStringLiteral("--install"), QStringLiteral(KAVRO_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefix_.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        gameDir_ = prefix_.filePath(QStringLiteral(KAVRO_INSTALL_GAMEDIR));
        desktopFile_ = prefix_.filePath(
            QStringLiteral(KAVRO_INSTALL_DATADIR "/applications/" KAVRO_APP_ID ".desktop"));
        metainfoFile_ = prefix_.filePath(
            QStringLiteral(KAVRO_INSTALL_DATADIR "/metainfo/" KAVRO_APP_ID ".metainfo.xml"));
    }

    // The game looks for the solution program and the help file in its own
    // folder: the three lie together, the programs runnable, the help file the build's own.
    void gameFolderHoldsTheGameAndItsCompanions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("program");
        QTest::newRow("game") << "kavro99" << true;
        QTest::newRow("solution program") << "SOLKAVRO.EXE" << true;
        QTest::newRow("help file") << "KAVRO99.HLP" << false;
    }
    void gameFolderHoldsTheGameAndItsCompanions() {
        QFETCH(QString, name);
        QFETCH(bool, program);
        const QFileInfo installed(gameDir_ + u'/' + name);
        QVERIFY2(installed.isFile(), qPrintable(installed.filePath()));
        QCOMPARE(installed.isExecutable(), program);
        if (!program) QCOMPARE(digestOf(installed.filePath()), digestOf(buildPath(name)));
    }

    // A relative link, so that the installed tree can be moved or packaged as
    // a whole, leading to the game's own file.
    void commandIsARelativeLinkToTheGame() {
        const QString command = prefix_.filePath(QStringLiteral(KAVRO_INSTALL_BINDIR "/kavro"));
        QVERIFY2(QFileInfo(command).isSymLink(), qPrintable(command));
        // The link's own text, not the path Qt would make of it.
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(command).constData(), target, sizeof target);
        QVERIFY(n > 0);
        QVERIFY2(QDir::isRelativePath(QFile::decodeName(QByteArray(target, n))),
                 QByteArray(target, n).constData());
        QCOMPARE(QFileInfo(command).canonicalFilePath(),
                 QFileInfo(gameDir_ + "/kavro99").canonicalFilePath());
    }

    // The Debian package's layout for games stays out of a plain install.
    void noGamesFoldersUnderAPrefix() {
        for (const char* folder : {"games", "lib/games"})
            QVERIFY2(!QFileInfo::exists(prefix_.filePath(QString::fromLatin1(folder))), folder);
    }

    void desktopEntryNamesTheGame() {
        const auto keys = desktopEntry(desktopFile_);
        QVERIFY2(!keys.isEmpty(), qPrintable(desktopFile_));
        QCOMPARE(keys.value("Type"), QStringLiteral("Application"));
        QCOMPARE(keys.value("Name"), QStringLiteral("Les tours de Kavro"));
        QCOMPARE(keys.value("Icon"), QStringLiteral(KAVRO_APP_ID));
        QCOMPARE(keys.value("Terminal"), QStringLiteral("false"));
        const QStringList categories = keys.value("Categories").split(u';', Qt::SkipEmptyParts);
        QVERIFY2(categories.contains("Game"), qPrintable(keys.value("Categories")));
        QVERIFY(keys.contains("GenericName[fr]"));
        QVERIFY(keys.contains("Comment[fr]"));
        // The command is the one on the path, with no argument: the game reads none.
        QCOMPARE(keys.value("Exec"), QStringLiteral("kavro"));
    }

    // The solution program's windows carry a class and an app id of their
    // own; this entry, kept out of the menu, gives them a name and the
    // game's icon. Started from outside, it opens the game, which alone
    // knows the number of disks.
    void solutionEntryNamesTheSolutionWindows() {
        const auto keys = desktopEntry(solutionDesktopFile());
        QVERIFY2(!keys.isEmpty(), qPrintable(solutionDesktopFile()));
        QCOMPARE(keys.value("Type"), QStringLiteral("Application"));
        QCOMPARE(keys.value("NoDisplay"), QStringLiteral("true"));
        QCOMPARE(keys.value("Icon"), QStringLiteral(KAVRO_APP_ID));
        QCOMPARE(keys.value("StartupWMClass"), QStringLiteral(KAVRO_SOLUTION_APP_ID));
        QVERIFY(keys.value("Name").contains("Solution"));
        QCOMPARE(keys.value("Exec"), QStringLiteral("kavro"));
    }

    void desktopEntryPassesTheValidator_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("game") << desktopFile_;
        QTest::newRow("solution program") << solutionDesktopFile();
    }
    void desktopEntryPassesTheValidator() {
        QFETCH(QString, entry);
        const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
        if (tool.isEmpty())
            QSKIP("desktop-file-validate is missing (Debian package desktop-file-utils)");
        const Run run = runTool(tool, {entry});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // It prints hints as well as errors, and fails only on errors.
        QVERIFY2(run.output.trimmed().isEmpty(), qPrintable(run.output));
    }

    // The manual pages, French and English, in section 6 (games), and the
    // package's documents: compressed where a system keeps them compressed.
    void manualPagesAndDocuments_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("says");
        QTest::newRow("English manual page")
            << QStringLiteral(KAVRO_INSTALL_MANDIR "/man6/kavro.6.gz") << ".SH NAME";
        QTest::newRow("French manual page")
            << QStringLiteral(KAVRO_INSTALL_MANDIR "/fr/man6/kavro.6.gz") << ".SH NOM";
        QTest::newRow("changelog")
            << QStringLiteral(KAVRO_INSTALL_DOCDIR "/changelog.gz") << "kavro (";
        QTest::newRow("copyright") << QStringLiteral(KAVRO_INSTALL_DOCDIR "/copyright")
                                   << "Format: https://www.debian.org/doc/packaging-manuals/"
                                      "copyright-format/1.0/";
    }
    void manualPagesAndDocuments() {
        QFETCH(QString, path);
        QFETCH(QString, says);
        const QString installed = prefix_.filePath(path);
        QVERIFY2(QFileInfo(installed).isFile(), qPrintable(installed));
        QString text;
        if (installed.endsWith(".gz")) {
            const Run gunzip = runTool(QStringLiteral("gzip"), {"-dc", installed});
            QCOMPARE(gunzip.exitCode, 0);
            text = gunzip.output;
        } else {
            QFile f(installed);
            QVERIFY(f.open(QIODevice::ReadOnly));
            text = QString::fromUtf8(f.readAll());
        }
        QVERIFY2(text.contains(says), qPrintable(text.left(200)));
    }

    // Every size of the icon theme, under the desktop entry's icon name, drawn
    // by the build from the one picture (the build's own files, unchanged).
    void iconThemeHasEverySize() {
        for (const int size : kavro::res::kIconSizes) {
            const QString sizeDir = QStringLiteral("%1x%1").arg(size);
            const QString installed = prefix_.filePath(
                QStringLiteral(KAVRO_INSTALL_DATADIR "/icons/hicolor/%1/apps/" KAVRO_APP_ID ".png")
                    .arg(sizeDir));
            const QImage icon(installed);
            QVERIFY2(!icon.isNull(), qPrintable(installed));
            QCOMPARE(icon.size(), QSize(size, size));
            QCOMPARE(
                digestOf(installed),
                digestOf(buildPath(
                    QStringLiteral("resources/icons/hicolor/%1/apps/kavro.png").arg(sizeDir))));
        }
    }

    void metainfoDescribesTheDesktopEntry() {
        QFile f(metainfoFile_);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(metainfoFile_));
        QXmlStreamReader xml(&f);
        QMap<QString, QString> seen;
        // The input controls, as "supports:keyboard" and the like.
        QStringList controls;
        QString relation;
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (!xml.isStartElement()) continue;
            const QString name = xml.name().toString();
            if (name == u"supports" || name == u"requires" || name == u"recommends")
                relation = name;
            else if (name == u"control")
                controls << relation + ':' + xml.readElementText();
            else if (name == u"launchable" || name == u"icon" || name == u"id" ||
                     name == u"project_license" || name == u"metadata_license" ||
                     (name == u"name" && !xml.attributes().hasAttribute("xml:lang")))
                seen.insert(name, xml.readElementText());
            else if (name == u"release")
                seen.insert(name, xml.attributes().value("version").toString());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(seen.value("id"), QStringLiteral(KAVRO_APP_ID));
        QCOMPARE(seen.value("launchable"), QStringLiteral(KAVRO_APP_ID ".desktop"));
        QCOMPARE(seen.value("icon"), QStringLiteral(KAVRO_APP_ID));
        QCOMPARE(seen.value("name"), QStringLiteral("Les tours de Kavro"));
        QCOMPARE(seen.value("metadata_license"), QStringLiteral("CC0-1.0"));
        QCOMPARE(seen.value("project_license"), QStringLiteral("MIT"));
        QCOMPARE(seen.value("release"), QStringLiteral(KAVRO_VERSION));
        // The version the window's title shows.
        QVERIFY2(QString::fromUtf8(kavro::form1::kCaption).contains(" V. " KAVRO_VERSION " "),
                 kavro::form1::kCaption);
        // A whole game plays with the mouse or with the keyboard alone.
        QCOMPARE(controls, (QStringList{"supports:pointing", "supports:keyboard"}));
    }

    // The file alone, then the installed tree, which also relates the
    // metadata to the desktop entry it names.
    void metainfoPassesTheValidator_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("wholeTree");
        QTest::newRow("metadata file") << "validate" << false;
        QTest::newRow("installed tree") << "validate-tree" << true;
    }
    void metainfoPassesTheValidator() {
        QFETCH(QString, command);
        QFETCH(bool, wholeTree);
        const QString tool = QStandardPaths::findExecutable("appstreamcli");
        if (tool.isEmpty()) QSKIP("appstreamcli is missing (Debian package appstream)");
        const Run run = runTool(tool, {command, "--no-net", "--strict", "--no-color",
                                       wholeTree ? prefix_.path() : metainfoFile_});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    }

    // Started as the menu starts it: the entry's command looked up in the
    // prefix's bin folder, from a current folder that has nothing of the game.
    void installedGameKeepsRunning() {
        GameProcess game(desktopCommand(), elsewhere_.path(),
                         gameEnvironment(QStringLiteral("offscreen")));
        QProcess& p = game.process();
        QVERIFY2(p.waitForStarted(kStartTimeoutMs), qPrintable(p.errorString()));
        // The link led to the installed game, not to the build's.
        const QFileInfo running(QStringLiteral("/proc/%1/exe").arg(p.processId()));
        QCOMPARE(running.canonicalFilePath(), QFileInfo(gameDir_ + "/kavro99").canonicalFilePath());
        // A game that cannot start ends at once, with code 1 and a message.
        QVERIFY2(!p.waitForFinished(2000),
                 qPrintable(QStringLiteral("ended with code %1: %2")
                                .arg(p.exitCode())
                                .arg(QString::fromLocal8Bit(p.readAllStandardError()))));
    }

    // Qt's minimal platform writes each picture it would put on a screen to
    // the current folder (outputNNNN.png): the installed game's first picture
    // is its window, with the board of the first game.
    void installedGameShowsItsWindow() {
        QTemporaryDir screen;
        QVERIFY(screen.isValid());
        QProcessEnvironment env = gameEnvironment(QStringLiteral("minimal:enable_fonts"));
        env.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
        GameProcess game(desktopCommand(), screen.path(), env);
        QProcess& p = game.process();
        QVERIFY2(p.waitForStarted(kStartTimeoutMs), qPrintable(p.errorString()));
        // The first picture is complete once the next one has begun (the
        // emblem's tick draws again every second).
        const QString first = screen.filePath("output0000.png");
        const QString second = screen.filePath("output0001.png");
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(second) || p.state() == QProcess::NotRunning,
                                  "no picture", kStartTimeoutMs);
        QVERIFY2(p.state() == QProcess::Running,
                 qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));

        const QImage window(first);
        QVERIFY2(!window.isNull(), qPrintable(first));
        QCOMPARE(window.size(), kWindowSize);
        QSet<QRgb> colours;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                colours.insert(window.pixel(x, y) | 0xFF000000u);
        QVERIFY(colours.contains(kWindowColour));
        for (const QRgb disk : kFirstDisks)
            QVERIFY2(colours.contains(disk), qPrintable(QString::number(disk, 16)));
    }

private:
    QString solutionDesktopFile() const {
        return prefix_.filePath(QStringLiteral(KAVRO_INSTALL_DATADIR
                                               "/applications/" KAVRO_SOLUTION_APP_ID ".desktop"));
    }

    // The desktop entry's command, as found on a path made of the prefix's bin folder.
    QString desktopCommand() const {
        const QString command = desktopEntry(desktopFile_).value("Exec").section(u' ', 0, 0);
        if (command.isEmpty()) return {};
        return QStandardPaths::findExecutable(
            command, {prefix_.filePath(QStringLiteral(KAVRO_INSTALL_BINDIR))});
    }

    QTemporaryDir prefix_;
    QTemporaryDir elsewhere_;
    QString gameDir_;
    QString desktopFile_;
    QString metainfoFile_;
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
