#pragma once
// The end of the desktop session (log-off or shut-down) seen by the game:
// only the close query is asked, and its answer goes back to the session.

#include <functional>

namespace kavro {

// Answers a session manager's request to end the session. `manager` is a
// QSessionManager or anything with its allowsInteraction(), release() and
// cancel(); `closeQuery` asks the main window's close query and returns
// whether it may close.
//
// Without leave to talk to the user nothing is asked and the session goes
// on ending. A no cancels the end while the interaction is still held:
// releasing it first would tell the session manager that we are done and
// do not object, and the cancel would come too late.
template <typename SessionManager>
void AnswerSessionEnd(SessionManager& manager, const std::function<bool()>& closeQuery) {
    if (!manager.allowsInteraction()) return;
    if (closeQuery())
        manager.release();
    else
        manager.cancel();
}

}  // namespace kavro
