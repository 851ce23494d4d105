/*
 * Ends the event loop directly on a posted quit event, so Qt's usual window closing on quit never
 * runs.
 */
#include "shell/quit_filter.h"

#include <QCoreApplication>
#include <QEvent>

namespace kavro {

QuitFilter::QuitFilter(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QuitFilter::~QuitFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// Without an application object nothing is posted.
void QuitFilter::PostQuit() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
}

// Only quit events sent to the application object itself are taken; all others go on as usual.
bool QuitFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        QCoreApplication::exit(0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kavro
