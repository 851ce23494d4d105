// Random input on the main window: thousands of mouse presses, moves and
// releases of both buttons (many of them drags of a disk towards a piece),
// clicks on every button, the selector's arrows and keys (Tab, Enter,
// Space, Escape, Delete, the arrows, letters and Alt with letters), with
// every dialog answered at random and the selector's context menu used at
// random; now and then a game is played through with the best moves among
// the other input, so that perfect games and their flash come too. After
// every event the board keeps its invariants, the controls
// are in a state of the game's state table, the move counter equals the
// drops the window delivered, and the selector shows the level unless it
// has been emptied; the only error report is the one of an emptied
// selector.
//
// Seeded and repeatable: a failure prints its seed and the last actions.
//   KAVRO_RANDOM_SEEDS=17,42    run these seeds instead of the fixed ones
//   KAVRO_RANDOM_RUNS=20        add this many seeds drawn from the clock
//   KAVRO_RANDOM_EVENTS=5000    events per seed (default 1500)

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/drag_controller.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

using kavro::Board;
using kavro::Piece;

constexpr platform::TColor kWhite = 0xFFFFFF;
constexpr platform::TColor kSilver = 0xC0C0C0;
constexpr platform::TColor kWindowColour = 0xFFDFDF;

// The offscreen platform has no pointer to grab and says so at every drag.
QtMessageHandler previousHandler = nullptr;
// Nor can it raise a window; and points a little outside the window are
// meant.
void quietAboutGrabs(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    for (const char* known :
         {"does not support grabbing", "does not support raise()", "occurs outside target window"})
        if (message.contains(QLatin1String(known))) return;
    previousHandler(type, context, message);
}

int leastMoves(int level) {
    return level == 3 ? 7 : level == 4 ? 15 : level == 5 ? 31 : 63;
}

// The board's invariants for the visible pieces; an empty text when they hold.
QString boardFault(const Board& board, bool enJeu, int level) {
    const auto name = [](char c) { return QString(QChar(c)); };
    int visibleDisks = 0;
    for (const Piece& p : board.pieces()) {
        if (!p.isBase() && p.visible) {
            ++visibleDisks;
            if (p.letter - 'A' >= level) return name(p.letter) + " is shown outside the level";
        }
        if (!p.visible) continue;
        if (p.link.size() != 2) return name(p.letter) + " has no two-letter link";
        const char below = p.below(), above = p.above();
        if (p.isBase() && below != 'X') return name(p.letter) + ": a base stands on nothing";
        if (!p.isBase() && below == 'X') return name(p.letter) + ": a shown disk stands on nothing";
        if (below != 'X') {
            const Piece* q = board.find(below);
            if (!q || !q->visible || q->above() != p.letter)
                return name(p.letter) + " and the piece below disagree";
        }
        if (above != 'X') {
            const Piece* q = board.find(above);
            if (!q || !q->visible || q->below() != p.letter)
                return name(p.letter) + " and the piece above disagree";
            if (q->width >= p.width) return name(p.letter) + " carries a piece as wide";
        }
        if (!p.isBase()) {
            const Piece* base = &p;
            for (int steps = 0; base && !base->isBase(); ++steps) {
                if (steps > 9) return name(p.letter) + ": its stack has no base";
                base = board.find(base->below());
            }
            if (!base) return name(p.letter) + ": its stack has no base";
            if (p.left != base->left + 64 - p.width / 2)
                return name(p.letter) + " is not centred on its base";
        }
        const bool draggable = enJeu && !p.isBase() && above == 'X';
        if (p.draggable != draggable)
            return name(p.letter) + (p.draggable ? " may be dragged" : " may not be dragged");
    }
    for (const Piece& p : board.pieces())
        if (!p.visible && p.draggable) return name(p.letter) + " is hidden but draggable";
    if (visibleDisks != level)
        return QString("%1 disks shown at level %2").arg(visibleDisks).arg(level);
    return {};
}

