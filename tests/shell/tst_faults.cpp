// Faults met by the whole program, each one to its end:
// - the game copied into a folder whose name holds blanks and shell signs,
//   with its help file missing, empty or no help file at all and its
//   companion missing or not executable: help and solution are pressed in
//   and out of a game, the game goes on to its end and closes normally, and
//   nothing shows but the help window's own report;
// - the level selector emptied in the middle of a level change, while the
//   player holds an arrow down: one error report per failed change, the
//   level, the board and the counter as the last change that worked left
//   them, no more stepping behind the report or at the release, and the
//   next arrow or the end of a game puts a number back;
// - a close request while a result dialog is open. The window manager's
//   close box cannot reach the main window then (Qt refuses every input,
//   close requests included, to a window that a modal dialog blocks); a
//   close asked for by the program or through Qt's own close() and the
//   end of the session still arrive. They ask the close question over the
//   result dialog: yes ends the program with code 0 once the end of the
//   game has run to its end, exactly once; no leaves the result dialog
//   open, and the game goes on from the state after it.

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "shell/program.h"
#include "support_program.h"
#include "tests/support/known_leak.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;

namespace {

constexpr char kChildFlag[] = "--broken-install";
constexpr char kCompanion[] = "SOLKAVRO.EXE";
constexpr char kHelpFile[] = "KAVRO99.HLP";
constexpr char kCloseQuestion[] = "Voulez-vous vraiment quitter le jeu";
constexpr char kEmptiedReport[] = "'' n'est pas une valeur enti\u00e8re correcte.";

// A companion that writes down every start beside itself; it must never run here.
constexpr char kRecordingCompanion[] =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$0.$$.args\"\n";

// Where a control lies in its window, and a left click there brought by
// the window system, as the player's click comes: a window that a modal
// dialog blocks takes nothing.
QPoint InWindow(QWidget* control, QPoint local = QPoint()) {
    return control->mapTo(control->window(), local.isNull() ? control->rect().center() : local);
}
void Click(QWidget* control, QPoint local = QPoint()) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                      InWindow(control, local));
}
// A key pressed and released at a window, which hands it to its focused control.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The moves, as (disk, piece it is dropped on), of the shortest game of n
// disks from L to R; `detour` first moves A to M and back, two moves more.
std::vector<std::pair<char, char>> GameMoves(int n, bool detour) {
    std::vector<std::pair<char, char>> moves;
    for (const kavro::test::Move& m :
         detour ? kavro::test::longerGame(n) : kavro::test::shortestGame(n))
        moves.emplace_back(m.disk, m.target);
    return moves;
}

// The state after every finished game, as the player sees it: three disks
// laid out on L, the selector at 3, the counter empty, "&Rejouer".
QStringList AfterAGame(const QStringList& snapshot) {
    QStringList wanted;
    for (const QString& line : snapshot)
        if (line.startsWith("A at") || line.startsWith("C at") || line.startsWith("D at") ||
            line.startsWith("Nb_Essais") || line.startsWith("Label_Essais") ||
            line.startsWith("BDemarrer") || line.startsWith("SpinEdit1"))
            wanted << line;
    return wanted;
}
const QStringList kAfterAGame = {
    "A at 64,156 visible=yes draggable=no link=BX fill=800080",
    "C at 48,204 visible=yes draggable=no link=LB fill=ff0000",
    "D at 40,228 visible=no draggable=no link=EC fill=00ff00",
    "Nb_Essais=0 En_Jeu=no Niveau=3 Disque_Bas=C",
    "Label_Essais ''",
    "BDemarrer '&Rejouer' enabled=yes",
    "SpinEdit1 '3' enabled=yes",
};

// Stands for QSessionManager; keeps what it was told.
struct SessionManager {
    QString log;
    bool allowsInteraction() {
        log += "allows ";
        return true;
    }
    void release() { log += "release "; }
    void cancel() { log += "cancel "; }
};

// ---- The copy in a broken folder ------------------------------------------

