// The game's help file as built beside the game: a help file the engine
// reads, every link leading to a topic, every topic reachable from the
// contents, and the facts a player looks for.

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include "platform/help_document.h"

using platform::HelpDocument;

namespace {

// Collects each distinct link target on a page, in the order it first appears, by walking every
// fragment of every block of the rendered page. A link whose text spans several fragments carrying
// the same href is listed once.
QStringList linksOf(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    QStringList links;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !links.contains(href)) links << href;
        }
    return links;
}

// Renders the page and keeps only its text, so checks match what the reader sees rather than the
// markup, with entities already resolved.
QString plainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

}  // namespace

class TestHelpFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void builtFileIsTheSource();
    void isAHelpFileWithItsContentsFirst();
    void everyLinkLeadsToATopic();
    void everyTopicIsReachableFromTheContents();
    void everyTopicHasAHeading();
    void levelsTableGivesTheLeastMoves();
    void namesWhatThePlayerSees_data();
    void namesWhatThePlayerSees();
    void speaksAsTheGameAndTheSolutionProgram();

private:
    // Loaded once in initTestCase and shared read-only by every test.
    HelpDocument doc_;
    // The plain text of every topic, each followed by a newline, so a searched phrase may come
    // from any page but cannot run from the end of one topic into the start of the next.
    QString allText_;
};

// Runs before every other slot. A failed load stops the whole run with the loader's error text,
// since each test reads doc_ or allText_.
void TestHelpFile::initTestCase() {
    doc_ = HelpDocument::load(KAVRO_HELP_FILE);
    QVERIFY2(doc_.isValid(), qPrintable(doc_.errorText()));
    for (const QString& id : doc_.topicIds()) allText_ += plainText(doc_.pageHtml(id)) + '\n';
}

void TestHelpFile::builtFileIsTheSource() {
    QFile built(QStringLiteral(KAVRO_HELP_FILE));
    QFile source(QStringLiteral(KAVRO_HELP_SOURCE));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Byte-for-byte comparison, so any difference fails, even in line endings or encoding.
    QVERIFY2(built.readAll() == source.readAll(), "KAVRO99.HLP is out of date");
}

void TestHelpFile::isAHelpFileWithItsContentsFirst() {
    QCOMPARE(doc_.title(), QStringLiteral("Les tours de Kavro"));
    QCOMPARE(doc_.contentsTopic(), QStringLiteral("sommaire"));
    QVERIFY(plainText(doc_.pageHtml(QStringLiteral("sommaire"))).contains("Sommaire"));
    // The file must hold at least eight topics.
    QVERIFY(doc_.topicIds().size() >= 8);
}

void TestHelpFile::everyLinkLeadsToATopic() {
    for (const QString& id : doc_.topicIds()) {
        const QStringList links = linksOf(doc_.pageHtml(id));
        // Every topic but the contents leads somewhere, at least back to the contents.
        QVERIFY2(!links.isEmpty(), qPrintable(id));
        for (const QString& href : links) {
            // The file is self-contained: nothing outside it is named.
            QVERIFY2(href.startsWith('#'), qPrintable(id + ": " + href));
            // mid(1) drops the leading '#' to get the topic id.
            QVERIFY2(doc_.hasTopic(href.mid(1)), qPrintable(id + ": " + href));
        }
    }
}

void TestHelpFile::everyTopicIsReachableFromTheContents() {
    // Breadth-first walk over links from the contents. An id is marked seen when it is queued, not
    // when it is visited, so a topic linked from many pages is queued once and link cycles end.
    QSet<QString> seen{doc_.contentsTopic()};
    QStringList todo{doc_.contentsTopic()};
    while (!todo.isEmpty()) {
        const QString id = todo.takeFirst();
        for (const QString& href : linksOf(doc_.pageHtml(id)))
            if (!seen.contains(href.mid(1))) {
                seen.insert(href.mid(1));
                todo << href.mid(1);
            }
    }
    // Only checks that each listed topic was reached. A link to an unknown id is caught by
    // everyLinkLeadsToATopic.
    for (const QString& id : doc_.topicIds()) QVERIFY2(seen.contains(id), qPrintable(id));
}

