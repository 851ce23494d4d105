#include "shell/screen_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kavro {

namespace {

QPoint centredOnPrimaryScreen(const QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return window.pos();
    return CentredOn(screen->geometry(), window.frameGeometry().size());
}

// Waits for the first exposure of the window, when a reparenting window
// manager has put its frame around it, and centres it again with that frame.
// It does so once only: later the player may move the window where he likes.
class RecentreOnFirstExposure : public QObject {
public:
    explicit RecentreOnFirstExposure(QWidget& window) : QObject(&window), window_(&window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && window_->isVisible()) {
            watched->removeEventFilter(this);
            const QPoint place = centredOnPrimaryScreen(*window_);
            if (place != window_->pos()) window_->move(place);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

QPoint CentredOn(const QRect& screen, const QSize& outer) {
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}

void ShowCentred(QWidget& window) {
    // Until it is framed, the window's outer size is its client size: a
    // first place that is off by half the frame at most.
    window.move(centredOnPrimaryScreen(window));
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->installEventFilter(new RecentreOnFirstExposure(window));
    window.show();
}

}  // namespace kavro