// The copy's side: builds the game, presses help and solution before and
// during a game, wins the game, closes. Prints key=value lines.
int RunChild(char** argv) {
    int childArgc = 1;
    platform::Application app(childArgc, argv);
    {
        Program program(app);
        if (!program.start()) return 3;
        kavro::TForm1* w = program.window();
        if (!QTest::qWaitForWindowActive(w)) return 4;
        // Each press is counted on its way to the button's handler.
        int presses = 0;
        for (platform::Button* b : {static_cast<platform::Button*>(w->BBAide), w->BSolution}) {
            auto handler = b->OnClick;
            b->OnClick = [&presses, handler](QObject* s) {
                ++presses;
                handler(s);
            };
        }
        QStringList texts;
        kavro::test::DialogRecorder dialogs([&texts](platform::MessageDialog& d) {
            texts << d.text();
            d.buttons().front()->click();  // "OK", or "&Oui" to the close question
        });

        bool unchanged = true;
        // Each press with the game's window in front: the help window comes
        // to the front when it opens, and the player goes back to the game.
        const auto pressHelpAndSolution = [&](bool byKeys) {
            const QStringList before = kavro::test::GameSnapshot(*w);
            for (QWidget* button : std::initializer_list<QWidget*>{w->BBAide, w->BSolution}) {
                w->activateWindow();
                if (!QTest::qWaitForWindowActive(w)) unchanged = false;
                if (byKeys)
                    Key(w, button == w->BBAide ? Qt::Key_A : Qt::Key_S, Qt::AltModifier);
                else
                    Click(button);
            }
            unchanged = unchanged && kavro::test::GameSnapshot(*w) == before;
        };
        pressHelpAndSolution(false);
        Click(w->BDemarrer);
        bool played = w->game().En_Jeu();
        const std::vector<kavro::test::Move> game = kavro::test::shortestGame(3);
        for (std::size_t i = 0; i < game.size(); ++i) {
            if (i == 3) {
                pressHelpAndSolution(false);
                pressHelpAndSolution(true);
            }
            played = played && kavro::test::moveDisk(*w, game[i].disk, game[i].target);
        }
        auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
        const platform::HelpWindow* help = engine ? engine->window() : nullptr;
        std::printf("unchanged=%s\n", unchanged ? "yes" : "no");
        std::printf("presses=%d\n", presses);
        std::printf("played=%s\n", played ? "yes" : "no");
        std::printf("afterthegame=%s\n",
                    AfterAGame(kavro::test::GameSnapshot(*w)) == kAfterAGame ? "yes" : "no");
        std::printf("helpfile=%s\n", app.HelpFile().constData());
        std::printf("helperror=%d\n",
                    help && help->showsError() ? int(help->document().status()) : -1);
        std::printf("helpnamesfile=%s\n", help && help->browser()->toPlainText().contains(
                                                      QString::fromUtf8(app.HelpFile()))
                                              ? "yes"
                                              : "no");
        const int exitCode = kavro::test::RunWithStep(program, [w] { Click(w->BBQuitter); });
        std::printf("exit=%d\n", exitCode);
        std::printf("helpclosed=%s\n", engine && !engine->window() ? "yes" : "no");
        std::printf("dialogs=%s\n", qPrintable(texts.join('|')));
    }
    return 0;
}

}  // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void brokenInstallTheGameGoesOn_data();
    void brokenInstallTheGameGoesOn();
    void selectorEmptiedWhileAnArrowIsHeld_data();
    void selectorEmptiedWhileAnArrowIsHeld();
    void emptiedSelectorRefilledByTheEndOfAGame();
    void closeRequestWhileAResultDialogIsOpen_data();
    void closeRequestWhileAResultDialogIsOpen();

private:
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestFaults::brokenInstallTheGameGoesOn_data() {
    QTest::addColumn<QByteArray>("help");
    QTest::addColumn<bool>("helpThere");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("companionThere");
    using S = platform::HelpDocument::Status;
    struct Help {
        const char* name;
        QByteArray bytes;
        bool there;
        S status;
    };
    const Help helps[] = {
        {"help missing", {}, false, S::Missing},
        {"help empty", {}, true, S::Empty},
        // What the old help compiler's files begin with: no text at all.
        {"help not a help file", QByteArray("?_\x03\x00\x15\x01\x00\x00", 8), true, S::NotHelp},
    };
    for (const Help& h : helps)
        for (bool companionThere : {false, true})
            QTest::addRow("%s, companion %s", h.name, companionThere ? "not executable" : "missing")
                << h.bytes << h.there << int(h.status) << companionThere;
}

