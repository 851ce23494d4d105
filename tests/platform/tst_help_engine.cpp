// The help engine and its window: opening at the contents page, asking
// again, links, history, closing, and every file that cannot be shown.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "tests/support/contrast.h"

using platform::HELP_CONTENTS;
using platform::HELP_QUIT;
using platform::HelpDocument;
using platform::HelpWindow;
using platform::HelpWindowEngine;

namespace {

// The dash between "Aide" and the file's title in each expected window title; it is kept as a
// constant so every title check builds the same string.
const QString kEnDash = QStringLiteral("\u2013");

// Three topics in a ring, one link leading outside, one to no topic, and a
// commented-out topic that must not count.
const char* const kFixture = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="kavro-help" content="1">
<title>Essai &amp; cie</title>
<style>h1 { color: #2b2b80; }</style></head><body>
<!-- <section id="cache"><h1>Caché</h1></section> -->
<section id="debut"><h1>Début</h1>
<p>Voir <a href="#milieu">le milieu</a>, <a href="http://example.com/">le site</a>,
<a href="file:///etc/hostname">un fichier</a> et <a href="#nulle-part">rien</a>.</p></section>
<section id="milieu"><h1>Milieu</h1><p>Puis <a href="#fin">la fin</a>.</p></section>
<section id='fin'><h1>Fin</h1><p>Retour au <a href="#debut">début</a>.</p></section>
</body></html>
)";

// Writes the bytes under the given name in the test folder and returns the full path. A file that
// cannot be opened stops the whole run through qFatal, since every later step would fail in
// confusing ways. The QFile closes on return, so the bytes are on disk before the caller hands the
// path to the engine.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

// A long topic, to see the history bring back the place on the page.
QByteArray longFixture() {
    QByteArray body;
    // Three hundred paragraphs make the first topic much taller than the window, so its scroll bar
    // has a nonzero maximum to restore.
    for (int i = 0; i < 300; ++i) body += "<p>Ligne " + QByteArray::number(i) + "</p>\n";
    // The marker meta has no content attribute here, so this file also checks that the marker is
    // recognised by its name alone.
    return "<html><head><meta name=\"kavro-help\"></head><body>"
           "<section id=\"long\"><h1>Long</h1><p><a href=\"#court\">court</a></p>" +
           body +
           "</section>"
           "<section id=\"court\"><h1>Court</h1></section></body></html>";
}

// Plain text only, so checks see what a reader sees and not the HTML the window was given.
QString shownText(const HelpWindow* w) {
    return w->browser()->toPlainText();
}

// Clicks a link of the shown page the way the player does, by its address.
bool clickLink(HelpWindow* w, const QString& href) {
    // Walks every text fragment of the page until one carries the wanted anchor, then clicks the
    // middle of it. It returns false when no fragment has that address or when it lies outside the
    // visible area, so callers' QVERIFY fails instead of a click landing on nothing.
    QTextBrowser* browser = w->browser();
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(browser->document());
            // The middle of the fragment, for example position 10 plus length 8 halved gives 14,
            // keeps the click away from the link's edges.
            cursor.setPosition(f.position() + f.length() / 2);
            const QPoint at = browser->cursorRect(cursor).center();
            // A point outside the viewport would not reach the browser at all, so the click is
            // refused rather than sent.
            if (!browser->viewport()->rect().contains(at)) return false;
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

// Only visible help windows are counted; a window already closed but not yet deleted does not
// count.
int openHelpWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

// QTest runs each private slot as one test, with init before and cleanup after it, so every test
// starts with its own folder, owner window and engine.
class TestHelpEngine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void contentsOpensTheRealFileInItsOwnWindow();
    void askingAgainRaisesTheSameWindowAtTheContents();
    void linksLeadFromTopicToTopic();
    void linksOutsideTheFileLeadNowhere();
    void backAndForward();
    void historyBringsBackThePlaceOnThePage();
    void quitClosesTheWindow();
    void quitWithoutWindowDoesNothing();
    void closingTheWindowThenAskingAgainOpensAFreshOne();
    void unknownCommandsDoNothing_data();
    void unknownCommandsDoNothing();
    void fileThatCannotBeShownIsReportedInTheWindow_data();
    void fileThatCannotBeShownIsReportedInTheWindow();
    void pathThatIsNotUtf8IsReadAndShown();
    void pathIsShownAsItIs();
    void nothingOutsideTheFileIsRead();
    void longTopicsAndCommentsAreScannedWhole();
    void fileMadeRightIsShownAtTheNextRequest();
    void byteOrderMarkIsAccepted();
    void errorPageHasNoWayBack();
    void everyPageReadsUnderADarkDesktop();

private:
    // A fresh temporary folder per test, deleted in cleanup with everything written into it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Stands for the program's main window and is passed as owner to every command.
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<HelpWindowEngine> engine_;
    // Full path of the three-topic fixture written in init.
    QString fixture_;
};

// The owner is shown and waited for until exposed before the engine exists, so tests about
// activation and modality have a real window behind the help window.
void TestHelpEngine::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fixture_ = writeFile(*dir_, QStringLiteral("ESSAI.HLP"), kFixture);
    owner_ = std::make_unique<QWidget>();
    owner_->setWindowTitle(QStringLiteral("Jeu"));
    owner_->resize(300, 200);
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    engine_ = std::make_unique<HelpWindowEngine>();
}