void TestHelpFile::everyTopicHasAHeading() {
    for (const QString& id : doc_.topicIds()) {
        QTextDocument page;
        page.setHtml(doc_.pageHtml(id));
        QCOMPARE(page.begin().blockFormat().headingLevel(), 1);
        QVERIFY2(!page.begin().text().trimmed().isEmpty(), qPrintable(id));
    }
}

void TestHelpFile::levelsTableGivesTheLeastMoves() {
    QVERIFY(doc_.hasTopic(QStringLiteral("niveaux")));
    QTextDocument page;
    page.setHtml(doc_.pageHtml(QStringLiteral("niveaux")));
    QTextTable* table = nullptr;
    // Takes the first table met in block order. Blocks outside any table give a null table, so the
    // loop stops at the first block that lies inside one.
    for (QTextBlock b = page.begin(); b.isValid() && !table; b = b.next())
        table = QTextCursor(b).currentTable();
    QVERIFY(table);
    QCOMPARE(table->columns(), 2);
    const QList<QPair<QString, QString>> expected{
        {"3", "7"}, {"4", "15"}, {"5", "31"}, {"6", "63"}};
    // One header row plus one row per expected pair, so row 0 is skipped below.
    QCOMPARE(table->rows(), 1 + int(expected.size()));
    for (int row = 1; row < table->rows(); ++row) {
        auto cell = [&](int col) {
            const QTextTableCell c = table->cellAt(row, col);
            QTextCursor cursor = c.firstCursorPosition();
            // Selects the cell from its first to its last cursor position, then trims the selected
            // text, so padding around the number does not count.
            cursor.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText().trimmed();
        };
        QCOMPARE(cell(0), expected[row - 1].first);
        QCOMPARE(cell(1), expected[row - 1].second);
    }
}

void TestHelpFile::namesWhatThePlayerSees_data() {
    QTest::addColumn<QString>("text");
    // Each row is named by the text it looks for. fromUtf8 keeps accented text such as "Échap"
    // intact.
    for (const char* t : {"BRAVO", "Jouer", "Rejouer", "Abandonner", "Aide", "Solution", "Fermer",
                          "Valider", "Nombre d'essais", "Nombre de disques", "Échap", "Alt+J",
                          "Voulez-vous vraiment quitter le jeu",
                          "C'est bien, mais on pouvait y arriver en 15 coups"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestHelpFile::namesWhatThePlayerSees() {
    QFETCH(QString, text);
    // Plain substring search over all topics together, so the text may appear on any page.
    QVERIFY2(allText_.contains(text), qPrintable(text));
}

// One vocabulary with the solution program and the README: "base", never
// "socle"; the disks' colours by the names the solution program gives them;
// and what the game does, not what it might.
void TestHelpFile::speaksAsTheGameAndTheSolutionProgram() {
    // Case-insensitive, so a capitalised "Socle" at the start of a sentence also fails.
    QVERIFY(!allText_.contains(QStringLiteral("socle"), Qt::CaseInsensitive));
    QVERIFY(allText_.contains(QStringLiteral("la base de gauche")));
    QVERIFY(allText_.contains(QStringLiteral("violet, fuchsia, bleu, vert, jaune et rouge")));
    // A bare substring test, so any word containing "rose" fails as well.
    QVERIFY(!allText_.contains(QStringLiteral("rose")));
    // A disk cannot be put back on the piece it stands on.
    QVERIFY(!allText_.contains(QStringLiteral("revenir sur celui d'où il vient")));
    QVERIFY(
        allText_.contains(QStringLiteral("le reposer sur la base ou le disque qui le porte "
                                         "est refusé")));
    // The level selector is a tab stop, as the five buttons are.
    QVERIFY(
        allText_.contains(QStringLiteral("les cinq boutons et le sélecteur du nombre de disques")));
}

QTEST_MAIN(TestHelpFile)
#include "tst_help_file.moc"