void TestFaults::brokenInstallTheGameGoesOn() {
    QFETCH(QByteArray, help);
    QFETCH(bool, helpThere);
    QFETCH(int, status);
    QFETCH(bool, companionThere);
    QTemporaryDir dir(
        QDir::tempPath() +
        "/mes jeux \"Kavro\" l'été $(touch INJECTE) ; `touch INJECTE` & $HOME-XXXXXX");
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid());
    QVERIFY(elsewhere.isValid());
    const QString folder = dir.path() + "/";
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), folder + "kavro99"));
    if (helpThere) {
        QFile file(folder + kHelpFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(help);
    }
    if (companionThere) {
        QFile file(folder + kCompanion);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kRecordingCompanion);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files, QDir::Name);

    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    copy.setProcessEnvironment(env);
    copy.setWorkingDirectory(elsewhere.path());
    copy.start(folder + "kavro99", {kChildFlag});
    // A guard against a hang, not a measure: under the sanitizers on a busy
    // machine the copy's first start alone has taken over a minute.
    if (!copy.waitForFinished(240000)) {
        copy.kill();
        copy.waitForFinished();
        QFAIL(("the copy did not end: " + copy.readAllStandardError()).constData());
    }
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    const QByteArray errors = copy.readAllStandardError();
    QVERIFY2(copy.exitCode() == 0, errors.constData());
    std::map<QString, QString> said;
    for (const QString& line : QString::fromLocal8Bit(copy.readAllStandardOutput()).split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0) said[line.left(eq)] = line.mid(eq + 1);

    // Help and solution changed nothing, the game was won and ended as every game does.
    QCOMPARE(said["unchanged"], QString("yes"));
    // Help and solution pressed three times each: with the mouse before and
    // during the game, with their accelerators during it.
    QCOMPARE(said["presses"], QString("6"));
    QCOMPARE(said["played"], QString("yes"));
    QCOMPARE(said["afterthegame"], QString("yes"));
    // The only dialogs were the game's own; the help window told what was wrong
    // with the file, by its full path, and closed with the game.
    QCOMPARE(said["dialogs"], QString("BRAVO|") + kCloseQuestion);
    QCOMPARE(said["helpfile"], folder + kHelpFile);
    QCOMPARE(said["helperror"], QString::number(status));
    QCOMPARE(said["helpnamesfile"], QString("yes"));
    QCOMPARE(said["exit"], QString("0"));
    QCOMPARE(said["helpclosed"], QString("yes"));
    // Nothing was started, run or written: no companion record, no file
    // made by the folder's name passing through a shell.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), filesBefore);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// ---- The selector emptied during a held arrow -----------------------------

void TestFaults::selectorEmptiedWhileAnArrowIsHeld_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    // Whether the arrow has stepped to its end before the digit is cleared.
    QTest::addColumn<bool>("afterTheSteps");
    QTest::addColumn<int>("level");
    // Before the first step the digit is still selected, and Delete alone
    // clears it; once a step has written the field the caret stands after
    // the digit, and the player goes Home first.
    QTest::newRow("up from 3, Delete before the first step") << true << 3 << false << 3;
    QTest::newRow("up from 3, Home and Delete at 6") << true << 3 << true << 6;
    QTest::newRow("down from 6, Delete before the first step") << false << 6 << false << 6;
    QTest::newRow("down from 6, Home and Delete at 3") << false << 6 << true << 3;
}

