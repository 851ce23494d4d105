#pragma once
// Helpers for the tests of the program block: a snapshot of everything the
// player can see of the game, and a way to run the program's event loop
// with a first step inside it. The help recorder, the games and the moves
// through the window's handlers are the shared ones.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "tests/window/support_form1.h"
#include "tests/support/application.h"
#include "tests/support/help_recorder.h"
#include "platform/application.h"

namespace kavro {
class Program;
class TForm1;
}  // namespace kavro

namespace kavro::test {

// Everything of the game that the window shows or holds: the pieces, the
// counter, the flags, the level, the buttons and the selector, the fill of
// the marked controls and whether the window is shown and enabled.
QStringList GameSnapshot(const kavro::TForm1& window);

// Runs the program's event loop with `step` as its first event. Returns the
// loop's exit code, or -1 when the program had not ended `timeoutMs` after
// the step (the loop is then ended by force).
int RunWithStep(kavro::Program& program, const std::function<void()>& step, int timeoutMs = 20000);

// The folder the test program's own file lies in, ending with "/", worked
// out without the code under test.
QByteArray TestProgramFolder();

}  // namespace kavro::test
