// Faults met by the main window: a help file that is missing, empty or no
// help file; the level selector emptied around a level change; a close
// request while a game's result is on the screen. In each the program shows
// no message of its own beyond what the game says, keeps its state and goes
// on.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <memory>

#include "tests/support/application.h"
#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/drag_controller.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/spin_edit.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

QtMessageHandler previousHandler = nullptr;
// The offscreen platform can neither grab the pointer nor raise a window.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    for (const char* known : {"does not support grabbing", "does not support raise()"})
        if (message.contains(QLatin1String(known))) return;
    previousHandler(type, context, message);
}

using Dialogs = kavro::test::DialogRecorder;

// How many of the dialogs seen were of `type`.
int countOf(const Dialogs& dialogs, platform::TMsgDlgType type) {
    return int(std::count_if(dialogs.seen.begin(), dialogs.seen.end(),
                             [type](const kavro::test::SeenDialog& s) { return s.type == type; }));
}

// Counts the help commands and shows the help as the program does.
class CountingHelpEngine : public platform::HelpWindowEngine {
public:
    bool command(QWidget* owner, const QByteArray& file, int command, long data) override {
        commands.push_back(command);
        return HelpWindowEngine::command(owner, file, command, data);
    }
    std::vector<int> commands;
};

// Lends the application a help engine and the main window for one test.
class Lent {
public:
    Lent(platform::HelpEngine* engine, QWidget* form) {
        platform::Application::instance()->setHelpEngine(engine);
        platform::Application::instance()->setMainForm(form);
    }
    ~Lent() {
        platform::Application::instance()->setHelpEngine(nullptr);
        platform::Application::instance()->setMainForm(nullptr);
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
};

// The pieces' places and links, and the game's variables: what must not
// change when a fault is met.
QString snapshot(const kavro::TForm1& form) {
    QString s;
    for (const kavro::Piece& p : form.game().board().pieces())
        s += QString("%1 %2,%3 %4 %5 %6; ")
                 .arg(QChar(p.letter))
                 .arg(p.left)
                 .arg(p.top)
                 .arg(p.visible)
                 .arg(p.draggable)
                 .arg(QString::fromStdString(p.link));
    return s + QString("essais %1 jeu %2 niveau %3 selecteur '%4' compteur '%5' abandon %6")
                   .arg(form.game().Nb_Essais())
                   .arg(form.game().En_Jeu())
                   .arg(form.game().Niveau())
                   .arg(form.SpinEdit1->Text(), form.Label_Essais->Caption())
                   .arg(form.BAbandon->isEnabled());
}

}  // namespace

class TestFaultWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpFileThatCannotBeShownChangesNothing_data();
    void helpFileThatCannotBeShownChangesNothing();
    void emptiedSelectorAroundALevelChange_data();
    void emptiedSelectorAroundALevelChange();
    void closeRequestWhileTheResultIsShown_data();
    void closeRequestWhileTheResultIsShown();

private:
    QPoint centreOf(char letter) const { return form_->piece(letter)->boundsRect().center(); }
    // Drags `disk` onto `target` with the mouse.
    void move(char disk, char target);
    // Plays the shortest game of the level, the last move left to the caller
    // when `allButLast`.
    void playPerfectGame(bool allButLast);
    void click(QWidget* w) {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, w->geometry().center());
    }

    std::unique_ptr<kavro::TForm1> form_;
};

void TestFaultWindow::initTestCase() {
    previousHandler = qInstallMessageHandler(quietOffscreen);
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

void TestFaultWindow::init() {
    form_ = std::make_unique<kavro::TForm1>();
    form_->move(0, 0);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestFaultWindow::cleanup() {
    platform::CancelDrag();
    form_.reset();
}

void TestFaultWindow::move(char disk, char target) {
    QWindow* w = form_->windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, centreOf(disk));
    QTest::mouseMove(w, centreOf(target));
    QTest::mouseRelease(w, Qt::LeftButton, {}, centreOf(target));
}

void TestFaultWindow::playPerfectGame(bool allButLast) {
    // Level 3: the worked example, seven moves.
    const std::pair<char, char> moves[] = {{'A', 'R'}, {'B', 'M'}, {'A', 'B'}, {'C', 'R'},
                                           {'A', 'L'}, {'B', 'C'}, {'A', 'B'}};
    for (std::size_t i = 0; i + (allButLast ? 1 : 0) < std::size(moves); ++i)
        move(moves[i].first, moves[i].second);
}

void TestFaultWindow::helpFileThatCannotBeShownChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: no file at all
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << "KAVRO99.HLP" << QByteArray() << false;
    QTest::newRow("empty") << "KAVRO99.HLP" << QByteArray("") << false;
    QTest::newRow("plain text") << "KAVRO99.HLP" << QByteArray("Les tours de Kavro\n") << false;
    QTest::newRow("binary, a Windows help file's header")
        << "KAVRO99.HLP" << QByteArray("\x3f\x5f\x03\x00\x10\x00\x00\x00\xff\xff", 10) << false;
    QTest::newRow("HTML that names no help")
        << "KAVRO99.HLP" << QByteArray("<html><body><p>Aide</p></body></html>") << false;
    QTest::newRow("a folder of that name") << "KAVRO99.HLP" << QByteArray() << true;
    QTest::newRow("a name with blanks and shell signs")
        << "aide $(touch x); 'y' `z`.HLP" << QByteArray("\x01\x02", 2) << false;
}