void TestHelpEngine::cleanup() {
    // Some tests change the current folder into the temporary one; it is set back before that
    // folder is removed, and so that the next test does not start inside it.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The engine goes first, while the owner it was given still exists, then the owner, then the
    // folder the files lived in.
    engine_.reset();
    owner_.reset();
    dir_.reset();
    // Windows removed with deleteLater are destroyed only when deferred deletions are processed;
    // flushing them here lets the count below see what is really left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(openHelpWindows(), 0);
}

void TestHelpEngine::contentsOpensTheRealFileInItsOwnWindow() {
    // The return value is true when the real file was shown, false when a report was shown
    // instead.
    QVERIFY(engine_->command(owner_.get(), QByteArray(KAVRO_HELP_FILE), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // Both the flag and the modality are checked: the help window must leave the owner usable,
    // which the next lines confirm from the owner's side.
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QVERIFY(w->isWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(owner_->isEnabled());
    // The window title joins "Aide", the dash constant and the title read from the file.
    QCOMPARE(w->windowTitle(), QStringLiteral("Aide %1 Les tours de Kavro").arg(kEnDash));

    QVERIFY(!w->showsError());
    QCOMPARE(w->currentTopic(), QStringLiteral("sommaire"));
    QVERIFY(shownText(w).contains(QStringLiteral("Sommaire")));
    // One topic at a time: the rules are a link away, not on this page.
    QVERIFY(!shownText(w).contains(QStringLiteral("Il n'y a que deux règles")));

    QCOMPARE(w->contentsButton()->text(), QStringLiteral("&Sommaire"));
    QCOMPARE(w->backButton()->text(), QStringLiteral("&Précédent"));
    QCOMPARE(w->forwardButton()->text(), QStringLiteral("S&uivant"));
    QCOMPARE(w->closeButton()->text(), QStringLiteral("&Fermer"));
    // Right after opening there is one page in the history, so neither way is open.
    QVERIFY(!w->backButton()->isEnabled());
    QVERIFY(!w->forwardButton()->isEnabled());
    // Only a lower bound is checked, so the window may open larger but never below 400 by 400.
    QVERIFY(w->width() >= 400 && w->height() >= 400);
}

void TestHelpEngine::askingAgainRaisesTheSameWindowAtTheContents() {
    const QString file = QStringLiteral(KAVRO_HELP_FILE);
    // QFile::encodeName gives the path as local bytes, the form the engine's command takes.
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(file), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(clickLink(w, QStringLiteral("#regles")));
    QCOMPARE(w->currentTopic(), QStringLiteral("regles"));
    QVERIFY(shownText(w).contains(QStringLiteral("Il n'y a que deux règles")));

    // The owner is made active first, so the check below can see the second request bring the help
    // window to the front. QTRY_COMPARE waits because activation is done by the window system, not
    // at once.
    owner_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), owner_.get());

    // A second contents request must reuse the same window and show the contents again, not open a
    // second window.
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(file), HELP_CONTENTS, 0));
    QCOMPARE(engine_->window(), w);
    QCOMPARE(openHelpWindows(), 1);
    QCOMPARE(w->currentTopic(), QStringLiteral("sommaire"));
    QVERIFY(shownText(w).contains(QStringLiteral("Sommaire")));
    QTRY_COMPARE(QApplication::activeWindow(), w);
    // The topic read before is still a step back.
    w->browser()->backward();
    QCOMPARE(w->currentTopic(), QStringLiteral("regles"));
}

