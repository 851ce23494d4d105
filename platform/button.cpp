#include "platform/button.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <utility>

#include "platform/guarded.h"

namespace platform {

QChar acceleratorOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;  // "&&" stands for one ampersand
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

Button::Button(QWidget* parent, const QString& name) : QPushButton(parent), WindowedControl(this) {
    setObjectName(name);
    setAutoDefault(false);
    setDefault(false);
    // Qt's clicked() comes from deep inside its own handling; note it here
    // and run the handler from event() once Qt is done (see the header).
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (eventDepth_ > 0)
            clickPending_ = true;
        else
            Click();  // a program's click() outside any event
    });
}

Button::~Button() = default;

void Button::setCaption(const QString& caption) {
    setText(caption);
    // Qt grabs Alt+letter for the mnemonic on its own; the form's keyboard
    // handler owns accelerators (it also takes the letter alone), so drop it.
    setShortcut(QKeySequence());
}

QChar Button::accelerator() const {
    return acceleratorOf(text());
}

void Button::Click() {
    if (OnClick) Guarded([this] { OnClick(this); });
}

bool Button::event(QEvent* e) {
    // Accelerators are pressed by the form's keyboard handler only.
    if (e->type() == QEvent::Shortcut) return true;
    bool handled = false;
    {
        ++eventDepth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{eventDepth_};
        handled = QPushButton::event(e);
    }
    // Qt may send the button events of its own from inside its handling;
    // only the outermost one presses.
    if (eventDepth_ == 0 && std::exchange(clickPending_, false)) Click();
    return handled;
}

void Button::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const auto chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (enter && !(e->modifiers() & chord)) {
        // Outside a dialog Qt's push button ignores Enter; here it presses
        // the focused button (a held key presses it once).
        if (!e->isAutoRepeat()) clickPending_ = true;
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

}  // namespace platform