void TestFaults::selectorEmptiedWhileAnArrowIsHeld() {
    QFETCH(bool, up);
    QFETCH(int, from);
    QFETCH(bool, afterTheSteps);
    QFETCH(int, level);
    KAVRO_KNOWN_QT_LEAK();
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    platform::SpinEdit* spin = w->SpinEdit1;
    int changes = 0;
    const auto handler = spin->OnChange;
    spin->OnChange = [&changes, handler](QObject* s) {
        ++changes;
        handler(s);
    };
    for (int i = 3; i < from; ++i) Click(spin, spin->upButtonRect().center());
    QCOMPARE(spin->Text(), QString::number(from));
    changes = 0;
    // The focus goes on, so that pressing the arrow brings it back from elsewhere.
    Key(w, Qt::Key_Tab);
    QVERIFY(!spin->hasFocus());

    // While the report is open the selector's change is still being handled:
    // the player goes on pressing keys and arrows on the main window, and
    // time passes with the arrow still held.
    QStringList underTheReport;
    int changesUnderTheReport = -1;
    kavro::test::DialogRecorder dialogs;
    dialogs.before = [&](platform::MessageDialog&) {
        underTheReport = kavro::test::GameSnapshot(*w);
        const int before = changes;
        for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_J})
            Key(w, k);
        Click(spin, spin->upButtonRect().center());
        Click(spin, spin->downButtonRect().center());
        QTest::qWait(platform::SpinEdit::kRepeatDelay + platform::SpinEdit::kRepeatInterval);
        changesUnderTheReport = changes - before;
    };

    const QRect arrow = up ? spin->upButtonRect() : spin->downButtonRect();
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, InWindow(spin, arrow.center()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin));
    if (afterTheSteps) {
        // Three steps, one after 400 ms and then one every 100 ms; then the
        // arrow stands at the end and steps no more.
        QTRY_COMPARE_WITH_TIMEOUT(spin->Text(), QString::number(level), 5000);
        QCOMPARE(changes, 3);
        Key(w, Qt::Key_Home);
    } else {
        QCOMPARE(spin->selectedText(), QString::number(from));
    }
    const int changesBeforeDelete = changes;
    Key(w, Qt::Key_Delete);

    // One report, for the one change that failed; nothing else happened
    // behind it.
    QCOMPARE(dialogs.seen.size(), std::size_t{1});
    QCOMPARE(dialogs.seen[0].text, QString(kEmptiedReport));
    QCOMPARE(dialogs.seen[0].type, platform::mtError);
    QCOMPARE(changes, changesBeforeDelete + 1);
    QCOMPARE(changesUnderTheReport, 0);
    QCOMPARE(spin->Text(), QString());
    // The level, the board and the counter are those of the last change that worked.
    QCOMPARE(int(w->game().Niveau()), level);
    QCOMPARE(int(w->game().Disque_Bas()), 'A' + level - 1);
    QCOMPARE(w->piece('A')->Top(), 228 - 24 * level);
    QCOMPARE(w->piece(char('A' + level - 1))->Top(), 204);
    for (int d = 0; d < 6; ++d) QCOMPARE(w->piece(char('A' + d))->Visible(), d < level);
    QCOMPARE(w->game().Nb_Essais(), 0);
    QCOMPARE(w->Label_Essais->Caption(), QString());
    QVERIFY(!w->game().En_Jeu());
    QCOMPARE(kavro::test::GameSnapshot(*w), underTheReport);

    // The report took the held arrow: no more steps while the button stays
    // down, none at its release.
    QTest::qWait(platform::SpinEdit::kRepeatDelay + platform::SpinEdit::kRepeatInterval);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, InWindow(spin, arrow.center()));
    QCOMPARE(spin->Text(), QString());
    QCOMPARE(changes, changesBeforeDelete + 1);
    QCOMPARE(dialogs.seen.size(), std::size_t{1});

    // The next arrow counts the empty field as 3 and writes its step; the
    // change handler runs normally.
    Click(spin, spin->upButtonRect().center());
    QCOMPARE(spin->Text(), QString("4"));
    QCOMPARE(int(w->game().Niveau()), 4);
    QCOMPARE(w->piece('A')->Top(), 132);
    Click(spin, spin->downButtonRect().center());
    QCOMPARE(spin->Text(), QString("3"));
    QCOMPARE(int(w->game().Niveau()), 3);
    QCOMPARE(changes, changesBeforeDelete + 3);
    QCOMPARE(dialogs.seen.size(), std::size_t{1});
    QVERIFY(engine.calls.empty());
}