void TestHelpEngine::linksLeadFromTopicToTopic() {
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    // The title in the fixture is "Essai &amp; cie"; the window shows it with the entity decoded
    // to "&".
    QCOMPARE(w->windowTitle(), QStringLiteral("Aide %1 Essai & cie").arg(kEnDash));
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
    // Each page starts with its own heading, which proves only the one topic is on the page.
    QVERIFY(shownText(w).startsWith(QStringLiteral("Début")));

    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));
    QVERIFY(shownText(w).startsWith(QStringLiteral("Milieu")));
    QVERIFY(clickLink(w, QStringLiteral("#fin")));
    QCOMPARE(w->currentTopic(), QStringLiteral("fin"));
    QVERIFY(clickLink(w, QStringLiteral("#debut")));
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));

    // "Sommaire" comes back to the first topic from anywhere.
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    // The contents button leads to the first topic in file order, here "debut", not to a topic
    // named "sommaire".
    QTest::mouseClick(w->contentsButton(), Qt::LeftButton);
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
}

void TestHelpEngine::linksOutsideTheFileLeadNowhere() {
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    const QString before = shownText(w);
    // An outside address, a local file address and an anchor naming no topic: each click must
    // leave the page, the text and the history exactly as they were.
    for (const char* href : {"http://example.com/", "file:///etc/hostname", "#nulle-part"}) {
        QVERIFY2(clickLink(w, QString::fromLatin1(href)), href);
        QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
        QCOMPARE(shownText(w), before);
        QVERIFY(!w->browser()->isBackwardAvailable());
    }
    // The commented-out section is not a topic, so asking for it by name fails, and the window
    // stays open.
    QVERIFY(!w->showTopic(QStringLiteral("cache")));
    QCOMPARE(openHelpWindows(), 1);
}

void TestHelpEngine::backAndForward() {
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    QVERIFY(clickLink(w, QStringLiteral("#fin")));
    // Two links followed give three pages of history, with the pointer at the last, so only back
    // is open.
    QVERIFY(w->backButton()->isEnabled());
    QVERIFY(!w->forwardButton()->isEnabled());

    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));
    QVERIFY(shownText(w).startsWith(QStringLiteral("Milieu")));
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
    QVERIFY(!w->backButton()->isEnabled());
    QVERIFY(w->forwardButton()->isEnabled());

    QTest::mouseClick(w->forwardButton(), Qt::LeftButton);
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));
    // Key presses reach the browser only when its window is active, hence the wait before the
    // shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The keys of every browser work too.
    QTest::keyClick(w->browser(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(w->currentTopic(), QStringLiteral("fin"));
    QTest::keyClick(w->browser(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));
    // The buttons' letters press them, as a click would (after a short flash).
    QTest::keyClick(w->browser(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(w->currentTopic(), QStringLiteral("debut"));
    QTest::keyClick(w->browser(), Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(w->currentTopic(), QStringLiteral("milieu"));
    QTest::keyClick(w->browser(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(w->currentTopic(), QStringLiteral("debut"));
    // Alt+Up goes to the contents, as "Sommaire" does.
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    // Alt+Up is QTextBrowser's home key; the window must turn it into the contents topic, and it
    // adds a history entry, since one step back returns to "milieu".
    QTest::keyClick(w->browser(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
    w->browser()->backward();
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));

    // A new link forgets the way forward.
    QVERIFY(w->browser()->isForwardAvailable());
    QVERIFY(clickLink(w, QStringLiteral("#fin")));
    QVERIFY(!w->browser()->isForwardAvailable());
    QVERIFY(!w->forwardButton()->isEnabled());
}

void TestHelpEngine::historyBringsBackThePlaceOnThePage() {
    // The long fixture is written into the test folder beside the short one.
    const QString path = writeFile(*dir_, QStringLiteral("LONG.HLP"), longFixture());
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    // The window must be exposed so the layout has a real height and the scroll bar a real
    // maximum.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QScrollBar* bar = w->browser()->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int place = bar->value();
    // A zero here would mean the page fits in the window and the test would prove nothing.
    QVERIFY(place > 0);
    QVERIFY(w->showTopic(QStringLiteral("court")));
    QCOMPARE(w->currentTopic(), QStringLiteral("court"));
    w->browser()->backward();
    QCOMPARE(w->currentTopic(), QStringLiteral("long"));
    // Going back restores the exact scroll position, not only the topic.
    QCOMPARE(bar->value(), place);
}

void TestHelpEngine::quitClosesTheWindow() {
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    // A QPointer turns null once the window is deleted, which the checks below rely on.
    QPointer<HelpWindow> w = engine_->window();
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_QUIT, 0));
    QVERIFY(!engine_->window());
    // At this point the window is either gone already or at least hidden.
    QVERIFY(!w || !w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After deferred deletions run, the window no longer exists, so quitting deletes it rather
    // than only hiding it.
    QVERIFY(!w);
    QCOMPARE(openHelpWindows(), 0);
    QVERIFY(owner_->isVisible());
    // A second quit finds nothing to close.
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_QUIT, 0));
}

void TestHelpEngine::quitWithoutWindowDoesNothing() {
    const int before = QApplication::topLevelWidgets().size();
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_QUIT, 0));
    // Quit accepts no owner and an empty path and still reports success when there is nothing to
    // close.
    QVERIFY(engine_->command(nullptr, QByteArray(), HELP_QUIT, 0));
    QVERIFY(!engine_->window());
    // No top-level widget is created or left behind by quitting without a window.
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    QVERIFY(owner_->isVisible());
}

void TestHelpEngine::closingTheWindowThenAskingAgainOpensAFreshOne() {
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    QPointer<HelpWindow> first = engine_->window();
    // A link is followed so the new window can be checked for an empty history below.
    QVERIFY(clickLink(first, QStringLiteral("#milieu")));
    QTest::mouseClick(first->closeButton(), Qt::LeftButton);
    // The engine forgets the window as soon as it is closed, before the window is deleted.
    QVERIFY(!engine_->window());
    QVERIFY(owner_->isVisible());

    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    HelpWindow* second = engine_->window();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(second->currentTopic(), QStringLiteral("debut"));
    // The new window has no history from the one before.
    QVERIFY(!second->browser()->isBackwardAvailable());
    // Only now is the first window deleted; the engine still holds the second one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(engine_->window(), second);

    // Escape closes it as well.
    QVERIFY(QTest::qWaitForWindowActive(second));
    QTest::keyClick(second->browser(), Qt::Key_Escape);
    QVERIFY(!engine_->window());
}

void TestHelpEngine::unknownCommandsDoNothing_data() {
    QTest::addColumn<int>("command");
    // Each row gives a command number the test expects the engine to refuse; the last argument, 7,
    // is nonzero in every call.
    QTest::newRow("zero") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("negative") << -1;
    QTest::newRow("large") << 0x0105;
}

void TestHelpEngine::unknownCommandsDoNothing() {
    QFETCH(int, command);
    // A refused command returns false and opens no window.
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(fixture_), command, 7));
    QVERIFY(!engine_->window());
    QCOMPARE(openHelpWindows(), 0);

    // Nor do they disturb an open window.
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(fixture_), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    // The same refused command with a window open leaves both the window and its topic as they
    // were.
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(fixture_), command, 7));
    QCOMPARE(engine_->window(), w);
    QCOMPARE(w->currentTopic(), QStringLiteral("milieu"));
}