// The best next move towards every disk on R, from any position: the disk
// to move and the piece to drop it on (the top of the stack it goes to).
std::pair<char, char> bestMove(const Board& board, int level) {
    constexpr std::array<char, 3> bases{'L', 'M', 'R'};
    std::array<int, 6> peg{};  // of each disk, smallest first: 0, 1, 2 for L, M, R
    for (int d = 0; d < level; ++d) {
        const Piece* p = &board.at(char('A' + d));
        while (!p->isBase()) p = &board.at(p->below());
        peg[std::size_t(d)] = int(std::find(bases.begin(), bases.end(), p->letter) - bases.begin());
    }
    int target = 2;
    for (int k = level - 1; k >= 0; --k) {
        if (peg[std::size_t(k)] == target) continue;
        const int spare = 3 - peg[std::size_t(k)] - target;
        bool smallerOnSpare = true;
        for (int j = 0; j < k; ++j) smallerOnSpare = smallerOnSpare && peg[std::size_t(j)] == spare;
        if (smallerOnSpare) {
            const Piece* top = &board.at(bases[std::size_t(target)]);
            while (top->above() != 'X') top = &board.at(top->above());
            return {char('A' + k), top->letter};
        }
        target = spare;
    }
    return {'X', 'X'};
}

// A move the rules allow, drawn at random: a top disk and the top of a
// stack wider than it.
std::pair<char, char> anyAllowedMove(const Board& board, std::mt19937& random) {
    std::vector<const Piece*> tops;
    for (const Piece& p : board.pieces())
        if (p.visible && p.above() == 'X') tops.push_back(&p);
    std::vector<std::pair<char, char>> moves;
    for (const Piece* disk : tops)
        for (const Piece* target : tops)
            if (!disk->isBase() && target->width > disk->width)
                moves.emplace_back(disk->letter, target->letter);
    if (moves.empty()) return {'X', 'X'};
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
}

struct Options {
    std::vector<std::uint32_t> seeds{1, 2, 3, 20260101};
    int events = 1500;
};

Options options() {
    Options o;
    if (const char* list = std::getenv("KAVRO_RANDOM_SEEDS"); list && *list) {
        o.seeds.clear();
        for (const QString& s : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts))
            o.seeds.push_back(s.trimmed().toUInt());
    }
    if (const char* runs = std::getenv("KAVRO_RANDOM_RUNS")) {
        std::random_device device;
        for (int i = std::atoi(runs); i > 0; --i) o.seeds.push_back(device());
    }
    if (const char* events = std::getenv("KAVRO_RANDOM_EVENTS")) o.events = std::atoi(events);
    return o;
}

}  // namespace

class TestRandomInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomInputKeepsTheGameSound_data();
    void randomInputKeepsTheGameSound();

private:
    // One run of one seed; an empty text when every check held.
    QString run(std::uint32_t seed, int events);
    // Every check that holds between events; an empty text when they hold.
    QString stateFault() const;
    // The checks that hold while a result dialog is open.
    QString judgingFault(const platform::MessageDialog& dialog) const;
    void act();
    // A drag of `disk` dropped on the middle of `target`.
    void drag(char disk, char target);
    void answer(platform::MessageDialog& dialog);
    void answerPopup();
    void note(const QString& action);
    QPoint randomPoint();
    QPoint centreOf(QWidget* w) const { return w->geometry().center(); }
    void afterEvent();

    std::unique_ptr<kavro::TForm1> form_;
    QWindow* window_ = nullptr;
    std::mt19937 random_;
    std::deque<QString> recent_;
    QString fault_;  // the first fault found inside a dialog or a drop

    // What the test knows of the game from outside.
    int drops_ = 0;                // drops the window delivered in the current game
    bool wasPlaying_ = false;      // En_Jeu after the last event
    bool abandonMayStay_ = false;  // a longer game ended: BAbandon stays enabled
    bool played_ = false;          // a game ended or was abandoned: "&Rejouer"
    bool bestMoves_ = false;       // this game is played with the best moves
    int results_ = 0, bravos_ = 0, reports_ = 0, questions_ = 0, menus_ = 0, reshows_ = 0;
};