void TestFaults::emptiedSelectorRefilledByTheEndOfAGame() {
    KAVRO_KNOWN_QT_LEAK();
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    platform::SpinEdit* spin = w->SpinEdit1;
    int changes = 0;
    const auto handler = spin->OnChange;
    spin->OnChange = [&changes, handler](QObject* s) {
        ++changes;
        handler(s);
    };
    Click(spin, spin->upButtonRect().center());
    QCOMPARE(int(w->game().Niveau()), 4);
    kavro::test::DialogRecorder dialogs;
    // Tab from "&Jouer" selects the digit; Delete clears it.
    w->BDemarrer->setFocus(Qt::TabFocusReason);
    Key(w, Qt::Key_Tab);
    Key(w, Qt::Key_Delete);
    QCOMPARE(dialogs.seen.size(), std::size_t{1});
    QCOMPARE(dialogs.seen[0].text, QString(kEmptiedReport));
    QCOMPARE(spin->Text(), QString());
    QCOMPARE(changes, 2);

    // The game is played with the four disks on the board, one move too many
    // twice over; its end writes 3 into the empty field, a change that works.
    Click(w->BDemarrer);
    QVERIFY(w->game().En_Jeu());
    for (const auto& [disk, target] : GameMoves(4, true))
        QVERIFY2(kavro::test::moveDisk(*w, disk, target),
                 qPrintable(QString("%1 on %2").arg(disk).arg(target)));
    QCOMPARE(dialogs.seen.size(), std::size_t{2});
    QCOMPARE(dialogs.seen[1].text, QString("C'est bien, mais on pouvait y arriver en 15 coups"));
    QCOMPARE(changes, 3);
    QCOMPARE(AfterAGame(kavro::test::GameSnapshot(*w)), kAfterAGame);
    // Abandon, still enabled after a game above the least number of moves,
    // finds the number there and changes nothing of it.
    Click(w->BAbandon);
    QCOMPARE(spin->Text(), QString("3"));
    QCOMPARE(changes, 3);
    QCOMPARE(dialogs.seen.size(), std::size_t{2});
}

// ---- A close request over a result dialog ---------------------------------

namespace {

enum class Road { WidgetClose, WindowClose, CloseEvent, SessionEnd };

}  // namespace

Q_DECLARE_METATYPE(Road)

void TestFaults::closeRequestWhileAResultDialogIsOpen_data() {
    QTest::addColumn<bool>("perfect");
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("yes");
    const std::pair<const char*, Road> roads[] = {
        {"close()", Road::WidgetClose},
        {"the platform window's close()", Road::WindowClose},
        {"close event from the system", Road::CloseEvent},
        {"end of the session", Road::SessionEnd},
    };
    for (bool perfect : {false, true})
        for (const auto& [name, road] : roads) {
            // The flash of a perfect game takes its time: two roads suffice there.
            if (perfect && (road == Road::WindowClose || road == Road::CloseEvent)) continue;
            for (bool yes : {true, false})
                QTest::addRow("%s, %s, %s", perfect ? "BRAVO" : "warning", name, yes ? "yes" : "no")
                    << perfect << road << yes;
        }
}