void TestHelpEngine::fileThatCannotBeShownIsReportedInTheWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("phrase");

    // A few arbitrary bytes that are not text, for the binary row.
    const QByteArray garbage = QByteArray::fromHex(
        "4d5a9000030000000400ffff0000b8"
        "00c3a9ff fe 00 01 02 80 81 c0 c1");
    // Nothing is written for this row, so the path names no file at all.
    QTest::newRow("missing") << QStringLiteral("ABSENT.HLP") << QByteArray()
                             << QStringLiteral("est introuvable");
    // A file of zero bytes, while the next row has only spaces, tabs and line ends; both count as
    // empty.
    QTest::newRow("empty") << QStringLiteral("VIDE.HLP") << QByteArray("")
                           << QStringLiteral("est vide");
    QTest::newRow("blank") << QStringLiteral("BLANC.HLP") << QByteArray(" \n\t\r\n ")
                           << QStringLiteral("est vide");
    QTest::newRow("binary") << QStringLiteral("BINAIRE.HLP") << garbage
                            << QStringLiteral("n'est pas un fichier d'aide valide");
    // One byte of the text is in Latin-1, which is not valid UTF-8, so the whole file is refused.
    QTest::newRow("not utf-8") << QStringLiteral("LATIN1.HLP")
                               << QByteArray(
                                      "<meta name=\"kavro-help\"><section id=\"a\">"
                                      "R\xe8gles</section>")
                               << QStringLiteral("n'est pas un fichier d'aide valide");
    // The NUL byte is appended as a char, since a string literal holding it would end at it.
    QTest::newRow("nul byte") << QStringLiteral("NUL.HLP")
                              << QByteArray("<meta name=\"kavro-help\"><section id=\"a\">a") +
                                     '\0' + QByteArray("b</section>")
                              << QStringLiteral("n'est pas un fichier d'aide valide");
    // A well-formed page with a named section, but without the marker meta, is not a help file.
    QTest::newRow("no marker")
        << QStringLiteral("PAGE.HLP")
        << QByteArray("<html><body><section id=\"a\"><h1>Page</h1></section></body></html>")
        << QStringLiteral("n'est pas un fichier d'aide valide");
    // A section without an id is not a topic, so this file has none.
    QTest::newRow("no topic") << QStringLiteral("SANS.HLP")
                              << QByteArray(
                                     "<html><head><meta name=\"kavro-help\"></head>"
                                     "<body><h1>Rien</h1><section>sans nom</section>"
                                     "</body></html>")
                              << QStringLiteral("n'est pas un fichier d'aide valide");
    QTest::newRow("only a commented topic")
        << QStringLiteral("COMMENTE.HLP")
        << QByteArray("<meta name=\"kavro-help\"><!-- <section id=\"a\">a</section> -->")
        << QStringLiteral("n'est pas un fichier d'aide valide");
    // No bytes are written; the test body makes a folder under this name.
    QTest::newRow("folder") << QStringLiteral("DOSSIER.HLP") << QByteArray()
                            << QStringLiteral("ne peut pas être lu");
    // Opening a pipe for reading waits for a writer, reading it waits for
    // data: neither may hold the program.
    QTest::newRow("pipe") << QStringLiteral("TUBE.HLP") << QByteArray()
                          << QStringLiteral("n'est pas un fichier ordinaire");
    // A symbolic link to the pipe must be refused too, so the check looks at what the link leads
    // to.
    QTest::newRow("link to a pipe") << QStringLiteral("LIEN_TUBE.HLP") << QByteArray()
                                    << QStringLiteral("n'est pas un fichier ordinaire");
    // The head is padded with 'x' to ten bytes under the limit and "</section>!" adds eleven, so
    // the file is one byte over it: with a limit of 100, 90 plus 11 gives 101.
    QTest::newRow("one byte too large")
        << QStringLiteral("GROS.HLP")
        << QByteArray("<meta name=\"kavro-help\"><section id=\"a\">")
               .leftJustified(HelpDocument::kMaxFileBytes - 10, 'x')
               .append("</section>!")
        << QStringLiteral("est trop volumineux (plus de 2 Mio)");
    // The folder of the program could not be known: the bare name stands,
    // and the current folder is not searched.
    QTest::newRow("bare name") << QStringLiteral("KAVRO99.HLP") << QByteArray(kFixture)
                               << QStringLiteral(
                                      "Le dossier du programme n'a pas pu être "
                                      "déterminé");
}