void TestRandomInput::initTestCase() {
    previousHandler = qInstallMessageHandler(quietAboutGrabs);
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

void TestRandomInput::randomInputKeepsTheGameSound_data() {
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("events");
    const Options o = options();
    for (std::uint32_t seed : o.seeds) QTest::addRow("seed %u", seed) << seed << o.events;
}

void TestRandomInput::randomInputKeepsTheGameSound() {
    QFETCH(std::uint32_t, seed);
    QFETCH(int, events);
    const QString fault = run(seed, events);
    if (!fault.isEmpty()) {
        QString history;
        for (const QString& a : recent_) history += "\n    " + a;
        QFAIL(
            qPrintable(QString("seed %1 (repeat with KAVRO_RANDOM_SEEDS=%1): %2\n  last actions:%3")
                           .arg(seed)
                           .arg(fault, history)));
    }
    qInfo(
        "seed %u: %d results (%d BRAVO), %d close questions, %d error reports, %d menus, "
        "%d re-shows",
        seed, results_, bravos_, questions_, reports_, menus_, reshows_);
}

QString TestRandomInput::run(std::uint32_t seed, int events) {
    random_.seed(seed);
    recent_.clear();
    fault_.clear();
    drops_ = 0;
    wasPlaying_ = false;
    abandonMayStay_ = false;
    played_ = false;
    bestMoves_ = false;
    results_ = bravos_ = reports_ = questions_ = menus_ = reshows_ = 0;

    form_ = std::make_unique<kavro::TForm1>();
    kavro::TForm1& form = *form_;
    form.move(0, 0);
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return "the window never became active";
    window_ = form.windowHandle();

    // The solution program is not started here: the click only checks the
    // level it would pass.
    form.BSolution->OnClick = [this](QObject*) {
        const int level = form_->game().Niveau();
        if (fault_.isEmpty() && (level < 3 || level > 6))
            fault_ = QString("the solution button would pass level %1").arg(level);
    };
    // Every drop the window delivers is counted and checked.
    for (char letter : {'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'}) {
        kavro::PieceShape* piece = form.piece(letter);
        auto drop = piece->OnDragDrop;
        piece->OnDragDrop = [this, drop](QObject* sender, QObject* source, int x, int y) {
            ++drops_;
            const int resultsBefore = results_;
            drop(sender, source, x, y);
            auto* target = qobject_cast<kavro::PieceShape*>(sender);
            auto* disk = qobject_cast<kavro::PieceShape*>(source);
            // Unless the move ended the game (and the board was laid out
            // anew), the disk now stands on the target.
            if (results_ == resultsBefore && fault_.isEmpty() && target && disk &&
                (disk->piece().below() != target->letter() ||
                 target->piece().above() != disk->letter()))
                fault_ = QString("the drop of %1 on %2 did not put it there")
                             .arg(QChar(disk->letter()))
                             .arg(QChar(target->letter()));
        };
    }
    platform::MessageDialog::setShownHook([this](platform::MessageDialog& d) { answer(d); });
    QTimer popups;
    popups.setInterval(5);
    connect(&popups, &QTimer::timeout, this, [this] { answerPopup(); });
    popups.start();

    QString fault = stateFault();
    for (int i = 0; i < events && fault.isEmpty(); ++i) {
        act();
        afterEvent();
        fault = !fault_.isEmpty() ? fault_ : stateFault();
        if (!fault.isEmpty()) fault = QString("after event %1: %2").arg(i + 1).arg(fault);
    }

    popups.stop();
    platform::MessageDialog::setShownHook({});
    if (QWidget::mouseGrabber()) QWidget::mouseGrabber()->releaseMouse();
    platform::CancelDrag();
    form_.reset();
    return fault;
}

void TestRandomInput::note(const QString& action) {
    recent_.push_back(action);
    if (recent_.size() > 25) recent_.pop_front();
}

QPoint TestRandomInput::randomPoint() {
    kavro::TForm1& form = *form_;
    switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
        case 0:
        case 1: {  // a piece, often a top disk
            const Board& board = form.game().board();
            std::vector<const Piece*> shown;
            for (const Piece& p : board.pieces())
                if (p.visible) shown.push_back(&p);
            const Piece* p =
                shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
            return QPoint(p->left + std::uniform_int_distribution<int>(0, p->width - 1)(random_),
                          p->top + std::uniform_int_distribution<int>(0, p->height - 1)(random_));
        }
        case 2: {  // a pole or the place above a stack
            const int x =
                std::array{80, 264, 448}[std::uniform_int_distribution<int>(0, 2)(random_)];
            return QPoint(x + std::uniform_int_distribution<int>(-8, 8)(random_),
                          std::uniform_int_distribution<int>(70, 230)(random_));
        }
        default:  // anywhere in the window, and a little outside it
            return QPoint(std::uniform_int_distribution<int>(-10, 537)(random_),
                          std::uniform_int_distribution<int>(-10, 323)(random_));
    }
}

