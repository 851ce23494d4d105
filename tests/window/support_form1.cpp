#include "support_form1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>

#include "platform/button.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "window/piece_shape.h"

namespace form1_test {

void useArialStandIn() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

std::unique_ptr<kavro::TForm1> showForm1() {
    useArialStandIn();
    auto form = std::make_unique<kavro::TForm1>();
    form->move(20, 20);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

QImage grabForm(kavro::TForm1& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage screenOf(kavro::TForm1& form) {
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& image, int x, int y) {
    if (!image.valid(x, y)) return QColor();
    return QColor(image.pixel(x, y)).toRgb();
}

std::vector<Move> shortestGame(int n) {
    // Which disk stands on which base, bottom first, to name each target.
    std::vector<char> stacks[3];
    for (int d = n - 1; d >= 0; --d) stacks[0].push_back(char('A' + d));
    const char bases[3] = {'L', 'M', 'R'};
    std::vector<Move> moves;
    std::function<void(int, int, int, int)> solve = [&](int count, int from, int to, int via) {
        if (count == 0) return;
        solve(count - 1, from, via, to);
        const char disk = stacks[from].back();
        stacks[from].pop_back();
        const char target = stacks[to].empty() ? bases[to] : stacks[to].back();
        stacks[to].push_back(disk);
        moves.push_back({disk, target});
        solve(count - 1, via, to, from);
    };
    solve(n, 0, 2, 1);
    return moves;
}

std::vector<Move> longerGame(int n) {
    std::vector<Move> moves = {{'A', 'M'}, {'A', 'B'}};
    for (const Move& m : shortestGame(n)) moves.push_back(m);
    return moves;
}

bool play(kavro::TForm1& form, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        kavro::PieceShape* disk = form.piece(m.disk);
        kavro::PieceShape* target = form.piece(m.target);
        if (!disk || !target || disk->dragMode() != platform::DragMode::dmAutomatic) return false;
        bool accept = true;
        form.CDragOver(target, disk, 0, 0, platform::DragState::dsDragMove, accept);
        if (!accept) return false;
        form.CDragDrop(target, disk, 0, 0);
    }
    return true;
}

void pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

void click(QWidget* control, QPoint pos) {
    // Through the window system, as the player's click comes: the window
    // finds the control under the point, and a window blocked by a dialog
    // takes nothing.
    QWidget* window = control->window();
    const QPoint local = pos.isNull() ? control->rect().center() : pos;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, local));
}

Look lookOf(const kavro::TForm1& form) {
    Look look;
    look.enJeu = form.game().En_Jeu();
    look.demarrerEnabled = form.BDemarrer->isEnabled();
    look.demarrerCaption = form.BDemarrer->Caption();
    look.abandonEnabled = form.BAbandon->isEnabled();
    look.selectorEnabled = form.SpinEdit1->isEnabled();
    look.selector = form.SpinEdit1->Text();
    look.counter = form.Label_Essais->Caption();
    const platform::Shape* marked[] = {form.Shape1, form.Shape2, form.Shape3,
                                       form.L,      form.M,      form.R};
    for (const platform::Shape* s : marked) {
        if (s == form.Shape1)
            look.marked = s->BrushColor();
        else if (look.marked != s->BrushColor())
            look.marked = -1;
    }
    for (char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'}) {
        const kavro::PieceShape* p = form.piece(letter);
        if (p->dragMode() == platform::DragMode::dmAutomatic) look.draggable += QChar(letter);
        if (!p->piece().isBase() && p->Visible()) look.disks += QChar(letter);
    }
    return look;
}

QString describe(const Look& l) {
    return QStringLiteral(
               "En_Jeu %1, BDemarrer %2 \"%3\", BAbandon %4, SpinEdit1 %5 \"%6\", "
               "counter \"%7\", marked %8, draggable \"%9\", disks \"%10\"")
        .arg(l.enJeu)
        .arg(l.demarrerEnabled ? "enabled" : "disabled", l.demarrerCaption,
             l.abandonEnabled ? "enabled" : "disabled", l.selectorEnabled ? "enabled" : "disabled",
             l.selector, l.counter)
        .arg(l.marked, 0, 16)
        .arg(l.draggable, l.disks);
}

char topOf(const kavro::TForm1& form, char base) {
    const kavro::Board& board = form.game().board();
    char letter = base;
    while (board.at(letter).above() != kavro::kNone) letter = board.at(letter).above();
    return letter;
}

}  // namespace form1_test