// Builds on disk whatever the row names, then checks that the window opens on a report rather than
// a topic, leaves the owner usable, and repeats the report on a second request.
void TestHelpEngine::fileThatCannotBeShownIsReportedInTheWindow() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, phrase);
    QString path = dir_->filePath(name);
    // The folder row makes a directory where a file is expected.
    if (name == QStringLiteral("DOSSIER.HLP")) {
        QVERIFY(QDir(dir_->path()).mkdir(name));
    } else if (name.contains(QStringLiteral("TUBE"))) {
        // Both pipe rows create the pipe under TUBE.HLP; the link row then points its own name at
        // it, so path names the link.
        const QString pipe = dir_->filePath(QStringLiteral("TUBE.HLP"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        if (name != QStringLiteral("TUBE.HLP")) QVERIFY(QFile::link(pipe, path));
    } else if (name == QStringLiteral("KAVRO99.HLP")) {
        // A valid help file in the current folder, which must not be read.
        writeFile(*dir_, name, bytes);
        // The current folder becomes the test folder, so a search there would find the valid file
        // just written.
        QVERIFY(QDir::setCurrent(dir_->path()));
        // The path handed to the engine is the bare name, without any folder.
        path = name;
    } else if (name != QStringLiteral("ABSENT.HLP")) {
        path = writeFile(*dir_, name, bytes);
    }

    // False is the result for any file that cannot be shown, yet a window still opens.
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(w->showsError());
    // A report has no topic, so the current topic is empty.
    QVERIFY(w->currentTopic().isEmpty());
    const QString text = shownText(w);
    QVERIFY2(text.contains(QStringLiteral("L'aide ne peut pas être affichée")), qPrintable(text));
    QVERIFY2(text.contains(phrase), qPrintable(text));
    // The path appears between French quotes with a space inside each, exactly as it was handed to
    // the engine.
    QVERIFY2(text.contains(QStringLiteral("\u00AB %1 \u00BB").arg(path)), qPrintable(text));
    // The title is "Aide" alone, since no file title could be read.
    QCOMPARE(w->windowTitle(), QStringLiteral("Aide"));
    // Contents, back and forward are all off on a report, so nothing leads away from it.
    QVERIFY(!w->contentsButton()->isEnabled());
    QVERIFY(!w->backButton()->isEnabled());
    QVERIFY(!w->forwardButton()->isEnabled());
    // The program behind goes on untouched.
    QVERIFY(owner_->isEnabled());
    QVERIFY(owner_->isVisible());
    QVERIFY(!QApplication::activeModalWidget());

    // Asked again, the same window reports it again; then it closes as usual.
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    QCOMPARE(engine_->window(), w);
    QCOMPARE(openHelpWindows(), 1);
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_QUIT, 0));
    QVERIFY(!engine_->window());
}

