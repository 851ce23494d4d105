#pragma once
// Starts another program beside this one.

#include <QByteArray>
#include <QList>

namespace platform {

// Starts the program file at `program`, a full path, with `arguments`,
// detached: it runs on its own, in a session of its own, and nothing comes
// back from it. Both are handed to the system as the bytes given: no shell
// reads them and no folder of the PATH is searched, so a path that is not a
// full one is refused. Returns whether the program started; shows nothing
// either way.
bool StartProgram(const QByteArray& program, const QList<QByteArray>& arguments);

}  // namespace platform