void TestFaults::closeRequestWhileAResultDialogIsOpen() {
    QFETCH(bool, perfect);
    QFETCH(Road, road);
    QFETCH(bool, yes);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    int changes = 0;
    const auto handler = w->SpinEdit1->OnChange;
    w->SpinEdit1->OnChange = [&changes, handler](QObject* s) {
        ++changes;
        handler(s);
    };

    SessionManager session;
    int questions = 0;
    int results = 0;
    bool resultStillOpen = false;
    bool mainWindowBlocked = false;
    QStringList judging;
    QStringList underTheQuestion;
    QString failure;
    kavro::test::DialogRecorder dialogs([&](platform::MessageDialog& d) {
        if (d.text() == kCloseQuestion) {
            if (++questions == 1) underTheQuestion = kavro::test::GameSnapshot(*w);
            // The first question is the one under test; the last, to end the test, gets yes.
            const bool answer = questions == 1 ? yes : true;
            (answer ? d.buttons().front() : d.buttons().back())->click();
            return;
        }
        ++results;
        if (results > 1) {
            failure = "a second result dialog: " + d.text();
            d.buttons().front()->click();
            return;
        }
        judging = kavro::test::GameSnapshot(*w);
        // The player's own close request, by "&Fermer"'s accelerator, does
        // not reach the blocked main window.
        Key(w, Qt::Key_F, Qt::AltModifier);
        mainWindowBlocked = QApplication::activeModalWidget() == &d && questions == 0;
        switch (road) {
            case Road::WidgetClose:
                w->close();
                break;
            case Road::WindowClose:
                w->windowHandle()->close();
                break;
            case Road::CloseEvent: {
                QCloseEvent event;
                QCoreApplication::sendEvent(w->windowHandle(), &event);
                break;
            }
            case Road::SessionEnd:
                program.endOfSession(session);
                break;
        }
        resultStillOpen = d.isVisible();
        if (yes && road == Road::SessionEnd) {
            // The session goes on ending: its manager tells the program to die.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        } else if (!yes) {
            d.buttons().front()->click();
        }
        // After a yes to a close, the program's end closes the dialog itself.
    });

    int changesAtTheEnd = -1;
    QStringList afterTheDialog;
    const int code = kavro::test::RunWithStep(program, [&] {
        if (!perfect) Click(w->SpinEdit1, w->SpinEdit1->upButtonRect().center());
        Click(w->BDemarrer);
        const auto moves = GameMoves(perfect ? 3 : 4, !perfect);
        for (std::size_t i = 0; i + 1 < moves.size(); ++i)
            if (!kavro::test::moveDisk(*w, moves[i].first, moves[i].second)) return;
        const int changesBefore = changes;
        // The last move: the result dialog opens inside it.
        kavro::test::moveDisk(*w, moves.back().first, moves.back().second);
        changesAtTheEnd = changes - changesBefore;
        afterTheDialog = kavro::test::GameSnapshot(*w);
        if (yes) return;
        // The game goes on: a new game, a move, then the player closes.
        Click(w->BDemarrer);
        kavro::test::moveDisk(*w, 'A', 'M');
        Click(w->BBQuitter);
    });

    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(code, 0);
    QCOMPARE(results, 1);
    QCOMPARE(
        dialogs.seen[0].text,
        perfect ? QString("BRAVO") : QString("C'est bien, mais on pouvait y arriver en 15 coups"));
    QVERIFY(mainWindowBlocked);
    // The question was asked once over the result dialog, which it left open,
    // with the game as the result dialog shows it.
    QCOMPARE(dialogs.seen.size(), std::size_t(yes ? 2 : 3));
    QCOMPARE(dialogs.seen[1].text, QString(kCloseQuestion));
    QVERIFY(resultStillOpen);
    QCOMPARE(underTheQuestion.mid(0, underTheQuestion.size() - 1),
             judging.mid(0, judging.size() - 1));
    // The end of the game ran to its end once, whatever the answer: three
    // disks on L, the level back to 3 by one change of the selector after a
    // game of four.
    QCOMPARE(changesAtTheEnd, perfect ? 0 : 1);
    QCOMPARE(AfterAGame(afterTheDialog), kAfterAGame);
    QVERIFY(afterTheDialog.contains(
        QString("BAbandon 'A&bandonner' enabled=%1").arg(perfect ? "no" : "yes")));

    if (road == Road::SessionEnd) {
        QCOMPARE(session.log, QString(yes ? "allows release " : "allows cancel "));
        // That road never runs the close handler; the no carries on to a close by "&Fermer".
        QCOMPARE(engine.count(platform::HELP_QUIT), yes ? 0 : 1);
    } else {
        QCOMPARE(engine.count(platform::HELP_QUIT), 1);
    }
    QCOMPARE(questions, yes ? 1 : 2);
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argv);
    platform::Application app(argc, argv);
    TestFaults tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_faults.moc"