void TestHelpEngine::pathThatIsNotUtf8IsReadAndShown() {
    // A folder's name may hold any byte: the file is read by the bytes given,
    // and a report shows what it can of them.
    const QByteArray folder = QFile::encodeName(dir_->path()) + "/jeux \xff\xfe";
    const QByteArray path = folder + "/KAVRO99.HLP";
    // QTemporaryDir cannot name what lies in there.
    const auto removal = qScopeGuard([&] {
        ::unlink(path.constData());
        ::rmdir(folder.constData());
    });
    // The folder and file are made with the raw byte calls, so their names hold exactly the given
    // bytes.
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    FILE* f = std::fopen(path.constData(), "wb");
    QVERIFY(f);
    std::fputs(kFixture, f);
    std::fclose(f);

    // The raw bytes are passed to the engine unchanged.
    QVERIFY(engine_->command(owner_.get(), path, HELP_CONTENTS, 0));
    QCOMPARE(engine_->window()->currentTopic(), QStringLiteral("debut"));
    // The document keeps the path bytes exactly as given.
    QCOMPARE(engine_->window()->document().path(), path);

    const QByteArray missing = folder + "/ABSENT.HLP";
    QVERIFY(!engine_->command(owner_.get(), missing, HELP_CONTENTS, 0));
    // In the report, each invalid byte shows as one U+FFFD replacement character.
    QVERIFY(shownText(engine_->window()).contains(QStringLiteral("jeux \uFFFD\uFFFD/ABSENT.HLP")));
}

void TestHelpEngine::pathIsShownAsItIs() {
    // Characters that mean something in HTML appear as they are in the report.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("a & <b>")));
    const QString path = dir_->filePath(QStringLiteral("a & <b>/KAVRO99.HLP"));
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    // No file is written, so the engine reports the path and the shown text must hold it whole.
    QVERIFY(shownText(engine_->window()).contains(path));
}

void TestHelpEngine::fileMadeRightIsShownAtTheNextRequest() {
    const QString path = dir_->filePath(QStringLiteral("PLUS_TARD.HLP"));
    // The first request comes before the file exists, so the window opens on a report.
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(w->showsError());

    writeFile(*dir_, QStringLiteral("PLUS_TARD.HLP"), kFixture);
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    // The file written meanwhile is read at the next request in the same window, which leaves the
    // report and enables contents again.
    QCOMPARE(engine_->window(), w);
    QVERIFY(!w->showsError());
    QCOMPARE(w->currentTopic(), QStringLiteral("debut"));
    QVERIFY(w->contentsButton()->isEnabled());
    // The report is not kept as a step back.
    QVERIFY(!w->browser()->isBackwardAvailable());

    // And a file changed between two requests starts a fresh history.
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    // The file is replaced by one with other topics; the next request starts over at its first
    // topic with no way back.
    writeFile(*dir_, QStringLiteral("PLUS_TARD.HLP"), longFixture());
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    QCOMPARE(w->currentTopic(), QStringLiteral("long"));
    QVERIFY(!w->browser()->isBackwardAvailable());
}