void TestFaultWindow::helpFileThatCannotBeShownChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (folder) QVERIFY(QDir().mkdir(path));
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    CountingHelpEngine engine;
    const Lent lent(&engine, form_.get());
    platform::Application::instance()->setHelpFile(QFile::encodeName(path));
    Dialogs dialogs;

    // In the middle of a game.
    click(form_->BDemarrer);
    move('A', 'R');
    const QString before = snapshot(*form_);
    click(form_->BBAide);
    QCOMPARE(engine.commands, std::vector<int>{platform::HELP_CONTENTS});
    QVERIFY(engine.window());
    QVERIFY(engine.window()->showsError());
    // The help window says what is wrong and where; the program itself says nothing.
    QVERIFY(engine.window()->browser()->toPlainText().contains(QDir::toNativeSeparators(path)) ||
            engine.window()->browser()->toPlainText().contains(name));
    QVERIFY(dialogs.seen.empty());
    QCOMPARE(snapshot(*form_), before);

    // The game goes on, and help shows as soon as the file is right. (The
    // help window may cover the board on the small offscreen screen.)
    engine.window()->close();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    move('B', 'M');
    QCOMPARE(form_->game().Nb_Essais(), 2);
    if (folder) QVERIFY(QDir(path).removeRecursively());
    QFile::remove(path);
    QVERIFY(QFile::copy(KAVRO_HELP_FILE, path));
    click(form_->BBAide);
    QVERIFY(engine.window());
    QVERIFY(!engine.window()->showsError());
    QVERIFY(dialogs.seen.empty());
}

void TestFaultWindow::emptiedSelectorAroundALevelChange_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("level");  // the level after the road
    QTest::newRow("up arrow: the unreadable text counts as 3") << "up" << 4;
    QTest::newRow("down arrow") << "down" << 3;
    QTest::newRow("Up key") << "up key" << 4;
    QTest::newRow("abandon of a game started meanwhile") << "abandon" << 5;
    QTest::newRow("end of a game started meanwhile") << "end" << 3;
    QTest::newRow("emptied while an arrow is held") << "held" << 4;
}

