#pragma once
// Where the platform calls one of the program's handlers (a click, a change
// of the level selector, a drag handler, a close query, a timer slot), the
// call is guarded: an error that escapes the handler ends the handler there,
// is shown by the standard error report, and goes no further. The window
// keeps the state the handler had reached and the program goes on.
//
// Catching it at the call site matters: Qt is built without exception
// support, so an error left to travel up to Application::notify() passes
// through Qt's own frames, which run no clean-ups and leak what they held.
// notify() still catches whatever escapes an unguarded handler, as the last
// resort.

#include <QString>
#include <utility>

namespace platform {

// For a catch block: the message of the error being handled; "Erreur
// inattendue" for one that is no std::exception.
QString CurrentErrorMessage();

// The standard error report for `message`: the application object's
// (Application::ShowException) when the program runs one, else the same box
// under the application's name. Returns when the box has been closed.
void ReportError(const QString& message);

// Runs `handler`. Returns true when it ran to its end; false when an error
// escaped it, which has then been reported (after the handler's frames are
// gone, since the report runs an event loop of its own).
template <typename Handler>
bool Guarded(Handler&& handler) {
    QString message;
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        message = CurrentErrorMessage();
    }
    ReportError(message);
    return false;
}

}  // namespace platform