void TestRandomInput::act() {
    kavro::TForm1& form = *form_;
    auto pick = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); };
    const auto mouseButton = [&] { return pick(4) == 0 ? Qt::RightButton : Qt::LeftButton; };
    const auto name = [](QPoint p) { return QString("(%1, %2)").arg(p.x()).arg(p.y()); };

    if (bestMoves_ && form.game().En_Jeu()) {
        // Mostly the best move, now and then another allowed one, so that
        // some of these games end above the least number of moves; between
        // moves, input that makes no move.
        const int choice = pick(20);
        if (choice < 15) {
            const auto [disk, target] = bestMove(form.game().board(), form.game().Niveau());
            if (disk != 'X') drag(disk, target);
            return;
        }
        if (choice == 15) {
            const auto [disk, target] = anyAllowedMove(form.game().board(), random_);
            if (disk != 'X') drag(disk, target);
            return;
        }
        static const std::vector<std::pair<Qt::Key, const char*>> calm{
            {Qt::Key_Tab, "Tab"},     {Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"},
            {Qt::Key_Space, "Space"}, {Qt::Key_F, "F"},   {Qt::Key_A, "A"},
            {Qt::Key_S, "S"},         {Qt::Key_Q, "Q"}};
        const auto& [key, label] = calm[std::size_t(pick(int(calm.size())))];
        note(QString("key ") + label);
        QTest::keyClick(window_, key);
        return;
    }

    switch (pick(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {  // a drag of a top disk towards a piece, dropped with either button
            std::vector<const Piece*> tops;
            for (const Piece& p : form.game().board().pieces())
                if (p.visible && !p.isBase() && p.above() == 'X') tops.push_back(&p);
            const Piece* disk = tops[std::size_t(pick(int(tops.size())))];
            const QPoint from(disk->left + disk->width / 2, disk->top + disk->height / 2);
            note("drag " + QString(QChar(disk->letter)) + " from " + name(from));
            QTest::mousePress(window_, Qt::LeftButton, {}, from);
            QPoint to = from;
            for (int moves = 1 + pick(3); moves > 0; --moves) {
                to = randomPoint();
                note("  move to " + name(to));
                QTest::mouseMove(window_, to);
            }
            if (pick(5) == 0) {
                note("  right button pressed and released at " + name(to));
                QTest::mousePress(window_, Qt::RightButton, Qt::NoModifier, to);
                QTest::mouseRelease(window_, Qt::RightButton, Qt::NoModifier, to);
                if (QGuiApplication::mouseButtons() & Qt::LeftButton)
                    QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
            } else if (pick(8) == 0) {
                note("  Escape");
                QTest::keyClick(window_, Qt::Key_Escape);
                QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
            } else {
                note("  released at " + name(to));
                QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
            }
            break;
        }
        case 5:
        case 6: {  // loose mouse events
            const QPoint p = randomPoint();
            const Qt::MouseButton b = mouseButton();
            switch (pick(4)) {
                case 0:
                    note("press " + QString(b == Qt::LeftButton ? "left" : "right") + " at " +
                         name(p));
                    QTest::mousePress(window_, b, {}, p);
                    break;
                case 1:
                    note("release " + QString(b == Qt::LeftButton ? "left" : "right") + " at " +
                         name(p));
                    QTest::mouseRelease(window_, b, {}, p);
                    break;
                case 2:
                    note("double click at " + name(p));
                    QTest::mouseDClick(window_, b, {}, p);
                    break;
                default:
                    note("move to " + name(p));
                    QTest::mouseMove(window_, p);
                    break;
            }
            break;
        }
        case 7:
        case 8:
        case 9: {  // a click on a button, the close button least often
            std::vector<QWidget*> buttons{form.BDemarrer, form.BAbandon,  form.BBAide,
                                          form.BSolution, form.BDemarrer, form.BAbandon};
            if (pick(6) == 0) buttons.push_back(form.BBQuitter);
            QWidget* b = buttons[std::size_t(pick(int(buttons.size())))];
            note("click " + b->objectName());
            QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(b));
            break;
        }
        case 10:
        case 11: {  // the selector's arrows, the text, or the context menu
            platform::SpinEdit* s = form.SpinEdit1;
            const QRect r = pick(2) ? s->upButtonRect() : s->downButtonRect();
            const QPoint arrow = s->geometry().topLeft() + r.center();
            switch (pick(5)) {
                case 0:
                    note("right click in the selector");
                    QTest::mouseClick(window_, Qt::RightButton, {},
                                      s->geometry().topLeft() + QPoint(5, 10));
                    break;
                case 1:
                    note("click in the selector's text");
                    QTest::mouseClick(window_, Qt::LeftButton, {},
                                      s->geometry().topLeft() + QPoint(5, 10));
                    break;
                default:
                    note(QString("click the selector's %1 arrow")
                             .arg(r == s->upButtonRect() ? "up" : "down"));
                    QTest::mouseClick(window_, Qt::LeftButton, {}, arrow);
                    break;
            }
            break;
        }
        case 12:
        case 13:
        case 14:
        case 15:
        case 16: {  // keys
            static const std::vector<std::pair<Qt::Key, const char*>> keys{
                {Qt::Key_Tab, "Tab"},
                {Qt::Key_Backtab, "Shift+Tab"},
                {Qt::Key_Return, "Enter"},
                {Qt::Key_Space, "Space"},
                {Qt::Key_Escape, "Escape"},
                {Qt::Key_Delete, "Delete"},
                {Qt::Key_Up, "Up"},
                {Qt::Key_Down, "Down"},
                {Qt::Key_Backspace, "Backspace"}};
            static const QString letters = "JRBASFJRBQXZ5";
            if (pick(2) == 0) {
                const auto& [key, label] = keys[std::size_t(pick(int(keys.size())))];
                note(QString("key ") + label);
                QTest::keyClick(window_, key,
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                const QChar c = letters[pick(int(letters.size()))];
                const bool alt = pick(2) == 0;
                note(QString("key %1%2").arg(alt ? "Alt+" : "").arg(c));
                const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                                                : Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
                QTest::keyClick(window_, key, alt ? Qt::AltModifier : Qt::NoModifier);
            }
            break;
        }
        default:
            note("let the timers run");
            QTest::qWait(pick(3) == 0 ? 20 : 1);
            break;
    }
}

void TestRandomInput::drag(char disk, char target) {
    const QPoint from = form_->piece(disk)->boundsRect().center();
    const QPoint to = form_->piece(target)->boundsRect().center();
    note(QString("best move: %1 onto %2").arg(QChar(disk)).arg(QChar(target)));
    QTest::mousePress(window_, Qt::LeftButton, {}, from);
    QTest::mouseMove(window_, (from + to) / 2);
    QTest::mouseMove(window_, to);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
}

void TestRandomInput::afterEvent() {
    kavro::TForm1& form = *form_;
    // A close question answered yes hides the window: show it again, as it
    // was, and go on.
    if (!form.isVisible()) {
        ++reshows_;
        note("(window shown again)");
        form.show();
        if (!QTest::qWaitForWindowActive(&form) && fault_.isEmpty())
            fault_ = "the window did not come back";
    } else if (!form.isActiveWindow()) {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form) && fault_.isEmpty())
            fault_ = "the window did not become active again";
    }
    const bool playing = form.game().En_Jeu();
    if (playing != wasPlaying_) {
        // A game starts with the counter at 0; one that ended or was
        // abandoned leaves it at 0.
        drops_ = 0;
        if (!playing) played_ = true;
        if (playing) abandonMayStay_ = false;
        // Some games of up to four disks are played with the best moves, not
        // too many: the flash of a perfect game takes its time.
        bestMoves_ = playing && form.game().Niveau() <= 4 &&
                     std::uniform_int_distribution<int>(0, 11)(random_) == 0;
    }
    if (!playing && !form.BAbandon->isEnabled()) abandonMayStay_ = false;
    wasPlaying_ = playing;
}

