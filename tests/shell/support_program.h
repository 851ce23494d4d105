#pragma once
// Helpers for the tests of the program block: a help engine that records
// its commands, a snapshot of everything the player can see of the game,
// the moves of a three-disk game, and a way to run the program's event loop
// with a first step inside it.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "../platform/support_application.h"
#include "platform/application.h"

namespace kavro {
class Program;
class TForm1;
}  // namespace kavro

namespace support {

// Takes the help commands and keeps them, in order.
class RecordingHelpEngine : public platform::HelpEngine {
public:
    struct Call {
        QWidget* owner = nullptr;
        QByteArray file;
        int command = 0;
        long data = 0;
    };

    bool command(QWidget* owner, const QByteArray& file, int command, long data) override;
    // How many calls carried this command.
    int count(int command) const;

    std::vector<Call> calls;
};

// Everything of the game that the window shows or holds: the pieces, the
// counter, the flags, the level, the buttons and the selector, the fill of
// the marked controls and whether the window is shown and enabled.
QStringList GameSnapshot(const kavro::TForm1& window);

// Moves the top disk `disk` onto `target` through the window's drag
// handlers, as a drop would: the acceptance test first, then the drop when
// it said yes. Returns the acceptance test's answer.
bool Move(kavro::TForm1& window, char disk, char target);

// The seven moves that win a three-disk game, as pairs of the disk and the
// piece it is dropped on (the top of the target stack).
inline constexpr const char* kThreeDiskSolution[] = {"AR", "BM", "AB", "CR", "AL", "BC", "AB"};

// Runs the program's event loop with `step` as its first event. Returns the
// loop's exit code, or -1 when the program had not ended `timeoutMs` after
// the step (the loop is then ended by force).
int RunWithStep(kavro::Program& program, const std::function<void()>& step, int timeoutMs = 20000);

// The folder the test program's own file lies in, ending with "/", worked
// out without the code under test.
QByteArray TestProgramFolder();

}  // namespace support
