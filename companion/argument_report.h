#pragma once
// Tells the user that the program was started with wrong arguments.

#include <QString>
#include <string>

namespace companion {

// Writes the message to standard error; needs nothing of Qt, so that it is
// said even where no display can be opened.
void writeArgumentError(const std::string& message);

// Shows the message in a warning box, unless the platform has no screen to
// show it on (Qt's "offscreen" and "minimal" platforms, as in the tests and
// on headless machines), where a box would wait for a click that can never
// come. Needs the application object.
void showArgumentError(const QString& message);

// Whether the current platform plugin can show a window to a person.
bool platformShowsWindows();

}  // namespace companion