void TestFaultWindow::emptiedSelectorAroundALevelChange() {
    QFETCH(QString, road);
    QFETCH(int, level);
    kavro::TForm1& form = *form_;
    platform::SpinEdit* s = form.SpinEdit1;
    Dialogs dialogs;
    if (road == "abandon") s->setText("5");
    const int levelBefore = form.game().Niveau();
    const QString board = snapshot(form).section("essais", 0, 0);

    auto empty = [&] {
        s->setFocus(Qt::TabFocusReason);
        s->selectAll();
        QTest::keyClick(s, Qt::Key_Delete);
    };
    auto arrow = [&](bool up) {
        const QRect r = up ? s->upButtonRect() : s->downButtonRect();
        QTest::mouseClick(s, Qt::LeftButton, {}, r.center());
    };

    if (road == "held") {
        // The arrow steps on its own once held; the field is emptied by the
        // keyboard in between. The error report's window takes the mouse,
        // so the held arrow lets go.
        QTest::mousePress(s, Qt::LeftButton, {}, s->upButtonRect().center());
        QTRY_COMPARE_WITH_TIMEOUT(s->Text(), QString("4"), 2000);
        empty();
        QTest::mouseRelease(s, Qt::LeftButton, {}, s->upButtonRect().center());
        QCOMPARE(countOf(dialogs, platform::mtError), 1);
        QCOMPARE(s->Text(), QString());
        QCOMPARE(form.game().Niveau(), 4);
        QTest::qWait(platform::SpinEdit::kRepeatDelay + 2 * platform::SpinEdit::kRepeatInterval);
        QCOMPARE(s->Text(), QString());  // no step left running
        arrow(false);                    // the unreadable text counts as 3: 3 - 1, held at 3
        QCOMPARE(s->Text(), QString("3"));
        QCOMPARE(form.game().Niveau(), 3);
        return;
    }

    empty();
    // The report, once, with the level, the board and the counter as they were.
    QCOMPARE(dialogs.seen.size(), std::size_t{1});
    QCOMPARE(dialogs.seen[0].type, platform::mtError);
    QCOMPARE(dialogs.seen[0].text, QString("'' n'est pas une valeur entière correcte."));
    QCOMPARE(s->Text(), QString());
    QCOMPARE(form.game().Niveau(), levelBefore);
    QCOMPARE(snapshot(form).section("essais", 0, 0), board);

    if (road == "up" || road == "down") {
        arrow(road == "up");
    } else if (road == "up key") {
        QTest::keyClick(s, Qt::Key_Up);
    } else {
        // A game started meanwhile is played with the disks on the board.
        click(form.BDemarrer);
        QVERIFY(form.game().En_Jeu());
        QCOMPARE(s->Text(), QString());
        if (road == "abandon") {
            move('A', 'R');
            click(form.BAbandon);
        } else {
            playPerfectGame(false);
        }
    }
    QCOMPARE(s->Text(), QString::number(level));
    QCOMPARE(form.game().Niveau(), level);
    QCOMPARE(countOf(dialogs, platform::mtError), 1);
    QVERIFY(!form.game().En_Jeu());
    QCOMPARE(form.game().Nb_Essais(), 0);
    // The board holds the level's disks, stacked on L.
    for (char d = 'A'; d <= 'F'; ++d) QCOMPARE(form.game().board().at(d).visible, d - 'A' < level);
    const std::string bottom{'X', char('A' + level - 1)};
    QCOMPARE(form.game().board().at('L').link, bottom);
}

void TestFaultWindow::closeRequestWhileTheResultIsShown_data() {
    QTest::addColumn<int>("answer");  // the close question's: button index, or -1 for Escape
    QTest::addColumn<bool>("closes");
    QTest::newRow("answered no") << 1 << false;
    QTest::newRow("Escape") << -1 << false;
    QTest::newRow("answered yes") << 0 << true;
}

void TestFaultWindow::closeRequestWhileTheResultIsShown() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    kavro::TForm1& form = *form_;
    CountingHelpEngine engine;
    const Lent lent(&engine, &form);

    QString whileShown;
    bool resultStillOpen = false;
    int questions = 0;
    Dialogs dialogs([&](platform::MessageDialog& d) {
        if (d.type() == platform::mtConfirmation) {
            ++questions;
            if (answer < 0)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.buttons()[qsizetype(answer)]->click();
            return;
        }
        // The result is on the screen: the window is asked to close, as the
        // window manager or the session would.
        form.close();
        whileShown = snapshot(form);
        resultStillOpen = d.isVisible();
        d.defaultButton()->click();
    });

    click(form.BDemarrer);
    playPerfectGame(false);

    QCOMPARE(questions, 1);
    QVERIFY(resultStillOpen);
    // The result, then the question over it.
    QCOMPARE(dialogs.seen.size(), std::size_t{2});
    QCOMPARE(dialogs.seen[0].type, platform::mtInformation);
    QCOMPARE(dialogs.seen[0].text, QString("BRAVO"));
    QCOMPARE(dialogs.seen[1].type, platform::mtConfirmation);
    // While the result was shown, the question changed nothing of the game.
    QVERIFY(whileShown.contains("essais 7 jeu 0 niveau 3"));
    QCOMPARE(form.isVisible(), !closes);
    const int quits =
        int(std::count(engine.commands.begin(), engine.commands.end(), platform::HELP_QUIT));
    QCOMPARE(quits, closes ? 1 : 0);
    // Whatever the answer, the end of the game has run to its end.
    QVERIFY(!form.game().En_Jeu());
    QCOMPARE(form.game().Nb_Essais(), 0);
    QCOMPARE(form.Label_Essais->Caption(), QString());
    QCOMPARE(form.BDemarrer->Caption(), QString("&Rejouer"));
    QVERIFY(form.BDemarrer->isEnabled());
    QCOMPARE(form.game().board().at('L').link, std::string("XC"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFaultWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fault_window.moc"
