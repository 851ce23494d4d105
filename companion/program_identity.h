#pragma once
// How the solution program shows itself to the desktop.

namespace companion {

// Gives the program's windows the game's icon, and a class (on X11) and an
// app id (on Wayland) of their own, which the desktop entry of that name
// (packaging/) matches to its name and icon in task bars and docks. Call
// once the application object exists, before the first window is made.
void identifyProgram();

}  // namespace companion
