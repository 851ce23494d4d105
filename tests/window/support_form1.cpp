/*
 * Builds and drives the main window for tests without a real pointer. Moves call CDragOver and
 * then CDragDrop directly, and keys are sent straight to the focused widget. Clicks alone go
 * through QTest to the window handle, so the window system picks the target. lookOf reads the
 * controls into a Look that describe prints in one line.
 */
#include "support_form1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QTest>

#include "platform/button.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "window/piece_shape.h"

namespace kavro::test {

void useArialStandIn() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

std::unique_ptr<kavro::TForm1> showForm1() {
    useArialStandIn();
    auto form = std::make_unique<kavro::TForm1>();
    form->move(20, 20);
    form->show();
    form->activateWindow();
    // On failure the form is destroyed with its unique_ptr and the caller gets nullptr.
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

bool moveDisk(kavro::TForm1& form, char disk, char target) {
    kavro::PieceShape* source = form.piece(disk);
    kavro::PieceShape* onto = form.piece(target);
    // Starts at true; the handler may set it to false to refuse the drop.
    bool accept = true;
    // The point (1,1) and dsDragMove are fixed: only the accept answer decides whether the drop
    // follows.
    form.CDragOver(onto, source, 1, 1, platform::DragState::dsDragMove, accept);
    if (accept) form.CDragDrop(onto, source, 1, 1);
    return accept;
}

bool play(kavro::TForm1& form, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        kavro::PieceShape* disk = form.piece(m.disk);
        kavro::PieceShape* target = form.piece(m.target);
        // A letter with no piece, or a disk not in automatic drag mode, stops play before any
        // handler runs. Moves already made stay on the board.
        if (!disk || !target || disk->dragMode() != platform::DragMode::dmAutomatic) return false;
        if (!moveDisk(form, m.disk, m.target)) return false;
    }
    return true;
}

bool playAllButTheLast(kavro::TForm1& form, const std::vector<Move>& game) {
    // Example: a 7-move game plays its first 6. A one-move game plays nothing and returns true; an
    // empty one returns false.
    return !game.empty() && play(form, std::vector<Move>(game.begin(), game.end() - 1));
}

void pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    // sendEvent delivers at once to the widget, outside the window system, unlike click.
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
    // A null point stands for the middle, so a click at (0,0) itself cannot be asked for.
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
    // The first shape sets the colour; the first one that differs sets -1, and later shapes keep
    // it there unless their colour is -1.
    for (const platform::Shape* s : marked) {
        if (s == form.Shape1)
            look.marked = s->BrushColor();
        else if (look.marked != s->BrushColor())
            look.marked = -1;
    }
    // draggable can include a base in automatic drag mode. disks leaves the bases out, and so
    // lists the visible disks only.
    for (char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'}) {
        const kavro::PieceShape* p = form.piece(letter);
        if (p->dragMode() == platform::DragMode::dmAutomatic) look.draggable += QChar(letter);
        if (!p->piece().isBase() && p->Visible()) look.disks += QChar(letter);
    }
    return look;
}

// The marked colour is printed in base 16.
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

// Reads the piece from the form's game board, so it agrees with the board-level topOf.
char topOf(const kavro::TForm1& form, char base) {
    return topOf(form.game().board(), base);
}

}  // namespace kavro::test
