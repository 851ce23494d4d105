// The Debian package, packed from this build by CPack as `make package`
// packs its own: it lays the game out as Debian's policy wants for games,
// carries its documents, manual pages and fields, and lintian finds in it
// no error and no warning.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/run_tool.h"

using kavro::test::Run;
using kavro::test::runTool;

namespace {


// What packing needs besides CPack, and the Debian package that brings it.
const QList<QPair<QString, QString>> kPackingTools = {
    {"dpkg-deb", "dpkg"}, {"dpkg-shlibdeps", "dpkg-dev"}, {"file", "file"}, {"strip", "binutils"}};

}  // namespace

// Packs the package once in initTestCase and lists its files into contents_; every test then calls
// requirePackage first, so a missing packing tool skips the test instead of failing it.
class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gameIsLaidOutAsAGame_data();
    void gameIsLaidOutAsAGame();
    void commandLeadsIntoTheGamesFolder();
    void controlFields_data();
    void controlFields();
    void lintianFindsNoErrorOrWarning();

private:
    // Skips with the recorded missing-tool message, and otherwise fails if no package path was
    // set.
    void requirePackage();

    QTemporaryDir work_;
    QString package_;
    // Holds the message for the first packing tool not found on the path; it stays empty when all
    // four are found.
    QString packingProblem_;
    // Keys begin with "/", because the parse keeps the slash after the listing's leading ".";
    // non-links get an empty value, so contains() works for every kind of entry.
    QMap<QString, QString> contents_;  // path in the package -> link target, or ""
};

void TestPackage::initTestCase() {
    QVERIFY(work_.isValid());
    // The early return leaves package_ empty and records why, which turns every later test into a
    // skip rather than a failure.
    for (const auto& [tool, debianPackage] : kPackingTools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            packingProblem_ =
                QStringLiteral("%1 is missing (Debian package %2)").arg(tool, debianPackage);
            return;
        }
    }
    // The output folder lies under work_, so the package goes away with the temporary directory.
    const QString out = work_.filePath("package");
    const Run pack =
        runTool(QStringLiteral(KAVRO_CPACK_COMMAND),
                {"--config", QStringLiteral(KAVRO_BUILD_DIR "/CPackConfig.cmake"), "-B", out});
    QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
    // Exactly one match is required: a missing package or a second kavro_*.deb fails here, before
    // any test runs on a wrong file.
    const QStringList debs = QDir(out).entryList({"kavro_*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    package_ = QDir(out).filePath(debs.first());

    const Run list = runTool("dpkg-deb", {"--contents", package_});
    QVERIFY2(list.exitCode == 0, qPrintable(list.output));
    // "lrwxrwxrwx root/root 0 2026-12-17 12:00 ./usr/games/kavro -> ../lib/..."
    for (const QString& line : list.output.split(u'\n', Qt::SkipEmptyParts)) {
        // For "... ./usr/games/kavro -> ../lib/games/kavro/kavro99", mid(at + 2) gives
        // "/usr/games/kavro -> ../lib/games/kavro/kavro99". Splitting at " -> " then gives the key
        // "/usr/games/kavro" and the value "../lib/games/kavro/kavro99". Lines without " ./" are
        // skipped.
        const qsizetype at = line.indexOf(QLatin1String(" ./"));
        if (at < 0) continue;
        const QString entry = line.mid(at + 2);
        const qsizetype arrow = entry.indexOf(QLatin1String(" -> "));
        if (arrow < 0)
            contents_.insert(entry, {});
        else
            contents_.insert(entry.left(arrow), entry.mid(arrow + 4));
    }
}

void TestPackage::requirePackage() {
    if (!packingProblem_.isEmpty()) QSKIP(qPrintable(packingProblem_));
    QVERIFY(!package_.isEmpty());
}

void TestPackage::gameIsLaidOutAsAGame_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("there");
    // The game's folder: the game looks for the other two in it.
    QTest::newRow("game") << "/usr/lib/games/kavro/kavro99" << true;
    QTest::newRow("solution program") << "/usr/lib/games/kavro/SOLKAVRO.EXE" << true;
    QTest::newRow("help file") << "/usr/lib/games/kavro/KAVRO99.HLP" << true;
    QTest::newRow("menu entry") << "/usr/share/applications/org.kavro.Kavro.desktop" << true;
    QTest::newRow("solution entry")
        << "/usr/share/applications/org.kavro.Kavro.Solution.desktop" << true;
    QTest::newRow("icon") << "/usr/share/icons/hicolor/48x48/apps/org.kavro.Kavro.png" << true;
    QTest::newRow("metadata") << "/usr/share/metainfo/org.kavro.Kavro.metainfo.xml" << true;
    QTest::newRow("manual page") << "/usr/share/man/man6/kavro.6.gz" << true;
    QTest::newRow("French manual page") << "/usr/share/man/fr/man6/kavro.6.gz" << true;
    QTest::newRow("changelog") << "/usr/share/doc/kavro/changelog.gz" << true;
    QTest::newRow("copyright") << "/usr/share/doc/kavro/copyright" << true;
    // Only the games' layout: nothing of the one for other prefixes.
    QTest::newRow("no command in /usr/bin") << "/usr/bin/kavro" << false;
    QTest::newRow("no game in /usr/lib/kavro") << "/usr/lib/kavro/kavro99" << false;
}
void TestPackage::gameIsLaidOutAsAGame() {
    requirePackage();
    QFETCH(QString, path);
    QFETCH(bool, there);
    // The same check covers both kinds of row: a wanted path must be listed, and an unwanted one
    // must not be.
    QVERIFY2(contents_.contains(path) == there, qPrintable(contents_.keys().join(u'\n')));
}

