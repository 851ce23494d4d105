#pragma once
// Where the random-input test runs. The solution button starts
// "SOLKAVRO.EXE" from the folder of the running program, and a test program
// lies in the build folder, beside the real companion, which would open a
// window at every press and never end. So the test runs as a copy of
// itself in a folder of its own, beside a stand-in companion that only
// writes down how it was started, one file per start; the test then checks
// those starts against the presses.

#include <QStringList>

namespace kavro::test {

// True in the copy, where the stand-in companion lies beside the program.
bool RunningFromCopy();

// Copies the test program into a new temporary folder with the stand-in,
// runs the copy with the same arguments and environment, the standard
// channels shared, and returns its exit code (1 when it could not run or
// crashed). The folder goes when the copy has ended.
int RunFromCopy(int argc, char** argv);

// The first argument of every start of the stand-in recorded so far, in
// no particular order, each start counted once: the records read are removed.
QStringList TakeCompanionStarts();

}  // namespace kavro::test
