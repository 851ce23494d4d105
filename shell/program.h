#pragma once
// Start-up and shut-down of the game.

namespace kavro {

// Names the help file, builds the main window, runs the event loop and
// returns the exit code: 0 after a normal end, 1 when the program could not
// start (no display, or the window could not be built).
int RunProgram(int argc, char** argv);

}  // namespace kavro