QString TestRandomInput::stateFault() const {
    const kavro::TForm1& form = *form_;
    const kavro::Game& game = form.game();
    const bool playing = game.En_Jeu();
    const int level = game.Niveau();
    if (level < 3 || level > 6) return QString("level %1").arg(level);
    if (QString fault = boardFault(game.board(), playing, level); !fault.isEmpty()) return fault;

    if (form.BDemarrer->isEnabled() == playing)
        return playing ? "the start button is enabled during a game"
                       : "the start button is disabled between games";
    if (form.SpinEdit1->isEnabled() == playing)
        return playing ? "the selector is enabled during a game"
                       : "the selector is disabled between games";
    if (playing && !form.BAbandon->isEnabled()) return "the abandon button is disabled in a game";
    if (!playing && form.BAbandon->isEnabled() && !abandonMayStay_)
        return "the abandon button is enabled between games";
    const QString caption = played_ ? "&Rejouer" : "&Jouer";
    if (form.BDemarrer->Caption() != caption)
        return "the start button reads " + form.BDemarrer->Caption() + ", not " + caption;
    for (platform::GraphicControl* c : form.graphicControls()) {
        if (c->Tag != 1) continue;
        const auto* shape = qobject_cast<const platform::Shape*>(c);
        if (!shape || shape->BrushColor() != (playing ? kWhite : kSilver))
            return c->name() + " is not " + (playing ? "white" : "silver");
    }
    if (game.Nb_Essais() != drops_)
        return QString("the counter says %1 after %2 drops").arg(game.Nb_Essais()).arg(drops_);
    const QString shown = game.Nb_Essais() == 0 ? QString() : QString::number(game.Nb_Essais());
    if (form.Label_Essais->Caption() != shown)
        return "the counter label reads '" + form.Label_Essais->Caption() + "'";
    const QString selector = form.SpinEdit1->Text();
    if (!selector.isEmpty() && selector != QString::number(level))
        return QString("the selector shows %1 at level %2").arg(selector).arg(level);
    if (form.Color() != kWindowColour) return "the window's colour was not set back";
    return {};
}