// A file that goes wrong between two requests: the report stands alone,
// and no key or button brings back a page of the file as it was.
void TestHelpEngine::errorPageHasNoWayBack() {
    const QString path = writeFile(*dir_, QStringLiteral("CASSE.HLP"), kFixture);
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(clickLink(w, QStringLiteral("#milieu")));
    QVERIFY(clickLink(w, QStringLiteral("#fin")));
    // After going back from "fin", both directions are open, which is the state the report must
    // clear.
    w->browser()->backward();
    QVERIFY(w->browser()->isBackwardAvailable() && w->browser()->isForwardAvailable());

    // The file is emptied, so the next request fails on it.
    writeFile(*dir_, QStringLiteral("CASSE.HLP"), QByteArray());
    QVERIFY(!engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    QCOMPARE(engine_->window(), w);
    QVERIFY(!w->backButton()->isEnabled());
    QVERIFY(!w->forwardButton()->isEnabled());
    QVERIFY(!w->contentsButton()->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Alt+Left, Alt+Right and Alt+Up are each pressed; none may bring back an earlier page.
    for (int key : {int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Up)})
        QTest::keyClick(w->browser(), Qt::Key(key), Qt::AltModifier);
    // home() is called directly too, on top of the keys.
    w->browser()->home();
    // Even asking for a topic by name fails while the report stands.
    QVERIFY(!w->showTopic(QStringLiteral("debut")));
    QVERIFY(w->showsError());
    QVERIFY(w->currentTopic().isEmpty());
    QVERIFY(shownText(w).contains(QStringLiteral("est vide")));
    QVERIFY(!shownText(w).contains(QStringLiteral("Milieu")));
}

void TestHelpEngine::byteOrderMarkIsAccepted() {
    // The three bytes are the UTF-8 byte order mark placed before the fixture.
    const QString path =
        writeFile(*dir_, QStringLiteral("BOM.HLP"), QByteArray("\xEF\xBB\xBF") + kFixture);
    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    QCOMPARE(engine_->window()->currentTopic(), QStringLiteral("debut"));
    // The file is also loaded directly, to check the document apart from the window.
    const HelpDocument doc = HelpDocument::load(QFile::encodeName(path));
    QVERIFY(doc.isValid());
    // The topic ids come in file order and leave out the commented-out section.
    QCOMPARE(doc.topicIds(), QStringList({"debut", "milieu", "fin"}));
    // The mark is removed from the text rather than kept as its first character.
    QVERIFY(!doc.text().startsWith(QChar(0xFEFF)));
}

// Pictures and style sheets named by the file, by a full path, as a file
// address or relative to the current folder, are not read: the page shows
// an empty picture in their place and keeps its own style.
void TestHelpEngine::nothingOutsideTheFileIsRead() {
    // A 40 by 30 red picture; any resource loaded from it would have that size, and nothing else
    // on the page has it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = dir_->filePath(QStringLiteral("dehors.png"));
    QVERIFY(picture.save(png));
    const QString css = writeFile(*dir_, QStringLiteral("dehors.css"), "p { color: #ff0000; }");
    // The current folder is the test folder, so the relative name would find the picture if it
    // were resolved.
    QVERIFY(QDir::setCurrent(dir_->path()));
    // The page names the style sheet by full path and the same picture three ways: full path, file
    // address and relative name.
    const QByteArray file =
        "<meta name=\"kavro-help\"><section id=\"a\">"
        "<link rel=\"stylesheet\" href=\"" +
        QFile::encodeName(css) +
        "\"/>"
        "<p>Texte</p>"
        "<img src=\"" +
        QFile::encodeName(png) +
        "\">"
        "<img src=\"" +
        QUrl::fromLocalFile(png).toEncoded() +
        "\">"
        "<img src=\"dehors.png\"></section>";
    const QString path = writeFile(*dir_, QStringLiteral("IMAGES.HLP"), file);

    QVERIFY(engine_->command(owner_.get(), QFile::encodeName(path), HELP_CONTENTS, 0));
    HelpWindow* w = engine_->window();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTextDocument* page = w->browser()->document();
    // Each of the three names is asked of the page; the resource may come back as an image, a
    // pixmap or raw bytes, and all three are turned into a QImage before the size check.
    for (const QUrl& url :
         {QUrl(png), QUrl::fromLocalFile(png), QUrl(QStringLiteral("dehors.png"))}) {
        const QVariant loaded = page->resource(QTextDocument::ImageResource, url);
        QImage image;
        if (loaded.userType() == QMetaType::QImage) image = loaded.value<QImage>();
        if (loaded.userType() == QMetaType::QPixmap) image = loaded.value<QPixmap>().toImage();
        if (loaded.userType() == QMetaType::QByteArray) image.loadFromData(loaded.toByteArray());
        // An empty resource leaves the image null, whose size differs from 40 by 30, so only a
        // real load fails the check.
        QVERIFY2(image.size() != picture.size(), qPrintable(url.toString()));
    }
    const QVariant sheet = page->resource(QTextDocument::StyleSheetResource, QUrl(css));
    // The outside sheet's red rule must not have been read into the page.
    QVERIFY(!sheet.toString().contains(QStringLiteral("#ff0000")));
    QTextCursor cursor = page->find(QStringLiteral("Texte"));
    QVERIFY(!cursor.isNull());
    // The paragraph keeps a colour that is not the red of the outside sheet.
    QVERIFY(cursor.charFormat().foreground().color() != QColor(Qt::red));
}

// The topics and comments are found however long they are: a regular
// expression's match limit once made a topic of ten million characters look
// like no topic at all.
void TestHelpEngine::longTopicsAndCommentsAreScannedWhole() {
    // Ten million 'x' bytes, used as the body of a topic, of a comment and of a style comment.
    const QByteArray filler(10 * 1000 * 1000, 'x');
    // The marker name is not quoted here, so the parse must accept it without quotes.
    const QByteArray head = "<html><head><meta name=kavro-help><title>Long</title></head><body>";

    const HelpDocument topic =
        HelpDocument::parse("LONG.HLP", head + "<section id=\"long\"><p>" + filler +
                                            "</p></section>"
                                            "<section id='court'>court</section></body></html>");
    QVERIFY(topic.isValid());
    QCOMPARE(topic.topicIds(), QStringList({"long", "court"}));
    // The body holds "<p>", the filler and "</p>", which is 3 plus 4, seven bytes more than the
    // filler.
    QCOMPARE(topic.topicBody(QStringLiteral("long")).size(), filler.size() + 7);

    const HelpDocument comment =
        HelpDocument::parse("COMMENT.HLP", head + "<!-- " + filler +
                                               " <section id=\"cache\">x</section> -->"
                                               "<section id=\"vu\">y</section></body></html>");
    // The long comment hides the section inside it, so only "vu" is a topic.
    QCOMPARE(comment.topicIds(), QStringList({"vu"}));

    const HelpDocument style =
        HelpDocument::parse("STYLE.HLP", head + "<style>/* " + filler +
                                             " */ p { margin: 0 }</style>"
                                             "<section id=\"a\">a</section></body></html>");
    QVERIFY(style.isValid());
    // The style rule after the long CSS comment is kept in the page built for topic "a".
    QVERIFY(style.pageHtml(QStringLiteral("a")).contains(QStringLiteral("p { margin: 0 }")));
}

// The page is drawn in the help file's own colours, ground and text alike,
// so that a dark desktop, whose ground is dark, leaves it readable. Every
// line of every topic of the real file, and the page that reports a file
// that cannot be shown, is read as it is drawn.
void TestHelpEngine::everyPageReadsUnderADarkDesktop() {
    // The desktop palette is switched to a dark one for this test through the test support's scope
    // object.
    kavro::test::PaletteScope dark(kavro::test::darkPalette());
    const QString broken = writeFile(*dir_, QStringLiteral("VIDE.HLP"), QByteArray());
    // The real help file is loaded directly, only to list its topics.
    const HelpDocument help = HelpDocument::load(KAVRO_HELP_FILE);
    QVERIFY(help.isValid());
    QStringList pages = help.topicIds();
    // The empty string stands for the report page, shown by asking for the empty file.
    pages << QString();  // the report of a file that cannot be shown

    int lines = 0;
    for (const QString& topic : pages) {
        // The result is not checked: for the empty file it is false, and the window is checked
        // next.
        engine_->command(owner_.get(),
                         topic.isEmpty() ? QFile::encodeName(broken) : QByteArray(KAVRO_HELP_FILE),
                         HELP_CONTENTS, 0);
        HelpWindow* w = engine_->window();
        QVERIFY(w);
        // Each topic is then shown in turn; the report page has no topic to show.
        if (!topic.isEmpty()) QVERIFY(w->showTopic(topic));
        QTextBrowser* browser = w->browser();
        QTextDocument* document = browser->document();
        QScrollBar* scroll = browser->verticalScrollBar();
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            // Blank blocks draw no ink, so there is nothing to measure.
            if (b.text().trimmed().isEmpty()) continue;
            const QRectF box = document->documentLayout()->blockBoundingRect(b);
            // Each block is scrolled to 4 pixels under the top of the viewport, so it is shown
            // whole and grabbed as drawn.
            scroll->setValue(int(box.top()) - 4);
            // The block's box, moved by the scroll offset and clipped to the viewport, is the area
            // whose ink is measured.
            const QRect shown =
                box.toAlignedRect().translated(0, -scroll->value()) & browser->viewport()->rect();
            // The scroll bar stops at its maximum, so a block near the end may stay partly below
            // the viewport.
            if (shown.height() < box.height()) continue;  // a last line that cannot come up whole
            const QImage image = browser->viewport()->grab().toImage();
            // inkIn gives the ink and ground colours seen in that area and the contrast between
            // them, which must reach the readable level.
            const kavro::test::Ink seen = kavro::test::inkIn(image, shown);
            const QString where =
                (topic.isEmpty() ? QStringLiteral("error page") : topic) + ": " + b.text().left(40);
            QVERIFY2(seen.contrast >= platform::kReadableContrast,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(where, seen.ink.name(), seen.ground.name())
                                    .arg(seen.contrast, 0, 'f', 2)));
            ++lines;
        }
    }
    // More than 80 measured lines shows that the loop really went through the pages instead of
    // skipping them.
    QVERIFY2(lines > 80, qPrintable(QString::number(lines)));
}

QTEST_MAIN(TestHelpEngine)
#include "tst_help_engine.moc"
