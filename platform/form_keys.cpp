/*
 * Gives one form its keyboard behaviour by filtering every event of the application. Key presses
 * and shortcut overrides that reach the form or its focused control first may press a button by
 * its accelerator letter. The form's own Show and WindowActivate events set Qt's focus chain to
 * the TabOrder order, and activation gives the focus to the first control that can take it. Each
 * query walks the form's child widgets anew, so nothing is registered and controls added later are
 * found.
 */
#include "platform/form_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "platform/button.h"
#include "platform/windowed_control.h"

namespace platform {

namespace {

// The windowed controls of `form` in keyboard order.
std::vector<WindowedControl*> controlsInOrder(const QWidget* form) {
    std::vector<WindowedControl*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (WindowedControl* c = asWindowedControl(w)) controls.push_back(c);
    // A stable sort keeps the order findChildren gave among equal TabOrder values: TabOrder 1, 0,
    // 1 yields the second, then the first, then the third.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const WindowedControl* a, const WindowedControl* b) {
                         return a->TabOrder < b->TabOrder;
                     });
    return controls;
}

// The letter or digit a key press stands for, in upper case; null if none.
QChar keyCharacter(const QKeyEvent* e) {
    const int key = e->key();
    // The key code wins over the event's text, so Shift or a keyboard layout's text does not
    // change the letter; the text is used only when the code is no letter or digit.
    if (key > 0x20 && key <= 0xFFFF && QChar(key).isLetterOrNumber()) return QChar(key).toUpper();
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isLetterOrNumber()) return text.at(0).toUpper();
    return {};
}

// Controls that take typed characters keep the letters to themselves.
bool takesCharacters(const QWidget* w) {
    return w->testAttribute(Qt::WA_InputMethodEnabled);
}

}  // namespace

FormKeys::FormKeys(QWidget* form) : QObject(form), form_(form) {
    QCoreApplication::instance()->installEventFilter(this);
}

FormKeys::~FormKeys() = default;

std::vector<WindowedControl*> FormKeys::tabStops() const {
    std::vector<WindowedControl*> stops;
    if (!form_) return stops;
    for (WindowedControl* c : controlsInOrder(form_))
        if (c->TabStop) stops.push_back(c);
    return stops;
}

bool FormKeys::canFocus(const QWidget* w) const {
    // isVisibleTo(form_) also counts a control hidden through a hidden parent inside the form, and
    // works before the form itself is shown.
    return w->isEnabled() && w->isVisibleTo(form_) && (w->focusPolicy() & Qt::TabFocus);
}

QWidget* FormKeys::firstFocusable() const {
    for (WindowedControl* c : tabStops())
        if (canFocus(c->widget())) return c->widget();
    return nullptr;
}

Button* FormKeys::buttonFor(QChar letter) const {
    if (!form_ || letter.isNull()) return nullptr;
    const QChar wanted = letter.toUpper();
    for (WindowedControl* c : controlsInOrder(form_)) {
        auto* b = dynamic_cast<Button*>(c);
        if (b && b->isEnabled() && b->isVisibleTo(form_) && b->accelerator() == wanted) return b;
    }
    return nullptr;
}

void FormKeys::applyTabOrder() {
    if (!form_) return;
    QWidget* previous = nullptr;
    for (WindowedControl* c : controlsInOrder(form_)) {
        QWidget* w = c->widget();
        if (!c->TabStop) {
            // Dropping only TabFocus keeps click focus, and since previous is not advanced, the
            // control is also left out of the chain.
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
            continue;
        }
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

Button* FormKeys::acceleratedButton(const QKeyEvent* e) const {
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl or Meta combinations never press a button. With Alt the letter presses even while a
    // character-taking control has the focus.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
    if (!(mods & Qt::AltModifier)) {
        const QWidget* focus = form_->focusWidget();
        if (focus && focus->hasFocus() && takesCharacters(focus)) return nullptr;
    }
    return buttonFor(keyCharacter(e));
}

bool FormKeys::eventFilter(QObject* watched, QEvent* e) {
    if (!form_) return false;
    switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            // A key is handled once, where Qt first delivers it: the focused
            // control of this form, or the form itself when none has the focus.
            QWidget* focus = QApplication::focusWidget();
            // Qt passes a key on to parents through the same filter; matching only the first
            // receiver keeps one key from clicking twice.
            const bool ours =
                focus ? (watched == focus && focus->window() == form_) : watched == form_.data();
            if (!ours) break;
            auto* ke = static_cast<QKeyEvent*>(e);
            Button* button = acceleratedButton(ke);
            if (!button) break;
            if (e->type() == QEvent::ShortcutOverride) {
                // Accepting the override makes Qt deliver the key as a KeyPress, which then
                // clicks, instead of firing a shortcut.
                e->accept();  // ours: no application shortcut may take it
                return true;
            }
            // A held letter's repeats are swallowed without clicking, so the button is pressed
            // once per press.
            if (!ke->isAutoRepeat()) button->Click();
            return true;
        }
        case QEvent::Show:
            if (watched == form_.data()) applyTabOrder();
            break;
        case QEvent::WindowActivate:
            if (watched == form_.data()) {
                applyTabOrder();
                const QWidget* focus = form_->focusWidget();
                // Focus is moved only when nothing or a disabled control holds it, so a chosen
                // focus survives reactivation.
                if (!focus || !focus->isEnabled())
                    if (QWidget* first = firstFocusable()) first->setFocus(Qt::TabFocusReason);
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace platform