void TestPackage::commandLeadsIntoTheGamesFolder() {
    requirePackage();
    QVERIFY(contents_.contains("/usr/games/kavro"));
    const QString target = contents_.value("/usr/games/kavro");
    // The link's exact text is compared first. Then the link is resolved from its own folder:
    // "/usr/games/" plus "../lib/games/kavro/kavro99" cleans to "/usr/lib/games/kavro/kavro99".
    QCOMPARE(target, QStringLiteral("../lib/games/kavro/kavro99"));
    QCOMPARE(QDir::cleanPath(QStringLiteral("/usr/games/") + target),
             QStringLiteral("/usr/lib/games/kavro/kavro99"));
}

void TestPackage::controlFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Package") << "Package"
                             << "^kavro$";
    QTest::newRow("Section") << "Section"
                             << "^games$";
    // The alternation accepts the two dependencies in either order within the field.
    QTest::newRow("Depends: Qt and the font")
        << "Depends"
        << "libqt6widgets6.*fonts-liberation|fonts-liberation.*libqt6widgets6";
    QTest::newRow("Recommends: Qt's Wayland platform") << "Recommends"
                                                       << "\\bqt6-wayland\\b";
    QTest::newRow("Recommends: Qt's French texts") << "Recommends"
                                                   << "\\bqt6-translations-l10n\\b";
    QTest::newRow("Homepage") << "Homepage"
                              << "^https://";
    // Requires a name, a space, then one address in angle brackets: exactly one "@", no spaces,
    // and nothing after the ">".
    QTest::newRow("Maintainer") << "Maintainer"
                                << "^.+ <[^@ ]+@[^@ ]+>$";
}
void TestPackage::controlFields() {
    requirePackage();
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    const Run read = runTool("dpkg-deb", {"--field", package_, field});
    QCOMPARE(read.exitCode, 0);
    // Trimming drops the trailing newline from the dpkg-deb output, so the "^" and "$" anchors of
    // the patterns match the value itself.
    const QString value = read.output.trimmed();
    QVERIFY2(value.contains(QRegularExpression(pattern)), qPrintable(field + ": " + value));
}

// Errors and warnings only: lintian's informational tags are advice.
void TestPackage::lintianFindsNoErrorOrWarning() {
    requirePackage();
    const QString lintian = QStandardPaths::findExecutable("lintian");
    if (lintian.isEmpty()) QSKIP("lintian is missing (Debian package lintian)");
    const Run run = runTool(lintian, {"--fail-on", "error,warning", package_});
    // Both conditions must hold. No output line may carry an "E: " or "W: " tag, and the exit code
    // must be zero, which "--fail-on error,warning" makes nonzero on such tags.
    const QStringList tags =
        run.output.split(u'\n').filter(QRegularExpression(QStringLiteral("^[EW]: ")));
    QVERIFY2(tags.isEmpty(), qPrintable(run.output));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