QString TestRandomInput::judgingFault(const platform::MessageDialog& dialog) const {
    const kavro::TForm1& form = *form_;
    const kavro::Game& game = form.game();
    const int level = game.Niveau();
    const Board& board = game.board();
    if (game.En_Jeu()) return "a game runs while its result is shown";
    if (board.at('L').link != "XX" || board.at('M').link != "XX")
        return "the result is shown with disks off the right base";
    if (QString fault = boardFault(board, false, level); !fault.isEmpty())
        return "while the result is shown: " + fault;
    if (form.BDemarrer->isEnabled() || form.SpinEdit1->isEnabled())
        return "the start button or the selector is enabled while the result is shown";
    for (platform::GraphicControl* c : form.graphicControls())
        if (c->Tag == 1 && qobject_cast<const platform::Shape*>(c)->BrushColor() != kWhite)
            return c->name() + " is not white while the result is shown";
    if (game.Nb_Essais() != drops_ || form.Label_Essais->Caption() != QString::number(drops_))
        return QString("the result of %1 drops shows the count %2 ('%3')")
            .arg(drops_)
            .arg(game.Nb_Essais())
            .arg(form.Label_Essais->Caption());
    const bool perfect = drops_ == leastMoves(level);
    if (perfect) {
        if (dialog.type() != platform::mtInformation || dialog.text() != "BRAVO")
            return "a perfect game is not told BRAVO";
        if (form.BAbandon->isEnabled()) return "the abandon button is enabled after BRAVO";
        if (form.Color() != kWindowColour) return "the window's colour was not set back";
    } else {
        const QString text =
            QString("C'est bien, mais on pouvait y arriver en %1 coups").arg(leastMoves(level));
        if (dialog.type() != platform::mtWarning || dialog.text() != text)
            return "a game of " + QString::number(drops_) + " moves is told '" + dialog.text() +
                   "'";
        if (!form.BAbandon->isEnabled()) return "the abandon button is disabled after a remark";
    }
    return {};
}

