#pragma once
// Tells the user that the program was started with wrong arguments.

#include <QString>

namespace companion {

// Writes the message to standard error, and shows it in a warning box
// unless the platform has no screen to show it on (Qt's "offscreen" and
// "minimal" platforms, as in the tests and on headless machines), where a
// box would wait for a click that can never come. Needs the application object.
void reportArgumentError(const QString& message);

// Whether the current platform plugin can show a window to a person.
bool platformShowsWindows();

}  // namespace companion
