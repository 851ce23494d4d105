#include "platform/help_engine.h"

namespace platform {

HelpWindowEngine::~HelpWindowEngine() {
    delete window_.data();
}

bool HelpWindowEngine::command(QWidget* owner, const QByteArray& file, int command, long /*data*/) {
    switch (command) {
        case HELP_CONTENTS:
            return showContents(owner, file);
        case HELP_QUIT:
            return quit();
        default:
            return false;
    }
}

HelpWindow* HelpWindowEngine::window() const {
    // A window closed by the player is only waiting to be destroyed.
    return window_ && window_->isVisible() ? window_.data() : nullptr;
}

bool HelpWindowEngine::showContents(QWidget* owner, const QByteArray& file) {
    HelpWindow* w = window();
    if (!w) {
        w = new HelpWindow;
        window_ = w;
        if (owner) w->setWindowIcon(owner->windowIcon());
        w->placeBeside(owner);
    }
    // Read afresh at every request, so that a file put right since the last
    // one is shown at once.
    w->showDocument(HelpDocument::load(file));
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return !w->showsError();
}

bool HelpWindowEngine::quit() {
    if (HelpWindow* w = window()) w->close();
    window_ = nullptr;
    return true;
}

}  // namespace platform
