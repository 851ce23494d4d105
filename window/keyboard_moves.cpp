#include "window/keyboard_moves.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

#include "platform/drag_controller.h"
#include "platform/guarded.h"
#include "platform/windowed_control.h"
#include "puzzle/stack.h"
#include "window/announcer.h"
#include "window/board_speech.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace kavro {

namespace {

// X key codes of the keys 1, 2 and 3 of the top row, whatever the keyboard
// layout types with them; the same on Wayland, which counts as X does.
constexpr quint32 kTopRowKeyCodes[] = {10, 11, 12};
constexpr char kBases[] = {'L', 'M', 'R'};

bool keyCodesAreX() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

KeyboardMoves::KeyboardMoves(TForm1& form, Announcer& announcer)
    : QObject(&form), form_(form), announcer_(announcer), held_(kNone) {
    form.installEventFilter(this);
    qApp->installEventFilter(this);
}

KeyboardMoves::~KeyboardMoves() = default;

char KeyboardMoves::baseForKey(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return kNone;
    switch (e.key()) {
        case Qt::Key_1:
            return 'L';
        case Qt::Key_2:
            return 'M';
        case Qt::Key_3:
            return 'R';
        default:
            break;
    }
    // A French keyboard types "&", "é" and '"' with these keys unless Shift
    // is held: the key's place names the base all the same.
    if (!(e.modifiers() & Qt::KeypadModifier) && keyCodesAreX())
        for (int i = 0; i < 3; ++i)
            if (e.nativeScanCode() == kTopRowKeyCodes[i]) return kBases[i];
    return kNone;
}

bool KeyboardMoves::keyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (held_ == kNone) return false;
        if (!e->isAutoRepeat()) putBack(true);
        return true;
    }
    const char base = baseForKey(*e);
    if (base == kNone) return false;
    // Held down, a digit would take up and put back by turns.
    if (!e->isAutoRepeat()) press(base);
    return true;
}

void KeyboardMoves::press(char base) {
    if (!holdStillValid()) end();
    const Game& game = form_.game();
    // Between games there is nothing to take, as a drag takes nothing.
    if (!game.En_Jeu() || platform::DragController::current()) return;

    const Board& board = game.board();
    if (held_ == kNone) {
        const char top = topOf(board, base);
        const PieceShape* disk = form_.piece(top);
        if (top == base || !disk || disk->dragMode() != platform::DragMode::dmAutomatic) {
            platform::Beep();
            announcer_.announce(speech::nothingToTake(base));
            return;
        }
        take(top);
        announcer_.announce(speech::pickedUp(top, base));
        return;
    }

    const char disk = held_;
    const char from = baseOf(board, disk);
    if (base == from) {
        putBack(true);
        return;
    }
    PieceShape* source = form_.piece(disk);
    PieceShape* target = form_.piece(topOf(board, base));
    // The target's own coordinates play no part in the answer; its middle
    // stands for where a pointer would be.
    const QPoint at = target->boundsRect().center() - target->boundsRect().topLeft();
    bool accept = false;
    const bool asked = platform::Guarded([&] {
        if (target->OnDragOver) {
            accept = true;
            target->OnDragOver(target, source, at.x(), at.y(), platform::DragState::dsDragLeave,
                               accept);
        }
    });
    end();
    if (!asked) return;  // the error report has been shown
    if (!accept) {
        platform::Beep();
        announcer_.announce(speech::refused(disk, target->letter(), from));
        return;
    }
    // The drop announces the move, as it does for the mouse.
    if (target->OnDragDrop)
        platform::Guarded([&] { target->OnDragDrop(target, source, at.x(), at.y()); });
}

void KeyboardMoves::take(char disk) {
    held_ = disk;
    form_.update(heldArea());
}

void KeyboardMoves::putBack(bool say) {
    if (held_ == kNone) return;
    const char disk = held_;
    const char base = baseOf(form_.game().board(), disk);
    end();
    if (say) announcer_.announce(speech::putBack(disk, base));
}

void KeyboardMoves::end() {
    if (held_ == kNone) return;
    const QRect area = heldArea();
    held_ = kNone;
    form_.update(area);
}

bool KeyboardMoves::holdStillValid() const {
    if (held_ == kNone) return true;
    const PieceShape* disk = form_.piece(held_);
    return form_.game().En_Jeu() && disk && disk->Visible() &&
           disk->dragMode() == platform::DragMode::dmAutomatic;
}

QRect KeyboardMoves::liftedRect() const {
    const PieceShape* disk = held_ == kNone ? nullptr : form_.piece(held_);
    if (!disk) return {};
    const int margin = kFrameGap + kFrameWidth;
    return disk->boundsRect().translated(0, -kLift).adjusted(-margin, -margin, margin, margin);
}

QRect KeyboardMoves::heldArea() const {
    const PieceShape* disk = held_ == kNone ? nullptr : form_.piece(held_);
    return disk ? liftedRect() | disk->boundsRect() : QRect();
}

void KeyboardMoves::paintHeld(const QRegion& region) const {
    const PieceShape* disk = held_ == kNone ? nullptr : form_.piece(held_);
    if (!disk || !holdStillValid()) return;
    const QRect place = disk->boundsRect();
    const QRect area = heldArea();
    const QRegion dirty = region & area;
    if (dirty.isEmpty()) return;

    // The area again as the form paints it, the held disk left out, so that
    // its place shows what lies beneath; then the disk over it, higher up.
    QPainter painter(&form_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(dirty);
    painter.fillRect(area, platform::toQColor(form_.Color()));
    for (platform::GraphicControl* c : form_.graphicControls()) {
        if (c == disk || !c->Visible() || !c->boundsRect().intersects(area)) continue;
        painter.save();
        painter.setClipRect(c->boundsRect(), Qt::IntersectClip);
        c->paint(painter);
        painter.restore();
    }
    painter.save();
    painter.translate(0, -kLift);
    painter.setClipRect(place, Qt::IntersectClip);
    disk->paint(painter);
    painter.restore();

    // A frame that reads on the lavender, the white poles and every disk
    // colour alike: black, as the keyboard focus frame of the buttons.
    const QRect outer = liftedRect();
    const QRegion frame = QRegion(outer) - QRegion(outer.adjusted(kFrameWidth, kFrameWidth,
                                                                   -kFrameWidth, -kFrameWidth));
    for (const QRect& band : frame) painter.fillRect(band, Qt::black);
}

bool KeyboardMoves::eventFilter(QObject* watched, QEvent* e) {
    if (held_ == kNone) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The mouse takes over: a drag may start from this very press.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == &form_) end();
            break;
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked:
        case QEvent::Hide:
            if (watched == &form_) end();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace kavro
