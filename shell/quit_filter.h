#pragma once
// How the game's event loop ends.

#include <QObject>

namespace kavro {

// Watches the application for quit events and ends the event loop on the
// first with exit code 0, as it stands. Qt would otherwise close every
// visible window first, which would ask the main window's close query once
// more: after the player has already said yes, or when the session
// manager tells a program to die at the end of a session that it has
// already let end.
class QuitFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application object; removed when destroyed.
    explicit QuitFilter(QObject* parent = nullptr);
    ~QuitFilter() override;

    // Asks the running event loop to end: posts a quit event, which ends it
    // when it is taken, after the events already waiting.
    static void PostQuit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kavro
