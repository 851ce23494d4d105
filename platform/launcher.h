#pragma once
// Starts another program beside this one.

#include <QString>
#include <QStringList>

namespace platform {

// Starts `program` (a full path) with `arguments`, detached: it runs on its
// own and nothing comes back from it. No shell is involved, so each
// argument and the program's path reach the system exactly as given,
// whatever blanks, quotes or other signs they hold. Returns whether the
// program started; shows nothing either way.
bool StartProgram(const QString& program, const QStringList& arguments);

}  // namespace platform