void TestRandomInput::answer(platform::MessageDialog& dialog) {
    const QString text = dialog.text();
    switch (dialog.type()) {
        case platform::mtInformation:
        case platform::mtWarning: {
            ++results_;
            if (dialog.type() == platform::mtInformation) ++bravos_;
            note("result: " + text);
            if (fault_.isEmpty()) fault_ = judgingFault(dialog);
            played_ = true;
            abandonMayStay_ = dialog.type() == platform::mtWarning;
            break;
        }
        case platform::mtConfirmation:
            ++questions_;
            note("question: " + text);
            if (fault_.isEmpty() && text != "Voulez-vous vraiment quitter le jeu")
                fault_ = "unexpected question: " + text;
            break;
        case platform::mtError:
            ++reports_;
            note("error report: " + text);
            // The one error the game lets through: the emptied selector.
            if (fault_.isEmpty() && (text != "'' n'est pas une valeur entière correcte." ||
                                     !form_->SpinEdit1->Text().isEmpty()))
                fault_ = "unexpected error report: " + text;
            break;
    }
    // Answered at random: each button, Enter, Escape or the close box.
    const QList<QAbstractButton*> buttons = dialog.buttons();
    switch (std::uniform_int_distribution<int>(0, 4)(random_)) {
        case 0:
            note("  answered with Enter");
            QTest::keyClick(&dialog, Qt::Key_Return);
            break;
        case 1:
            note("  answered with Escape");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case 2:
            note("  closed");
            dialog.reject();
            break;
        default: {
            QAbstractButton* b =
                buttons[std::uniform_int_distribution<qsizetype>(0, buttons.size() - 1)(random_)];
            note("  answered " + b->text());
            b->click();
            break;
        }
    }
}

void TestRandomInput::answerPopup() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    ++menus_;
    std::vector<QAction*> enabled;
    for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator()) enabled.push_back(a);
    const int choice = std::uniform_int_distribution<int>(0, int(enabled.size()))(random_);
    if (choice == int(enabled.size())) {
        note("  menu closed");
        menu->close();
    } else {
        note("  menu entry " + enabled[std::size_t(choice)]->text());
        menu->setActiveAction(enabled[std::size_t(choice)]);
        QTest::keyClick(menu, Qt::Key_Return);
    }
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRandomInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random_events.moc"
