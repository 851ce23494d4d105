// Qt's own texts in the programs speak French: the application object is
// made as the programs make it (OpenDisplay), and the help page's context
// menu, which is Qt's, is read as the player gets it from a right click.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "platform/application.h"
#include "platform/display.h"
#include "platform/help_window.h"

namespace {

const char* const kHelp = R"(<html><head><meta name="kavro-help"></head><body>
<section id="debut"><p>Voir <a href="#fin">la fin</a> de cette page d'aide.</p></section>
<section id="fin"><p>Fin.</p></section></body></html>)";

// The entries of the context menu that a right click at `at` (in the page's
// viewport) opens, as the player reads them: without the underlined letter's
// mark and without the key shown after a tab; a greyed entry in brackets.
QStringList contextMenuAt(QTextBrowser& page, const QPoint& at) {
    QStringList entries;
    bool opened = false;
    QTimer::singleShot(0, &page, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) {
                const QString text = a->text().section(u'\t', 0, 0).remove(u'&');
                entries << (a->isEnabled() ? text : u'(' + text + u')');
            }
        menu->close();
    });
    QWidget* viewport = page.viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    // The page's menu pops up without a loop of its own: it is read once the
    // event loop runs.
    if (!QTest::qWaitFor([&opened] { return opened; }, 2000)) return {QStringLiteral("(no menu)")};
    return entries;
}

}  // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void helpPageContextMenuIsFrench() {
        platform::HelpWindow window;
        window.showDocument(platform::HelpDocument::parse("/aide.html", kHelp));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTextBrowser& page = *window.browser();

        // On the text, away from the link.
        QTextCursor text = page.document()->find(QStringLiteral("cette page"));
        QVERIFY(!text.isNull());
        const QPoint onText = page.cursorRect(text).center();
        QCOMPARE(contextMenuAt(page, onText),
                 (QStringList{QStringLiteral("(Copier)"),
                              QStringLiteral("(Copier l'adresse du lien)"),
                              QStringLiteral("Tout sélectionner")}));

        // On the link.
        QTextCursor link = page.document()->find(QStringLiteral("la fin"));
        QVERIFY(!link.isNull());
        link.setPosition(link.selectionStart() + 2);
        const QPoint onLink = page.cursorRect(link).center();
        QCOMPARE(page.anchorAt(onLink), QStringLiteral("#fin"));
        QCOMPARE(contextMenuAt(page, onLink),
                 (QStringList{QStringLiteral("(Copier)"), QStringLiteral("Copier l'adresse du lien"),
                              QStringLiteral("Tout sélectionner")}));
    }
};

int main(int argc, char** argv) {
    const std::unique_ptr<platform::Application> app =
        platform::OpenDisplay<platform::Application>(argv[0], {});
    TestQtTexts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qt_texts.moc"
